// LZMA round trip of a 1 MB XML text in the stored layout: time per direction, and the
// memory the coders take (liblzma's own figures and the process's peak resident size).
#include <benchmark/benchmark.h>
#include <lzma.h>
#include <sys/resource.h>

#include <random>
#include <string>
#include <vector>

#include "device/lzma_helper.h"

namespace {

// Builds one XML text a little over 1 MiB on the first call and keeps it for the whole process, so
// both directions work on identical input. Compression is timed on that text; decompression is
// timed on a result compressed once before its loop. Both report throughput in uncompressed bytes,
// which makes the two rates comparable.
const std::vector<uint8_t>& Xml() {
  static const std::vector<uint8_t> bytes = [] {
    // The fixed seed keeps the text, and so the ratio, from changing between runs.
    std::mt19937 rng(11);
    static const char* names[] = {"sword", "shield", "helmet", "boots", "ring", "amulet"};
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<items>\n";
    // The size is tested before each item, so the last item and the closing tag run past 1 MiB.
    for (int i = 0; s.size() < 1024 * 1024; ++i) {
      s += "  <item id=\"" + std::to_string(i) + "\" name=\"" + names[rng() % 6] + "_" +
           std::to_string(rng() % 1000) + "\" level=\"" + std::to_string(rng() % 60) +
           "\" price=\"" + std::to_string(rng() % 100000) +
           "\">\n    <stat kind=\"attack\" value=\"" + std::to_string(rng() % 500) +
           "\"/>\n  </item>\n";
    }
    s += "</items>\n";
    return std::vector<uint8_t>(s.begin(), s.end());
  }();
  return bytes;
}

// Linux gives ru_maxrss in KiB, hence the division. It is a high-water mark that never falls, so
// the decompression figure also includes any earlier peak in the process.
double PeakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LzmaCompress1MbXml(benchmark::State& state) {
  size_t stored = 0;
  for (auto _ : state) {
    std::vector<uint8_t> out = riposte::LzmaHelper::Compress(Xml());
    stored = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Xml().size()));
  // Uncompressed over stored size: 4 means the stored form takes a quarter of the space.
  state.counters["ratio"] = static_cast<double>(Xml().size()) / static_cast<double>(stored);
  // These options only feed liblzma's memory estimate; nothing is encoded with them. The preset
  // fills every field first, so the overrides must come after it.
  lzma_options_lzma opt{};
  lzma_lzma_preset(&opt, 6);
  opt.dict_size = 1 << 20;  // the coder's dictionary follows the input size
  opt.nice_len = 128;
  opt.mf = LZMA_MF_BT4;
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
  state.counters["coder_mb"] = static_cast<double>(lzma_raw_encoder_memusage(filters)) / 1048576.0;
  state.counters["peak_rss_mb"] = PeakResidentMb();
}
BENCHMARK(BM_LzmaCompress1MbXml)->Unit(benchmark::kMillisecond);

void BM_LzmaDecompress1MbXml(benchmark::State& state) {
  const std::vector<uint8_t> stored = riposte::LzmaHelper::Compress(Xml());
  for (auto _ : state) benchmark::DoNotOptimize(riposte::LzmaHelper::Decompress(stored));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Xml().size()));
  state.counters["peak_rss_mb"] = PeakResidentMb();
}
BENCHMARK(BM_LzmaDecompress1MbXml)->Unit(benchmark::kMillisecond);

}  // namespace
