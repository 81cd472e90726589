#include "app/notes.h"

#include "base/exit_codes.h"

namespace connbar {

void Notes::Problem(const std::string& note) {
  problem_ = true;
  Hint(note);
}

void Notes::UsageError(const std::string& note) {
  usage_error_ = true;
  Hint(note);
}

void Notes::Hint(const std::string& note) { lines_.push_back("connbar: " + note); }

void Notes::WriteTo(const ErrorLineWriter& error_lines) const {
  for (const std::string& line : lines_) error_lines(line);
}

int Notes::ExitCode() const {
  if (usage_error_) return kUsageError;
  return problem_ ? kIncompleteRun : kCompletedRun;
}

}  // namespace connbar
