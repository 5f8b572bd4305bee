// The content set of assets/data/content loaded by the content service from its folder (every
// table read, parsed and filled into its slot), beside pugixml's raw parse of the same documents
// read from the same files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/base/file_paths.h"
#include "core/base/switch_flags.h"
#include "data/content_service.h"
#include "foundation/log.h"
#include "bench/raw_parse.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;
using bench_support::Paired;
using bench_support::RawParseFiles;

const fs::path kAssets = fs::path(__FILE__).parent_path().parent_path() / "assets" / "data";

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

