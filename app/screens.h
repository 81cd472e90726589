#ifndef CONNBAR_APP_SCREENS_H_
#define CONNBAR_APP_SCREENS_H_

#include <string>

#include "base/console.h"

namespace connbar {

// "ProBoard Utility CONNBAR Version 1.00": the banner's and the closing
// line's title.
std::string ProgramTitle();

// The screen for a run without PROBOARD.
void ShowMissingVariableScreen(Console& console);

// The screen for a run without parameters.
void ShowUsageScreen(Console& console);

// The usage screen, then the environment variables connbar reads and where
// the manual is: what --help shows.
void ShowHelpScreen(Console& console);

// Writes the 80 "\xC4" of a rule and breaks the row.
void WriteRule(Console& console);

// The banner row and the rule under it.
void ShowBanner(Console& console);

// "   done" in light red behind a stage's line; the row stays open.
void WriteDone(Console& console);

}  // namespace connbar

#endif  // CONNBAR_APP_SCREENS_H_
