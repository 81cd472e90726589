// libFuzzer target: any bytes as CONFIG.PRO (FUZZ_CONFIG) or BINLOG.PB, read
// in pieces of any size. A broken file may only be one cut short; nothing
// else may happen, and every record read counts exactly once.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bbs/config_reader.h"
#include "bbs/connect_log.h"

namespace {

// A board still writing is given no time: the input is all there is.
void NoPause(std::chrono::microseconds) {}

// The fuzzer's bytes as a board file, handed over in pieces of one size.
class BytesFile final : public connbar::InputFile {
 public:
  BytesFile(const std::uint8_t* data, std::size_t size, std::size_t piece)
      : data_(data), size_(size), piece_(piece) {}
  std::uint64_t Size() const override { return size_; }
  connbar::Result<std::uint64_t> SizeNow() override { return std::uint64_t{size_}; }
  connbar::Result<std::size_t> Read(char* buffer, std::size_t wanted) override {
    const std::size_t n = std::min({wanted, piece_, size_ - position_});
    std::memcpy(buffer, data_ + position_, n);
    position_ += n;
    return n;
  }
  connbar::Status Close() override { return connbar::Status::Ok(); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t piece_;
  std::size_t position_ = 0;
};

// A broken file may only ever be one that ends inside a record.
int Broken(const connbar::RecordFileRead& read) {
  if (read.ending != connbar::RecordFileRead::Ending::kCutShort) std::abort();
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the size of the pieces the file arrives in.
  const std::size_t piece = 1 + data[0] * 37u;
  ++data;
  --size;
  BytesFile file(data, size, piece);
#ifdef FUZZ_CONFIG
  std::string chart_dir;
  const connbar::RecordFileRead read = connbar::ReadChartDirFrom(file, NoPause, chart_dir);
  if (!read.ok()) return Broken(read);
  if (chart_dir.size() > connbar::kChartDirFieldSize) std::abort();
#else
  connbar::CallStats stats;
  std::int64_t reported = 0;
  std::int64_t records = 0;
  const connbar::RecordFileRead read = connbar::CountConnectLog(
      file, NoPause, stats,
      [&](std::int64_t read_so_far) {
        reported = read_so_far;
        return connbar::Status::Ok();
      },
      records);
  if (!read.ok()) return Broken(read);
  if (reported != records) std::abort();
  std::int64_t counted = stats.other_count + stats.local_count;
  for (const std::int64_t count : stats.rate_count) counted += count;
  if (counted != records || size != static_cast<std::size_t>(records) * 200) std::abort();
#endif
  return 0;
}
