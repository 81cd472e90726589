#include "bbs/find_entry.h"

#include <algorithm>
#include <string>

#include "base/ascii.h"

namespace connbar {
namespace {

// Whether path names an entry; why not when the system could not say.
Result<bool> Exists(FileSystem& files, const std::filesystem::path& path) {
  const Result<EntryInfo> info = files.Inspect(path);
  if (info.ok()) return true;
  if (info.status().kind() == StatusKind::kNotFound) return false;
  return info.status();
}

}  // namespace

Result<std::optional<std::filesystem::path>> FindEntry(FileSystem& files,
                                                       const std::filesystem::path& directory,
                                                       std::string_view name) {
  const std::filesystem::path exact = files.HostPath(name);
  const Result<bool> exact_exists = Exists(files, directory / exact);
  if (!exact_exists.ok()) return exact_exists.status();
  if (*exact_exists) return std::optional(exact);
  // The board's own files are named in capitals, and of the spellings that
  // differ only in case the capitals come first in name order: the one the
  // listing below would find, without reading the directory.
  std::string capitals(name);
  std::transform(capitals.begin(), capitals.end(), capitals.begin(), AsciiUpper);
  if (capitals != name) {
    const std::filesystem::path upper = files.HostPath(capitals);
    const Result<bool> upper_exists = Exists(files, directory / upper);
    if (!upper_exists.ok()) return upper_exists.status();
    if (*upper_exists) return std::optional(upper);
  }
  const Result<std::vector<std::string>> names = files.ListDirectory(directory);
  if (!names.ok()) {
    if (names.status().kind() == StatusKind::kNotFound) return std::optional<std::filesystem::path>();
    return names.status();
  }
  std::optional<std::string> first;
  for (const std::string& entry : *names) {
    if (SameIgnoringCase(entry, name) && (!first || entry < *first)) first = entry;
  }
  if (!first) return std::optional<std::filesystem::path>();
  return std::optional(files.HostPath(*first));
}

Status CheckDirectory(FileSystem& files, const std::filesystem::path& path) {
  // "." inside it makes the system follow a link to the folder itself.
  const Result<EntryInfo> info = files.Inspect(path / ".");
  if (!info.ok()) return info.status();
  if (info->kind != EntryInfo::Kind::kDirectory) return Status::Failure(StatusKind::kNotRegular, "");
  return Status::Ok();
}

}  // namespace connbar
