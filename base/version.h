#ifndef CONNBAR_BASE_VERSION_H_
#define CONNBAR_BASE_VERSION_H_

#include <string_view>

namespace connbar {

// The version of connbar, set once in the CMake project: the banner, the
// chart footers, --version, the package and the manual all show it.
inline constexpr std::string_view kVersion = CONNBAR_VERSION;

}  // namespace connbar

#endif  // CONNBAR_BASE_VERSION_H_
