#ifndef CONNBAR_TESTING_EXPECTED_SCREENS_H_
#define CONNBAR_TESTING_EXPECTED_SCREENS_H_

// connbar's own screens as the tests expect them, each written once: the
// in-process tests see them as pieces on a recording console, the
// end-to-end tests as lines of the plain console.

#include <string>
#include <string_view>
#include <vector>

#include "base/version.h"

namespace connbar::testing {

// The banner's and the closing line's title.
inline const std::string kTitle = "ProBoard Utility CONNBAR Version " + std::string(kVersion);

inline const std::vector<std::string> kMissingVariableLines = {
    "Enviroment Variable : PROBOARD not found",
    "THIS Program will NOT work on any OTHER BBS-SYSTEM than PROBOARD",
};

// Lines 1 to 4 in blinking light magenta, 5 to 10 yellow, 11 to 16 light
// green, 17 light cyan.
inline const std::vector<std::string> kUsageLines = {
    "",
    "",
    "minimum 1 Commandline Parameter required",
    "",
    "CommandLine : ",
    "   CONNBAR <BAUDRATES>- generate Stats for given Baudrates only",
    "or CONNBAR ALL        - generate Stats for all rates from 300 to 115200 bps :-)",
    "or CONNBAR NORM       - generate Stats for all rates from 2400 to 28800 bps",
    "or CONNBAR FOUND      - generate Stats for all rates found",
    "",
    "",
    "Example : CONNBAR 9600 14400  - generates Stats only for 9600 and 14400",
    "",
    "Try them out :-)",
    "",
    "..fast...faster ...ProBoard :-)",
    "",
};

// The summary rows of 3 calls at 2400, 1 at 9600 and 2 local logins.
inline const std::vector<std::string> kSixCallsSummaryRows = {
    "    0 x   300 connect(s)      0.00 %      0 x  1200 connect(s)      0.00 %",
    "    3 x  2400 connect(s)     75.00 %      0 x  4800 connect(s)      0.00 %",
    "    1 x  9600 connect(s)     25.00 %      0 x 12000 connect(s)      0.00 %",
    "    0 x 14400 connect(s)      0.00 %      0 x 16800 connect(s)      0.00 %",
    "    0 x 19200 connect(s)      0.00 %      0 x 21600 connect(s)      0.00 %",
    "    0 x 24000 connect(s)      0.00 %      0 x 26400 connect(s)      0.00 %",
    "    0 x 28800 connect(s)      0.00 %      0 x 38400 connect(s)      0.00 %",
    "    0 x 57600 connect(s)      0.00 %      0 x 64000 connect(s)      0.00 %",
    "    0 x115200 connect(s)      0.00 %      0 x other connect(s)      0.00 %",
    "Total :     4 connects      100.00 %        +     2 local logins found ",
};

// Lines from first to last (counting from 0), each followed by line_end.
inline std::string Lines(const std::vector<std::string>& lines, std::string_view line_end,
                         std::size_t first = 0, std::size_t last = std::string::npos) {
  std::string text;
  for (std::size_t i = first; i < lines.size() && i <= last; ++i) text += lines[i] + std::string(line_end);
  return text;
}

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_EXPECTED_SCREENS_H_
