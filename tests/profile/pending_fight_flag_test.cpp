// The pending fight at game entry waits for the interface's start-up flag: with the flag set the
// tag is dropped and nothing is resumed; without it the kind-9 fight resumes.
#include <gtest/gtest.h>

#include <memory>

#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "tests/support/game_services_fake.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

class PendingFightFlagTest : public testing::ShippedDefinitionsTest {
 protected:
  void SetUp() override {
    ShippedDefinitionsTest::SetUp();
    services = std::make_shared<testing::RecordingGameServices>();
    services->context = std::make_shared<StageVariables>();
    services->stageTriggers = {32};
    InstallTestGameServices(services);
  }
  void TearDown() override {
    InstallTestGameServices(nullptr);
    ShippedDefinitionsTest::TearDown();
  }
  std::shared_ptr<testing::RecordingGameServices> services;
};

TEST_F(PendingFightFlagTest, TheStartupFlagHoldsTheResumeBackAndTheTagIsStillDropped) {
  StartGame();
  services->uiStartupFlag = true;
  GameData::Profile()->SetFightTag("campaign|ladder|l1");
  GameData::ResumePendingFight();
  EXPECT_FALSE(services->Fired(32));
  EXPECT_EQ(services->scriptRuns, 0);
  EXPECT_TRUE(GameData::Profile()->GetFightTag().empty());

  services->uiStartupFlag = false;
  GameData::Profile()->SetFightTag("campaign|ladder|l1");
  GameData::ResumePendingFight();
  EXPECT_TRUE(services->Fired(32));
  EXPECT_EQ(services->scriptRuns, 1);
}

}  // namespace
}  // namespace riposte
