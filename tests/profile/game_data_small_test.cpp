// Small members of the game object: the stage group test over the user slot number, the input
// option, the social user record and the reset of the second groups.
#include <gtest/gtest.h>

#include "content/saved/input_settings.h"
#include "content/saved/settings_store.h"
#include "fight/setup/fight_setup.h"
#include "profile/internal/deferred_operation.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/internal/offer_id_match.h"
#include "profile/player_profile.h"
#include "profile/purchase_record_store.h"
#include "platform/engine/debug.h"
#include "tests/support/game_services_fake.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

// Each test runs on a data folder started empty. The state under test is mostly static in
// GameData, so whatever a test installs there outlives it unless it is put back.
class GameDataSmallTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({});
  }
  void TearDown() override {
    // The stage group test leaves the choice at 2, and a static value would carry over into the
    // next test.
    GameData::SetMenuChoice(1);
    ProfileFilesTest::TearDown();
  }
  // The user element is a handle into the game's own document, so it stays valid after this
  // returns, until that document is loaded again or reset. The reference stays good only while
  // GameData holds the profile.
  PlayerProfile& MakeProfile() {
    auto& game = GameData::Instance();
    game.UserDocument().load_string(R"(<UserData><Users><User index="0" id="p1"/></Users></UserData>)");
    auto user = game.UserDocument().child("UserData").child("Users").child("User");
    game.SetCurrentUserElement(user);
    GameData::SetProfile(std::make_shared<PlayerProfile>(user));
    return *GameData::Profile();
  }
  std::shared_ptr<MapNode> Node(const std::string& id) {
    auto node = std::make_shared<MapNode>("plain", id, "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
    node->SetGroup(nullptr, "g");
    return node;
  }
};

// Slot 0 lets through every group tried, even -4, while another slot takes only its own number:
// slot 1 accepts group 1 and refuses 0 and 2.
TEST_F(GameDataSmallTest, TheStageGroupFollowsTheUserSlotNumber) {
  struct Case {
    int slot;
    int group;
    bool allowed;
  };
  const Case cases[] = {
      {0, 0, true}, {0, 1, true}, {0, 2, true}, {0, -4, true},
      {1, 1, true}, {1, 0, false}, {1, 2, false},
      {2, 2, true}, {2, 1, false}, {2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.slot << " " << c.group);
    GameData::SetMenuChoice(c.slot);
    EXPECT_EQ(GameData::IsStageGroupAllowed(c.group), c.allowed);
    // The stage gate is the same number.
    EXPECT_EQ(GameData::GetStageGate(), c.slot);
  }
  // The loop wrote the choice and read the gate; this goes the other way, to show that both names
  // share one value.
  GameData::SetStageGate(2);
  EXPECT_EQ(GameData::MenuChoice(), 2);
}

TEST_F(GameDataSmallTest, TheInputOptionIsSavedLaterWithTheSettings) {
  engine::LogCapture log;
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("settings");
  EXPECT_EQ(GameData::GetInputOption(), 0);
  // Without a settings store the option still changes.
  EXPECT_TRUE(GameData::SetInputOption(1));

  auto settings = std::make_shared<SettingsStore>(element);
  GameData::SetSettings(settings);
  // Starting clean means the save request seen below can come only from the setter.
  settings->MarkClean();
  EXPECT_TRUE(GameData::SetInputOption(3));
  EXPECT_EQ(GameData::GetInputOption(), 3);
  EXPECT_EQ(settings->GetState(), StoredData::kSaveRequested);
  // The setter only asks for a save; the attribute is looked at once Save has run.
  settings->Save();
  EXPECT_STREQ(element.attribute(InputSettings::kAttribute).value(), "3");

  // Out of range: refused, nothing changes and no save is asked for.
  settings->MarkClean();
  // These sit just outside the accepted range of 0 to 3.
  for (int bad : {-1, 4}) {
    EXPECT_FALSE(GameData::SetInputOption(bad));
    EXPECT_EQ(GameData::GetInputOption(), 3);
  }
  EXPECT_FALSE(settings->IsDirty());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Input option"));

  // Read back by a new store; a damaged value gives 0.
  InputSettings::ResetForTests();
  // Constructing a store is what loads the option from the element. After the reset, the 3 can
  // come only from the saved attribute.
  SettingsStore reread(element);
  EXPECT_EQ(GameData::GetInputOption(), 3);
  // A saved 7 is neither clamped to 3 nor ignored in favour of the 3 already loaded.
  element.attribute(InputSettings::kAttribute).set_value("7");
  SettingsStore damaged(element);
  EXPECT_EQ(GameData::GetInputOption(), 0);
  // GameData would otherwise keep a store whose element belongs to the local document.
  GameData::SetSettings(nullptr);
}

TEST_F(GameDataSmallTest, AnUnchangedOptionLeavesTheSettingsElementAsItWas) {
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("settings");
  SettingsStore settings(element);
  settings.Save();
  // A missing attribute is an empty handle that tests false, so saving the default of 0 adds
  // nothing.
  EXPECT_FALSE(element.attribute(InputSettings::kAttribute));
}

TEST_F(GameDataSmallTest, TheSocialUserRecordReachesTheOnlineValues) {
  OnlineValues record;
  record.SetText("social");
  GameData::OnSocialUserRecord(&record);  // no profile: nothing happens
  PlayerProfile& profile = MakeProfile();
  // Null goes first, while the text is still empty, so a change made by it would show.
  GameData::OnSocialUserRecord(nullptr);
  EXPECT_EQ(profile.GetOnlineValues().GetText(), "");
  GameData::OnSocialUserRecord(&record);
  EXPECT_EQ(profile.GetOnlineValues().GetText(), "social");
}

TEST_F(GameDataSmallTest, TheGroupResetDropsTheSecondGroupsEntriesOnce) {
  auto& game = GameData::Instance();
  auto kept = Node("kept");
  auto a = Node("a");
  auto b = Node("b");
  // The entry a is listed twice and both places must go: a, kept, b, a becomes just kept, which is
  // in no second group.
  game.GetEntries() = {a, kept, b, a};
  auto group = std::make_shared<EntryGroup>("second", "", 0, EntryGroup::kOpen, 0, 0, 0);
  group->Entries = {a, b};
  GameData::GetSecondGroups().push_back(group);

  auto services = std::make_shared<testing::RecordingGameServices>();
  services->context = std::make_shared<StageVariables>();
  services->context->entryKey = {"campaign", "first"};
  InstallTestGameServices(services);

  // The shared completion captures this local by reference, so it has to be cleared before the
  // test returns.
  int completions = 0;
  *GroupResetOperation::SharedCompletion() = [&completions](DeferredOperation& op) {
    EXPECT_EQ(op.GetKind(), 1);
    ++completions;
  };
  GroupResetOperation operation;
  EXPECT_EQ(operation.GetNumber(), 0);
  EXPECT_TRUE(operation.Flag());
  operation.Run();
  EXPECT_EQ(game.GetEntries(), (std::vector<std::shared_ptr<ItemEntry>>{kept}));
  EXPECT_TRUE(GameData::GetSecondGroups().empty());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(operation.IsCompleted());
  EXPECT_EQ(services->context->entryKey.first, "campaign") << "the stage's key comes back";
  EXPECT_EQ(services->context->entryKey.second, "first");
  operation.Run();  // a second run signals nothing more
  EXPECT_EQ(completions, 1);
  *GroupResetOperation::SharedCompletion() = nullptr;
  InstallTestGameServices(nullptr);
}

TEST(OfferIdMatchTest, ComparesTheIdExactly) {
  auto item = std::make_shared<ShopItem>();
  item->Id = "sword";
  EXPECT_TRUE(OfferIdMatch("sword")(item));
  EXPECT_FALSE(OfferIdMatch("Sword")(item));
  // A null item is simply no match.
  EXPECT_FALSE(OfferIdMatch("sword")(ShopItemPtr()));
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// A negative energy cost in the data would fill the energy on every start: it is refused where
// it is read, with a log line.
TEST(FightSetupReadTest, ANegativeEnergyCostFromTheDataIsRefused) {
  pugi::xml_document document;
  document.load_string(R"(<fights><fight id="a" value3="-5"/><fight id="b" value3="3"/><fight id="c"/></fights>)");
  engine::LogCapture log;
  std::vector<int32_t> costs;
  for (pugi::xml_node element : document.first_child().children()) {
    // A fresh setup for each element keeps the 3 read for b from passing as the cost of c.
    FightSetup setup;
    GameData::Instance().ReadFightSetup(setup, element, 0, "", "", nullptr);
    costs.push_back(setup.GetEnergyCost());
  }
  // The refused -5 ends up at 1, the same cost as c, which has no attribute at all.
  EXPECT_EQ(costs, (std::vector<int32_t>{1, 3, 1}));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "negative energy cost -5"));
  // This test has no fixture to clean up after it, and the read went through the shared instance.
  GameData::Reset();
}

}  // namespace
}  // namespace riposte
