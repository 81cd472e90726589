#ifndef CONNBAR_PLATFORM_LEGACY_CONSOLE_WIN32_H_
#define CONNBAR_PLATFORM_LEGACY_CONSOLE_WIN32_H_

#include <windows.h>

#include <memory>

#include "base/console.h"

namespace connbar {

// The terminal form on a Windows console without virtual-terminal
// processing (Windows XP, 7 and 8.1), drawn through the console API from
// the same stream of console operations as the ANSI form: the sixteen
// colours with SetConsoleTextAttribute (blink left out: a windowed console
// cannot blink, and its blink bit would turn the background bright), every
// placement with SetConsoleCursorPosition counted from the window's top
// left, the clear with FillConsoleOutputCharacter and -Attribute, each
// code-page-437 byte as its glyph through WriteConsoleW whatever the
// console's code page. The console's attributes come back at the end, and
// on Ctrl-C or Ctrl-Break.
// Without colour (NO_COLOR) the text keeps the console's own attributes.
std::unique_ptr<Console> MakeLegacyConsole(HANDLE console, bool colour);

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_LEGACY_CONSOLE_WIN32_H_
