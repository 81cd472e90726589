#ifndef CONNBAR_APP_NOTES_H_
#define CONNBAR_APP_NOTES_H_

#include <string>
#include <vector>

#include "base/environment.h"

namespace connbar {

// The "connbar: " lines of a run, written on the error stream at its end so
// that a job run unwatched (cron mails them, the journal keeps them) knows
// what went wrong. A problem (a board file not read, a bulletin not
// written) makes the exit code 1; a hint about the command line does not.
class Notes {
 public:
  void Problem(const std::string& note);
  // A command line that asks for what connbar cannot do: exit code 2.
  void UsageError(const std::string& note);
  void Hint(const std::string& note);

  void WriteTo(const ErrorLineWriter& error_lines) const;
  // Each note's text so far, without "connbar: ".
  std::vector<std::string> Texts() const;
  // 2 when a usage error was noted, else 1 when a problem was, else 0.
  int ExitCode() const;

 private:
  struct Line {
    std::string text;  // without "connbar: "
    LinePriority priority;
  };
  void Add(const std::string& note, LinePriority priority);

  std::vector<Line> lines_;
  bool problem_ = false;
  bool usage_error_ = false;
};

}  // namespace connbar

#endif  // CONNBAR_APP_NOTES_H_
