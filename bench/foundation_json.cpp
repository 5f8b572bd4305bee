// JSON parse and write of a web-service reply of about 100 KB: the node model (text and binary
// forms), the compact reader, and nlohmann/json beside them for scale.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <random>
#include <span>
#include <string>

#include "foundation/json/compact_json.h"
#include "foundation/json/json.h"

namespace {

// A table reply: rows of names, numbers, flags and nested records.
const std::string& Reply() {
  static const std::string text = [] {
    std::mt19937 rng(7);
    std::string s = "{\"error\":\"\",\"rows\":[";
    for (int i = 0; s.size() < 100 * 1024; ++i) {
      if (i) s += ',';
      s += "[\"player_" + std::to_string(rng() % 100000) + "\"," + std::to_string(rng() % 5000) +
           "," + std::to_string((rng() % 100000) / 1000.0) + "," + (rng() % 2 ? "true" : "false") +
           ",{\"clan\":\"Caf\\u00e9 " + std::to_string(rng() % 100) +
           "\",\"tags\":[1,2,3],\"note\":null}]";
    }
    s += "]}";
    return s;
  }();
  return text;
}

void BM_NodeParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(riposte::Json::Parse(Reply()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Reply().size()));
}
BENCHMARK(BM_NodeParse);

void BM_NodeWrite(benchmark::State& state) {
  riposte::JsonNode::Ptr root = riposte::Json::Parse(Reply());
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = root->ToString();
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_NodeWrite);

// The binary form beside the text forms of the same tree.
void BM_NodeBinarySave(benchmark::State& state) {
  riposte::JsonNode::Ptr root = riposte::Json::Parse(Reply());
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out;
    root->WriteBinary(out);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_NodeBinarySave);

void BM_NodeBinaryLoad(benchmark::State& state) {
  std::string binary;
  riposte::Json::Parse(Reply())->WriteBinary(binary);
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(binary.data()),
                                       binary.size());
  for (auto _ : state) benchmark::DoNotOptimize(riposte::JsonNode::ReadBinary(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * binary.size()));
}
BENCHMARK(BM_NodeBinaryLoad);

void BM_CompactDecode(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(riposte::CompactJson::Decode(Reply()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Reply().size()));
}
BENCHMARK(BM_CompactDecode);

void BM_CompactSerialize(benchmark::State& state) {
  riposte::CompactValue value = riposte::CompactJson::Decode(Reply());
  size_t bytes = 0;
  for (auto _ : state) {
    std::optional<std::string> out = riposte::CompactJson::Serialize(value);
    bytes = out->size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_CompactSerialize);

void BM_NlohmannParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Reply()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Reply().size()));
}
BENCHMARK(BM_NlohmannParse);

void BM_NlohmannWrite(benchmark::State& state) {
  nlohmann::json doc = nlohmann::json::parse(Reply());
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = doc.dump();
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_NlohmannWrite);

}  // namespace
