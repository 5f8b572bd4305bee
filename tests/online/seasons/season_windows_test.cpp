// Window 28's walk over the result pages for the rewards a season finish may carry, the dan
// page's timeline, the reward container's shine names, and window 27's countdown texts.
#include "online/seasons/season_windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/seasons/league_service.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/pack_shop.h"
#include "tests/support/localized_fixture.h"
#include "tests/support/pack_shop_fake.h"
#include "ui/windows/window_helpers.h"
#include "content/rules/settings_sections.h"
#include "online/seasons/leaderboard_panel.h"
#include "platform/ui/image.h"
#include "ui/collection_ui_settings.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"

namespace riposte {
namespace {

// Feeds hand-made season finish events to window 28 and checks which result pages it shows, what
// they hold and how it closes; window 27 is opened directly for its tabs, hint and countdown. The
// fixture installs a small season table, one loot container and a season service whose requests
// get no reply. A typical test makes a window, gives it an event, walks its pages and then looks
// at the recorded steps and close results. Tables, services and some interface settings are shared
// by the whole process, so tests put back what they change.
constexpr std::int64_t kSeasonWindowsOwnId = 77;

class SeasonFinishWindowTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    OnlineServices::ResetForTests();
    OnlineServices::Current().makers.seasons = [] {
      // The sender returns 1 and drops the callback, so no answer ever arrives. Previous-season
      // rows get in only through PutPrevRows in Event.
      return std::make_shared<SeasonLeaderboardService>(
          nullptr, [](const protocol::SeasonLeaderboardRequest&, std::function<void(const RequestResult&)>) { return 1; });
    };
    SetUpDans();
    auto containers = std::make_shared<LootContainerTable>();
    LootContainerDef chest;
    chest.id = "season_chest";
    chest.imageName = "chests/season";
    // The shine animation is picked from a keyword in this text: "Golden_Shine" contains gold and
    // gives "shine_gold".
    chest.iconText = "Golden_Shine";
    containers->containers.push_back(chest);
    GameContent::Service()->SetLootContainers(containers);
  }
  // Separate from SetUp because one test empties the league list of the installed table in place
  // and needs a fresh table afterwards.
  static void SetUpDans() {
    auto table = std::make_shared<SeasonTable>();
    LeagueDef dan;
    dan.number = 1;  // the dan of a player state without a player
    // The event's own player has a rating of 150, which is above this bound and so gives the
    // ranked text on the league page.
    dan.promotionBound = 100;
    table->leagues.push_back(dan);
    for (std::uint32_t bound : {1u, 3u, 10u}) {
      PlaceReward reward;
      reward.key = bound;
      reward.icon = "medal" + std::to_string(bound);
      table->tiers.push_back(reward);
    }
    GameContent::Service()->SetSeasonTable(table);
  }
  void TearDown() override {
    GameContent::Service()->SetSeasonTable(nullptr);
    GameContent::Service()->SetLootContainers(nullptr);
    OnlineServices::ResetForTests();
    LocalizedEngineTest::TearDown();
  }

  // The cases fill this by position, so the order of the fields matters: swapping two of the bools
  // would still compile and quietly change what each case means.
  struct Reward {
    bool league = true;
    // An empty name is not the same as null. It still makes a Loot, so the contents page shows
    // while the container page is skipped.
    const char* container = nullptr;  // null: no loot
    bool danChanged = false;
    bool prevReward = false;
  };
  // Builds the event from the chosen parts. The previous season's reward is not part of the event:
  // asking for it puts a row into the shared season service, where it stays until ClearPrevRows or
  // a reset.
  static std::shared_ptr<protocol::SeasonFinishEvent> Event(const Reward& r) {
    auto event = std::make_shared<protocol::SeasonFinishEvent>();
    auto player = std::make_shared<protocol::Player>();
    auto publicPlayer = std::make_shared<protocol::PublicPlayer>();
    auto shortPlayer = std::make_shared<protocol::ShortPlayer>();
    shortPlayer->set_player_id(kSeasonWindowsOwnId);
    shortPlayer->set_dan(4);
    publicPlayer->set_short_player(shortPlayer);
    player->set_public_player(publicPlayer);
    event->set_player(player);
    if (r.league) {
      auto league = std::make_shared<protocol::League>();
      auto own = std::make_shared<protocol::LeaguePlayer>();
      // Must be the id of the event's player, as this entry is the player's own result in the
      // finished league.
      own->set_player_id(kSeasonWindowsOwnId);
      own->set_rating(150);
      league->get_players().push_back(own);
      event->set_finished_league(league);
    }
    auto reward = std::make_shared<protocol::SeasonReward>();
    reward->set_dan_changed(r.danChanged);
    if (r.container) {
      auto loot = std::make_shared<protocol::Loot>();
      loot->set_loot_container_name(std::string(r.container));
      reward->set_loot(loot);
    }
    event->set_reward(reward);
    if (r.prevReward) {
      auto rows = std::make_shared<protocol::SeasonLeaderboardRows>();
      auto row = std::make_shared<protocol::SeasonLeaderboardRow>();
      // Uses the id the player state reports, not 77, because these tests give that state no
      // player. As the only row it takes place 1, which the badge page shows.
      row->set_id(PlayerState::GetPlayerId());
      row->set_rating(40);
      rows->get_items().push_back(row);
      OnlineServices::Current().Seasons()->PutPrevRows(rows, 1);
    }
    return event;
  }
  engine::Ref<SeasonFinishWindow> Make() {
    auto root = engine::GameObject::CreateWith<engine::RectTransform>("SeasonFinishWindow");
    auto window = root->AddComponent<SeasonFinishWindow>();
    // The handler captures the fixture, so every close result lands in closes, whichever window
    // sent it. Tests that make several windows clear the list or count on from it.
    window->AddHandler(WindowBase::kResultEvent, WindowBase::Callback([this](WindowResult r) { closes.push_back(r); }));
    return window;
  }
  // Finishes every page the window shows until it closes (bounded).
  static void Walk(SeasonFinishWindow& window) {
    // The steps run from 0 to 5, so ten rounds are enough for a full walk. A window that gets
    // stuck leaves the loop with a page still shown and fails the check on closes.
    for (int i = 0; i < 10 && window.ShownPage(); ++i) {
      if (window.Step() == 1) {
        window.ShownPage()->OnFirstButton();  // the standings page waits for window 26
      } else {
        window.ShownPage()->Finish();
      }
    }
  }
  std::vector<WindowResult> closes;
};

TEST_F(SeasonFinishWindowTest, StepsWithNothingToShowAreSkippedAndTheLastClosesWithZero) {
  struct Case {
    const char* what;
    Reward reward;
    std::vector<int> steps;
  };
  // Step 0 is the league page, 1 the standings, 2 the container, 3 the loot's contents, 4 the dan
  // and 5 the previous season's badge. Step 1 appears in every case. A container that is unnamed
  // or not in the table drops step 2 but keeps step 3.
  const Case cases[] = {
      {"nothing but the league", {}, {0, 1}},
      {"no finished league", {false}, {1}},
      {"everything", {true, "season_chest", true, true}, {0, 1, 2, 3, 4, 5}},
      {"loot without a container name", {true, "", false, false}, {0, 1, 3}},
      {"an unknown container", {true, "missing", false, false}, {0, 1, 3}},
      {"a new dan only", {true, nullptr, true, false}, {0, 1, 4}},
  };
  {
    SCOPED_TRACE("a dan without a definition finishes its page at once");
    auto window = Make();
    // Empties the installed table itself. SetData then goes through the league page without a
    // Finish call: step 0 is recorded as shown, yet the window already stands at step 1.
    GameContent::Service()->GetSeasonTable()->leagues.clear();
    window->SetData(Event({}));
    EXPECT_EQ(window->Step(), 1);
    EXPECT_EQ(window->ShownSteps(), (std::vector<int>{0, 1}));
    engine::Object::DestroyImmediate(window->gameObject().get());
    closes.clear();
    SetUpDans();
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    closes.clear();
    auto window = Make();
    window->SetData(Event(c.reward));
    Walk(*window);
    EXPECT_EQ(window->ShownSteps(), c.steps);
    // An assertion rather than an expectation, since the next line reads the first element.
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0], std::optional<int>(0));
    engine::Object::DestroyImmediate(window->gameObject().get());
    // The rows live in the service, not in the window, so without this the "everything" case would
    // give the later cases a step 5.
    OnlineServices::Current().Seasons()->ClearPrevRows();
  }
}

TEST_F(SeasonFinishWindowTest, PagesFillFromTheEvent) {
  auto window = Make();
  window->SetData(Event({true, "season_chest", true, true}));
  ASSERT_EQ(window->Step(), 0);
  EXPECT_EQ(window->leaguePage->ResultAlias(), SeasonLeaguePage::kRankedAlias) << "rating 150 over a minimum of 100";
  window->ShownPage()->Finish();
  window->ShownPage()->OnFirstButton();
  ASSERT_EQ(window->Step(), 2);
  EXPECT_EQ(window->chestPage->Record()->id, "season_chest");
  EXPECT_FALSE(window->chestPage->openButton->interactable()) << "not before the pop-in ends";
  // Thirty frames are half a second at 60 per second, enough for the pop-in to end and the button
  // to react.
  Frames(30);
  EXPECT_TRUE(window->chestPage->openButton->interactable());
  EXPECT_EQ(window->chestPage->PlayedAnimation(), "shine_gold");
  window->chestPage->openButton->onClick().Invoke();
  ASSERT_EQ(window->Step(), 3);
  window->ShownPage()->Finish();

  ASSERT_EQ(window->Step(), 4);
  // Taken now because ShownPage moves on after Finish, while the tweens of this page still have to
  // be checked.
  SeasonDanPage& dan = *window->danPage;
  EXPECT_EQ(dan.danLabel->GetText(), "4");
  // The text is filled in as soon as the page opens; only the label's object is held back by the
  // timeline.
  EXPECT_FALSE(dan.danLabel->gameObject()->activeSelf());
  Frames(79);  // 1.317 s
  EXPECT_FALSE(dan.danLabel->gameObject()->activeSelf()) << "the number waits for 1.35 s";
  EXPECT_TRUE(dan.badge->gameObject()->activeSelf());
  EXPECT_TRUE(dan.aura->activeSelf());
  EXPECT_FALSE(dan.burst->activeSelf());
  // Makes 83 frames or about 1.383 s, just past the 1.35 s at which the number appears.
  Frames(4);
  EXPECT_TRUE(dan.danLabel->gameObject()->activeSelf());
  window->ShownPage()->Finish();
  EXPECT_EQ(dan.TweenCount(), 0u) << "a hidden page kills its tweens";

  ASSERT_EQ(window->Step(), 5);
  EXPECT_EQ(window->badgePage->placeLabel->GetText(), "1");
  window->ShownPage()->OnSecondButton();
  EXPECT_EQ(closes.size(), 1u);
}

TEST_F(SeasonFinishWindowTest, ASeasonsRewardReachesTheSavedProfileOnce) {
  // Must outlive the profile, since pugixml nodes are only handles into their document. That is
  // also why the profile is taken out of GameData before the end of the test.
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<User/>"));
  GameData::SetProfile(std::make_shared<PlayerProfile>(document.first_child()));
  auto host = std::make_shared<testing::FakePackHost>();
  PackShop::Instance().SetHost(host);
  struct Case {
    const char* what;
    // None: the finished league names none and the previous season counts (-1 without a
    // player state).
    std::optional<std::int32_t> season;
    bool applied;
  };
  // The order matters, as all cases share one profile and each applied season becomes the one
  // remembered. Season 0 after 8 is applied, so a lower number does not count as already rewarded.
  // The unnamed season counts as -1, and -2 is still accepted after it, so neither serves as a
  // mark for "none".
  const Case cases[] = {
      {"season 7's first finish", 7, true},
      {"season 7 again (a reconnection)", 7, false},
      {"season 8", 8, true},
      {"season 0", 0, true},
      {"season 0 again", 0, false},
      {"no season named: the previous one", std::nullopt, true},
      {"no season named again", std::nullopt, false},
      {"season -2", -2, true},
      {"season -2 again", -2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    closes.clear();
    // The empty container name skips the container page but keeps the loot, which leaves steps 0,
    // 1 and 3.
    auto event = Event({true, "", false, false});
    event->get_reward()->get_loot()->set_gems(5);
    if (c.season) {
      auto season = std::make_shared<protocol::Season>();
      season->set_season_id(*c.season);
      event->get_finished_league()->set_current_season(season);
    }
    // The host counts over all cases, so only the difference belongs to this window.
    const int before = host->grantRequests;
    auto window = Make();
    window->SetData(event);
    Walk(*window);
    EXPECT_EQ(window->ShownSteps(), (std::vector<int>{0, 1, 3})) << "the contents show either way";
    EXPECT_EQ(window->LootApplied(), c.applied);
    EXPECT_EQ(host->grantRequests - before, c.applied ? 1 : 0);
    engine::Object::DestroyImmediate(window->gameObject().get());
  }
  EXPECT_EQ(GameData::Profile()->GetRewardedSeason(), -2);
  // A second profile read from the same XML shows that the season was written into the document
  // and not just held in memory.
  PlayerProfile reread(document.first_child());
  EXPECT_TRUE(reread.HasRewardedSeason());
  EXPECT_EQ(reread.GetRewardedSeason(), -2) << "kept in the saved profile";
  // The fixture's TearDown covers neither the pack shop nor the profile, so both are put back
  // here.
  PackShop::ResetForTests();
  GameData::SetProfile(nullptr);
}

TEST_F(SeasonFinishWindowTest, AForeignArgumentIsTurnedAway) {
  auto window = Make();
  // std::any matches exact types only: an int and an empty any are refused, while the shared
  // pointer that Event returns is accepted.
  EXPECT_FALSE(window->AcceptsFinishData(std::any(42)));
  EXPECT_FALSE(window->AcceptsFinishData(std::any()));
  EXPECT_TRUE(window->AcceptsFinishData(std::any(Event({}))));
  window->SetFinishData(std::any(std::string("table")));
  EXPECT_EQ(window->ShownPage(), nullptr);
  EXPECT_TRUE(window->ShownSteps().empty()) << "no page of nothing";
}

TEST_F(SeasonFinishWindowTest, Window27sTabsFollowThePreviousSeasonAndTheLock) {
  auto root = engine::GameObject::CreateWith<engine::RectTransform>("SeasonLeaderboardWindow");
  auto window = root->AddComponent<SeasonLeaderboardWindow>();
  // A tab reacts only if the tabs are enabled, it is not the one open, and there is a season
  // behind it. With previous season 3 and the current tab open, only the previous tab reacts; with
  // previous season 0, neither does.
  struct Case {
    const char* what;
    std::int32_t prevSeason;
    bool enabled;
    bool onPrevious;
    bool currentTab;
    bool previousTab;
  };
  // The window reopens on the tab it showed last (the first opening: the current season).
  const Case cases[] = {
      {"no previous season: the current tab cannot leave", 0, true, false, false, false},
      {"a previous season to switch to", 3, true, false, false, true},
      {"on the previous tab the current one is open", 3, true, true, true, false},
      {"locked: neither reacts", 3, false, false, false, false},
      {"locked on the previous tab", 3, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerState::SetPrevSeasonId(c.prevSeason);
    window->OpenFromArgs({});
    if (c.onPrevious) {
      window->ShowPreviousSeason();
    } else {
      window->ShowCurrentSeason();
    }
    window->SetTabsEnabled(c.enabled);
    EXPECT_EQ(window->currentTab->interactable(), c.currentTab);
    EXPECT_EQ(window->previousTab->interactable(), c.previousTab);
    // The two labels follow the open tab alone: the lock changes whether tabs react, not which
    // label shows.
    EXPECT_EQ(window->countdownLabel->gameObject()->activeSelf(), !c.onPrevious);
    EXPECT_EQ(window->finishedLabel->gameObject()->activeSelf(), c.onPrevious);
    EXPECT_EQ(SeasonLeaderboardWindow::LastTabWasCurrent(), !c.onPrevious);
  }
  // The last case ended on the previous tab. Since the last tab is remembered outside the window,
  // this also leaves it at the current season.
  window->ShowCurrentSeason();
  EXPECT_TRUE(SeasonLeaderboardWindow::IsSeasonEnding()) << "no league held";
  EXPECT_EQ(window->CountdownEnd(), 0) << "an ended season runs no countdown";
  // An end time of 0 means no countdown, so starting one with it changes nothing.
  window->StartCountdown(0);
  EXPECT_EQ(window->CountdownEnd(), 0);
  PlayerState::SetPrevSeasonId(0);
}

// Window 27's mode tabs as the player meets them before the tutorial is done: the selected tab
// shows its pressed picture, the clans tab only shows the locked hint, which goes after the
// settings' hint time (not before), and the loading cover takes the settings' accent colour.
TEST_F(SeasonFinishWindowTest, Window27sModeTabsShowTheirPicturesAndTheLockedHintForTheSettingsTime) {
  UiTimings::SetHintSeconds(1.5f);
  pugi::xml_document settings;
  // Blue is CC, 204 of 255 or 0.8, which is the value checked on the cover below.
  settings.load_string("<collectionUi accent='#3366CC'/>");
  CollectionUiSettings::Load(settings.first_child());
  auto root = engine::GameObject::CreateWith<engine::RectTransform>("SeasonLeaderboardWindow");
  auto window = root->AddComponent<SeasonLeaderboardWindow>();
  window->OpenFromArgs({});
  window->ShowCurrentSeason();
  const auto panel = window->ShownPanel();
  ASSERT_TRUE(panel);
  // Gives an empty name when the tab has no image or sprite, so a missing picture fails the
  // comparison instead of being dereferenced.
  const auto picture = [](const engine::Ref<engine::Button>& tab) {
    const auto image = engine::RefCast<engine::Image>(tab->targetGraphic());
    return image && image->sprite() ? image->sprite()->name() : std::string();
  };
  EXPECT_EQ(picture(window->playersTab), "tab_profile_pressed");
  EXPECT_EQ(picture(window->clansTab), "tab_clan");
  const auto cover = window->loadingOverlay->GetComponent<engine::Image>()->color();
  // Compared with alpha set to 1, because the cover takes only the accent's colour and keeps its
  // own transparency.
  EXPECT_EQ(engine::Color(cover.r, cover.g, cover.b, 1.0f), UiColours::Accent());
  EXPECT_NEAR(cover.b, 0.8f, 0.01f);
  EXPECT_LT(cover.a, 1.0f) << "the cover stays see-through";
  EXPECT_EQ(panel->AccentColour(), UiColours::Accent());

  window->clansTab->onClick().Invoke();
  EXPECT_TRUE(panel->IsHintShown());
  EXPECT_EQ(panel->CurrentTab(), LeaderboardPanel::kPlayersTab);
  EXPECT_EQ(picture(window->playersTab), "tab_profile_pressed") << "the players tab stays selected";
  // The two checks sit on either side of the 1.5 s set above: 84 frames are 1.4 s, and 12 more
  // make 1.6 s.
  Frames(84, 1.0 / 60.0);  // 1.4 s
  EXPECT_TRUE(panel->IsHintShown());
  Frames(12, 1.0 / 60.0);  // 1.6 s
  EXPECT_FALSE(panel->IsHintShown());
  // Both settings are global and the fixture does not restore them, so later tests would otherwise
  // keep the short hint and the blue accent.
  UiTimings::Reset();
  CollectionUiSettings::ResetForTests();
}

TEST(SeasonTextsTest, ShineAnimationsAndCountdowns) {
  // The keyword is found anywhere in the text and in any case; without one, the whole text is used
  // in lower case.
  EXPECT_EQ(SeasonLootContainerPage::ShineAnimation("Big SILVER box"), "shine_silver");
  EXPECT_EQ(SeasonLootContainerPage::ShineAnimation("Sparkle"), "sparkle") << "no keyword: the kind itself";
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  // Without translations the unit texts are empty.
  for (const Case c : {Case{90000, "1 1"}, Case{4000, "1 6"},
                       Case{3599, "59:59"}, Case{59, "00:59"}, Case{0, "00:00"}}) {
    // 90000 s is 86400 + 3600, one day and one hour. 4000 s is one hour and 400 s, shown as 6
    // whole minutes with the last 40 s dropped. Below an hour the form changes to minutes and
    // seconds, two digits each.
    EXPECT_EQ(SeasonLeaderboardWindow::FormatCountdown(c.seconds), c.text) << c.seconds;
  }
}

}  // namespace
}  // namespace riposte
