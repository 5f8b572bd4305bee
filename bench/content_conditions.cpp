// The fight conditions over 60 ticks of recorded fight events, beside a plain loop counting the
// same hits, control kinds, counter values and scaled amounts as the reference; and one input
// combination's IsSatisfiedBy over 200 move inputs, beside std::includes over sorted copies of
// the same lists.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/fight_conditions.h"
#include "content/config/input_combo.h"
#include "platform/engine/debug.h"

namespace {

using riposte::FightResultRecord;
using riposte::InputCombo;

// A hit every third tick (a head hit every sixth), a control event every fifth, a counter event
// every seventh; the rest are plain tick events.
std::vector<FightResultRecord> SixtyTicks() {
  // The branches are tried in order, so a tick that fits several steps yields one event kind: tick
  // 15 is a hit and no control event. That leaves 20 hits (10 to the head), 8 control events and 5
  // counter events; the other 27 ticks keep type 1 on both sides.
  std::vector<FightResultRecord> ticks;
  for (int t = 0; t < 60; ++t) {
    FightResultRecord r;
    r.player.eventType = 1;
    r.opponent.eventType = 1;
    if (t % 3 == 0) {
      r.player.eventType = 6;
      r.player.attacker = true;
      r.player.amount = 10 + t % 4;
      r.player.head = t % 6 == 0;
    } else if (t % 5 == 0) {
      r.opponent.eventType = 8;
      r.opponent.controlKind = t % 6;
    } else if (t % 7 == 0) {
      r.player.eventType = 11;
      r.player.counterValue = t % 6;
    }
    ticks.push_back(r);
  }
  return ticks;
}

// The nodes are handles into doc, which is declared first and therefore destroyed after the
// entries built from them.
struct ConditionSet {
  pugi::xml_document doc;
  std::vector<std::shared_ptr<riposte::FightConditionEntry>> entries;
  ConditionSet() {
    doc.load_string(
        "<c><hits rule='race' target='50' zone='head'/><hits2 rule='compare'/>"
        "<control level='rare'/><counter level='epic'/><scaled factor='1.5'/></c>");
    pugi::xml_node n = doc.first_child().first_child();
    // The walk follows sibling order, so the elements in the text and the constructors here must
    // stay in step; a missing element would hand a constructor a null node.
    entries.push_back(std::make_shared<riposte::HitCountCondition>(n, 3));
    n = n.next_sibling();
    entries.push_back(std::make_shared<riposte::HitCountCondition>(n, 3));
    n = n.next_sibling();
    entries.push_back(std::make_shared<riposte::ControlModeCondition>(n, 2));
    n = n.next_sibling();
    entries.push_back(std::make_shared<riposte::CounterLevelCondition>(n, 1));
    n = n.next_sibling();
    entries.push_back(std::make_shared<riposte::ScaledEventValueDef>(n, 1));
  }
};

// The set is built before the timed loop, so its parse isn't measured. The same entry objects take
// the 60 records again in each iteration, 300 OnFightEvent calls a pass.
void BM_ConditionSetSixtyTicks(benchmark::State& state) {
  engine::LogCapture quiet;
  ConditionSet set;
  const auto ticks = SixtyTicks();
  for (auto _ : state) {
    int reached = 0;
    for (const auto& record : ticks) {
      for (const auto& entry : set.entries) reached += entry->OnFightEvent(record) ? 1 : 0;
    }
    benchmark::DoNotOptimize(reached);
  }
}
BENCHMARK(BM_ConditionSetSixtyTicks);

// The same five questions asked of plain counters.
void BM_ConditionSetSixtyTicksReference(benchmark::State& state) {
  const auto ticks = SixtyTicks();
  for (auto _ : state) {
    int reached = 0, headHits = 0, hits = 0;
    float value = 0.0f;
    for (const auto& r : ticks) {
      if (r.player.eventType == 6 && r.player.attacker) {
        ++hits;
        if (r.player.head) ++headHits;
        // Stands for the two hit-count entries, both taken as reached on a player's hit. One pass
        // adds 40 here, 6 for control kinds of 2 or more, 1 for a counter value of 3 or more (tick
        // 28, value 4) and 20 for scaled amounts, 67 in all.
        reached += 2;
      }
      reached += r.opponent.eventType == 8 && r.opponent.controlKind >= 2 ? 1 : 0;
      reached += r.player.eventType == 11 && r.player.counterValue >= 3 ? 1 : 0;
      if (r.player.eventType == 6) {
        value = static_cast<float>(r.player.amount) * 1.5f;
        reached += value != 0.0f ? 1 : 0;
      }
    }
    benchmark::DoNotOptimize(reached + headHits + hits);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_ConditionSetSixtyTicksReference);

// 200 move inputs of two to four pressed codes and up to two held.
std::vector<InputCombo> MoveInputs() {
  std::vector<InputCombo> inputs;
  for (int i = 0; i < 200; ++i) {
    InputCombo c;
    // Steps of 3 over at most four codes never repeat a code within one input, and i * 7 modulo 14
    // is 0 or 7, so the list starts at 1 or 8. Input 1 presses 8, 11 and 14 and holds 2.
    for (int k = 0; k < 2 + i % 3; ++k) c.pressed.push_back(1 + (i * 7 + k * 3) % 14);
    for (int k = 0; k < i % 3; ++k) c.held.push_back(1 + (i + k) % 14);
    inputs.push_back(c);
  }
  return inputs;
}

InputCombo LiveBuffer() {
  InputCombo live;
  live.pressed = {2, 3, 6, 2, 9, 13, 1, 4};
  live.held = {3, 7, 11};
  return live;
}

void BM_IsSatisfiedByTwoHundredInputs(benchmark::State& state) {
  const auto inputs = MoveInputs();
  const InputCombo live = LiveBuffer();
  for (auto _ : state) {
    int satisfied = 0;
    for (const auto& input : inputs) satisfied += input.IsSatisfiedBy(live) ? 1 : 0;
    benchmark::DoNotOptimize(satisfied);
  }
}
BENCHMARK(BM_IsSatisfiedByTwoHundredInputs);

// Takes both lists by value because std::includes needs sorted ranges while the caller's lists
// keep their order. An empty sub is included in anything.
bool IncludesSorted(std::vector<int> sub, std::vector<int> all) {
  std::sort(sub.begin(), sub.end());
  std::sort(all.begin(), all.end());
  return std::includes(all.begin(), all.end(), sub.begin(), sub.end());
}

void BM_IsSatisfiedByTwoHundredInputsReference(benchmark::State& state) {
  const auto inputs = MoveInputs();
  const InputCombo live = LiveBuffer();
  for (auto _ : state) {
    int satisfied = 0;
    for (const auto& input : inputs) {
      // The first failing list ends the test: 166 inputs already fail on pressed. The 34 whose
      // index is a multiple of 6 press 1 and 4, both live, and hold nothing.
      satisfied += IncludesSorted(input.pressed, live.pressed) && IncludesSorted(input.held, live.held) &&
                           IncludesSorted(input.released, live.released)
                       ? 1
                       : 0;
    }
    benchmark::DoNotOptimize(satisfied);
  }
}
BENCHMARK(BM_IsSatisfiedByTwoHundredInputsReference);

}  // namespace

BENCHMARK_MAIN();
