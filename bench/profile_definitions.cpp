// The definitions readers over a generated definitions document of about 2 MB (definitions in
// base chains, pools drawing on them, groups of entries with set-ups and opponents), beside
// pugixml's raw parse of the same text.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "raw_parse.h"

#include "platform/engine/debug.h"
#include "profile/definition_names.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/timed_entry.h"

namespace {

namespace n = riposte::definition_names;

// 400 definitions in chains of four, 20 pools of 10 members, 150 groups of 25 entries with two
// set-ups of two opponents each.
std::string Document() {
  std::ostringstream text;
  text << "<" << n::kRoot << "><" << n::kItemGroup << "><" << n::kDefinitionList << ">";
  for (int i = 0; i < 400; ++i) {
    text << "<fighter name='d" << i << "'";
    // Chains of four run d0 to d3, d4 to d7 and so on: d4 opens a chain with no base, while d5
    // names d4, d6 names d5 and d7 names d6. A base is thus written before the definition that
    // draws on it.
    if (i % 4 != 0) text << " base='d" << (i - 1) << "'";
    text << " level='" << (i % 30) << "' power='" << (10 + i % 7) << "' defence='" << (i % 5)
         << "' body='fighter_b.xml' controlName='ai_normal' maxHealth='900' display='Fighter "
         << i << "'><items><item id='blade'/><item id='potion'/></items>"
         << "<zones><z slope='1.5' offset='2' amount='3'/></zones></fighter>";
  }
  text << "</" << n::kDefinitionList << "><" << n::kPoolList << ">";
  for (int p = 0; p < 20; ++p) {
    text << "<pool name='p" << p << "'>";
    for (int m = 0; m < 10; ++m) {
      // Pools start 20 definitions apart and take the first 10, so p3 draws on d60 to d69. The
      // highest base used is 19 * 20 + 9 = 389, inside the 400 definitions written above.
      text << "<member base='d" << (p * 20 + m) << "' label='m" << m << "' order='" << m
           << "' power='" << m << "'/>";
    }
    text << "</pool>";
  }
  text << "</" << n::kPoolList << "></" << n::kItemGroup << "><" << n::kRecords << ">";
  const char* types[] = {"duel", "tower", "special", "event", "story"};
  for (int g = 0; g < 150; ++g) {
    text << "<group name='g" << g << "' title='Group " << g << "' minLevel='1' maxLevel='30'>";
    for (int e = 0; e < 25; ++e) {
      text << "<entry type='" << types[e % 5] << "' name='e" << e << "' text4='caption" << e
           << "'>";
      for (int s = 0; s < 2; ++s) {
        // The remainder keeps both opponents among d0 to d399: in group 149, entry 24, set-up 1,
        // the first is 3750 % 400 = d150. The first opponent shifts with the set-up, the second
        // does not, and both set-ups carry a condition key ending in s0.
        text << "<setup id='s" << s << "' rounds='2' roundTime='60' value2='1' arena='dojo'>"
             << "<opponents><opponent base='d" << ((g * 25 + e + s) % 400)
             << "' label='a'/><opponent base='d" << ((g * 7 + e) % 400) << "' label='b'/>"
             << "</opponents><conditions><c target='1' key='g" << g << "|e" << e
             << "|s0'/></conditions><prep/></setup>";
      }
      text << "</entry>";
    }
    text << "</group>";
  }
  text << "</" << n::kRecords << "></" << n::kRoot << ">";
  return text.str();
}

const std::string& Text() {
  static const std::string text = Document();
  return text;
}

void BM_RawParse(benchmark::State& state) { bench_support::RawParse(state, Text()); }
BENCHMARK(BM_RawParse)->Unit(benchmark::kMillisecond);

// The item group and the record groups of the document, read into the game data.
void ReadGroups(riposte::GameData& data) {
  using namespace riposte;
  data.FillTypeNames();
  GameData::InstallNodeHost();
  pugi::xml_document document;
  GameData::ParseDefinitionsText(Text(), "bench", document);
  // The tree belongs to the local document, so the nodes taken from it are valid only until this
  // function returns. Freeing it is part of the time in BM_ReadDefinitions, where the whole call
  // is timed.
  pugi::xml_node root = document.document_element();
  data.ReadItemGroup(root.child(n::kItemGroup));
  for (auto& group : data.ReadRecordGroups(root.child(n::kRecords))) {
    GameData::GetFirstGroups().push_back(group);
  }
}

void BM_ReadDefinitions(benchmark::State& state) {
  using namespace riposte;
  engine::LogCapture quiet;
  std::size_t setups = 0;
  for (auto _ : state) {
    GameData& data = GameData::Instance();
    ReadGroups(data);
    // Linking starts once all groups have been read, and it is timed together with the read and
    // the state refresh.
    for (const auto& setup : data.Setups()) data.LinkSetupRecord(*setup);
    GameData::RefreshSetupStates();
    // Counted before ClearDefinitions empties the data. The document holds 150 * 25 * 2 = 7500
    // set-ups.
    setups = data.Setups().size();
    // Teardown is kept out of the figure, yet it has to run on each pass so that the next one does
    // not read on top of the previous definitions.
    state.PauseTiming();
    data.ClearDefinitions();
    TimedEntry::ResetAll();
    GameData::Reset();
    state.ResumeTiming();
  }
  state.counters["setups"] = static_cast<double>(setups);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(BM_ReadDefinitions)->Unit(benchmark::kMillisecond);

// The reload's first half: every set-up of the same definitions unregistered (the read is not
// timed).
void BM_ClearDefinitions(benchmark::State& state) {
  using namespace riposte;
  engine::LogCapture quiet;
  std::size_t setups = 0;
  for (auto _ : state) {
    state.PauseTiming();
    GameData& data = GameData::Instance();
    // The set-ups are only read here, not linked or refreshed as in BM_ReadDefinitions, so the
    // timed clearing works on unlinked ones.
    ReadGroups(data);
    setups = data.Setups().size();
    state.ResumeTiming();
    data.ClearDefinitions();
    state.PauseTiming();
    TimedEntry::ResetAll();
    GameData::Reset();
    // The timer has to be running again when the pass ends, because the library stops it itself
    // after the last one.
    state.ResumeTiming();
  }
  state.counters["setups"] = static_cast<double>(setups);
}
BENCHMARK(BM_ClearDefinitions)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
