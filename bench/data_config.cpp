// The whole configuration load over the built-in data set of assets/: the master entry's six
// documents (read, deciphered on mobile, parsed, the master configuration read and every
// section handed on) and the game constants with their templates; beside it pugixml's raw
// parse of the same documents, read from the same files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bench/raw_parse.h"
#include "base/file_paths.h"
#include "data/config_loader.h"
#include "data/data_cipher.h"
#include "data/game_constants.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/number_format.h"
#include "platform/engine/number_parse_switch.h"
#include "platform/engine/resource_probes.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"
#include "bench_assets.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = riposte::bench::AssetsDir() / "data";
// The documents the master entry and the game constants read.
const char* const kDocuments[] = {"master.xml", "constants.xml", "bodies.xml",
                                  "tables.xml", "counters.xml",  "ai_constants.xml"};

using bench_support::ReadFile;

// A data set of its own below the temporary folder, plain or enciphered, and the paths over it.
class DataSet {
 public:
  explicit DataSet(bool enciphered) {
    root_ = fs::temp_directory_path() /
            (std::string("riposte-bench-config-") + (enciphered ? "enc" : "plain"));
    fs::remove_all(root_);
    for (const auto& file : fs::directory_iterator(kAssets)) {
      // The master entry reads the documents of the folder itself, not its subfolders.
      if (!file.is_regular_file()) continue;
      std::string text = ReadFile(file.path());
      const std::string name = file.path().filename().string();
      if (enciphered && name != "version.xml" && name != "service_settings.xml") {
        text = DataCipher::EncryptWithDataKey(text).value();
      }
      fs::create_directories(root_ / "assets" / "data");
      std::ofstream(root_ / "assets" / "data" / name, std::ios::binary) << text;
      files_.push_back(root_ / "assets" / "data" / name);
    }
    engine::EngineSettings::Current().platform =
        enciphered ? engine::RuntimePlatform::Android : engine::RuntimePlatform::LinuxPlayer;
    FilePaths::ResetForTests();
    FilePaths::InitForTests((root_ / "persistent").string(), (root_ / "cache").string());
    // As an installed data set is: its folders last changed well before the game starts.
    const auto installed = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const fs::path& folder : {root_ / "assets" / "data", root_ / "cache" / "data"}) {
      std::error_code ec;
      fs::create_directories(folder, ec);
      fs::last_write_time(folder, installed, ec);
    }
  }
  ~DataSet() {
    engine::Resources::ResetForTests();
    FilePaths::ResetForTests();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // The text assets of the last load, destroyed as the end of a frame would destroy them, so
  // that loads do not pile up assets (and memory) in the engine's world.
  static void DropAssets() {
    engine::Resources::UnloadUnusedAssets();
    engine::Resources::ProcessUnloads();
    engine::detail::World::Get().FlushGraveyard();
  }
  // The engine keeps text assets once read: forget them so that every load reads the files.
  void ForgetFiles() const {
    engine::Resources::ResetForTests();
    engine::Resources::SetRoot((root_ / "assets").string());
  }

 private:
  fs::path root_;
  std::vector<fs::path> files_;
};

void ConfigurationLoad(benchmark::State& state, bool enciphered) {
  DataSet data(enciphered);
  for (auto _ : state) {
    DataSet::DropAssets();
    data.ForgetFiles();
    GameConstants::ClearAll(false);
    ConfigLoader::LoadMasterEntry();
    GameConstants::Load();
    benchmark::DoNotOptimize(GameConstants::aiParameters().data());
  }
}

void BM_ConfigurationLoadPlain(benchmark::State& state) {
  ConfigurationLoad(state, false);
}
void BM_ConfigurationLoadEnciphered(benchmark::State& state) {
  ConfigurationLoad(state, true);
}

// The same documents read and parsed by pugixml alone (no cipher, nothing read from them).
void BM_RawParseSameDocuments(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* name : kDocuments) benchmark::DoNotOptimize(bench_support::RawParseFile(kAssets / name));
  }
}

// Decipher and parse only, to show what the cipher adds to the raw parse.
void BM_RawDecipherAndParse(benchmark::State& state) {
  std::vector<std::string> enciphered;
  for (const char* name : kDocuments) {
    enciphered.push_back(DataCipher::EncryptWithDataKey(ReadFile(kAssets / name)).value());
  }
  for (auto _ : state) {
    for (const auto& text : enciphered) {
      const std::string plain = DataCipher::DecryptFileText(text);
      pugi::xml_document document;
      benchmark::DoNotOptimize(document.load_buffer(plain.data(), plain.size()));
    }
  }
}

// The load and the raw parse in turns, each timed on its own: both figures of a pair share the
// same moment of the machine, so their ratio holds while other work slows both. Counters: the
// median load and raw parse in microseconds and the median ratio of the pairs.
// first_load: as for the first load of a run, the load starts from nothing kept: no folder
// listings, no text assets, no constants. Dropping what the previous turn kept is then done
// before the clock starts, since a first load has nothing to close or clear. A later load
// (first_load false) reloads over the previous one, so clearing it is timed with it.
void PairedWithRawParse(benchmark::State& state, bool enciphered, bool first_load = false) {
  DataSet data(enciphered);
  std::vector<std::string> texts;
  for (const char* name : kDocuments) {
    texts.push_back(enciphered ? DataCipher::EncryptWithDataKey(ReadFile(kAssets / name)).value()
                               : std::string());
  }
  auto raw_pass = [&] {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (!enciphered) {
        benchmark::DoNotOptimize(bench_support::RawParseFile(kAssets / kDocuments[i]));
        continue;
      }
      const std::string text = DataCipher::DecryptFileText(texts[i]);
      pugi::xml_document document;
      benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
    }
  };
  using Clock = std::chrono::steady_clock;
  std::vector<double> loads, raws, ratios;
  for (auto _ : state) {
    DataSet::DropAssets();
    auto reset = [&] {
      data.ForgetFiles();
      GameConstants::ClearAll(false);
    };
    if (first_load) {
      engine::ResourceProbeScope::Forget();
      reset();
    }
    const auto start = Clock::now();
    if (!first_load) reset();
    ConfigLoader::LoadMasterEntry();
    GameConstants::Load();
    benchmark::DoNotOptimize(GameConstants::aiParameters().data());
    const auto middle = Clock::now();
    raw_pass();
    const auto end = Clock::now();
    loads.push_back(std::chrono::duration<double, std::micro>(middle - start).count());
    raws.push_back(std::chrono::duration<double, std::micro>(end - middle).count());
    ratios.push_back(loads.back() / raws.back());
  }
  state.counters["load_us"] = bench_support::Median(loads);
  state.counters["raw_us"] = bench_support::Median(raws);
  state.counters["ratio"] = bench_support::Median(ratios);
}
void BM_ConfigurationLoadPlainPaired(benchmark::State& state) {
  PairedWithRawParse(state, false);
}
void BM_ConfigurationLoadEncipheredPaired(benchmark::State& state) {
  PairedWithRawParse(state, true);
}
void BM_ConfigurationLoadPlainPairedFreshListings(benchmark::State& state) {
  PairedWithRawParse(state, false, true);
}

// The number texts of the same documents (every attribute value and text that reads as a
// float), parsed by the engine's invariant parser, by it without its exact shortcut, and by
// strtof and std::from_chars.
const std::vector<std::string>& NumberTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    auto add = [&](const char* value) {
      float f = 0;
      const char* end = value + std::strlen(value);
      if (*value != '\0' && std::from_chars(value, end, f).ptr == end) out.emplace_back(value);
    };
    for (const char* name : kDocuments) {
      const std::string text = ReadFile(kAssets / name);
      pugi::xml_document document;
      document.load_buffer(text.data(), text.size());
      std::vector<pugi::xml_node> stack{document};
      while (!stack.empty()) {
        pugi::xml_node node = stack.back();
        stack.pop_back();
        for (pugi::xml_attribute a : node.attributes()) add(a.value());
        if (node.type() == pugi::node_pcdata) add(node.value());
        for (pugi::xml_node child : node.children()) stack.push_back(child);
      }
    }
    return out;
  }();
  return texts;
}

void FloatParse(benchmark::State& state, float (*parse)(const std::string&)) {
  const auto& texts = NumberTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(parse(text));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
void BM_FloatParseEngine(benchmark::State& state) {
  FloatParse(state, [](const std::string& text) {
    float f = 0;
    engine::TryParseFloat(text, engine::NumberStyles::Float | engine::NumberStyles::AllowThousands,
                          f);
    return f;
  });
}
void BM_FloatParseEngineLongWay(benchmark::State& state) {
  engine::detail::SetExactParseShortcut(false);
  BM_FloatParseEngine(state);
  engine::detail::SetExactParseShortcut(true);
}
void BM_FloatParseStrtof(benchmark::State& state) {
  FloatParse(state, [](const std::string& text) { return std::strtof(text.c_str(), nullptr); });
}
void BM_FloatParseFromChars(benchmark::State& state) {
  FloatParse(state, [](const std::string& text) {
    float f = 0;
    std::from_chars(text.data(), text.data() + text.size(), f);
    return f;
  });
}

BENCHMARK(BM_ConfigurationLoadPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigurationLoadEnciphered)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawParseSameDocuments)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawDecipherAndParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigurationLoadPlainPaired)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigurationLoadEncipheredPaired)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigurationLoadPlainPairedFreshListings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloatParseEngine);
BENCHMARK(BM_FloatParseEngineLongWay);
BENCHMARK(BM_FloatParseStrtof);
BENCHMARK(BM_FloatParseFromChars);

}  // namespace
}  // namespace riposte
