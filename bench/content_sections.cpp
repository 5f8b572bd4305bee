// The rules' configuration holders reading their sections of the master configuration (the
// int list, text pairs, three-text section, stat base values, counters, stat lines and curves),
// beside pugixml's raw parse of the same document read from the same file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/config_holders.h"
#include "content/config/small_sections.h"
#include "data/config_names.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(__FILE__).parent_path().parent_path() / "assets" / "data";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

// The master configuration parsed and every holder's section handed to it: the int list, text
// pairs, three-text section, stat base values, counters, stat lines and curves.
void LoadHolderSections(const std::string& text) {
  namespace nm = names::master;
  pugi::xml_document document;
  document.load_buffer(text.data(), text.size());
  auto find = [&document](const char* name) {
    return document.find_node([name](pugi::xml_node node) { return std::strcmp(node.name(), name) == 0; });
  };
  ConfigHolders& holders = ConfigHolders::Instance();
  holders.intList.Clear();
  holders.intList.Load(find(nm::RulesAElement));
  holders.texts.Load(find(nm::RulesCElement));
  holders.namedTexts.Load(find(nm::RulesDElement));
  holders.statBase.clear();
  NamedFloatList::LoadInto(find(nm::RulesEElement), holders.statBase);
  CounterTable::Instance().Load(find(nm::RulesFElement));
  holders.statLines.Load(find(nm::RulesJElement));
  holders.curves.Load(find(nm::ModuleEElement));
  benchmark::DoNotOptimize(holders.curves);
}

void BM_HolderSectionsLoad(benchmark::State& state) {
  engine::LogCapture quiet;
  const fs::path master = kAssets / "master.xml";
  for (auto _ : state) LoadHolderSections(ReadFile(master));
  ConfigHolders::Reset();
  CounterTable::Instance().Clear();
}

void BM_HolderSectionsRawParse(benchmark::State& state) {
  const fs::path master = kAssets / "master.xml";
  for (auto _ : state) RawParseFiles({master});
}

void BM_HolderSectionsPaired(benchmark::State& state) {
  engine::LogCapture quiet;
  const fs::path master = kAssets / "master.xml";
  Paired(state, [&] { LoadHolderSections(ReadFile(master)); }, [&] { RawParseFiles({master}); });
  ConfigHolders::Reset();
  CounterTable::Instance().Clear();
}

}  // namespace

BENCHMARK(BM_HolderSectionsLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HolderSectionsRawParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HolderSectionsPaired)->Unit(benchmark::kMicrosecond);

}  // namespace riposte
