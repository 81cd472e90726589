/*
 * Collects a run's messages in the order they come and keeps two flags beside them, from which the
 * exit code is worked out at the end. Hints raise neither flag.
 */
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

void Notes::Add(const std::string& note, LinePriority priority) { lines_.push_back({note, priority}); }

std::vector<std::string> Notes::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(lines_.size());
  for (const Line& line : lines_) texts.push_back(line.text);
  return texts;
}

void Notes::WriteTo(const ErrorLineWriter& error_lines) const {
  // Writing does not empty the list: a second call would send the same lines again.
  for (const Line& line : lines_) error_lines("connbar: " + line.text, line.priority);
}

int Notes::ExitCode() const {
  if (usage_error_) return kUsageError;
  return problem_ ? kIncompleteRun : kCompletedRun;
}

}  // namespace connbar
