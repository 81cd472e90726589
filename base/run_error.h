#ifndef CONNBAR_BASE_RUN_ERROR_H_
#define CONNBAR_BASE_RUN_ERROR_H_

#include <exception>
#include <string>

namespace connbar {

// DOS-style run-time error numbers; each is also the exit code of the run.
inline constexpr int kDiskReadError = 100;     // a board file that ends inside a record, or a failed read
inline constexpr int kDiskWriteError = 101;    // a chart file whose write, flush, close or rename failed
inline constexpr int kDeviceWriteFault = 160;  // console output that failed
inline constexpr int kHeapOverflow = 203;      // memory ran out
inline constexpr int kUnexpectedFailure = 217;  // any other failure of the program itself

// The one way a stage stops the run: the error number and where it happened
// (the stage and the file), turned into "Runtime error N at WHERE." by the
// run's one edge. A detail, when there is one, tells the sysop what is wrong
// with the file ("... is 201 bytes: its last record is cut short").
class RunError : public std::exception {
 public:
  RunError(int number, std::string where, std::string detail = "")
      : number_(number), where_(std::move(where)), detail_(std::move(detail)),
        message_("Runtime error " + std::to_string(number_) + " at " + where_ + ".") {}

  int number() const { return number_; }
  const std::string& where() const { return where_; }
  const std::string& detail() const { return detail_; }
  // "Runtime error N at WHERE." without its line end.
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  int number_;
  std::string where_;
  std::string detail_;
  std::string message_;
};

}  // namespace connbar

#endif  // CONNBAR_BASE_RUN_ERROR_H_
