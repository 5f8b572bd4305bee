// The fight definitions load: the built-in document through the loader into the store, beside
// pugixml's raw parse of the same text; generated documents of 1,000, 4,000 and 16,000 moves,
// each on a chain of three templates, with the load's cost per move (goal: within 10 times the
// parse, and the same per move at every size); and rule-condition checks whose bounds are
// templates.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "content/fight/definition_names.h"
#include "content/fight/rule_conditions.h"
#include "content/moves/move_data.h"
#include "bench_assets.h"
#include "raw_parse.h"

namespace riposte {
namespace {

std::string ReadBuiltIn() {
  return bench::ReadAsset(std::filesystem::path("data") / "fights" / std::string(fight_names::kFileName));
}

std::string Generated(int moves) {
  std::string text = "<fight_definitions><templates>";
  for (int t = 0; t < 30; ++t) {
    const std::string id = std::to_string(t);
    text += "<template name='a" + id + "' use='b" + id + "' hold='1'><nodes><band min='1'/></nodes>"
            "</template><template name='b" + id + "' use='c" + id + "' rate='2'/>"
            "<template name='c" + id + "' param='3'><motion x='1'/></template>";
  }
  text += "</templates><moves>";
  for (int m = 0; m < moves; ++m) {
    const std::string id = std::to_string(m);
    text += "<move name='m" + id + "' use='a" + std::to_string(m % 30) + "' last='20' next='m0'>"
            "<intervals><interval type='attack' from='2' to='9'><damage value='3'/></interval>"
            "</intervals><events><signal frame='1' name='s'/></events></move>";
  }
  return text + "</moves><handlers/></fight_definitions>";
}

void LoadDocument(benchmark::State& state, const std::string& text) {
  pugi::xml_document document;
  document.load_string(text.c_str());
  for (auto _ : state) {
    FightStatics::ReloadFrom(document);
    benchmark::DoNotOptimize(FightStatics::Moves().data());
  }
  FightStatics::Clear();
}

void ParseOnly(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_string(text.c_str()));
  }
}

// The load into the store and the raw parse of the same text in turns, so that both share the
// moment of a loaded machine; the ratio counter is the median of the pairs.
void LoadBesideParse(benchmark::State& state, const std::string& text, int moves = 0) {
  pugi::xml_document document;
  document.load_string(text.c_str());
  bench_support::Paired(
      state,
      [&] {
        FightStatics::ReloadFrom(document);
        benchmark::DoNotOptimize(FightStatics::Moves().data());
      },
      [&] { bench_support::RawParseOnce(text); });
  if (moves > 0) state.counters["load_us_per_move"] = state.counters["load_us"] / moves;
  FightStatics::Clear();
}

void BM_LoadBuiltIn(benchmark::State& state) { LoadDocument(state, ReadBuiltIn()); }
void BM_PugixmlParseBuiltIn(benchmark::State& state) { ParseOnly(state, ReadBuiltIn()); }
// Each alone, in its own loop: the parse warm in the cache, as a loop of parses finds it.
void BM_LoadGenerated(benchmark::State& state) {
  LoadDocument(state, Generated(static_cast<int>(state.range(0))));
  state.counters["per_move"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_PugixmlParseGenerated(benchmark::State& state) {
  ParseOnly(state, Generated(static_cast<int>(state.range(0))));
  state.counters["per_move"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

class Subject : public RuleSubject {
 public:
  RuleSubject* GetOpponent() const override { return nullptr; }
  bool HasLoadout() const override { return true; }
  float GetHealth() const override { return 40; }
  float GetMeter() const override { return 0.5f; }
  int GetTierIndex() const override { return 0; }
  int GetCategory() const override { return 0; }
  int GetRuleValue(int) const override { return 0; }
  int GetMeterCharges() const override { return 0; }
  int GetMeterCounter() const override { return 0; }
  float GetStagger() const override { return 0; }
  bool GetRuleFlag() const override { return false; }
  const std::string* GetCurrentMove() const override { return nullptr; }
  int GetCurrentFrame() const override { return 0; }
  const std::vector<const AttackInterval*>* CurrentIntervals() const override { return nullptr; }
  std::vector<EquippedEntry> EquippedEntries() const override { return {}; }
};

void BM_HealthConditionWithTemplateBounds(benchmark::State& state) {
  pugi::xml_document document;
  document.load_string("<l><health min='10+5' max='50'/></l>");
  auto conditions = RuleCondition::ReadList(document.document_element(), nullptr);
  Subject subject;
  for (auto _ : state) benchmark::DoNotOptimize(conditions[0]->Check(&subject, nullptr));
}

void BM_LoadBuiltInPaired(benchmark::State& state) { LoadBesideParse(state, ReadBuiltIn()); }
void BM_LoadGeneratedPaired(benchmark::State& state) {
  const int moves = static_cast<int>(state.range(0));
  LoadBesideParse(state, Generated(moves), moves);
}

BENCHMARK(BM_LoadBuiltIn);
BENCHMARK(BM_LoadBuiltInPaired);
BENCHMARK(BM_LoadGeneratedPaired)->Arg(1000)->Arg(4000)->Arg(16000);
BENCHMARK(BM_PugixmlParseBuiltIn);
BENCHMARK(BM_LoadGenerated)->Arg(1000)->Arg(4000)->Arg(16000);
BENCHMARK(BM_PugixmlParseGenerated)->Arg(1000)->Arg(4000)->Arg(16000);
BENCHMARK(BM_HealthConditionWithTemplateBounds);

}  // namespace
}  // namespace riposte
