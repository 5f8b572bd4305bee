// Replays the raid battle fuzz entry (the raid client and a battle screen's controller fed
// decoded pushes and answers) over the seeds of fuzz/corpus/raid_battle and mutations of them,
// so that the sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "online/raids/raid_battle_controller.h"
#include "platform/engine/debug.h"
#include "tests/support/localized_fixture.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
int FuzzRaidBattle(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

class RaidBattleFuzzTest : public testing::LocalizedEngineTest {};

TEST_F(RaidBattleFuzzTest, TheCorpusAndItsMutationsNeverCrashTheClientOrTheController) {
  engine::LogCapture log;
  const std::vector<std::string> seeds = testing::FeedCorpus(
      testing::FuzzRaidBattle, "raid_battle", [] { RaidBattleController::ResetShared(); });
  ASSERT_FALSE(seeds.empty());
  testing::ReplaySeedMutations(testing::FuzzRaidBattle, seeds, 600, 91, false, {});
  RaidBattleController::ResetShared();
}

}  // namespace
}  // namespace riposte
