#ifndef CONNBAR_BASE_ASCII_H_
#define CONNBAR_BASE_ASCII_H_

#include <algorithm>
#include <string_view>

namespace connbar {

// Names are compared as DOS compares them: ASCII letters without case, every
// other byte as it is, whatever the locale says.
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

}  // namespace connbar

#endif  // CONNBAR_BASE_ASCII_H_
