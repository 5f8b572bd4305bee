// Replays the daily quest fuzz entry (the service and an open window 30 fed decoded lists,
// ticks, renewals and answers) over the seeds of fuzz/corpus/daily_quests and mutations of them,
// so that the sanitizer build checks it on every run. The seeds are made here from real lists;
// RIPOSTE_DUMP_SEEDS=<folder> writes them there to renew the corpus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "protocol/player_messages.h"
#include "protocol/protocol_serializer.h"
#include "tests/support/localized_fixture.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
int FuzzDailyQuests(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

namespace p = protocol;

std::string Encoded(const std::vector<std::pair<std::int32_t, std::int64_t>>& quests) {
  p::DailyQuests list;
  list.set_season_id(1);
  for (const auto& [id, finish] : quests) {
    auto quest = std::make_shared<p::DailyQuest>();
    quest->set_id(id);
    quest->set_start_time(std::make_shared<p::Timestamp>());
    quest->set_max_progress(3);
    quest->set_cur_progress(finish > 0 ? 3 : 1);
    auto loot = std::make_shared<p::Loot>();
    loot->set_gems(5);
    quest->set_loot(loot);
    if (finish > 0) {
      auto t = std::make_shared<p::Timestamp>();
      t->set_value(finish);
      quest->set_finish_time(t);
    }
    list.get_quests().push_back(quest);
  }
  const auto bytes = p::ProtocolSerializer::Serialize(list);
  return std::string(bytes.begin(), bytes.end());
}

// One step: its kind byte, the length and the bytes.
std::string Step(std::uint8_t kind, const std::string& bytes = {}) {
  return std::string(1, static_cast<char>(kind)) + static_cast<char>(std::min<std::size_t>(bytes.size(), 255)) +
         bytes.substr(0, 255);
}

std::vector<std::string> MadeSeeds() {
  const std::int64_t f = 1'800'000'000'000;
  const std::string first = Encoded({{21, 0}, {22, 0}, {23, 0}});
  const std::string done = Encoded({{21, f}, {22, 0}, {23, 0}});
  const std::string renewed = Encoded({{21, f}, {24, 0}, {25, 0}, {26, 0}});
  return {
      Step(0, first) + Step(0, done) + Step(1, std::string(61, 'x')) + Step(4, renewed),
      Step(0, first) + Step(2) + Step(4, renewed) + Step(7) + Step(0, done),
      Step(0, first) + Step(0, done) + Step(6, std::string(30, 'y')) + Step(3) + Step(5) + Step(3) + Step(4, first),
  };
}

class DailyQuestFuzzTest : public testing::LocalizedEngineTest {};

TEST_F(DailyQuestFuzzTest, TheCorpusAndItsMutationsNeverCrashTheServiceOrTheWindow) {
  engine::LogCapture log;
  std::vector<std::string> seeds = MadeSeeds();
  if (const char* dump = std::getenv("RIPOSTE_DUMP_SEEDS")) {
    for (std::size_t i = 0; i < seeds.size(); ++i) {
      std::ofstream(std::filesystem::path(dump) / ("seed_" + std::to_string(i)), std::ios::binary) << seeds[i];
    }
  }
  for (const std::string& seed : seeds) testing::Feed(testing::FuzzDailyQuests, seed);
  const std::vector<std::string> corpus = testing::FeedCorpus(testing::FuzzDailyQuests, "daily_quests");
  ASSERT_FALSE(corpus.empty());
  seeds.insert(seeds.end(), corpus.begin(), corpus.end());
  testing::ReplaySeedMutations(testing::FuzzDailyQuests, seeds, 400, 140, false, {});
}

}  // namespace
}  // namespace riposte
