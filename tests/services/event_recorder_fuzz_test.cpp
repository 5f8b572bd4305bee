// Drives the event recorder cache's fuzz entry with mutations of the cache fixtures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
int FuzzEventRecorderCache(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

TEST(EventRecorderFuzzTest, MutatedCachesAlwaysGiveANode) {
  engine::LogCapture log;
  const std::vector<std::string> seeds = {
      testing::ReadSourceFile("tests/services/fixtures/event_cache_valid.json"),
      testing::ReadSourceFile("tests/services/fixtures/event_cache_damaged.json"),
      std::string(600, '['),
  };
  ASSERT_FALSE(seeds[0].empty());
  testing::ReplaySeedMutations(testing::FuzzEventRecorderCache, seeds, 3000, 183);
}

}  // namespace
}  // namespace riposte
