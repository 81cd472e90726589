#include "app/temporary_chart.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace connbar {
namespace {

constexpr char kPrefix[] = ".connbar-";
constexpr char kExtension[] = ".tmp";
// Older than any run: a day, whatever the clocks of the nodes say.
constexpr std::int64_t kStaleSeconds = std::int64_t{24} * 60 * 60;
// A name taken this often in a row is no collision but a folder that refuses.
constexpr int kNameAttempts = 16;

constexpr std::size_t kTimeDigits = 10;
constexpr std::size_t kBitsDigits = 16;

bool IsHex(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The unique part of a name: what follows ".connbar-PID-".
std::string_view UniquePart(std::string_view name) {
  name.remove_prefix(std::string_view(kPrefix).size());
  name.remove_suffix(std::string_view(kExtension).size());
  const std::size_t dash = name.find('-');
  return dash == std::string_view::npos ? std::string_view() : name.substr(dash + 1);
}

}  // namespace

std::string TemporaryChartName(long process_id, std::int64_t made_seconds, std::uint64_t unique_bits) {
  // Ten hex digits hold any second up to the year 36812.
  constexpr std::int64_t kLatestSecond = 0xFFFFFFFFFF;
  char unique[40];
  std::snprintf(unique, sizeof unique, "%010llxt%016llx",
                static_cast<unsigned long long>(std::clamp<std::int64_t>(made_seconds, 0, kLatestSecond)),
                static_cast<unsigned long long>(unique_bits));
  return kPrefix + std::to_string(process_id) + "-" + unique + kExtension;
}

bool IsTemporaryChartName(const std::string& name) {
  return name.starts_with(kPrefix) && name.ends_with(kExtension) &&
         name.size() > std::string_view(kPrefix).size() + std::string_view(kExtension).size();
}

std::optional<std::int64_t> TemporaryChartMadeSeconds(const std::string& name) {
  if (!IsTemporaryChartName(name)) return std::nullopt;
  const std::string_view unique = UniquePart(name);
  if (unique.size() != kTimeDigits + 1 + kBitsDigits || unique[kTimeDigits] != 't' ||
      !IsHex(unique.substr(0, kTimeDigits)) || !IsHex(unique.substr(kTimeDigits + 1))) {
    return std::nullopt;
  }
  std::int64_t seconds = 0;
  for (const char digit : unique.substr(0, kTimeDigits)) {
    seconds = seconds * 16 + (digit <= '9' ? digit - '0' : digit - 'a' + 10);
  }
  return seconds;
}

namespace {

// Why a name could not be registered.
ChartRefusal Unregistered(const Status& refused) {
  return refused.kind() == StatusKind::kTooLarge ? ChartRefusal::kPathTooLongForATemporary
                                                 : ChartRefusal::kTooManyTemporaries;
}

}  // namespace

ChartMade<TemporaryChart> CreateTemporaryChart(ChartDisk& disk, const std::filesystem::path& directory) {
  FileSystem& files = disk.files;
  Interruptions& interruptions = disk.interruptions;
  const long process_id = disk.identity.process_id;
  // Every name taken is told in the system's words for the last.
  Status last = Status::Failure(StatusKind::kExists, "File exists");
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::filesystem::path path =
        directory / TemporaryChartName(process_id, disk.names.seconds_now(), disk.names.unique_bits());
    Result<int> slot = Status::Failure(StatusKind::kIo, "not registered");
    Result<std::unique_ptr<WritableFile>> made = Status::Failure(StatusKind::kIo, "not made");
    interruptions.WithHeld([&] {
      slot = interruptions.RegisterTemporary(path);
      if (!slot.ok()) return;
      // Given back unless made, whatever the create does, so that the slot
      // never holds a name another node may have taken.
      struct Registration {
        Interruptions& interruptions;
        int slot;
        const Result<std::unique_ptr<WritableFile>>& made;
        ~Registration() {
          if (!made.ok()) interruptions.ReleaseTemporary(slot);
        }
      } registration{interruptions, *slot, made};
      made = files.CreateExclusive(path);
    });
    if (!slot.ok()) return ChartNotMade(Unregistered(slot.status()));
    if (made.ok()) return TemporaryChart{path, std::move(*made), *slot};
    if (made.status().kind() != StatusKind::kExists) return ChartNotMade(made.status());
    last = made.status();
  }
  return ChartNotMade(last);
}

void StaleTemporarySweep::Once(FileSystem& files, const std::filesystem::path& directory,
                               const std::filesystem::path& fresh) {
  if (swept_.insert(directory).second) RemoveStaleTemporaryCharts(files, directory, fresh);
}

void RemoveStaleTemporaryCharts(FileSystem& files, const std::filesystem::path& directory,
                                const std::filesystem::path& fresh) {
  const Result<EntryInfo> now = files.Inspect(fresh);
  if (!now.ok()) return;
  const Result<std::vector<std::string>> names = files.ListDirectory(directory);
  if (!names.ok()) return;
  for (const std::string& name : *names) {
    if (!IsTemporaryChartName(name) || name == fresh.filename()) continue;
    // A name made less than a day before fresh, by its own account, is
    // live: it is not looked at. One that says nothing, or a time ahead of
    // fresh, is judged by the file system's clock, as is one that says it
    // is old.
    const std::optional<std::int64_t> made = TemporaryChartMadeSeconds(name);
    if (made && *made <= now->modified_seconds && now->modified_seconds - *made < kStaleSeconds) continue;
    const std::filesystem::path path = directory / name;
    const Result<EntryInfo> info = files.Inspect(path);
    if (info.ok() && info->kind == EntryInfo::Kind::kFile &&
        now->modified_seconds - info->modified_seconds >= kStaleSeconds) {
      // One another run removed first is no failure of this one.
      (void)files.Remove(path);
    }
  }
}

}  // namespace connbar
