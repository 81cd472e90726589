#ifndef CONNBAR_BASE_STATUS_H_
#define CONNBAR_BASE_STATUS_H_

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace connbar {

// The outcome of a call to the system: success, or a failure with the
// system's own reason ("No space left on device", "a symbolic link"), which
// reaches the sysop's note unchanged.
class Status {
 public:
  static Status Ok() { return Status(); }
  static Status Failure(std::string reason) { return Status(std::move(reason)); }

  bool ok() const { return !reason_.has_value(); }
  // The reason of a failure; empty for success.
  const std::string& reason() const {
    static const std::string kNone;
    return reason_ ? *reason_ : kNone;
  }

 private:
  Status() = default;
  explicit Status(std::string reason) : reason_(std::move(reason)) {}
  std::optional<std::string> reason_;
};

// A value, or the failure that kept it from being had.
template <typename T>
class Result {
 public:
  Result(T value) : value_(std::move(value)), status_(Status::Ok()) {}  // NOLINT: implicit by design
  Result(Status failure) : status_(std::move(failure)) { assert(!status_.ok()); }  // NOLINT

  bool ok() const { return value_.has_value(); }
  const Status& status() const { return status_; }
  const std::string& reason() const { return status_.reason(); }

  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

 private:
  std::optional<T> value_;
  Status status_;
};

}  // namespace connbar

#endif  // CONNBAR_BASE_STATUS_H_
