// Replays the seasons fuzz entry (decoded leaderboard answers through the season service and the
// players list) over the seeds of fuzz/corpus/seasons and mutations of them, so that the
// sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "online/online_services.h"
#include "platform/engine/debug.h"
#include "tests/support/localized_fixture.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
int FuzzSeasons(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

class SeasonFuzzTest : public testing::LocalizedEngineTest {};

TEST_F(SeasonFuzzTest, TheCorpusAndItsMutationsKeepPlacesInOrder) {
  engine::LogCapture log;
  const std::vector<std::string> seeds = testing::FeedCorpus(testing::FuzzSeasons, "seasons");
  ASSERT_FALSE(seeds.empty());
  testing::ReplaySeedMutations(testing::FuzzSeasons, seeds, 600, 20, false, {});
  OnlineServices::ResetForTests();
}

}  // namespace
}  // namespace riposte
