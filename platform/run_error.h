#ifndef CONNBAR_PLATFORM_RUN_ERROR_H_
#define CONNBAR_PLATFORM_RUN_ERROR_H_

#include <string>

namespace connbar {

// DOS-style run-time error numbers; each is also the exit code of the run.
inline constexpr int kDiskReadError = 100;     // a board file that ends inside a record, or a failed read
inline constexpr int kDiskWriteError = 101;    // a chart file whose write, flush or close failed
inline constexpr int kDeviceWriteFault = 160;  // console output that failed

// The one way a stage stops the run: the error number and where it happened
// (the stage and the file), turned into "Runtime error N at WHERE." by main.
struct RunError {
  int number;
  std::string where;
};

// "Runtime error N at WHERE." without its line end.
inline std::string RunErrorMessage(const RunError& error) {
  return "Runtime error " + std::to_string(error.number) + " at " + error.where + ".";
}

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_RUN_ERROR_H_
