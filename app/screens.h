#ifndef CONNBAR_APP_SCREENS_H_
#define CONNBAR_APP_SCREENS_H_

#include "base/console.h"

namespace connbar {

// The screen for a run without PROBOARD.
void ShowMissingVariableScreen(Console& console);

// The screen for a run without parameters.
void ShowUsageScreen(Console& console);

// Writes the 80 "\xC4" of a rule and breaks the row.
void WriteRule(Console& console);

// The banner row and the rule under it.
void ShowBanner(Console& console);

}  // namespace connbar

#endif  // CONNBAR_APP_SCREENS_H_
