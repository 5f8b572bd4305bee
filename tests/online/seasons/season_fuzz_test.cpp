// Replays the seasons fuzz entry (decoded leaderboard answers through the season service and the
// players list) over the seeds of fuzz/corpus/seasons and mutations of them, so that the
// sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/services/service_locator.h"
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
  std::vector<std::filesystem::path> files;
  for (const auto& file : std::filesystem::directory_iterator(testing::SourceRoot() / "fuzz/corpus/seasons")) {
    if (file.is_regular_file()) files.push_back(file.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  std::vector<std::string> seeds;
  for (const auto& file : files) {
    seeds.push_back(testing::ReadSourceFile(std::filesystem::relative(file, testing::SourceRoot())));
    testing::Feed(testing::FuzzSeasons, seeds.back());
  }
  testing::ReplaySeedMutations(testing::FuzzSeasons, seeds, 600, 20, false, {});
  ServiceLocator::ResetForTests();
}

}  // namespace
}  // namespace riposte
