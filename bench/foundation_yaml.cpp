// The game's own YAML reader beside the YAML library's YAML::Load on the same texts: a flat
// document of about 100 KB and one nested eight levels deep of about the same size.
#include <benchmark/benchmark.h>
#include <yaml-cpp/yaml.h>

#include <string>

#include "foundation/yaml/yaml_grammar_parser.h"

namespace {

const std::string& Flat() {
  static const std::string text = [] {
    std::string s;
    // The size is tested before each append, so the text ends a little over 102,400 bytes, always
    // on a complete pair of lines.
    for (int i = 0; s.size() < 100 * 1024; ++i) {
      const std::string n = std::to_string(i);
      // Each round adds a plain value with a trailing comment and a flow list with an unquoted, a
      // single-quoted and a double-quoted item.
      s += "key" + n + ": value number " + n + "  # a note\nlist" + n + ": [a, 'b', \"c\"]\n";
    }
    return s;
  }();
  return text;
}

// Writes two entries per level and recurses into each until depth 0, where it writes leaves. A
// call with depth 7 gives eight levels, with 254 inner nodes and 256 leaves.
void Nest(std::string& s, int depth, int indent) {
  const std::string pad(static_cast<size_t>(indent), ' ');
  for (int k = 0; k < 2; ++k) {
    const std::string n = std::to_string(k);
    if (depth == 0) {
      s += pad + "leaf" + n + ": text " + n + "\n";
      continue;
    }
    s += pad + "node" + n + ":\n";
    // Children are indented two spaces more than their parent key; that is what nests them in
    // YAML.
    Nest(s, depth - 1, indent + 2);
  }
}

const std::string& Deep() {
  static const std::string text = [] {
    std::string s;
    for (int i = 0; s.size() < 100 * 1024; ++i) {
      s += "top" + std::to_string(i) + ":\n";
      Nest(s, 7, 2);
    }
    return s;
  }();
  return text;
}

void Ours(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    // The stream is destroyed at the end of each pass, so freeing the tree is timed along with
    // parsing, as in Reference.
    riposte::YamlTreeStream stream = riposte::YamlGrammarParser::ParseText(text);
    benchmark::DoNotOptimize(stream);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void Reference(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    YAML::Node node = YAML::Load(text);
    benchmark::DoNotOptimize(node);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Flat() is evaluated before Ours starts its loop, so building the text is not timed.
void BM_YamlFlat_Ours(benchmark::State& state) { Ours(state, Flat()); }
void BM_YamlFlat_YamlCpp(benchmark::State& state) { Reference(state, Flat()); }
void BM_YamlDeep_Ours(benchmark::State& state) { Ours(state, Deep()); }
void BM_YamlDeep_YamlCpp(benchmark::State& state) { Reference(state, Deep()); }

BENCHMARK(BM_YamlFlat_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YamlFlat_YamlCpp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YamlDeep_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YamlDeep_YamlCpp)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so just one source linked into the program may contain it.
BENCHMARK_MAIN();
