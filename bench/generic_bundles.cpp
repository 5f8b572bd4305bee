// The bundle registry's two costs: the salted digest of a 16 MiB bundle file beside the plain
// MD5 of the same file read whole (goal: at most 1.1 times it), and an asset loaded by an
// indexed name (index, open bundle, manifest check) beside a plain map look-up of the asset.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "core/system/bundle_checks.h"
#include "device/file_utils.h"
#include "foundation/crypto/digest.h"
#include "foundation/crypto/salted_digest.h"
#include "generic/bundles/bundle_registry.h"
#include "generic/generic_hosts.h"
#include "platform/engine/asset_bundle.h"

namespace riposte {
namespace {

// The process id in the name keeps two runs at the same time out of each other's files. The lambda
// runs on the first call only, so the folder exists before a caller writes into it.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto f = std::filesystem::temp_directory_path() / ("riposte_bench_bundles_" + std::to_string(::getpid()));
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}

// Written on the first call and shared by both digest benchmarks, which therefore hash the same
// bytes. Both call it before their timed loop, so making the file is not measured.
const std::string& LargeFile() {
  static const std::string path = [] {
    const std::string p = (Folder() / "large.bundle").string();
    std::string bytes(std::size_t{16} << 20, '\0');
    // The cast keeps the low byte: the file starts 7, 138, 13 (269 - 256). As 131 is odd, all 256
    // byte values come up before the pattern repeats.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }();
  return path;
}

void BM_BundleFileDigestSalted(benchmark::State& state) {
  const std::string& path = LargeFile();
  const std::string salt = BundleRegistry::GetSalt();
  for (auto _ : state) benchmark::DoNotOptimize(SaltedDigest::OfFile(path, salt));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (int64_t{16} << 20));
}
BENCHMARK(BM_BundleFileDigestSalted)->Unit(benchmark::kMillisecond);

// The reference: the file read whole, then its MD5.
void BM_BundleFileDigestPlainMd5(benchmark::State& state) {
  const std::string& path = LargeFile();
  for (auto _ : state) {
    // The read stays inside the loop because the salted digest also starts from a path; both sides
    // then pay for the file access.
    const auto bytes = FileUtils::ReadAllBytes(path);
    benchmark::DoNotOptimize(Digest::ToHexUpper(Digest::Md5(bytes)));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (int64_t{16} << 20));
}
BENCHMARK(BM_BundleFileDigestPlainMd5)->Unit(benchmark::kMillisecond);

constexpr int kAssets = 256;

std::string AssetText(int i) { return "line " + std::to_string(i) + "=a short text of the bundle\n"; }

// Both asset benchmarks call this, and the flag makes later calls return at once. The order
// matters: the checks are installed, the sources and their manifest written, the folder packed,
// and only then is the finished bundle file digested and loaded.
void RegisterBundle() {
  static bool done = false;
  if (done) return;
  done = true;
  GenericHosts::Modify([](GenericHosts& hosts) { hosts.bundleChecks = std::make_shared<ContentBundleChecks>(); });
  const auto source = Folder() / "source";
  std::filesystem::create_directories(source / "files");
  std::string json = R"({"version": 1, "name": "texts", "assets": [)";
  for (int i = 0; i < kAssets; ++i) {
    const std::string name = "Text" + std::to_string(i);
    std::ofstream(source / "files" / (name + ".txt"), std::ios::binary) << AssetText(i);
    // A comma goes before every entry but the first, so for i = 1 this adds ,{"name": "Text1",
    // "file": "files/Text1.txt"}.
    json += std::string(i ? "," : "") + R"({"name": ")" + name + R"(", "file": "files/)" + name + R"(.txt"})";
  }
  json += "]}";
  std::ofstream(source / "bundle.json") << json;
  const auto bytes = ContentBundleChecks::PackFolder(source.string(), "texts.bundle");
  const std::string path = (Folder() / "texts.bundle").string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  // The digest is taken from the file just written, with the registry's own salt. Without a loaded
  // bundle there is nothing to measure, so a failure ends the process.
  if (!BundleRegistry::Load("texts.bundle", SaltedDigest::OfFile(path, BundleRegistry::GetSalt()), path)) {
    std::abort();
  }
}

void BM_LoadAssetIndexed(benchmark::State& state) {
  RegisterBundle();
  // A trial load outside the timing proves that the name resolves. The name exists only while
  // kAssets is above 128.
  if (!BundleRegistry::LoadAsset<engine::TextAsset>("Text128")) std::abort();
  for (auto _ : state) benchmark::DoNotOptimize(BundleRegistry::LoadAsset<engine::TextAsset>("Text128"));
}
BENCHMARK(BM_LoadAssetIndexed);

// The reference: the same asset from a map by its name.
void BM_LoadAssetMapLookup(benchmark::State& state) {
  RegisterBundle();
  std::map<std::string, engine::Ref<engine::TextAsset>> assets;
  for (int i = 0; i < kAssets; ++i) {
    const std::string name = "Text" + std::to_string(i);
    // The map is filled before the timing starts, so the loop below measures the look-up alone.
    assets[name] = BundleRegistry::LoadAsset<engine::TextAsset>(name);
  }
  for (auto _ : state) benchmark::DoNotOptimize(assets.find("Text128")->second);
}
BENCHMARK(BM_LoadAssetMapLookup);

}  // namespace
}  // namespace riposte
