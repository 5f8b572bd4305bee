// The runner's catalogue report on the developer's command, over the shipped catalogue.
#include <gtest/gtest.h>

#include <string>

#include "app/exit_codes.h"
#include "app/runner.h"
#include "app/runner_options.h"
#include "content/items/shop_catalog.h"
#include "platform/engine/debug.h"
#include "support/engine_fixture.h"
#include "tests/app/fresh_process.h"
#include "tests/app/runner_output.h"

namespace riposte::app {
namespace {

class CatalogueRunnerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testing::ResetStartupForFreshProcess();
  }
  engine::LogCapture log_;
};

TEST_F(CatalogueRunnerTest, TheDevelopersCommandPrintsTheShippedCatalogue) {
  RunnerOptions options;
  options.paced = false;
  options.max_frames = 8;
  options.home_dir = (tempDir() / "home").string();
  options.developer = true;
  options.commands.push_back({"catalogueReport", {}, 3});
  options.commands.push_back({"catalogueReport", {"Ring"}, 5});
  int code = -1;
  const std::string text = testing::RunWithOutput(options, code);
  ASSERT_EQ(code, kExitDone) << text;
  // Every list without a filter: the shared store id's two products, the featured pack, the
  // rental and the prizes.
  for (const char* line : {"store: 3 products", "iap: 3 products", "com.riposte.gems100", "championPack",
                           "duelRing 'Duel ring' coins 120 renew 15 rented 3600 s", "prize: 4 products",
                           "victoryCrown 'Victory crown' gems 40 key arena level 5", "kind counterBundle"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  EXPECT_NE(text.find("Catalogue report for 'ring'"), std::string::npos) << text;
  EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

}  // namespace
}  // namespace riposte::app
