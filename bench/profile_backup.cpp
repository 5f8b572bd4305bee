// The progress backup and the news pictures beside their references, in one run: packing and
// reading back (checked whole) the shipped sample progress beside raw DEFLATE and inflate of the
// same bytes with zlib, and a news picture's MD5 check beside only reading the picture.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench_assets.h"
#include "foundation/crypto/digest.h"
#include "profile/backup_archive.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The sample progress as the backup packs it: its one user file.
const std::vector<riposte::BackupFile>& SampleFiles() {
  static const auto files = [] {
    const std::string packed = riposte::bench::ReadAsset("data/backup/sample_progress.backup");
    return riposte::BackupArchive::Read(Bytes(packed.begin(), packed.end()));
  }();
  return files;
}

// The same bytes the archive deflates: the pairs' lines.
const std::string& SampleLines() {
  static const std::string text = [] {
    std::string out;
    for (const auto& file : SampleFiles()) out += file.name + "\n" + file.text + "\n";
    return out;
  }();
  return text;
}

Bytes RawDeflate(const std::string& text) {
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&z, static_cast<uLong>(text.size())));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return out;
}

std::string RawInflate(const Bytes& bytes, std::size_t size) {
  z_stream z{};
  inflateInit2(&z, -15);
  std::string out(size, '\0');
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  inflate(&z, Z_FINISH);
  inflateEnd(&z);
  return out;
}

void BM_Reference_ZlibDeflateSample(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RawDeflate(SampleLines()));
}
BENCHMARK(BM_Reference_ZlibDeflateSample)->Unit(benchmark::kMicrosecond);

void BM_PackSample(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(riposte::BackupArchive::Write(SampleFiles()));
}
BENCHMARK(BM_PackSample)->Unit(benchmark::kMicrosecond);

void BM_Reference_ZlibInflateSample(benchmark::State& state) {
  const Bytes packed = RawDeflate(SampleLines());
  for (auto _ : state) benchmark::DoNotOptimize(RawInflate(packed, SampleLines().size()));
}
BENCHMARK(BM_Reference_ZlibInflateSample)->Unit(benchmark::kMicrosecond);

// Inflated, split into pairs, names checked and each user text parsed.
void BM_UnpackSample(benchmark::State& state) {
  const Bytes packed = riposte::BackupArchive::Write(SampleFiles());
  for (auto _ : state) benchmark::DoNotOptimize(riposte::BackupArchive::Read(packed));
}
BENCHMARK(BM_UnpackSample)->Unit(benchmark::kMicrosecond);

Bytes ReadPicture() {
  std::ifstream in(riposte::bench::AssetsDir() / "builtin/riposte/news/welcome.png", std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void BM_Reference_ReadNewsPicture(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadPicture());
}
BENCHMARK(BM_Reference_ReadNewsPicture)->Unit(benchmark::kMicrosecond);

void BM_ReadAndCheckNewsPicture(benchmark::State& state) {
  const std::string md5 = riposte::Digest::ToHexLower(riposte::Digest::Md5(ReadPicture()));
  for (auto _ : state) {
    const Bytes bytes = ReadPicture();
    benchmark::DoNotOptimize(riposte::Digest::Md5Matches(bytes, md5));
  }
}
BENCHMARK(BM_ReadAndCheckNewsPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
