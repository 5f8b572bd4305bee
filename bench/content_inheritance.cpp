// Record inheritance of a generated 2000-record document whose bases form ten-level diamond
// chains, beside pugixml's raw parse of the same text.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "raw_parse.h"

#include "content/config/record_inheritance.h"

namespace {

// 2000 records in groups of 20: two records per level over ten levels, each naming both
// records of the level below (diamonds), with attributes and copied and merged children.
std::string Document() {
  std::ostringstream text;
  text << "<doc><items>";
  for (int group = 0; group < 100; ++group) {
    for (int level = 0; level < 10; ++level) {
      for (int side = 0; side < 2; ++side) {
        const std::string name = "g" + std::to_string(group) + "l" + std::to_string(level);
        text << "<item name='" << name << (side ? "b" : "a") << "' a" << level << "='" << side
             << "'";
        if (level < 9) {
          const std::string below = "g" + std::to_string(group) + "l" + std::to_string(level + 1);
          text << " bases='" << below << "a|" << below << "b'";
        }
        text << "><stats s" << level << "='1'/>";
        if (level == 9) text << "<perk id='" << side << "'/>";
        text << "</item>";
      }
    }
  }
  text << "</items></doc>";
  return text.str();
}

const std::string& Text() {
  static const std::string text = Document();
  return text;
}

void BM_RawParse(benchmark::State& state) { bench_support::RawParse(state, Text()); }
BENCHMARK(BM_RawParse);

// The expansion repeats the bases' children and names along every path of the diamonds (the
// expanded text is about 40 times the input), so its parse is the fairer measure beside it.
const std::string& ExpandedText() {
  static const std::string text = [] {
    pugi::xml_document document;
    document.load_buffer(Text().data(), Text().size());
    riposte::RecordInheritance::Expand(document);
    std::ostringstream out;
    document.save(out, "", pugi::format_raw);
    return out.str();
  }();
  return text;
}

void BM_RawParseOfExpanded(benchmark::State& state) {
  bench_support::RawParse(state, ExpandedText());
}
BENCHMARK(BM_RawParseOfExpanded);

void BM_ParseAndExpand(benchmark::State& state) {
  for (auto _ : state) {
    pugi::xml_document document;
    document.load_buffer(Text().data(), Text().size());
    riposte::RecordInheritance::Expand(document);
    benchmark::DoNotOptimize(document.first_child());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(BM_ParseAndExpand);

}  // namespace

BENCHMARK_MAIN();
