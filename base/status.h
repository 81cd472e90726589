#ifndef CONNBAR_BASE_STATUS_H_
#define CONNBAR_BASE_STATUS_H_

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace connbar {

// What kind of failure a call met, so that a rule above the seam can judge
// it without reading the system's words.
enum class StatusKind {
  kOk,
  kNotFound,      // no such file or directory
  kNoAccess,      // the system refused: no permission, a protected file
  kReadOnlyFs,    // the file system is read-only (remounted so after an error)
  kNoSpace,       // the disk or the quota is full
  kClosed,        // the reader of a pipe went away
  kTooLarge,      // past a file-size limit
  kIo,            // any other failure of the system or a device
  kNotRegular,    // something other than a regular file where one belongs
  kLink,          // a symbolic link where a file belongs
  kExists,        // a name that is taken
  kNotSupported,  // a question this host cannot answer
};

// The outcome of a call: success, or a failure of a kind with the system's
// own reason ("No space left on device"). Nothing more: what a failure
// means for the run (a note, or a stop with its error number) is decided
// by the caller that knows the stage, and only the app knows that.
class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(); }
  // A failure of kind kOk is a fault of the program, as a Result of
  // success without a value is.
  static Status Failure(StatusKind kind, std::string reason);

  bool ok() const { return kind_ == StatusKind::kOk; }
  StatusKind kind() const { return kind_; }
  // The reason of a failure; empty for success.
  const std::string& reason() const { return reason_; }

  // The same failure told in other words (the file's name put before it).
  Status WithReason(std::string reason) const {
    Status status = *this;
    status.reason_ = std::move(reason);
    return status;
  }

 private:
  Status() = default;
  StatusKind kind_ = StatusKind::kOk;
  std::string reason_;
};

namespace status_internal {

// Taking the value of a failure, or making a Result of success without
// one, is a fault of the program, not of the board: it stops at once in
// every build.
[[noreturn]] inline void Misused(const char* what) {
  std::fprintf(stderr, "connbar: internal error: %s\n", what);
  std::abort();
}

}  // namespace status_internal

inline Status Status::Failure(StatusKind kind, std::string reason) {
  if (kind == StatusKind::kOk) status_internal::Misused("a failure made of kind kOk");
  Status status;
  status.kind_ = kind;
  status.reason_ = std::move(reason);
  return status;
}

// A value, or the failure that kept it from being had.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)), status_(Status::Ok()) {}  // NOLINT: implicit by design
  Result(Status failure) : status_(std::move(failure)) {                // NOLINT: implicit by design
    if (status_.ok()) status_internal::Misused("a Result made of success without a value");
  }

  bool ok() const { return value_.has_value(); }
  const Status& status() const { return status_; }
  const std::string& reason() const { return status_.reason(); }

  T& value() {
    Check();
    return *value_;
  }
  const T& value() const {
    Check();
    return *value_;
  }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

 private:
  void Check() const {
    if (!value_) status_internal::Misused("the value of a failure was taken");
  }

  std::optional<T> value_;
  Status status_;
};

}  // namespace connbar

#endif  // CONNBAR_BASE_STATUS_H_
