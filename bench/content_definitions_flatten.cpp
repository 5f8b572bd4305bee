// The definitions flattener over the built-in document, beside pugixml's plain parse of the same
// text in the same run; and over a generated document of 1000 moves on chains of three
// templates, beside its parse.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "bench_assets.h"
#include "content/fight/definition_names.h"
#include "content/fight/definition_templates.h"

namespace riposte {
namespace {

std::string ReadBuiltIn() {
  return bench::ReadAsset(std::filesystem::path("data") / "fights" / std::string(fight_names::kFileName));
}

// Builds 30 chains of a, b and c, 90 templates in all, where a template names one that comes later
// in the text. Moves take the chains in turn: move 31 uses a1, which leads to b1 and then c1.
std::string Generated(int moves) {
  std::string text = "<fight_definitions><templates>";
  for (int t = 0; t < 30; ++t) {
    const std::string id = std::to_string(t);
    // Attributes and child elements differ along a chain, so no level repeats what another sets.
    text += "<template name='a" + id + "' use='b" + id + "' hold='1'><nodes><band min='1'/></nodes></template>"
            "<template name='b" + id + "' use='c" + id + "' rate='2'><intervals><interval type='attack'/>"
            "</intervals></template><template name='c" + id + "' param='3'><motion x='1'/></template>";
  }
  text += "</templates><moves>";
  for (int m = 0; m < moves; ++m) {
    text += "<move name='m" + std::to_string(m) + "' use='a" + std::to_string(m % 30) + "'/>";
  }
  return text + "</moves><handlers/></fight_definitions>";
}

// load_buffer parses a private copy, so the same text serves each iteration. Construction and
// destruction of the document fall inside the timing.
void Parse(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
  }
}

// The parse is timed here too, so the flattener's own share is the difference from Parse over the
// same text. Both documents are new in each iteration, so flat starts empty.
void ParseAndFlatten(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    pugi::xml_document flat;
    benchmark::DoNotOptimize(DefinitionTemplates::Flatten(doc, flat));
  }
}

// The text is passed as an argument, so reading the file or generating the moves ends before the
// timed loop starts.
void BM_BuiltInParse(benchmark::State& state) { Parse(state, ReadBuiltIn()); }
void BM_BuiltInFlatten(benchmark::State& state) { ParseAndFlatten(state, ReadBuiltIn()); }
void BM_GeneratedParse(benchmark::State& state) { Parse(state, Generated(1000)); }
void BM_GeneratedFlatten(benchmark::State& state) { ParseAndFlatten(state, Generated(1000)); }

BENCHMARK(BM_BuiltInParse);
BENCHMARK(BM_BuiltInFlatten);
BENCHMARK(BM_GeneratedParse);
BENCHMARK(BM_GeneratedFlatten);

}  // namespace
}  // namespace riposte
