/*
 * Checks which hub calls the refresh methods of GameRules make for a given screen and session. The
 * recording services are both input and output: a test sets their screen, connection, pack and hub
 * fields, and they log the resulting calls in hubCalls. Whole logs are compared, so a missing,
 * extra or reordered call fails. Services, profile, screen manager and save scheduler are
 * process-wide and are put back after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/screens/screen_manager.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "storage/stored_data.h"
#include "rules/game_rules.h"
#include "tests/support/rules_services_fake.h"

namespace riposte {
namespace {

using testing::RecordingRulesServices;

class HubShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services_ = std::make_shared<RecordingRulesServices>();
    RulesServices::Install(services_);
    ASSERT_TRUE(user_.load_string("<User/>"));
    GameData::SetProfile(std::make_shared<PlayerProfile>(user_.first_child()));
  }
  void TearDown() override {
    ScreenManager::ResetInstance();
    RulesServices::Install(nullptr);
    GameData::Reset();
    SaveScheduler::ResetForTests();
  }
  std::shared_ptr<RecordingRulesServices> services_;
  // The profile works on a node of this document, so TearDown resets GameData before the document
  // is destroyed.
  pugi::xml_document user_;
};

TEST_F(HubShortcutsTest, BadgesFollowTheScreenAndTheSession) {
  struct Case {
    int screen;
    bool connected;
    bool featuredPack;
    std::vector<std::string> calls;  // online badge, then pack badge
  };
  // The online badge depends on the screen alone, 2 or 5, and stays on without a connection. The
  // pack badge needs the screen, the connection and the pack together.
  const Case cases[] = {
      {2, true, true, {"online", "pack"}},         {5, true, true, {"online", "pack"}},
      {2, false, true, {"online", "no pack"}},     {2, true, false, {"online", "no pack"}},
      {3, true, true, {"offline", "no pack"}},     {0, true, true, {"offline", "no pack"}},
  };
  for (const Case& c : cases) {
    services_->hubCalls.clear();
    services_->screenState = c.screen;
    services_->connected = c.connected;
    services_->featuredPack = c.featuredPack;
    GameRules::RefreshHubOnlineBadge();
    GameRules::RefreshHubPackBadge();
    EXPECT_EQ(services_->hubCalls, c.calls) << c.screen << c.connected << c.featuredPack;
  }
}

TEST_F(HubShortcutsTest, TheProfilePanelShowsTheHubValueOnlyOnTheHub) {
  // The flag 3 arrives as value=1, so the panel is told only whether it is set. Screen 5, which
  // shows the badges, gets 0 here.
  GameData::Profile()->SetHubTabFlag(3);
  services_->screenState = 2;
  GameRules::RefreshHubProfilePanel();
  services_->screenState = 5;
  GameRules::RefreshHubProfilePanel();
  GameData::Profile()->SetHubTabFlag(0);
  services_->screenState = 2;
  GameRules::RefreshHubProfilePanel();
  EXPECT_EQ(services_->hubCalls,
            (std::vector<std::string>{"panel", "value=1", "panel", "value=0", "panel", "value=0"}));
}

TEST_F(HubShortcutsTest, WithoutAHubNothingIsAsked) {
  services_->hub = false;
  services_->screenState = 2;
  services_->connected = services_->featuredPack = true;
  GameRules::RefreshHubProfilePanel();
  GameRules::RefreshHubOnlineBadge();
  GameRules::RefreshHubPackBadge();
  EXPECT_TRUE(services_->hubCalls.empty());
}

TEST_F(HubShortcutsTest, InputBlockAndScreenSix) {
  GameRules::BlockInput(true);
  EXPECT_TRUE(ScreenManager::Instance().BlockerShown());
  GameRules::UnblockInput();
  EXPECT_FALSE(ScreenManager::Instance().BlockerShown());
  ScreenManager::ResetInstance();
  GameRules::ShowScreenSix();
  EXPECT_EQ(services_->screens, std::vector<int>{6});
}

}  // namespace
}  // namespace riposte
