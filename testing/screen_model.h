#ifndef CONNBAR_TESTING_SCREEN_MODEL_H_
#define CONNBAR_TESTING_SCREEN_MODEL_H_

// What an 80-column ANSI terminal shows of a chart: each screen row's
// characters, colours set aside. It wraps as VT100 and xterm do (a character
// in the 80th column leaves the cursor there until the next one), moves the
// cursor as "\x1B[nC" and "\x1B[nD" ask, and takes CR and LF.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace connbar::testing {

inline std::vector<std::string> ScreenRows(std::string_view bytes, int columns = 80) {
  std::vector<std::string> rows(1, std::string(columns, ' '));
  int row = 0, column = 0;
  bool pending_wrap = false;
  const auto next_row = [&] {
    ++row;
    if (row == static_cast<int>(rows.size())) rows.emplace_back(columns, ' ');
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\x1B' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < bytes.size() && !(bytes[end] >= '@' && bytes[end] <= '~')) ++end;
      const int n =
          end > i + 2 && bytes[i + 2] != ';' ? std::atoi(std::string(bytes.substr(i + 2)).c_str()) : 1;
      if (bytes[end] == 'C') column = std::min(columns - 1, column + n);
      if (bytes[end] == 'D') column = std::max(0, column - n);
      if (bytes[end] == 'C' || bytes[end] == 'D') pending_wrap = false;
      i = end;
    } else if (c == '\r') {
      column = 0;
      pending_wrap = false;
    } else if (c == '\n') {
      next_row();
      pending_wrap = false;
    } else {
      if (pending_wrap) {
        next_row();
        column = 0;
        pending_wrap = false;
      }
      rows[row][column] = c;
      if (column == columns - 1) {
        pending_wrap = true;
      } else {
        ++column;
      }
    }
  }
  for (std::string& text : rows) text.erase(text.find_last_not_of(' ') + 1);
  return rows;
}

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_SCREEN_MODEL_H_
