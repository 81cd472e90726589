#ifndef CONNBAR_APP_CHART_REFUSAL_H_
#define CONNBAR_APP_CHART_REFUSAL_H_

#include <string>
#include <string_view>
#include <variant>

#include "base/status.h"

namespace connbar {

// What connbar's own rules refuse where the system would not: a link or
// anything but a regular file in a bulletin's place, a bulletin the sysop
// protected (read-only, append-only, immutable: left so also for root),
// and a temporary the interruption handler cannot take (its slots full,
// or a path too long for it).
enum class ChartRefusal {
  kLink,
  kNotRegular,
  kImmutable,
  kAppendOnly,
  kReadOnly,
  kTooManyTemporaries,
  kPathTooLongForATemporary,
};

// A refusal in the sysop's words ("a symbolic link").
std::string_view RefusalWords(ChartRefusal refusal);

// Why a chart was not had: a refusal of connbar's, or the system's failure.
using ChartNotMade = std::variant<ChartRefusal, Status>;

// Why not, in the sysop's words: the refusal's, or the system's reason.
std::string NotMadeWords(const ChartNotMade& not_made);

// A chart's part that was had, or why not.
template <typename T>
using ChartMade = std::variant<T, ChartNotMade>;

}  // namespace connbar

#endif  // CONNBAR_APP_CHART_REFUSAL_H_
