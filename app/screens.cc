/*
 * Writes the program's fixed screens and the pieces of its progress display to a Console, as a
 * sequence of colour changes and lines. A colour holds until the next change, so the order of
 * calls decides how each line looks, blank ones included. Nothing here clears the screen or closes
 * it; that is left to the caller. The run tests compare several of these screens mark for mark.
 */
#include "app/screens.h"

#include <string>

#include "base/version.h"
#include "chart/chart_geometry.h"

namespace connbar {
namespace {

// The line end is a call of its own and not a character in the text, so the console decides how to
// break the row. Empty text gives a blank row.
void Line(Console& console, std::string_view text) {
  console.Write(text);
  console.EndLine();
}

}  // namespace

std::string ProgramTitle() { return "ProBoard Utility CONNBAR Version " + std::string(kVersion); }

void ShowMissingVariableScreen(Console& console) {
  console.SetColour(Colour::kYellow, Blink::kOn);
  Line(console, "Enviroment Variable : PROBOARD not found");
  // The same yellow is set again to end the blinking, which would otherwise carry over to the
  // second line.
  console.SetColour(Colour::kYellow);
  Line(console, "THIS Program will NOT work on any OTHER BBS-SYSTEM than PROBOARD");
}

void ShowUsageScreen(Console& console) {
  console.SetColour(Colour::kLightMagenta, Blink::kOn);
  Line(console, "");
  Line(console, "");
  Line(console, "minimum 1 Commandline Parameter required");
  Line(console, "");
  console.SetColour(Colour::kYellow);
  Line(console, "CommandLine : ");
  Line(console, "   CONNBAR <BAUDRATES>- generate Stats for given Baudrates only");
  Line(console, "or CONNBAR ALL        - generate Stats for all rates from 300 to 115200 bps :-)");
  Line(console, "or CONNBAR NORM       - generate Stats for all rates from 2400 to 28800 bps");
  Line(console, "or CONNBAR FOUND      - generate Stats for all rates found");
  Line(console, "");
  console.SetColour(Colour::kLightGreen);
  Line(console, "");
  Line(console, "Example : CONNBAR 9600 14400  - generates Stats only for 9600 and 14400");
  Line(console, "");
  Line(console, "Try them out :-)");
  Line(console, "");
  Line(console, "..fast...faster ...ProBoard :-)");
  // Sets the colour of the empty last row, and leaves it in force when the screen is done.
  console.SetColour(Colour::kLightCyan);
  Line(console, "");
}

// Sets no colour, and writes 22 rows on either host, within the 24 rows of 79 columns that the
// tests allow. Two more rows are all that fit.
void ShowHelpScreen(Console& console, HostKind host) {
  const bool windows = host == HostKind::kWindows;
  // The fixed text takes 72 columns, so the version may have up to seven characters before this
  // row passes 79.
  Line(console, "connbar " + std::string(kVersion) +
                    " - charts the connect rates of a ProBoard board's callers as the");
  Line(console, "bulletins CONNBAR.ASC and CONNBAR.ANS of the board's text-files directory.");
  Line(console, "");
  Line(console, "Usage: connbar ALL             the 18 rates from 300 to 115200 bps");
  Line(console, "       connbar NORM            the nine rates 2400, 9600 and 14400 to 28800");
  Line(console, "       connbar FOUND           the rates found in the log");
  Line(console, "       connbar RATE RATE...    two or more rates, a row each (9600 14400)");
  Line(console, "       connbar                 the usage screen, exit 2 (PROBOARD must be set)");
  // "/?" is offered on Windows alone because elsewhere it is read as an ordinary word.
  Line(console, windows ? "Options: -h, --help, /?  this help  -V, --version  the version  --  options end"
                        : "Options: -h, --help  this help  -V, --version  the version  --  options end");
  Line(console, "  --days N  the last N days only  --label RATE=TEXT  a name: 57600=Telnet");
  Line(console, "  --activity  the bulletins CONNHOUR, CONNWEEK, CONNDAYS and CONNNODE, or one");
  Line(console, "    each: --by-hour, --by-weekday, --by-day, --by-node");
  Line(console, "  --svg FILE  a web chart  --prom FILE  Prometheus metrics  --json FILE  data");
  Line(console, windows ? "Environment: PROBOARD  the board's system folder, as in set PROBOARD=C:\\PB"
                        : "Environment: PROBOARD  the board's system directory (CONFIG.PRO, BINLOG.PB)");
  Line(console, windows ? "  CONNBAR_DRIVE_C  the folder of the board's drive C: (DOSBox: mount c C:\\EMU)"
                        : "  CONNBAR_DRIVE_C  the host directory of DOS drive C: (and so A: to Z:)");
  Line(console, "  NO_COLOR, CLICOLOR, CLICOLOR_FORCE, FORCE_COLOR  colours of the console");
  Line(console, "Exit status: 0 all done; 1 done in part, the notes on the error stream say what");
  Line(console, "  was left undone; 2 no layout or an unknown option, or an option misused; 100");
  Line(console, "  a board file that ends inside a record, shrank or failed while read; 101 a");
  Line(console, "  chart not written; 160 console output failed; 203 out of memory; 217 any");
  Line(console, "  other failure.");
  Line(console, windows ? "The manual: connbar.txt, beside connbar.exe." : "The manual: man connbar");
}

// Leaves the line open and the colour light red. The caller changes the colour and ends the line,
// which the tests see as "[12]   done[14]|".
void WriteDone(Console& console) {
  console.SetColour(Colour::kLightRed);
  console.Write("   done");
}

// The rule fills an 80-column row exactly; the line end gives the same row
// break on a console of any width.
void WriteRule(Console& console) { Line(console, std::string(80, chart_geometry::glyph::kHorizontal)); }

// Takes exactly two rows, the title and the rule. The count of log records is placed at a fixed
// row below them, so another row here would shift the lines but not the count.
void ShowBanner(Console& console) {
  console.SetColour(Colour::kYellow);
  console.Write(ProgramTitle());
  console.SetColour(Colour::kLightCyan);
  Line(console, " - calls charted by connect rate, ASC & ANS");
  console.SetColour(Colour::kWhite);
  WriteRule(console);
}

}  // namespace connbar
