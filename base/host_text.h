#ifndef CONNBAR_BASE_HOST_TEXT_H_
#define CONNBAR_BASE_HOST_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "base/cp437.h"

namespace connbar {

// How the host's own text is encoded: PROBOARD and the other variables, the
// command line and the host's file names. The board's text (CONFIG.PRO's
// chart directory, the bulletins) is code page 437 whatever the host.
enum class HostEncoding {
  kCp437,  // host text that is code page 437 itself, the board's own: the tests' host
  kUtf8,   // a UTF-8 locale, and Windows, whose UTF-16 names and words arrive as UTF-8
  kOther,  // any other locale (C, POSIX, Latin-1, one that is not installed): only ASCII is sure
};

// Host text as a console or the error stream that takes terminal_encoding
// shows it, never a control character: under UTF-8, valid UTF-8 as it is
// and each byte of an invalid sequence as U+FFFD; under any other locale,
// ASCII with "?" for everything else. Code-page-437 host text goes through
// the board text's own gate.
std::string HostTerminalText(std::string_view text, HostEncoding host, TextEncoding terminal_encoding);

// Host text as UTF-8, for a file of another program (JSON, SVG): what is
// not valid UTF-8 becomes U+FFFD, a byte at a time.
std::string ValidUtf8(std::string_view text);

// Board text (code page 437) as host text, for a note: its glyphs in UTF-8
// on a host whose text is not code page 437.
std::string BoardTextAsHost(std::string_view cp437, HostEncoding host);

// Host text as code-page-437 text for a bulletin: each character that code
// page holds as its byte, "?" for any other (and for an invalid byte).
std::string HostTextAsCp437(std::string_view text, HostEncoding host);

// The columns host text takes on a console: a character each.
std::size_t HostTextColumns(std::string_view text, HostEncoding host);

}  // namespace connbar

#endif  // CONNBAR_BASE_HOST_TEXT_H_
