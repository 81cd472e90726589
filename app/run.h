#ifndef CONNBAR_APP_RUN_H_
#define CONNBAR_APP_RUN_H_

#include <functional>
#include <string>
#include <vector>

#include "platform/board_path.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace connbar {

// What a run is given from outside.
struct RunInputs {
  std::vector<std::string> params;
  EnvironmentLookup environment;
  std::function<LocalTime()> clock;
};

// The whole run, from the cleared console to the summary: returns the exit
// code. A stage that must stop the run raises RunError.
int RunConnbar(Console& console, const RunInputs& inputs);

}  // namespace connbar

#endif  // CONNBAR_APP_RUN_H_
