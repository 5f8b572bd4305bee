// The player profile popup over recorded clan and profile requests: a second player replaces the
// first, the raid lobby comes back only when it had been shown, a player without clan, the own
// clan's change reading the shown player again, the clan answer's one path, a screen request
// hiding it, the tag of a nickname and a prefab that is not a game object.
#include "online/online_services.h"
#include "online/lobby/player_profile_popup.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/screens/screen_manager.h"
#include "core/services/game_content.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "online/clans/clan_manager.h"
#include "online/lobby/player_profile_view.h"
#include "online/lobby/raid_lobby.h"
#include "online/seasons/season_medals.h"
#include "online/profile_sync.h"
#include "platform/engine/assets.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "protocol/clan_messages.h"
#include "protocol/player_messages.h"
#include "tests/support/golden_picture.h"
#include "tests/support/localized_fixture.h"
#include "ui/text/localization.h"
#include "ui/widgets/selectors.h"
#include "ui/windows/ui_root.h"

namespace riposte {
namespace {

namespace p = protocol;

// Builds a public player around the short record that the popup's labels are read from. Clan id 0
// stands for no clan, and the dan is always 12, which is the text the dan label is checked
// against.
std::shared_ptr<p::PublicPlayer> Player(std::int64_t id, std::string name, std::int64_t clanId = 0,
                                        std::string nickname = "") {
  auto player = std::make_shared<p::PublicPlayer>();
  auto shortPlayer = std::make_shared<p::ShortPlayer>();
  shortPlayer->set_player_id(id);
  shortPlayer->set_display_name(std::move(name));
  // A nickname left empty is made from the id, so id 5 gives "nick#5" and the player still has a
  // tag.
  shortPlayer->set_nickname(nickname.empty() ? "nick#" + std::to_string(id) : nickname);
  shortPlayer->set_dan(12);
  shortPlayer->set_clan_id(clanId);
  player->set_short_player(shortPlayer);
  return player;
}

// One request caught instead of sent. A test plays the server by calling the stored answer itself,
// at the moment it chooses. The state is filled for profile requests only; clan requests leave it
// empty.
struct Sent {
  std::string command;
  ResultHandler answer;
  std::any state;
};

// Puts recorders in place of the clan and profile senders, so nothing is answered until a test
// does it. Two scene roots, one active and one hidden from the start, show what the popup hides
// and what it brings back.
class PlayerProfilePopupTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    OnlineServices::ResetForTests();
    RaidLobby::ResetForTests();
    ClanManager::Sources sources;
    sources.send = [this](std::string_view command, const p::Message&, ResultHandler answer) {
      clanSent_.push_back({std::string(command), std::move(answer)});
      // The request number is the count after the push, so the first request is number 1.
      // AnswerClan gives back the same number as index + 1.
      return static_cast<std::int32_t>(clanSent_.size());
    };
    sources.showError = [this](std::int32_t code) { errors_.push_back(code); };
    auto clans = std::make_shared<ClanManager>(sources);
    // The maker hands out this one manager on every call, so the tests and the popup work on the
    // instance whose requests are recorded.
    OnlineServices::Current().makers.clans = [clans] { return clans; };
    auto sync = std::make_shared<ProfileSync>();
    sync->SetSender([this](std::string_view command, const p::Message&, ProfileSync::AnswerHandler answer,
                           std::any state) {
      profileSent_.push_back({std::string(command), std::move(answer), std::move(state)});
      return static_cast<std::int32_t>(profileSent_.size());
    });
    OnlineServices::Current().makers.sync = [sync] { return sync; };
    scene_ = engine::GameObject::Create("SceneRoot");
    // Inactive before any popup opens. Without this root, a popup that simply activated every root
    // on hiding would go unnoticed.
    hiddenBefore_ = engine::GameObject::Create("HiddenRoot");
    hiddenBefore_->SetActive(false);
  }
  // The popup goes first, then the lobby and the services under it, and the engine last. The
  // recorders capture the fixture, so the services holding them are reset while it still exists.
  void TearDown() override {
    PopupSingleton::ResetForTests();
    RaidLobby::ResetForTests();
    OnlineServices::ResetForTests();
    LocalizedEngineTest::TearDown();
  }
  static engine::Ref<PopupSingleton> Popup() { return PopupSingleton::Get(); }
  static std::string ClanText() { return Popup()->Content()->clanNameLabel->text(); }
  // Answers the recorded clan request at this index, counted from 0. If no such request was made,
  // at() throws and the test fails there instead of reading past the end. Code 0 is the successful
  // answer.
  void AnswerClan(std::size_t index, std::shared_ptr<p::Message> payload, std::int32_t code = 0) {
    clanSent_.at(index).answer(RequestResult(clanSent_[index].command, std::move(payload), code, std::nullopt,
                                             static_cast<std::int32_t>(index + 1), {}));
  }

  std::vector<Sent> clanSent_;
  std::vector<Sent> profileSent_;
  std::vector<std::int32_t> errors_;
  engine::Ref<engine::GameObject> scene_;
  engine::Ref<engine::GameObject> hiddenBefore_;
};

TEST_F(PlayerProfilePopupTest, ASecondPlayerReplacesTheFirst) {
  UiRoot& root = UiRoot::Instance();
  PopupSingleton::ShowPlayerProfile(Player(5, "Ann"));
  ASSERT_TRUE(PopupSingleton::IsShown());
  EXPECT_FALSE(scene_->activeSelf());
  EXPECT_FALSE(root.gameObject()->activeSelf());
  EXPECT_EQ(Popup()->Content()->nameLabel->text(), "Ann");
  EXPECT_EQ(WindowStack::Instance().Count(), 1u);

  // The scene root is already inactive at this second show. A popup that noted the active roots
  // afresh would take it for hidden before and leave it so, which the checks after hiding would
  // catch. The window count staying at 1 shows that the content is replaced and no second window
  // is stacked.
  PopupSingleton::ShowPlayerProfile(Player(6, "Bob"));
  EXPECT_EQ(Popup()->ShownPlayerId(), 6);
  EXPECT_EQ(Popup()->Content()->nameLabel->text(), "Bob");
  EXPECT_EQ(Popup()->Content()->danLabel->text(), "12");
  EXPECT_EQ(WindowStack::Instance().Count(), 1u);

  // The result tells whether there was something to hide, so the second call in a row returns
  // false.
  EXPECT_TRUE(PopupSingleton::HidePopupIfShown());
  EXPECT_FALSE(PopupSingleton::HidePopupIfShown());
  EXPECT_TRUE(scene_->activeSelf());
  // A root hidden before the popup stays hidden after it.
  EXPECT_FALSE(hiddenBefore_->activeSelf());
  EXPECT_TRUE(root.gameObject()->activeSelf());
  EXPECT_EQ(WindowStack::Instance().Count(), 0u);
  // The popup object can still be asked after hiding; -1 means that no player is shown.
  EXPECT_EQ(Popup()->ShownPlayerId(), -1);
}

TEST_F(PlayerProfilePopupTest, TheLobbyComesBackOnlyWhenShownBefore) {
  for (const bool shownBefore : {false, true}) {
    SCOPED_TRACE(shownBefore ? "shown before" : "never shown");
    // Each round needs a new lobby, or the second would start with what the first left behind.
    RaidLobby::ResetForTests();
    RaidLobby* lobby = RaidLobby::Instance();
    ASSERT_NE(lobby, nullptr);
    if (shownBefore) lobby->Show();
    PopupSingleton::ShowPlayerProfile(Player(5, "Ann"));
    EXPECT_FALSE(lobby->gameObject()->activeSelf());
    // In the first round the lobby exists but was never shown, so hiding the popup must leave it
    // inactive. In the second it was active and has to return.
    Popup()->Hide();
    EXPECT_EQ(lobby->gameObject()->activeSelf(), shownBefore);
  }
}

TEST_F(PlayerProfilePopupTest, APlayerWithoutClan) {
  PopupSingleton::ShowPlayerProfile(Player(5, "Ann"));
  EXPECT_EQ(ClanText(), Localization::Get(PlayerProfilePanel::kNoClanAlias));
  EXPECT_TRUE(Popup()->Content()->noClanObject->activeSelf());
  Popup()->Content()->clanButton->onClick().Invoke();
  // Checked only after the click, so it covers both moments: neither showing a player with clan id
  // 0 nor pressing the clan button asks for a clan.
  EXPECT_TRUE(clanSent_.empty());
}

// The clan answer keeps the manager's one path: a server code shows its box and reaches nobody,
// a lost connection shows nothing; the row keeps its no-clan state. A clan shows its name.
TEST_F(PlayerProfilePopupTest, TheClanAnswers) {
  // The boxes are the codes expected to reach the error display, in order; an empty list means the
  // failure stays silent.
  struct Case {
    const char* name;
    std::int32_t code;
    bool withClan;
    std::vector<std::int32_t> boxes;
    bool clanShown;
  };
  const std::vector<Case> cases = {
      {"server code", 3001, false, {3001}, false},
      {"timed out", -100, false, {}, false},
      {"connection lost", -102, false, {}, false},
      {"a clan", 0, true, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both lists start empty in each round, because the answer below goes to index 0 and the boxes
    // are compared as a whole.
    clanSent_.clear();
    errors_.clear();
    PopupSingleton::ShowPlayerProfile(Player(5, "Ann", 40));
    ASSERT_EQ(clanSent_.size(), 1u);
    auto clan = std::make_shared<p::Clan>();
    clan->set_clan_id(40);
    // The name carries markup on purpose: the label's text must hold it unchanged, tags included.
    clan->set_name("<b>Wolves</b>");
    AnswerClan(0, c.withClan ? clan : nullptr, c.code);
    EXPECT_EQ(errors_, c.boxes);
    EXPECT_EQ(ClanText(), c.clanShown ? "<b>Wolves</b>" : Localization::Get(PlayerProfilePanel::kNoClanAlias));
    EXPECT_EQ(Popup()->Content()->noClanObject->activeSelf(), !c.clanShown);
    EXPECT_EQ(Popup()->Content()->clanIconParent->childCount() > 0, c.clanShown);
    // Hiding ends the round, so the next case is a new show and not a replacement of an open
    // popup.
    Popup()->Hide();
  }
}

TEST_F(PlayerProfilePopupTest, TheOwnClansChangeReadsThePlayerAgain) {
  PopupSingleton::ShowPlayerProfile(Player(5, "Ann"));
  ClanManager::Current()->OwnClanChanged.Invoke(nullptr);
  // The change of clan alone sends one profile request; the name on the label changes only once
  // that request is answered.
  ASSERT_EQ(profileSent_.size(), 1u);
  auto fresh = Player(5, "Ann the Bold", 0);
  // The state recorded with the request is handed back with its answer, as the sender's caller
  // expects to find it there.
  profileSent_[0].answer(RequestResult(profileSent_[0].command, fresh, 0, std::nullopt, 1, profileSent_[0].state));
  EXPECT_EQ(Popup()->Content()->nameLabel->text(), "Ann the Bold");
  // Hidden, the popup no longer follows the clan.
  Popup()->Hide();
  // The count stays at the one request made while the popup was open, so this second change sent
  // nothing.
  ClanManager::Current()->OwnClanChanged.Invoke(nullptr);
  EXPECT_EQ(profileSent_.size(), 1u);
}

TEST_F(PlayerProfilePopupTest, AScreenRequestHidesIt) {
  PopupSingleton::ShowPlayerProfile(Player(5, "Ann"));
  ScreenManager::Instance().ShowRequested.Invoke(ScreenState{});
  EXPECT_FALSE(PopupSingleton::IsShown());
  EXPECT_TRUE(scene_->activeSelf());
}

// The tag starts at the first # and runs to the end, so "A#b#c" keeps both marks and becomes "ID
// #b#c". A nickname without # has an empty tag.
TEST_F(PlayerProfilePopupTest, TheTagOfANickname) {
  EXPECT_EQ(PlayerProfilePanel::TagOf("Ann#1234"), "ID #1234");
  EXPECT_EQ(PlayerProfilePanel::TagOf("A#b#c"), "ID #b#c");
  EXPECT_EQ(PlayerProfilePanel::TagOf("plain"), "");
  EXPECT_EQ(PlayerProfilePanel::TagOf(""), "");
}

TEST_F(PlayerProfilePopupTest, APrefabThatIsNotAGameObjectOpensNothing) {
  PopupSingleton::EnsurePrefab();
  // Registered after EnsurePrefab and under the same path, so the popup finds this text asset
  // where its prefab should be.
  engine::Resources::RegisterNew<engine::TextAsset>(PopupSingleton::kPrefabPath, "text");
  engine::LogCapture log;
  EXPECT_FALSE(PopupSingleton::Get());
  PopupSingleton::ShowPlayerProfile(Player(5, "Ann"));
  EXPECT_FALSE(PopupSingleton::IsShown());
  // The failed show must not have hidden the scene, since there is no popup whose closing would
  // bring it back.
  EXPECT_TRUE(scene_->activeSelf());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "not a game object"));
}

// What a player sees: the names, dan and tag, and the clan row with the clan's name and icon.
TEST_F(PlayerProfilePopupTest, TheMedalsTabShowsTheShownPlayersMedalsAndEveryNewShowStartsOnTheProfile) {
  auto player = Player(5, "Ann Vexa");
  auto stats = std::make_shared<p::PlayerStats>();
  // The starts are out of order, and each place is the start divided by 1000, giving 3, 1, 2, 4.
  // The place therefore tells which season a medal belongs to, and place 1 in the first slot
  // proves the sorting.
  for (std::int64_t start : {3000, 1000, 2000, 4000}) {
    auto medal = std::make_shared<p::SeasonMedal>();
    medal->set_place(static_cast<std::int32_t>(start / 1000));
    auto at = std::make_shared<p::Timestamp>();
    at->set_value(start * 86400);
    medal->set_season_start(at);
    stats->get_season_medals().push_back(medal);
  }
  player->set_player_stats(stats);
  PopupSingleton::ShowPlayerProfile(player);
  const auto popup = PopupSingleton::Existing();
  ASSERT_TRUE(popup && popup->view && popup->view->medalsTab);
  const auto tab = popup->view->medalsTab;
  EXPECT_FALSE(tab->gameObject()->activeSelf());
  for (const auto& t : popup->view->tabs) {
    // Goes through the tab's own button, so the click's wiring is tested along with the switch.
    if (t.index == PlayerProfileView::kMedalsTab) t.button->onClick().Invoke();
  }
  EXPECT_TRUE(tab->gameObject()->activeSelf());
  EXPECT_FALSE(popup->Content()->nameLabel->gameObject()->activeSelf()) << "the profile's own part makes room";
  // Four medals at three to a row fill the first row and put one in the second; the third row has
  // none.
  ASSERT_EQ(tab->RowPanels().size(), 3u) << "three, one, and the empty row";
  EXPECT_EQ(tab->RowPanels()[0]->Page().medals[0]->get_place(), 1) << "the oldest season first";
  EXPECT_EQ(tab->RowPanels()[1]->ShownSlots(), 1);

  tab->RowPanels()[0]->slots[0].button->onClick().Invoke();
  ASSERT_TRUE(tab->ShownTip()) << "a tapped medal tells its season";
  // Held from before the hide, so that the very tip that was open is the one checked afterwards.
  const auto tip = tab->ShownTip();
  int closed = 0;
  popup->view->Closed().Add(this, [&closed] { ++closed; });
  popup->Hide();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(tip->gameObject()->activeSelf()) << "the tip goes with the popup";

  // The popup was hidden with the medals tab selected, so this show proves that the choice is not
  // carried over to the next player.
  PopupSingleton::ShowPlayerProfile(Player(6, "Bo"));
  EXPECT_EQ(popup->view->SelectedTab(), PlayerProfileView::kProfileTab);
  EXPECT_FALSE(tab->gameObject()->activeSelf());
  EXPECT_TRUE(popup->Content()->nameLabel->gameObject()->activeSelf());
}

// The medals tab in German: the tab captions, the title and the tier counts fit their places.
TEST_F(PlayerProfilePopupTest, TheMedalsTabAsShownInGerman) {
  auto table = std::make_shared<SeasonTable>();
  for (std::uint32_t bound : {1u, 3u, 10u}) {
    PlaceReward reward;
    reward.key = bound;
    reward.icon = bound == 1 ? "seasons/medal_1" : bound == 3 ? "seasons/medal_2" : "seasons/medal_3";
    reward.colour = bound == 1 ? engine::Color(1.0f, 0.84f, 0.0f, 1.0f) : engine::Color(0.75f, 0.75f, 0.75f, 1.0f);
    table->tiers.push_back(reward);
  }
  // The tiers and the language are both set before the popup is shown, so its texts and icons are
  // built from them.
  GameContent::Service()->SetSeasonTable(table);
  Localization::ChangeLanguage(Localization::FindLanguage("de"), true);
  auto player = Player(5, "Ann Vexa");
  auto stats = std::make_shared<p::PlayerStats>();
  // With tier keys 1, 3 and 10, these places fall on the first key, between the first two, between
  // the last two, and beyond them all.
  for (std::int32_t place : {1, 2, 7, 30}) {
    auto medal = std::make_shared<p::SeasonMedal>();
    medal->set_place(place);
    stats->get_season_medals().push_back(medal);
  }
  player->set_player_stats(stats);
  PopupSingleton::ShowPlayerProfile(player);
  PopupSingleton::Existing()->view->SelectTab(PlayerProfileView::kMedalsTab);
  Frames(2);
  testing::ExpectFrameLooksLikeGolden("tests/online/golden/player_profile_medals_de.png");
  // The table was put on the shared content service, so it is taken off again at the end.
  GameContent::Service()->SetSeasonTable(nullptr);
}

TEST_F(PlayerProfilePopupTest, ThePopupAsShown) {
  // The nickname is given here so that the picture has a fixed tag, "ID #4711". Clan id 40 makes
  // the show send the request that is answered below.
  PopupSingleton::ShowPlayerProfile(Player(5, "Ann Vexa", 40, "ann#4711"));
  auto clan = std::make_shared<p::Clan>();
  clan->set_clan_id(40);
  clan->set_name("Wolves of the North");
  clan->set_clan_level(3);
  AnswerClan(0, clan);
  // The clan's answer comes before these frames, so the picture is taken with the name and icon
  // already in the row.
  Frames(2);
  testing::ExpectFrameLooksLikeGolden("tests/online/golden/player_profile_popup.png");
}

}  // namespace
}  // namespace riposte
