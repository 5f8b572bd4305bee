#pragma once
// The reference most loaders are measured against: pugixml parsing the same text, nothing more.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace bench_support {

inline void RawParse(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// One raw parse of the text: the reference of a pair (see Paired).
inline void RawParseOnce(const std::string& text) {
  pugi::xml_document document;
  benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
}

// The whole file in one read of its size: fixtures and loaders' own inputs.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::string text(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// pugixml reading and parsing a file itself: the reference a loader of files is measured against.
inline bool RawParseFile(const std::filesystem::path& path) {
  pugi::xml_document document;
  return static_cast<bool>(document.load_file(path.c_str()));
}

// Each file read and parsed on its own, as a loader of the folder would.
inline void RawParseFiles(const std::vector<std::filesystem::path>& files) {
  for (const std::filesystem::path& path : files) benchmark::DoNotOptimize(RawParseFile(path));
}

inline double Median(std::vector<double> values) {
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

}  // namespace bench_support
