// libFuzzer target: any bytes as CONFIG.PRO (FUZZ_CONFIG) or BINLOG.PB, read
// in pieces of any size. A broken file may stop the run with error 100;
// nothing else may happen, and every record read counts exactly once.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/exit_codes.h"
#include "bbs/config_reader.h"
#include "bbs/connect_log.h"

namespace {

// The fuzzer's bytes as a board file, handed over in pieces of one size.
class BytesFile final : public connbar::BoardFile {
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
  void AwaitWriter(std::chrono::microseconds) override {}

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t piece_;
  std::size_t position_ = 0;
};

// A broken file may only ever be error 100.
int Broken(const connbar::Status& failure) {
  if (failure.error_number() != connbar::kDiskReadError) std::abort();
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
  const connbar::Result<std::string> chart_dir = connbar::ReadChartDirFrom(file, {"fuzz", "fuzz"});
  if (!chart_dir.ok()) return Broken(chart_dir.status());
  if (chart_dir->size() > connbar::kChartDirFieldSize) std::abort();
#else
  connbar::CallStats stats;
  std::int64_t reported = 0;
  const connbar::Result<std::int64_t> records =
      connbar::CountConnectLog(file, {"fuzz", "fuzz"}, stats, [&](std::int64_t read) {
        reported = read;
        return connbar::Status::Ok();
      });
  if (!records.ok()) return Broken(records.status());
  if (reported != *records) std::abort();
  std::int64_t counted = stats.other_count + stats.local_count;
  for (const std::int64_t count : stats.rate_count) counted += count;
  if (counted != *records || size != static_cast<std::size_t>(*records) * 200) std::abort();
#endif
  return 0;
}
