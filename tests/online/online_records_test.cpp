// The chat lines made from chat events and by the clan raid, and the player state's first
// selection stored through the profile.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "online/online_records.h"
#include "online/online_session.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "storage/stored_data.h"
#include "protocol/clan_messages.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

using protocol::ChatMessageType;

// Checks how chat lines take their fields from an event or from direct arguments, and how the
// player state's first selection reaches the profile. The second part needs SelectionServices
// installed, since it joins the two sides: the profile reads its content choices from PlayerState
// and hands loaded ones back through it. The selections are static, so they outlive a test unless
// the fixture clears them.
TEST(OnlineRecordsTest, ChatLinesFromEventsAndFromTheRaid) {
  protocol::ChatEvent event;
  event.set_sender_display_name("Mira");
  event.set_message("ready?");
  event.set_type(ChatMessageType::CLAN);
  auto stamp = std::make_shared<protocol::Timestamp>();
  stamp->set_value(1234);
  event.set_timestamp(stamp);

  const PlayerChatEntry player(event);
  EXPECT_TRUE(player.fromPlayer);
  EXPECT_EQ(player.sender, "Mira");
  EXPECT_EQ(player.message, "ready?");
  EXPECT_EQ(player.time, 1234);
  EXPECT_EQ(player.Type(), ChatMessageType::CLAN);
  EXPECT_TRUE(player.unread);

  // A system line never takes the sender the event names.
  const SystemChatEntry system(event);
  EXPECT_FALSE(system.fromPlayer);
  EXPECT_EQ(system.sender, SystemChatEntry::kSender);
  EXPECT_EQ(system.message, "ready?");

  // An event without a time stamp or text leaves the defaults.
  const SystemChatEntry bare{protocol::ChatEvent()};
  EXPECT_EQ(bare.time, -1);
  EXPECT_EQ(bare.message, "");

  const SystemChatEntry raid("Boss down", 99, ChatMessageType::RAID_BATTLE, 0);
  EXPECT_FALSE(raid.unread);
  EXPECT_EQ(raid.time, 99);
  EXPECT_EQ(raid.Type(), ChatMessageType::RAID_BATTLE);
  EXPECT_FALSE(raid.fromPlayer);
}

// The profile reads the player state's selections when it stores them.
class SelectionServices : public GameServices {
 public:
  // Both methods only forward, so PlayerState holds the one copy of the three choices and a test
  // can look at either end.
  std::array<std::string, 3> GetContentChoices() override { return PlayerState::GetSelections(); }
  void SetContentChoices(const std::array<std::string, 3>& choices) override {
    PlayerState::SetSelections(choices);
  }
};

class PlayerStateSelectionTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    InstallTestGameServices(std::make_shared<SelectionServices>());
  }
  void TearDown() override {
    // The services go first, then the selections are blanked, so that a later test does not start
    // with this one's names.
    InstallTestGameServices(nullptr);
    PlayerState::SetSelections({});
    EngineTest::TearDown();
  }
  pugi::xml_document document_;
};

TEST_F(PlayerStateSelectionTest, TheFirstSelectionIsStoredOnlyWhenAskedTo) {
  PlayerState::SetFirstSelection("before", true);  // no profile yet: kept, nothing stored
  EXPECT_EQ(PlayerState::GetSelections()[0], "before");

  ASSERT_TRUE(document_.load_string(R"(<User selectedContent2="dojo"/>)"));
  GameData::SetProfile(GameData::Instance().CreateProfile(document_.first_child()));
  ASSERT_TRUE(GameData::Profile());
  PlayerProfile& profile = *GameData::Profile();
  // Loading may leave its own mark on the state, so it is reset here; what GetState shows later
  // comes from SetFirstSelection.
  profile.MarkClean();
  EXPECT_EQ(PlayerState::GetSelections()[1], "dojo") << "the loader hands the profile's selections over";

  PlayerState::SetFirstSelection("rogue", false);
  EXPECT_EQ(PlayerState::GetSelections()[0], "rogue");
  // Selections count from 0 and the profile's choices from 1, so selection 0 is choice 1. With
  // false the new name stays in PlayerState and the profile is neither changed nor marked for
  // saving.
  EXPECT_EQ(profile.GetContentChoice(1), "");
  EXPECT_EQ(profile.GetState(), StoredData::kClean);

  PlayerState::SetFirstSelection("knight", true);
  EXPECT_EQ(profile.GetContentChoice(1), "knight");
  // Storing the first selection leaves the second as it was loaded.
  EXPECT_EQ(profile.GetContentChoice(2), "dojo");
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested);
}

}  // namespace
}  // namespace riposte
