#include "app/notes.h"

#include "app/exit_codes.h"

namespace connbar {

void Notes::Problem(const std::string& note) {
  problem_ = true;
  Add(note, LinePriority::kIncomplete);
}

void Notes::UsageError(const std::string& note) {
  usage_error_ = true;
  Add(note, LinePriority::kFailure);
}

void Notes::Hint(const std::string& note) { Add(note, LinePriority::kHint); }

void Notes::Add(const std::string& note, LinePriority priority) {
  lines_.push_back({"connbar: " + note, priority});
}

void Notes::WriteTo(const ErrorLineWriter& error_lines) const {
  for (const Line& line : lines_) error_lines(line.text, line.priority);
}

int Notes::ExitCode() const {
  if (usage_error_) return kUsageError;
  return problem_ ? kIncompleteRun : kCompletedRun;
}

}  // namespace connbar
