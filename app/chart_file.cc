#include "app/chart_file.h"

#include <algorithm>

#include "base/exit_codes.h"

namespace connbar {
namespace {

constexpr std::size_t kBlockBytes = 4096;
constexpr char kOldBulletinKept[] = "; the old bulletin is kept";

Status Kept(std::string reason) { return Status::Failure(StatusKind::kKept, std::move(reason)); }

// Why a bulletin is left as it is, from what it is; Ok when it may be replaced.
Status ReplaceableBulletin(FileSystem& files, const std::filesystem::path& path, const EntryInfo& old) {
  if (old.kind == EntryInfo::Kind::kLink) return Status::Failure(StatusKind::kLink, "a symbolic link");
  if (old.kind != EntryInfo::Kind::kFile) return Status::Failure(StatusKind::kNotRegular, kNotRegularFile);
  // What the sysop protected is left as it is, also for root, whom the
  // system would let replace it.
  if (old.immutable) return Kept("immutable");
  if (old.append_only) return Kept("append-only");
  if (old.read_only) return Kept("read-only (no write permission)");
  return files.MayWrite(path);
}

// The board's own user must still read and replace the bulletin: the new
// chart takes its mode, and from root its owner and group.
Status KeepModeAndOwner(FileSystem& files, WritableFile& file, const std::optional<EntryInfo>& old) {
  const ProcessIdentity identity = files.Identity();
  Status mode = file.SetMode(old ? old->mode : identity.new_file_mode);
  if (!mode.ok() && mode.kind() != StatusKind::kNotSupported) return mode;
  if (old && old->has_owner && identity.has_users && identity.effective_user == 0) {
    return file.SetOwner(old->owner, old->group);
  }
  return Status::Ok();
}

Status Stopping(const Status& failure, const ChartFileName& name) {
  return failure.WithReason(name.host_path + ": " + failure.reason() + kOldBulletinKept)
      .StoppingRun(kDiskWriteError, name.where);
}

}  // namespace

ChartFile::ChartFile(FileSystem& files, std::filesystem::path bulletin, TemporaryChart temporary)
    : files_(files), bulletin_(std::move(bulletin)), temporary_(std::move(temporary)) {}

ChartFile::~ChartFile() {
  if (open_) (void)temporary_.file->Close();
  // Nothing more can be told of a chart that was given up.
  if (!committed_) (void)files_.Remove(temporary_.path);
  files_.ReleaseTemporary(temporary_.slot);
}

Status ChartFile::Write(std::string_view bytes) { return temporary_.file->Write(bytes); }

Status ChartFile::Commit() {
  // Every byte is on the disk before the name changes: a power loss
  // leaves the old bulletin or the new one, never an empty one.
  if (Status synced = temporary_.file->Sync(); !synced.ok()) return synced;
  open_ = false;
  if (Status closed = temporary_.file->Close(); !closed.ok()) return closed;
  Status renamed = files_.Rename(temporary_.path, bulletin_);
  // A folder may let only a file's owner replace it (the sticky bit), and
  // the system shows that only by refusing.
  if (renamed.kind() == StatusKind::kNoAccess)
    return Kept("replacing it was refused (" + renamed.reason() + ")");
  if (!renamed.ok()) return renamed;
  committed_ = true;
  return Status::Ok();
}

Result<std::unique_ptr<ChartFile>> CreateChart(FileSystem& files, const std::filesystem::path& path,
                                               StaleTemporarySweep& sweep) {
  std::optional<EntryInfo> old;
  if (Result<EntryInfo> info = files.Inspect(path); info.ok()) {
    old = *info;
  } else if (info.status().kind() != StatusKind::kNotFound) {
    return info.status();
  }
  if (old) {
    if (Status replaceable = ReplaceableBulletin(files, path, *old); !replaceable.ok()) return replaceable;
  }
  const std::filesystem::path directory = path.parent_path();
  Result<TemporaryChart> temporary = CreateTemporaryChart(files, directory);
  if (temporary.status().kind() == StatusKind::kNotRegular)
    return temporary.status().WithReason(kNotRegularFile);
  if (!temporary.ok()) return temporary.status();
  const std::filesystem::path made = temporary->path;
  auto chart = std::make_unique<ChartFile>(files, path, std::move(*temporary));
  sweep.Once(files, directory, made);
  if (Status kept = KeepModeAndOwner(files, chart->file(), old); !kept.ok()) return kept;
  return chart;
}

Status WriteChartBytes(ChartFile& file, std::string_view bytes, const ChartFileName& name) {
  while (!bytes.empty()) {
    const std::size_t size = std::min(bytes.size(), kBlockBytes);
    if (const Status written = file.Write(bytes.substr(0, size)); !written.ok())
      return Stopping(written, name);
    bytes.remove_prefix(size);
  }
  const Status committed = file.Commit();
  if (committed.kind() == StatusKind::kKept)
    return committed.WithReason(committed.reason() + kOldBulletinKept);
  if (!committed.ok()) return Stopping(committed, name);
  return Status::Ok();
}

}  // namespace connbar
