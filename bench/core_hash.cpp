// SpookyHash on its short path (messages below 192 bytes) and its long path, in bytes per second;
// beside it zlib's crc32 and adler32 over the same bytes as a speed reference (there is no
// packaged SpookyHash to run beside it).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <vector>

#include "core/system/spooky_hash.h"

namespace riposte {
namespace {

std::vector<std::uint8_t> Bytes(size_t n) {
  std::vector<std::uint8_t> b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 131 + 7);
  return b;
}

void BM_SpookyHash128(benchmark::State& state) {
  const auto data = Bytes(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    std::uint64_t a = 1, b = 2;
    SpookyHash::Hash128(data.data(), data.size(), &a, &b);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SpookyHash128)->Arg(64)->Arg(191)->Arg(192)->Arg(64 * 1024)->Arg(1 << 20);

void BM_SpookyHashText(benchmark::State& state) {
  const auto data = Bytes(static_cast<size_t>(state.range(0)));
  SpookyHash::Configure(5, 5, 1);
  for (auto _ : state) benchmark::DoNotOptimize(SpookyHash::HashBytes(data));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SpookyHashText)->Arg(64)->Arg(64 * 1024);

void BM_ZlibCrc32(benchmark::State& state) {
  const auto data = Bytes(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0, data.data(), static_cast<uInt>(data.size())));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ZlibCrc32)->Arg(64)->Arg(64 * 1024)->Arg(1 << 20);

void BM_ZlibAdler32(benchmark::State& state) {
  const auto data = Bytes(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(adler32(1, data.data(), static_cast<uInt>(data.size())));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ZlibAdler32)->Arg(64)->Arg(64 * 1024)->Arg(1 << 20);

}  // namespace
}  // namespace riposte
