#include <gtest/gtest.h>

#include "platform/standard_streams.h"

namespace connbar {
namespace {

// JOURNAL_STREAM is stderr's only when it is the device and inode pair
// and nothing else, and they are stderr's own.
TEST(JournalStreamTest, ThePairWholeAndStderrsOwn) {
  const struct {
    const char* value;
    bool names;
  } cases[] = {
      {"8:12345", true},    {"8:12345x", false},
      {" 8:12345", false},  {"8:12345 ", false},
      {"8:", false},        {":12345", false},
      {"8", false},         {"", false},
      {"9:12345", false},   {"8:12346", false},
      {"+8:12345", false},  {"8:-12345", false},
      {"8:12345:1", false}, {"99999999999999999999999:12345", false},
  };
  for (const auto& c : cases) EXPECT_EQ(JournalStreamNames(c.value, 8, 12345), c.names) << c.value;
}

}  // namespace
}  // namespace connbar
