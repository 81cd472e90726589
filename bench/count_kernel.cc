// count_kernel: the counting loop alone, in nanoseconds a record: a log of
// mixed rates held in memory, counted by CountConnectLog over and over, the
// minimum and median of the rounds. No file is read, so what it shows is
// the loop's own cost, beside the whole run that connbar_bench times.
//
//   count_kernel [--records N] [--rounds K]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bbs/connect_log.h"

namespace {

// A log in memory, handed over in blocks as a file would be.
class MemoryLog final : public connbar::InputFile {
 public:
  explicit MemoryLog(const std::string& bytes) : bytes_(bytes) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  connbar::Result<std::uint64_t> SizeNow() override { return std::uint64_t{bytes_.size()}; }
  connbar::Result<std::size_t> Read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min(size, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }
  connbar::Status Close() override { return connbar::Status::Ok(); }

 private:
  const std::string& bytes_;
  std::size_t position_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  long records = 1'000'000;
  int rounds = 21;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--records") records = std::max(1L, std::strtol(argv[i + 1], nullptr, 10));
    if (std::string(argv[i]) == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
  }
  // Rates of a busy board's mix, and some outside the table, in a fixed order.
  const std::int32_t mix[] = {2400, 9600, 14400, 28800, 33600, 0, 19200, 31200, 115200, 57600, 26400};
  std::string log(static_cast<std::size_t>(records) * connbar::kLogRecordSize, '\0');
  for (long i = 0; i < records; ++i) {
    const auto rate = static_cast<std::uint32_t>(mix[(i * 7) % 11]);
    unsigned char* field = reinterpret_cast<unsigned char*>(log.data()) + i * connbar::kLogRecordSize +
                           connbar::kConnectRateOffset;
    for (int b = 0; b < 4; ++b) field[b] = static_cast<unsigned char>(rate >> (8 * b));
  }
  // The copy into blocks alone, which a file's read costs too: the counting
  // is what the whole takes beyond it.
  std::vector<double> copy_ns;
  std::vector<unsigned char> block(256 * 1000);
  for (int round = 0; round < rounds; ++round) {
    MemoryLog file(log);
    unsigned sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t got; (got = *file.Read(reinterpret_cast<char*>(block.data()), block.size())) > 0;) {
      sum += block[got - 1];
    }
    const auto took = std::chrono::steady_clock::now() - start;
    if (sum == 1) std::puts("");
    copy_ns.push_back(std::chrono::duration<double, std::nano>(took).count() / static_cast<double>(records));
  }
  std::sort(copy_ns.begin(), copy_ns.end());
  std::vector<double> ns;
  for (int round = 0; round < rounds; ++round) {
    MemoryLog file(log);
    connbar::CallStats stats;
    std::int64_t read = 0;
    const auto start = std::chrono::steady_clock::now();
    const connbar::RecordFileRead counted = connbar::CountConnectLog(
        file, [](std::chrono::microseconds) {}, stats, [](std::int64_t) { return connbar::Status::Ok(); },
        read);
    const auto took = std::chrono::steady_clock::now() - start;
    if (!counted.ok() || read != records) return 1;
    ns.push_back(std::chrono::duration<double, std::nano>(took).count() / static_cast<double>(records));
  }
  std::sort(ns.begin(), ns.end());
  std::printf(
      "%ld records in memory, %d rounds, ns a record (min / median): copied into blocks %.2f / %.2f, "
      "copied and counted %.2f / %.2f, so counting %.2f / %.2f\n",
      records, rounds, copy_ns.front(), copy_ns[copy_ns.size() / 2], ns.front(), ns[ns.size() / 2],
      ns.front() - copy_ns.front(), ns[ns.size() / 2] - copy_ns[copy_ns.size() / 2]);
  return 0;
}
