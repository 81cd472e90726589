#ifndef CONNBAR_APP_SCREENS_H_
#define CONNBAR_APP_SCREENS_H_

#include <string>

#include "base/console.h"
#include "base/host_kind.h"

namespace connbar {

// "ProBoard Utility CONNBAR Version 1.00": the banner's and the closing
// line's title.
std::string ProgramTitle();

// The screen for a run without PROBOARD.
void ShowMissingVariableScreen(Console& console);

// The screen for a run without parameters.
void ShowUsageScreen(Console& console);

// --help: what connbar does, how it is called, its options, environment
// and exit status, and where its manual is, as this host has them; one
// 80-by-25 screen.
void ShowHelpScreen(Console& console, HostKind host);

// Writes the 80 "\xC4" of a rule and breaks the row.
void WriteRule(Console& console);

// The banner row and the rule under it.
void ShowBanner(Console& console);

// "   done" in light red behind a stage's line; the row stays open.
void WriteDone(Console& console);

}  // namespace connbar

#endif  // CONNBAR_APP_SCREENS_H_
