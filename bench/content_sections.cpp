// The rules' configuration holders reading their sections of the master configuration (the
// int list, text pairs, three-text section, stat base values, counters, stat lines and curves),
// beside pugixml's raw parse of the same document read from the same file.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/config_holders.h"
#include "content/config/list_screen_layout.h"
#include "content/items/shop_catalog.h"
#include "content/config/counter_table.h"
#include "data/config_names.h"
#include "data/xml_first_match.h"
#include "bench/raw_parse.h"
#include "platform/engine/debug.h"
#include "bench_assets.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;
using bench_support::Paired;
using bench_support::RawParseFiles;
using bench_support::ReadFile;

const fs::path kAssets = riposte::bench::AssetsDir() / "data";

// The holders' section names, in the configuration loader's order.
constexpr std::array<const char*, 7> kSections = {
    names::master::RulesAElement, names::master::RulesCElement, names::master::RulesDElement,
    names::master::RulesEElement, names::master::RulesFElement, names::master::RulesJElement,
    names::master::ModuleEElement};
constexpr xml_first_match::Names<kSections.size()> kSectionNames(kSections);

// The master configuration parsed and every holder's section handed to it: the int list, text
// pairs, three-text section, stat base values, counters, stat lines and curves. The sections
// are found as the configuration loader finds them: the first child of each name, in one walk.
void LoadHolderSections(const std::string& text) {
  pugi::xml_document document;
  document.load_buffer(text.data(), text.size());
  const auto sections = xml_first_match::Children(document.document_element(), kSectionNames);
  ConfigHolders& holders = ConfigHolders::Instance();
  holders.intList.Clear();
  holders.intList.Load(sections[0]);
  holders.texts.Load(sections[1]);
  holders.namedTexts.Load(sections[2]);
  holders.namedFloats.clear();
  NamedFloatList::LoadInto(sections[3], holders.namedFloats);
  CounterTable::Instance().Load(sections[4]);
  holders.statLines.Load(sections[5]);
  holders.curves.Load(sections[6]);
  benchmark::DoNotOptimize(holders.curves);
}

// Every section is the root's child that a search of the whole tree finds first, and present.
bool SectionsAreRootChildren(const std::string& text) {
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) return false;
  for (const char* name : kSections) {
    const pugi::xml_node found = document.find_node(
        [name](pugi::xml_node node) { return std::strcmp(node.name(), name) == 0; });
    if (!found || found != document.document_element().child(name)) return false;
  }
  return true;
}

void BM_HolderSectionsLoad(benchmark::State& state) {
  engine::LogCapture quiet;
  const fs::path master = kAssets / "master.xml";
  if (!SectionsAreRootChildren(ReadFile(master))) state.SkipWithError("a section is not a root child");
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
  if (!SectionsAreRootChildren(ReadFile(master))) state.SkipWithError("a section is not a root child");
  Paired(state, [&] { LoadHolderSections(ReadFile(master)); }, [&] { RawParseFiles({master}); });
  ConfigHolders::Reset();
  CounterTable::Instance().Clear();
}

// The list-screen layout's section alone, as the configuration root holds it.
std::string LayoutSectionText() {
  pugi::xml_document master;
  master.load_file((kAssets / "master.xml").c_str());
  pugi::xml_document wrapped;
  wrapped.append_child("configuration")
      .append_copy(master.document_element().child(list_screen_names::kSection));
  std::ostringstream out;
  wrapped.document_element().print(out, "", pugi::format_raw);
  return out.str();
}

void LoadProducts() {
  static pugi::xml_document products;
  products.load_file((kAssets / "products.xml").c_str());
  ShopCatalog::Instance().Load(products.document_element());
}

// The section parsed and the layout built from it: both grids and the shop entries' copies.
void BM_ListScreenLayoutLoad(benchmark::State& state) {
  engine::LogCapture quiet;
  LoadProducts();
  const std::string text = LayoutSectionText();
  for (auto _ : state) {
    pugi::xml_document document;
    document.load_buffer(text.data(), text.size());
    ListScreenLayout layout(document.document_element());
    benchmark::DoNotOptimize(layout.GetMainCells().data());
  }
  ShopCatalog::ResetForTests();
}

// pugixml's parse of the same text.
void BM_ListScreenLayoutRawParse(benchmark::State& state) {
  const std::string text = LayoutSectionText();
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
  }
}

}  // namespace

BENCHMARK(BM_ListScreenLayoutLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListScreenLayoutRawParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HolderSectionsLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HolderSectionsRawParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HolderSectionsPaired)->Unit(benchmark::kMicrosecond);

}  // namespace riposte
