#include "app/screens.h"

#include <string>

#include "base/version.h"

namespace connbar {
namespace {

void Line(Console& console, std::string_view text) {
  console.Write(text);
  console.EndLine();
}

}  // namespace

std::string ProgramTitle() { return "ProBoard Utility CONNBAR Version " + std::string(kVersion); }

void ShowMissingVariableScreen(Console& console) {
  console.SetColour(Colour::kYellow, Blink::kOn);
  Line(console, "Enviroment Variable : PROBOARD not found");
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
  console.SetColour(Colour::kLightCyan);
  Line(console, "");
}

void ShowHelpScreen(Console& console) {
  ShowUsageScreen(console);
  Line(console, "Environment :");
  Line(console, "   PROBOARD          the board's system directory, with CONFIG.PRO and BINLOG.PB");
  Line(console, "   CONNBAR_DRIVE_C   the host directory of DOS drive C: (and so for A: to Z:)");
  Line(console, "   NO_COLOR, CLICOLOR, CLICOLOR_FORCE, FORCE_COLOR - colours of the console");
  Line(console, "");
  Line(console, "See man connbar");
}

void WriteDone(Console& console) {
  console.SetColour(Colour::kLightRed);
  console.Write("   done");
}

// The rule fills an 80-column row exactly; the line end gives the same row
// break on a console of any width.
void WriteRule(Console& console) { Line(console, std::string(80, '\xC4')); }

void ShowBanner(Console& console) {
  console.SetColour(Colour::kYellow);
  console.Write(ProgramTitle());
  console.SetColour(Colour::kLightCyan);
  Line(console, " - calls charted by connect rate, ASC & ANS");
  console.SetColour(Colour::kWhite);
  WriteRule(console);
}

}  // namespace connbar
