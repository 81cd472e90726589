#include "platform/windows_command_line.h"

namespace connbar {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

std::vector<std::wstring> SplitWindowsCommandLine(std::wstring_view line) {
  std::size_t i = 0;
  // The program's name: quoted with no escape, or up to the first blank.
  if (i < line.size() && line[i] == L'"') {
    ++i;
    while (i < line.size() && line[i++] != L'"') {
    }
  } else {
    while (i < line.size() && !IsBlank(line[i])) ++i;
  }
  while (i < line.size() && IsBlank(line[i])) ++i;

  std::vector<std::wstring> words;
  if (i == line.size()) return words;
  std::wstring word;
  int quotes = 0;               // quotes open, counted as the rules count them
  std::size_t backslashes = 0;  // in a row just before
  while (i < line.size()) {
    const wchar_t c = line[i];
    if (IsBlank(c) && quotes == 0) {
      words.push_back(std::move(word));
      word.clear();
      backslashes = 0;
      while (i < line.size() && IsBlank(line[i])) ++i;
      if (i == line.size()) return words;
    } else if (c == L'\\') {
      word += c;
      ++backslashes;
      ++i;
    } else if (c == L'"') {
      word.resize(word.size() - backslashes / 2);
      if (backslashes % 2 == 0) {
        ++quotes;
      } else {
        word.back() = L'"';  // the odd backslash stands for the quote
      }
      ++i;
      backslashes = 0;
      for (; i < line.size() && line[i] == L'"'; ++i) {
        if (++quotes == 3) {
          word += L'"';
          quotes = 0;
        }
      }
      if (quotes == 2) quotes = 0;
    } else {
      word += c;
      backslashes = 0;
      ++i;
    }
  }
  words.push_back(std::move(word));
  return words;
}

}  // namespace connbar
