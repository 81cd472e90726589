#include "app/chart_file.h"

#include <algorithm>

#include "app/board_notes.h"

namespace connbar {
namespace {

constexpr std::size_t kBlockBytes = 4096;

// Why a bulletin is left as it is, from what it is; none when it may be
// replaced.
std::optional<ChartNotMade> UnreplaceableBulletin(ChartDisk& disk, const std::filesystem::path& path,
                                                  const EntryInfo& old) {
  if (old.kind == EntryInfo::Kind::kLink) return ChartRefusal::kLink;
  if (old.kind != EntryInfo::Kind::kFile) return ChartRefusal::kNotRegular;
  // What the sysop protected is left as it is, also for root, whom the
  // system would let replace it.
  if (old.immutable) return ChartRefusal::kImmutable;
  if (old.append_only) return ChartRefusal::kAppendOnly;
  if (old.read_only) return ChartRefusal::kReadOnly;
  Status may = disk.files.MayWrite(path);
  if (may.ok()) return std::nullopt;
  // A mode that lets the owner write, refused to another user: the note
  // says whose it is, so the sysop knows which run made it.
  constexpr std::uint32_t kOwnerWrite = 0200;
  if (may.kind() == StatusKind::kNoAccess && old.has_owner && disk.identity.has_users &&
      (old.mode & kOwnerWrite) != 0 && old.owner != disk.identity.effective_user) {
    const std::string name = disk.user_name(old.owner);
    return may.WithReason("not writable by this user (owned by " +
                          (name.empty() ? "user " + std::to_string(old.owner) : name) + ")");
  }
  return may;
}

// The board's own user must still read and replace the bulletin: the new
// chart takes the old one's mode, and from root its owner and group; a
// first bulletin made by root belongs to the owner and group of the folder
// it is made in, the account the board runs as. That folder is looked at
// through "." inside it: a chart folder that is a link another user made
// gives the owner of the folder it leads to, never the link's.
Status KeepModeAndOwner(ChartDisk& disk, WritableFile& file, const std::filesystem::path& directory,
                        const std::optional<EntryInfo>& old) {
  const ProcessIdentity& identity = disk.identity;
  Status mode = file.SetMode(old ? old->mode : identity.new_file_mode);
  if (!mode.ok() && mode.kind() != StatusKind::kNotSupported) return mode;
  if (!identity.has_users || identity.effective_user != 0) return Status::Ok();
  std::optional<EntryInfo> owner = old;
  if (!owner) {
    const std::filesystem::path inside = directory.empty() ? std::filesystem::path(".") : directory / ".";
    if (Result<EntryInfo> folder = disk.files.Inspect(inside);
        folder.ok() && folder->kind == EntryInfo::Kind::kDirectory)
      owner = *folder;
  }
  if (owner && owner->has_owner) return file.SetOwner(owner->owner, owner->group);
  return Status::Ok();
}

}  // namespace

ChartFile::ChartFile(ChartDisk& disk, std::filesystem::path bulletin, TemporaryChart temporary)
    : disk_(disk), bulletin_(std::move(bulletin)), temporary_(std::move(temporary)) {}

ChartFile::~ChartFile() {
  if (open_) (void)temporary_.file->Close();
  // Nothing more can be told of a chart that was given up.
  if (!committed_) (void)disk_.files.Remove(temporary_.path);
  disk_.interruptions.ReleaseTemporary(temporary_.slot);
}

Status ChartFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t size = std::min(bytes.size(), kBlockBytes);
    if (Status written = temporary_.file->Write(bytes.substr(0, size)); !written.ok()) return written;
    bytes.remove_prefix(size);
  }
  return Status::Ok();
}

Committed ChartFile::Commit() {
  using Outcome = Committed::Outcome;
  // Every byte is on the disk before the name changes: a power loss
  // leaves the old bulletin or the new one, never an empty one.
  if (Status synced = temporary_.file->Sync(); !synced.ok()) return {Outcome::kFailed, synced};
  open_ = false;
  if (Status closed = temporary_.file->Close(); !closed.ok()) return {Outcome::kFailed, closed};
  Status renamed = disk_.files.Rename(temporary_.path, bulletin_);
  // A folder may let only a file's owner replace it (the sticky bit), and
  // the system shows that only by refusing. A file system gone read-only
  // is no such right: it is a disk in trouble, and fails the run.
  if (renamed.kind() == StatusKind::kNoAccess)
    return {Outcome::kKept, renamed.WithReason("replacing it was refused (" + ReasonWords(renamed) + ")")};
  if (!renamed.ok()) return {Outcome::kFailed, renamed};
  committed_ = true;
  return {};
}

ChartMade<std::unique_ptr<ChartFile>> MakeChart(ChartDisk& disk, const ChartPlace& place,
                                                StaleTemporarySweep& sweep) {
  const std::filesystem::path path = place.Path();
  std::optional<EntryInfo> old;
  if (Result<EntryInfo> info = disk.files.Inspect(path); info.ok()) {
    old = *info;
  } else if (info.status().kind() != StatusKind::kNotFound) {
    return ChartNotMade(info.status());
  }
  if (old) {
    if (std::optional<ChartNotMade> left = UnreplaceableBulletin(disk, path, *old)) return std::move(*left);
  }
  const std::filesystem::path& directory = place.folder;
  ChartMade<TemporaryChart> temporary = CreateTemporaryChart(disk, directory);
  if (auto* not_made = std::get_if<ChartNotMade>(&temporary)) return std::move(*not_made);
  TemporaryChart& made = std::get<TemporaryChart>(temporary);
  const std::filesystem::path made_path = made.path;
  auto chart = std::make_unique<ChartFile>(disk, path, std::move(made));
  sweep.Once(disk.files, directory, made_path);
  if (Status kept = KeepModeAndOwner(disk, chart->file(), directory, old); !kept.ok())
    return ChartNotMade(kept);
  return chart;
}

}  // namespace connbar
