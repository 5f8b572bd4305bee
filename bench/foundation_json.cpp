// JSON parse and write of a web-service reply of about 100 KB: the node model (text and binary
// forms), the compact reader, and nlohmann/json beside them for scale. The node reader's goal:
// at least RapidJSON's speed (its DOM, the pool allocator it ships with) on three replies, a
// table of about 100 KB, a deep one and one of many small numbers, beside simdjson's DOM parser
// in the same run.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <simdjson.h>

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

// Records nested 400 deep (the reader takes 500), each with a name, a number and a short list.
const std::string& DeepReply() {
  static const std::string text = [] {
    std::string s;
    constexpr int kDepth = 400;
    for (int i = 0; i < kDepth; ++i)
      s += "{\"name\":\"level " + std::to_string(i) + "\",\"value\":" + std::to_string(i * 7) + ",\"ids\":[" +
           std::to_string(i) + "," + std::to_string(i + 1) + "],\"next\":";
    s += "null";
    for (int i = 0; i < kDepth; ++i) s += '}';
    return s;
  }();
  return text;
}

// About 100 KB of small integers and short decimals in rows of eight.
const std::string& NumbersReply() {
  static const std::string text = [] {
    std::mt19937 rng(11);
    std::string s = "{\"samples\":[";
    for (int i = 0; s.size() < 100 * 1024; ++i) {
      if (i) s += ',';
      s += '[';
      for (int k = 0; k < 8; ++k) {
        if (k) s += ',';
        s += k % 2 ? std::to_string(rng() % 1000) : std::to_string((rng() % 10000) / 100.0).substr(0, 5);
      }
      s += ']';
    }
    s += "]}";
    return s;
  }();
  return text;
}

// The replies the readers are measured on, by the benchmark's argument.
const std::string& ReplyNumber(int64_t which) {
  switch (which) {
    case 1:
      return DeepReply();
    case 2:
      return NumbersReply();
    default:
      return Reply();
  }
}

void NameReply(benchmark::State& state) {
  static const char* const kNames[] = {"table_100kb", "deep_400", "small_numbers_100kb"};
  state.SetLabel(kNames[state.range(0)]);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ReplyNumber(state.range(0)).size()));
}

void BM_NodeParse(benchmark::State& state) {
  const std::string& text = ReplyNumber(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(riposte::Json::Parse(text));
  NameReply(state);
}
BENCHMARK(BM_NodeParse)->DenseRange(0, 2);

// The reference: RapidJSON's DOM of the same reply, built and freed each time.
void BM_RapidJsonParse(benchmark::State& state) {
  const std::string& text = ReplyNumber(state.range(0));
  for (auto _ : state) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError()) {
      state.SkipWithError("RapidJSON refused the reply");
      break;
    }
    benchmark::DoNotOptimize(document.IsObject());
  }
  NameReply(state);
}
BENCHMARK(BM_RapidJsonParse)->DenseRange(0, 2);

// simdjson's DOM parser beside them; its parser keeps its buffers from reply to reply, as it is
// meant to be used.
void BM_SimdJsonParse(benchmark::State& state) {
  const simdjson::padded_string text(ReplyNumber(state.range(0)));
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(text).get(root) != simdjson::SUCCESS) {
      state.SkipWithError("simdjson refused the reply");
      break;
    }
    benchmark::DoNotOptimize(root.is_object());
  }
  NameReply(state);
}
BENCHMARK(BM_SimdJsonParse)->DenseRange(0, 2);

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
