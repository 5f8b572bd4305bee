// A season finish that raises the dan from 3 to 5 announces the gauntlets it opens, one toast at
// a time from the last one found: those needing dan 4 or 5, not 3 or 6, nor one without a dan;
// the first-found gauntlet's toast ends the task.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/online_services.h"
#include "online/player_state.h"
#include "online/seasons/season_tasks.h"
#include "profile/game_data.h"
#include "profile/raid_node.h"
#include "tests/support/localized_fixture.h"
#include "ui/widgets/toast_panel.h"

namespace riposte {
namespace {

namespace p = protocol;

// Drives one SeasonFinishTask from its collected unlocks to its finished event and reads each
// toast's text on the way. The fixture holds a player state at dan 3, a toast host that reports
// screen 3 and no special fight, and a copy of the item list to put back. The event then brings a
// player at dan 5. The test closes the toasts itself, because the task shows the next one only
// after the one before has gone.
class ShownToasts : public ToastHost {
 public:
  int CurrentScreen() override { return 3; }
  bool InSpecialFight() override { return false; }
  void PushOnWindowStack() override {}
  void PopFromWindowStack() override {}
};

std::shared_ptr<p::Player> PlayerAtDan(std::int32_t dan) {
  auto shortPlayer = std::make_shared<p::ShortPlayer>();
  shortPlayer->set_dan(dan);
  auto pub = std::make_shared<p::PublicPlayer>();
  pub->set_short_player(shortPlayer);
  auto player = std::make_shared<p::Player>();
  player->set_public_player(pub);
  return player;
}

class SeasonUnlocksTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    OnlineServices::ResetForTests();
    // The sender answers 1 and calls no result handler, so no request leaves the test.
    OnlineServices::Current().makers.player = [] {
      return std::make_shared<PlayerState>([](std::string_view, const p::Message&, ResultHandler, std::any) { return 1; });
    };
    PlayerState::Apply(PlayerAtDan(3));
    ToastPanel::Instance()->host = toasts_;
    // Copies the list, not the items in it. TearDown puts the whole list back, which drops the
    // added gauntlets without having to find them.
    saved_ = GameData::Instance().Entries();
  }
  void TearDown() override {
    GameData::Instance().Entries() = saved_;
    OnlineServices::ResetForTests();
    LocalizedEngineTest::TearDown();
  }
  static void AddGauntlet(const char* caption, std::int32_t dan) {
    auto node = std::make_shared<RaidNode>("gauntlet", caption, "", "", "", 0, 0, 0.0f, 0.0f, caption, "", "", "", "",
                                           "");
    node->GetSettings().minimumDan = dan;
    GameData::Instance().Entries().push_back(node);
  }

  std::shared_ptr<ShownToasts> toasts_ = std::make_shared<ShownToasts>();
  std::vector<std::shared_ptr<ItemEntry>> saved_;
};

TEST_F(SeasonUnlocksTest, ADanRiseToastsTheOpenedGauntletsLastFoundFirst) {
  // Ogre (4), lich (5) and raids_title (5) lie above 3 and no higher than 5. The other three sit
  // among them, so the expected texts check both the choice and the reversed order.
  for (const auto& [caption, dan] : std::vector<std::pair<const char*, std::int32_t>>{
           {"raid_ogre_caption", 4}, {"north_title", 6}, {"raid_lich_caption", 5}, {"hub_clan", 3},
           {"league_current", -1}, {"raids_title", 5}}) {
    AddGauntlet(caption, dan);
  }
  auto event = std::make_shared<p::SeasonFinishEvent>();
  event->set_player(PlayerAtDan(5));
  auto reward = std::make_shared<p::SeasonReward>();
  reward->set_dan_changed(true);
  event->set_reward(reward);
  auto task = std::make_shared<SeasonFinishTask>(event);
  int finished = 0;
  // Registered before the unlocks are collected, so no finish can be missed. The count ends the
  // loop below and also shows that the task finishes once.
  task->AddFinished(task.get(), [&finished](QueuedNotice&) { ++finished; });
  task->CollectUnlocks();
  EXPECT_EQ(task->Unlocks().size(), 2u) << "the last name waits in its toast";
  std::vector<std::string> shown;
  // Three toasts are due. The room for a fourth lets one too many turn up in the list instead of
  // being cut off.
  for (int i = 0; i < 4 && finished == 0; ++i) {
    // Each toast comes once the one before has gone (bounded: a few seconds of frames).
    engine::Ref<ToastPanel> toast;
    for (int frame = 0; frame < 300 && !(toast && toast->IsShowing() && toast->openness() >= 1.0f); ++frame) {
      Frames(1);
      toast = ToastPanel::Existing();
    }
    ASSERT_TRUE(toast && toast->IsShowing()) << i;
    shown.push_back(toast->bodyText());
    toast->CloseWithOutcome(true);
    for (int frame = 0; frame < 300 && toast->IsShowing() && finished == 0; ++frame) Frames(1);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Unlocked: Raid bosses", "Unlocked: Frost Lich", "Unlocked: Swamp Ogre"}));
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace riposte
