#pragma once
// The reference most loaders are measured against: pugixml parsing the same text, nothing more.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <pugixml.hpp>

namespace bench_support {

inline void RawParse(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace bench_support
