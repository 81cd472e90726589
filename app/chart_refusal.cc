/*
 * Puts the reason a chart was not made into words: NotMadeWords looks which alternative the
 * variant holds and passes a refusal to RefusalWords, a failed Status to ReasonWords.
 */
#include "app/chart_refusal.h"

#include "app/board_notes.h"

namespace connbar {

std::string_view RefusalWords(ChartRefusal refusal) {
  switch (refusal) {
    case ChartRefusal::kLink:
      return "a symbolic link";
    case ChartRefusal::kNotRegular:
      return "not a regular file";
    case ChartRefusal::kImmutable:
      return "immutable";
    case ChartRefusal::kAppendOnly:
      return "append-only";
    case ChartRefusal::kReadOnly:
      return "read-only (no write permission)";
    case ChartRefusal::kTooManyTemporaries:
      return "too many temporary charts at once";
    case ChartRefusal::kPathTooLongForATemporary:
      return "a path too long for a temporary chart";
  }
  // Reached only by a value that is no enumerator; with no default label, compilers can warn when
  // a new one is forgotten.
  return "refused";
}

std::string NotMadeWords(const ChartNotMade& not_made) {
  if (const auto* refusal = std::get_if<ChartRefusal>(&not_made)) return std::string(RefusalWords(*refusal));
  return ReasonWords(std::get<Status>(not_made));
}

}  // namespace connbar
