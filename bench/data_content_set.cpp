// The content set of assets/data/content loaded by the content service from its folder (every
// table read, parsed and filled into its slot), beside pugixml's raw parse of the same documents
// read from the same files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/base/file_paths.h"
#include "core/base/switch_flags.h"
#include "data/content_service.h"
#include "foundation/log.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(__FILE__).parent_path().parent_path() / "assets" / "data";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The content set copied into the content folder of a data root of its own.
class ContentFolder {
 public:
  ContentFolder() {
    root_ = fs::temp_directory_path() / "riposte-bench-content-set";
    fs::remove_all(root_);
    FilePaths::ResetForTests();
    FilePaths::InitForTests((root_ / "persistent").string(), (root_ / "cache").string());
    const fs::path folder = ContentService::ContentFolder();
    fs::create_directories(folder);
    for (const auto& file : fs::directory_iterator(kAssets / "content")) {
      if (!file.is_regular_file()) continue;
      fs::copy_file(file.path(), folder / file.path().filename());
      files_.push_back(folder / file.path().filename());
    }
    SwitchFlags::SetLocalContent(true);
  }
  ~ContentFolder() {
    SwitchFlags::SetLocalContent(false);
    FilePaths::ResetForTests();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const std::vector<fs::path>& files() const { return files_; }

 private:
  fs::path root_;
  std::vector<fs::path> files_;
};

void RawParseFiles(const std::vector<fs::path>& files) {
  for (const fs::path& path : files) {
    const std::string text = ReadFile(path);
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
  }
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), mid, values.end());
  return *mid;
}

// The work and the raw parse in turns, each timed on its own, so that both figures of a pair
// share the moment of the machine; counters: the medians and the median ratio.
template <class Work, class Raw>
void Paired(benchmark::State& state, Work work, Raw raw) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> loads, raws, ratios;
  for (auto _ : state) {
    const auto start = Clock::now();
    work();
    const auto middle = Clock::now();
    raw();
    const auto end = Clock::now();
    loads.push_back(std::chrono::duration<double, std::micro>(middle - start).count());
    raws.push_back(std::chrono::duration<double, std::micro>(end - middle).count());
    ratios.push_back(loads.back() / raws.back());
  }
  state.counters["load_us"] = Median(loads);
  state.counters["raw_us"] = Median(raws);
  state.counters["ratio"] = Median(ratios);
}

void BM_ContentSetFolderLoad(benchmark::State& state) {
  engine::LogCapture quiet;
  ContentFolder folder;
  ContentService service;
  int loaded = 0;
  service.Loaded().Add(engine::Delegate<void()>([&loaded] { ++loaded; }));
  for (auto _ : state) service.LoadFrom(nullptr);
  if (loaded != static_cast<int>(state.iterations())) state.SkipWithError("the content set did not load");
}

void BM_ContentSetRawParse(benchmark::State& state) {
  ContentFolder folder;
  for (auto _ : state) RawParseFiles(folder.files());
}

void BM_ContentSetPaired(benchmark::State& state) {
  engine::LogCapture quiet;
  ContentFolder folder;
  ContentService service;
  Paired(state, [&] { service.LoadFrom(nullptr); }, [&] { RawParseFiles(folder.files()); });
}

}  // namespace

BENCHMARK(BM_ContentSetFolderLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContentSetRawParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContentSetPaired)->Unit(benchmark::kMicrosecond);

}  // namespace riposte

