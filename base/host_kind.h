#ifndef CONNBAR_BASE_HOST_KIND_H_
#define CONNBAR_BASE_HOST_KIND_H_

namespace connbar {

// The kind of system connbar runs on, for what it tells the sysop: Windows
// takes DOS-style options ("/?") and paths (C:\PB) and has its manual in
// connbar.txt; a POSIX system has man connbar and the drive variables.
enum class HostKind { kPosix, kWindows };

}  // namespace connbar

#endif  // CONNBAR_BASE_HOST_KIND_H_
