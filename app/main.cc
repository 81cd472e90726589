// connbar: charts the connect rates of a ProBoard board's callers.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/run.h"
#include "platform/run_error.h"

int main(int argc, char** argv) {
  using namespace connbar;
  RunInputs inputs;
  inputs.params.assign(argv + 1, argv + argc);
  inputs.environment = [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
  inputs.clock = CurrentLocalTime;
  try {
    std::unique_ptr<Console> console = OpenStandardConsole();
    return RunConnbar(*console, inputs);
  } catch (const RunError& error) {
    std::fprintf(stderr, "%s\n", RunErrorMessage(error).c_str());
    return error.number;
  }
}
