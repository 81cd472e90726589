/*
 * Names, creates and sweeps temporary chart files. CreateTemporaryChart registers a name in a
 * removal slot, lets the caller's function make the file, and on success hands back path and slot
 * together; otherwise it frees the slot. A file just made then serves as the time reference for
 * the sweep, which deletes old files with matching names from its folder.
 */
#include "platform/temporary_charts.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <system_error>

#include "platform/interruption.h"
#include "platform/process.h"

namespace connbar {
namespace {

constexpr char kPrefix[] = ".connbar-";
constexpr char kExtension[] = ".tmp";
// Older than any run: a day, whatever the clocks of the nodes say.
constexpr auto kStaleAge = std::chrono::hours(24);
// A name taken this often in a row is no collision but a folder that refuses.
constexpr int kNameAttempts = 16;

std::string RandomPart() {
  static std::random_device source;
  // Two 32-bit draws fill 64 bits, printed as 16 hex digits; the 17th char is the terminator.
  const std::uint64_t bits = (std::uint64_t{source()} << 32) | source();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
  return text;
}

}  // namespace

std::string TemporaryChartName() {
  return kPrefix + std::to_string(ProcessId()) + "-" + RandomPart() + kExtension;
}

// Checks only the two ends, so the sweep also takes in names with any other middle part.
bool IsTemporaryChartName(const std::string& name) {
  return name.starts_with(kPrefix) && name.ends_with(kExtension);
}

Result<TemporaryChart> CreateTemporaryChart(
    const std::filesystem::path& directory,
    const std::function<TemporaryCreation(const std::filesystem::path&)>& create) {
  using Outcome = TemporaryCreation::Outcome;
  // Starts as not created, so that the slot is freed even if create throws.
  TemporaryCreation result{Outcome::kFailed, Status::Failure(StatusKind::kExists, "every name taken")};
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::filesystem::path path = directory / TemporaryChartName();
    Result<int> slot = Status::Failure(StatusKind::kIo, "not registered");
    WithInterruptionsHeld([&] {
      slot = RememberTemporaryChart(path);
      // Leaves only the lambda; the slot's failure is returned after it.
      if (!slot.ok()) return;
      // Forgotten again unless made, whatever create does, so that the
      // slot never holds a name another node may have taken.
      struct Registration {
        int slot;
        const TemporaryCreation& result;
        ~Registration() {
          if (result.outcome != Outcome::kCreated) ForgetTemporaryChart(slot);
        }
      } registration{*slot, result};
      result = create(path);
    });
    if (!slot.ok()) return slot.status();
    if (result.outcome == Outcome::kCreated) return TemporaryChart{path, *slot};
    if (result.outcome == Outcome::kFailed) return result.failure;
  }
  // Reached when all 16 names were taken; carries the last attempt's reason.
  return result.failure;
}

void StaleTemporarySweep::Once(const std::filesystem::path& directory,
                               const std::filesystem::path& fresh) {
  // Paths are compared as spelled, so "a" and "./a" count as two folders.
  if (swept_.insert(directory).second) RemoveStaleTemporaryCharts(directory, fresh);
}

void RemoveStaleTemporaryCharts(const std::filesystem::path& directory,
                                const std::filesystem::path& fresh) {
  std::error_code error;
  const auto now = std::filesystem::last_write_time(fresh, error);
  if (error) return;
  // An empty path means the current folder; an error while listing ends the sweep quietly.
  for (std::filesystem::directory_iterator it(directory.empty() ? "." : directory, error), end;
       !error && it != end; it.increment(error)) {
    if (!IsTemporaryChartName(it->path().filename().string())) continue;
    if (it->path().filename() == fresh.filename()) continue;
    std::error_code ignored;
    const auto written = std::filesystem::last_write_time(it->path(), ignored);
    // A file exactly 24 hours older than fresh goes, one of 23 hours stays. The separate error
    // code keeps one file's failure from ending the loop.
    if (!ignored && now - written >= kStaleAge) std::filesystem::remove(it->path(), ignored);
  }
}

}  // namespace connbar
