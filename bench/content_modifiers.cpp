// Sixty fight ticks of forty fight modifiers asked about their events, beside a plain array of
// the same counters and bounds as the reference; and the catalogue's 500 active entries read and
// looked up, beside pugixml's parse of the same documents.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bench/allocation_count.h"
#include "content/config/fight_modifier.h"
#include "content/config/fight_modifier_factory.h"
#include "content/items/record_list.h"
#include "platform/engine/debug.h"

namespace {

using riposte::FightEvent;
using riposte::FightModifierPtr;

// Ten rounds of four elements give the forty modifiers; the hitCount targets run from 5 to 14.
std::string ModifierSection() {
  std::string text = "<fight>";
  for (int i = 0; i < 10; ++i) {
    text += "<hitCount side='player' target='" + std::to_string(5 + i) + "'/>";
    text += "<roundLoss side='opponent'/>";
    text += "<lastStand side='player'/>";
    text += "<bounds side='player' node='hip' axis='x' min='-50' max='50'/>";
  }
  return text + "</fight>";
}

// The fight's events of one tick: a hit every third tick, a reset every twentieth, one move.
std::vector<FightEvent> TickEvents(int tick) {
  std::vector<FightEvent> events;
  // One record is changed and copied for each push, so a field set for one event stays set for the
  // later ones: on tick 9 secondFlag is still true in the type 4 event. Type 1 comes before type
  // 5, so a count is raised before it is reset within a tick. Sixty ticks give 60 + 20 + 3 + 60 =
  // 143 events.
  FightEvent e;
  e.type = 1;
  events.push_back(e);
  if (tick % 3 == 0) {
    e.type = 6;
    e.secondFlag = tick % 9 == 0;
    events.push_back(e);
  }
  if (tick % 20 == 0) {
    e.type = 5;
    events.push_back(e);
  }
  e.type = 4;
  e.move = "jab";
  events.push_back(e);
  return events;
}

void BM_SixtyTicksOfFortyModifiers(benchmark::State& state) {
  ::engine::LogCapture quiet;
  pugi::xml_document doc;
  doc.load_string(ModifierSection().c_str());
  std::vector<FightModifierPtr> modifiers;
  riposte::FightModifierFactory::LoadList(doc.document_element(), modifiers);
  std::vector<std::vector<FightEvent>> ticks;
  for (int t = 0; t < 60; ++t) ticks.push_back(TickEvents(t));
  // Read after the modifiers are loaded and the ticks built, so set-up allocations stay out of the
  // figure.
  const long before = bench_support::allocations.load();
  for (auto _ : state) {
    int decided = 0;
    for (const auto& events : ticks) {
      for (const FightEvent& event : events) {
        for (const FightModifierPtr& m : modifiers) {
          // The cast is unchecked: the section may hold just elements whose factory class derives
          // from SidedFightModifier.
          auto* sided = static_cast<riposte::SidedFightModifier*>(m.get());
          // Check comes last and runs only for an enabled modifier that handles this type. A pass
          // makes 143 * 40 = 5720 of these tests.
          if (m->IsEnabled() && sided->HandlesEvent(event.type) && m->Check(event)) ++decided;
        }
      }
    }
    benchmark::DoNotOptimize(decided);
  }
  state.counters["allocs/fight"] = static_cast<double>(bench_support::allocations.load() - before) /
                                   static_cast<double>(state.iterations());
}
BENCHMARK(BM_SixtyTicksOfFortyModifiers);

// The same decisions over plain records: a switch on the kind.
struct PlainModifier {
  int kind;
  float count = 0.0f;
  float threshold = 0.0f;
  std::vector<int> events;
};

void BM_SixtyTicksReference(benchmark::State& state) {
  std::vector<PlainModifier> modifiers;
  for (int i = 0; i < 10; ++i) {
    // The values are kind, count, threshold and event codes, in that order, with thresholds equal
    // to the section's targets. The kind 5 record below has no codes, so the search skips it for
    // every event.
    modifiers.push_back({9, 0.0f, static_cast<float>(5 + i), {5, 1}});
    modifiers.push_back({5, 0.0f, 0.0f, {}});
    modifiers.push_back({28, 0.0f, 0.0f, {6}});
    modifiers.push_back({8, 0.0f, 0.0f, {4, 1}});
  }
  std::vector<std::vector<FightEvent>> ticks;
  for (int t = 0; t < 60; ++t) ticks.push_back(TickEvents(t));
  for (auto _ : state) {
    int decided = 0;
    for (const auto& events : ticks) {
      for (const FightEvent& event : events) {
        // Taken by reference because the counts must last from tick to tick. They also carry into
        // the next iteration: ticks 41 to 59 leave 19, and tick 0 makes it 20 before its own
        // reset.
        for (PlainModifier& m : modifiers) {
          bool handles = false;
          for (int code : m.events) handles = handles || code == event.type;
          if (!handles) continue;
          bool fires = false;
          switch (m.kind) {
            case 9:
              // Type 1 raises the count and the other handled code, 5, clears it. With a threshold
              // of 5, ticks 1 to 20 take the count from 1 to 20, so it fires 16 times, from tick 5
              // on, before tick 20's type 5 event resets it.
              if (event.type == 1) {
                m.count += 1.0f;
                fires = m.count >= m.threshold;
              } else {
                m.count = 0.0f;
              }
              break;
            case 28:
              fires = event.secondFlag;
              break;
            // Kind 8 ends here: it costs the code search but never fires.
            default:
              break;
          }
          decided += fires ? 1 : 0;
        }
      }
    }
    benchmark::DoNotOptimize(decided);
  }
}
BENCHMARK(BM_SixtyTicksReference);

// Active entries and definitions share the names item0 to item499. Every fifth active entry, 100
// in all, carries a variant with its own lvl.
struct Catalogue {
  std::string definitions = "<items>";
  std::string active = "<items>";
  Catalogue() {
    for (int i = 0; i < 500; ++i) {
      const std::string id = "item" + std::to_string(i);
      definitions += "<item name='" + id +
                     "' title='T' levelVar='lvl'><vars lvl='1' rate='0.5'/>"
                     "<entries><entry value='_rate'/></entries></item>";
      if (i % 5 == 0) {
        active += "<entry name='" + id +
                  "' amount='2'><variant variant='1'><vars lvl='2'/>"
                  "</variant></entry>";
      } else {
        active += "<entry name='" + id + "' amount='1'/>";
      }
    }
    definitions += "</items>";
    active += "</items>";
  }
};

void BM_FiveHundredActiveEntries(benchmark::State& state) {
  Catalogue c;
  pugi::xml_document definitions;
  definitions.load_string(c.definitions.c_str());
  riposte::RecordList& list = riposte::RecordList::Instance();
  // Definitions go in once, before the loop. An iteration times the parse of the active text,
  // LoadActive and 72 lookups (items 0, 7, up to 497), including the building of their names.
  list.LoadDefinitions(definitions.document_element());
  for (auto _ : state) {
    pugi::xml_document active;
    active.load_string(c.active.c_str());
    list.LoadActive(active.document_element());
    int found = 0;
    for (int i = 0; i < 500; i += 7)
      found += list.FindActive("item" + std::to_string(i), -1) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  // The list is a shared instance that outlives this function, so it is emptied for whatever runs
  // next.
  list.Clear();
}
BENCHMARK(BM_FiveHundredActiveEntries);

void BM_FiveHundredActiveEntriesParseReference(benchmark::State& state) {
  Catalogue c;
  for (auto _ : state) {
    pugi::xml_document active;
    active.load_string(c.active.c_str());
    benchmark::DoNotOptimize(active.document_element().first_child());
  }
}
BENCHMARK(BM_FiveHundredActiveEntriesParseReference);

}  // namespace

BENCHMARK_MAIN();
