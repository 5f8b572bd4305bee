// The property-list store reading and writing a document of about 1 MB, beside pugixml's own
// parse and save of the same text (the library the store stands on).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "net/xml_store.h"

namespace {

// The text is built once, through the store itself, and then serves every benchmark here, so the
// store and pugixml work on identical input.
const std::string& Document() {
  static const std::string text = [] {
    riposte::XmlStore store;
    auto& root = *store.Root();
    // About 4.8 KB per entry.
    for (int i = 0; i < 210; ++i) {
      auto& entry = root.CreateDict("entry" + std::to_string(i));
      for (int k = 0; k < 20; ++k) {
        const std::string n = std::to_string(k);
        entry.SetString("name" + n, "value number " + n);
        // Values run from 0 to 209 * 19 = 3971, so the numbers differ in length. With four keys a
        // round, an entry holds 80 values.
        entry.SetInteger("count" + n, i * k);
        entry.SetBoolean("flag" + n, k % 2 == 0);
        entry.CreateArray("list" + n).AddString("item");
      }
    }
    return store.ToText();
  }();
  return text;
}

void BM_PropertyListRead_Store(benchmark::State& state) {
  for (auto _ : state) {
    // A new store for each pass keeps one read from meeting the contents of the last; making and
    // destroying it is part of the measured time.
    riposte::XmlStore store;
    benchmark::DoNotOptimize(store.ReadText(Document()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}

void BM_PropertyListRead_Pugixml(benchmark::State& state) {
  for (auto _ : state) {
    pugi::xml_document document;
    // The default flags skip the document type, so it is asked for by its own flag. load_buffer
    // parses a private copy, which leaves the shared text unchanged for the next pass.
    benchmark::DoNotOptimize(document.load_buffer(Document().data(), Document().size(),
                                                  pugi::parse_default | pugi::parse_doctype));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}

void BM_PropertyListWrite_Store(benchmark::State& state) {
  riposte::XmlStore store;
  // Read once ahead of the loop, so that only the writing is timed.
  store.ReadText(Document());
  for (auto _ : state) benchmark::DoNotOptimize(store.ToText());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}

void BM_PropertyListWrite_Pugixml(benchmark::State& state) {
  pugi::xml_document document;
  document.load_buffer(Document().data(), Document().size());
  for (auto _ : state) {
    // A new stream for each pass; a reused one would append the document again and again.
    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent);
    benchmark::DoNotOptimize(out.str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}

void BM_PropertyListSize(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Document().size());
  state.counters["bytes"] = static_cast<double>(Document().size());
}

// Registered first: benchmarks run in this order by default, so a full run builds the shared
// document here and not inside a timed read.
BENCHMARK(BM_PropertyListSize);
BENCHMARK(BM_PropertyListRead_Store)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PropertyListRead_Pugixml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PropertyListWrite_Store)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PropertyListWrite_Pugixml)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
