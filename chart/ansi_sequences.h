#ifndef CONNBAR_CHART_ANSI_SEQUENCES_H_
#define CONNBAR_CHART_ANSI_SEQUENCES_H_

// The ANSI (ECMA-48) sequences of CONNBAR.ANS by what they do on a caller's
// terminal: select graphic rendition (0 reset, 1 bold, 3x foreground, 40
// black and 47 white background, which shows light grey), erase the screen,
// move the cursor.

#include <cstddef>
#include <string>

namespace connbar::ansi {

// The cursor moved right by that many columns.
inline std::string CursorRight(std::size_t columns) { return "\x1B[" + std::to_string(columns) + "C"; }

inline constexpr char kEraseScreen[] = "\x1B[2J";
inline constexpr char kToLineStart[] = "\x1B[255D";  // 255 columns left: the start of the line

inline constexpr char kReset[] = "\x1B[0m";
inline constexpr char kBold[] = "\x1B[1m";
inline constexpr char kBlackBackground[] = "\x1B[40m";
inline constexpr char kGreyBackground[] = "\x1B[47m";

inline constexpr char kYellow[] = "\x1B[33m";
inline constexpr char kGrey[] = "\x1B[37m";
inline constexpr char kCyan[] = "\x1B[36m";
inline constexpr char kBoldYellow[] = "\x1B[1;33m";
inline constexpr char kBoldGreen[] = "\x1B[1;32m";
inline constexpr char kBoldWhite[] = "\x1B[1;37m";
inline constexpr char kBoldMagenta[] = "\x1B[1;35m";
inline constexpr char kBoldRed[] = "\x1B[1;31m";

// Attributes reset first, then the colour.
inline constexpr char kPlainBoldYellow[] = "\x1B[0;1;33m";
inline constexpr char kPlainBlue[] = "\x1B[0;34m";
inline constexpr char kPlainCyan[] = "\x1B[0;36m";
inline constexpr char kPlainGreen[] = "\x1B[0;32m";
inline constexpr char kPlainRed[] = "\x1B[0;31m";
inline constexpr char kPlainGreyOnGrey[] = "\x1B[0;37;47m";
inline constexpr char kBoldWhiteOnGrey[] = "\x1B[1;37;47m";

}  // namespace connbar::ansi

#endif  // CONNBAR_CHART_ANSI_SEQUENCES_H_
