// connbar: charts the connect rates of a ProBoard board's callers.

#include <cstdio>
#include <memory>

#include "app/run.h"
#include "platform/process.h"
#include "platform/run_error.h"

int main(int argc, char** argv) {
  using namespace connbar;
  RunInputs inputs;
  inputs.params = CommandLineParameters(argc, argv);
  inputs.environment = EnvironmentVariable;
  inputs.clock = CurrentLocalTime;
  try {
    std::unique_ptr<Console> console = OpenStandardConsole();
    return RunConnbar(*console, inputs);
  } catch (const RunError& error) {
    std::fprintf(stderr, "%s\n", RunErrorMessage(error).c_str());
    return error.number;
  }
}
