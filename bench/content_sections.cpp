// The rules' configuration holders reading their sections of the master configuration (the
// int list, text pairs, three-text section, stat base values, counters, stat lines and curves),
// beside pugixml's raw parse of the same document read from the same file.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/config_holders.h"
#include "content/config/small_sections.h"
#include "data/config_names.h"
#include "bench/raw_parse.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;
using bench_support::Paired;
using bench_support::RawParseFiles;
using bench_support::ReadFile;

const fs::path kAssets = fs::path(__FILE__).parent_path().parent_path() / "assets" / "data";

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
