// The runner's catalogue report on the developer's command, over the shipped catalogue.
#include <gtest/gtest.h>

#include <string>

#include "app/runner_options.h"
#include "platform/engine/debug.h"
#include "tests/app/runner_walk_fixture.h"

namespace riposte::app {
namespace {

constexpr long long kCatalogueRunnerHubFrame = 400;

class CatalogueRunnerTest : public testing::RunnerWalkTest {
 protected:
  engine::LogCapture log_;
};

TEST_F(CatalogueRunnerTest, TheDevelopersCommandPrintsTheShippedCatalogue) {
  RunnerOptions options;
  options.max_frames = kCatalogueRunnerHubFrame + 10;
  options.developer = true;
  options.commands.push_back({"catalogueReport", {}, kCatalogueRunnerHubFrame});
  options.commands.push_back({"catalogueReport", {"Ring"}, kCatalogueRunnerHubFrame + 5});
  const std::string text = RunOnWalkClock(options);
  // Every list without a filter: the shared store id's two products, the featured pack, the
  // rental and the prizes.
  for (const char* line : {"store: 3 products", "iap: 3 products", "gemBundleOffer 'Gem bundle' store com.riposte.gems100",
                           "championPack 'Champion pack' gems 60 holds 3",
                           "duelRing 'Duel ring' coins 120 renew 15 rented 3600 s", "prize: 4 products",
                           "victoryCrown 'Victory crown' gems 40 key arena level 5", "kind counterBundle"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  const std::size_t filtered = text.find("Catalogue report for 'ring'");
  ASSERT_NE(filtered, std::string::npos) << text;
  EXPECT_NE(text.find("ring: 2 products", filtered), std::string::npos) << text;
  EXPECT_EQ(text.find("weapon:", filtered), std::string::npos) << "the filter names the rings alone";
}

}  // namespace
}  // namespace riposte::app
