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
  std::vector<std::filesystem::path> files;
  for (const auto& file : std::filesystem::directory_iterator(testing::SourceRoot() / "fuzz/corpus/raid_battle")) {
    if (file.is_regular_file()) files.push_back(file.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  std::vector<std::string> seeds;
  for (const auto& file : files) {
    seeds.push_back(testing::ReadSourceFile(std::filesystem::relative(file, testing::SourceRoot())));
    testing::Feed(testing::FuzzRaidBattle, seeds.back());
    RaidBattleController::ResetShared();
  }
  testing::ReplaySeedMutations(testing::FuzzRaidBattle, seeds, 600, 91, false, {});
  RaidBattleController::ResetShared();
}

}  // namespace
}  // namespace riposte
