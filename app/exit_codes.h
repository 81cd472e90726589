#ifndef CONNBAR_APP_EXIT_CODES_H_
#define CONNBAR_APP_EXIT_CODES_H_

namespace connbar {

// Every exit code of connbar. The DOS-style run-time error numbers are also
// the exit code of the run they stop.
inline constexpr int kCompletedRun = 0;         // did all it was asked, or showed help, version, usage
inline constexpr int kIncompleteRun = 1;        // completed without doing all of it
inline constexpr int kUsageError = 2;           // a command line that names no layout or an unknown option
inline constexpr int kDiskReadError = 100;      // a board file that ends inside a record, or a failed read
inline constexpr int kDiskWriteError = 101;     // a chart file whose write, flush, close or rename failed
inline constexpr int kDeviceWriteFault = 160;   // console output that failed
inline constexpr int kHeapOverflow = 203;       // memory ran out
inline constexpr int kUnexpectedFailure = 217;  // any other failure of the program itself

}  // namespace connbar

#endif  // CONNBAR_APP_EXIT_CODES_H_
