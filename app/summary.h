#ifndef CONNBAR_APP_SUMMARY_H_
#define CONNBAR_APP_SUMMARY_H_

#include "base/console.h"
#include "stats/rate_table.h"

namespace connbar {

// The closing table of counts and shares, the total line and the
// identification line.
void PrintSummary(Console& console, const CallStats& stats);

}  // namespace connbar

#endif  // CONNBAR_APP_SUMMARY_H_
