#include "app/temporary_chart.h"

#include <cstdio>
#include <random>

namespace connbar {
namespace {

constexpr char kPrefix[] = ".connbar-";
constexpr char kExtension[] = ".tmp";
// Older than any run: a day, whatever the clocks of the nodes say.
constexpr std::int64_t kStaleSeconds = std::int64_t{24} * 60 * 60;
// A name taken this often in a row is no collision but a folder that refuses.
constexpr int kNameAttempts = 16;

std::string RandomPart() {
  static std::random_device source;
  const std::uint64_t bits = (std::uint64_t{source()} << 32) | source();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
  return text;
}

}  // namespace

std::string TemporaryChartName(long process_id) {
  return kPrefix + std::to_string(process_id) + "-" + RandomPart() + kExtension;
}

bool IsTemporaryChartName(const std::string& name) {
  return name.starts_with(kPrefix) && name.ends_with(kExtension);
}

// Why a name could not be registered, in the sysop's words.
Status Unregistered(const Status& refused) {
  return refused.WithReason(refused.kind() == StatusKind::kTooLarge ? "a path too long for a temporary chart"
                                                                    : "too many temporary charts at once");
}

Result<TemporaryChart> CreateTemporaryChart(ChartDisk& disk, const std::filesystem::path& directory) {
  FileSystem& files = disk.files;
  Interruptions& interruptions = disk.interruptions;
  const long process_id = disk.identity.process_id;
  Status last = Status::Failure(StatusKind::kExists, "every name taken");
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::filesystem::path path = directory / TemporaryChartName(process_id);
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
    if (!slot.ok()) return Unregistered(slot.status());
    if (made.ok()) return TemporaryChart{path, std::move(*made), *slot};
    if (made.status().kind() != StatusKind::kExists) return made.status();
    last = made.status();
  }
  return last;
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
