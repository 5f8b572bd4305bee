// The zlib helpers on a profile-sized text (about 200 KB of XML), beside zlib's own one-shot
// compress2 and uncompress at the same level over the same bytes.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <string>

#include "core/system/compression.h"

namespace riposte {
namespace {

// Built on the first call and then shared by reference, so the benchmarks here all work on
// identical bytes. Lines are added until the text reaches 204,800 bytes, so it ends slightly above
// that, plus the closing tag. The remainders make the fields vary yet repeat: i = 100 gives kind
// 15, level 40, name fighter_100 and count 100.
const std::string& ProfileText() {
  static const std::string text = [] {
    std::string out = "<profile version=\"3\">\n";
    for (int i = 0; out.size() < 200 * 1024; ++i) {
      out += "  <item id=\"" + std::to_string(i) + "\" kind=\"" + std::to_string(i % 17) + "\" level=\"" +
             std::to_string((i * 7) % 60) + "\" name=\"fighter_" + std::to_string(i % 240) +
             "\" count=\"" + std::to_string((i * 31) % 1000) + "\"/>\n";
    }
    return out + "</profile>\n";
  }();
  return text;
}

void BM_HelperCompressText(benchmark::State& state) {
  const std::string& text = ProfileText();
  for (auto _ : state) benchmark::DoNotOptimize(Compression::ZlibCompressText(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_HelperCompressText);

void BM_ZlibCompress2(benchmark::State& state) {
  const std::string& text = ProfileText();
  // compressBound gives the largest size compress2 can need for this input, so one buffer,
  // allocated before the timed loop, is enough for every pass.
  std::vector<Bytef> out(compressBound(static_cast<uLong>(text.size())));
  for (auto _ : state) {
    // zlib reads length as the room in the buffer and overwrites it with the compressed size, so
    // it has to be set again on each pass.
    uLongf length = static_cast<uLongf>(out.size());
    compress2(out.data(), &length, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 6);
    benchmark::DoNotOptimize(length);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ZlibCompress2);

void BM_HelperDecompressText(benchmark::State& state) {
  const auto stream = Compression::ZlibCompressText(ProfileText());
  for (auto _ : state) benchmark::DoNotOptimize(Compression::ZlibDecompressText(stream));
  // The rate counts the uncompressed text, not the stream that is read, so compression and
  // decompression figures share one unit.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(ProfileText().size()));
}
BENCHMARK(BM_HelperDecompressText);

void BM_HelperDecompressBytes(benchmark::State& state) {
  const std::string& text = ProfileText();
  const auto stream = Compression::ZlibCompressBytes(
      {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  for (auto _ : state) benchmark::DoNotOptimize(Compression::ZlibDecompressBytes(stream));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_HelperDecompressBytes);

void BM_ZlibUncompress(benchmark::State& state) {
  const std::string& text = ProfileText();
  // The stream is made before the loop, by the same call as in BM_HelperDecompressBytes, so the
  // two benchmarks decode the same input.
  const auto stream = Compression::ZlibCompressBytes(
      {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  // uncompress cannot grow its output. The original size is enough because the stream was made
  // from this very text.
  std::vector<Bytef> out(text.size());
  for (auto _ : state) {
    uLongf length = static_cast<uLongf>(out.size());
    uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size()));
    benchmark::DoNotOptimize(length);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ZlibUncompress);

}  // namespace
}  // namespace riposte
