#ifndef CONNBAR_PLATFORM_WIDE_TEXT_WIN32_H_
#define CONNBAR_PLATFORM_WIDE_TEXT_WIN32_H_

#include <windows.h>

#include <string>
#include <string_view>

namespace connbar {

// Windows gives and takes names, parameters and the environment as UTF-16;
// connbar holds them as UTF-8 between, so that a folder named in Cyrillic
// or CJK reaches the system as it came. A byte that is no UTF-8 becomes
// U+FFFD, as the system's own conversion makes it.
inline std::wstring Utf8ToWide(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

inline std::string WideToUtf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_WIDE_TEXT_WIN32_H_
