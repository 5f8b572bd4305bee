/*
 * Runs an OfferPanel made from its prefab against recording hosts and checks which child panel an
 * entry brings up, which window a click opens, and that late answers leave a destroyed panel
 * alone. Entries are read from a fixture document into the shared GameData, and tests pass them to
 * Show before clicking or feeding back a window result. The hosts are shared by the whole process,
 * so SetUp installs them before the panel exists and TearDown takes them out. Two derived fixtures
 * add a pack shop and then the real dialog window.
 */
#include "fight_view/offer_panel.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <iostream>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/config/pre_fight_panel_settings.h"
#include "content/items/shop_catalog.h"
#include "core/screens/screen_manager.h"
#include "device/build_config.h"
#include "fight_view/fight_view_hosts.h"
#include "fight/fight_game_hosts.h"
#include "fight_view/pre_fight_host.h"
#include "fight_view/reward_strip.h"
#include "foundation/event_hub.h"
#include "foundation/foundation_hosts.h"
#include "hud_test_support.h"
#include "platform/engine/application.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/canvas.h"
#include "profile/entry_group.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"
#include "profile/progress_record.h"
#include "profile/raid_node.h"
#include "rules/game_rules.h"
#include "rules/pack_shop.h"
#include "support/golden_picture.h"
#include "support/pack_shop_fake.h"
#include "support/pre_fight_host_fake.h"
#include "support/recorded_window_host.h"
#include "support/source_files.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

using engine::Ref;

class OfferPanelTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    PreFightPanelSettings::Get().swapInterval = 0.5f;
    PreFightPanelSettings::Get().fadeTime = 0.25f;
    // The fakes are in place before the panel is instantiated further down, so whatever it asks of
    // its hosts from its first frame on reaches them.
    host_ = std::make_shared<testing::RecordingPreFightHost>();
    FightViewHosts::Modify([&](FightViewHosts& hosts) { hosts.preFight = host_; });
    windows_ = std::make_shared<testing::RecordedWindowHost>();
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = windows_; });
    ASSERT_TRUE(user_.load_string("<User/>"));
    GameData::SetProfile(std::make_shared<PlayerProfile>(user_.first_child()));
    GameData::Instance().FillTypeNames();
    GameData::InstallNodeHost();
    ASSERT_TRUE(fixture_.load_string(testing::ReadSourceFile("assets/data/offer_fixture.xml").c_str()));
    // The groups join GameData's shared list, where Entry looks them up by the group name
    // "offers".
    for (const auto& group : GameData::Instance().ReadEntryGroups(fixture_.child("groups"))) {
      GameData::GetFirstGroups().push_back(group);
    }
    OfferPanel::RegisterPrefabs();
    auto canvas = UiObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto go = engine::Object::Instantiate(engine::Prefabs::Template(OfferPanel::kPrefab), canvas->transform(), false);
    // The copy is activated and given one frame, so each test starts with a panel that has already
    // been through an update.
    go->SetActive(true);
    panel = go->GetComponent<OfferPanel>();
    ASSERT_TRUE(panel);
    Frames(1);
  }
  // Developer mode, the armed win, the online check and the hosts outlive the test object. They
  // are undone before the base class tears down, or the next test would start with them.
  void TearDown() override {
    BuildConfig::SetDebugMode(false);
    GameRules::DisarmAutoWin();
    EventHub::ResetOnlineCheckForTests();
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = nullptr; });
    FightViewHosts::Modify([&](FightViewHosts& hosts) { hosts.preFight = nullptr; });
    MapNodeHost::Install(nullptr);
    HudTest::TearDown();
  }

  // Null when the group is missing, so a caller that needs the entry has to check it.
  MapNodePtr Entry(const std::string& id) const {
    auto group = GameData::FindGroupByName("offers");
    return group ? group->FindEntry(id) : nullptr;
  }
  // The entry's saved state with its number.
  void Number(const MapNodePtr& entry, int number) {
    // Each call appends a fresh element and leaves the earlier ones in place, because an entry
    // state made before may still refer to its own element.
    auto element = state_.append_child(EntryState::kElement);
    element.append_attribute(EntryState::kPositionAttribute) = number;
    entry->SetProgress(std::make_shared<EntryState>(element));
  }
  // The child panels are told apart by the names of their game objects; "none" stands for no
  // current panel.
  std::string Current() const {
    auto current = panel->GetCurrent();
    return current ? current->gameObject()->name() : "none";
  }
  bool FightButtonShown() const { return panel->GetFightButton()->gameObject()->activeSelf(); }
  // Null when nothing was opened, when the top window is not a recorded one, or when it was opened
  // with other arguments. The result points into that window's own arguments, so fetch it again
  // after each click.
  const DialogArgs* LastDialog() const {
    if (windows_->opened.empty()) return nullptr;
    auto window = engine::RefCast<testing::RecordedWindow>(WindowManager::Instance().TopWindow());
    // Given a pointer, any_cast answers null on a type mismatch, where the reference form would
    // throw.
    return window ? std::any_cast<DialogArgs>(&window->args) : nullptr;
  }

  Ref<OfferPanel> panel;
  std::shared_ptr<testing::RecordingPreFightHost> host_;
  std::shared_ptr<testing::RecordedWindowHost> windows_;
  // These documents are members because a pugixml node is only a handle into its document: the
  // profile and the entry states are built on such nodes and must not outlive them.
  pugi::xml_document user_;
  pugi::xml_document fixture_;
  pugi::xml_document state_;
};

// The rows run on one panel in turn, so each also checks that the panel of the row before was put
// away. The ladder comes twice because its saved number alone decides between two panels.
TEST_F(OfferPanelTest, EachEntryTypeShowsItsPanel) {
  struct Case {
    const char* entry;
    int number;  // -1: no saved state
    const char* panel;
    bool fightButton;
  };
  const Case cases[] = {
      {"duel", -1, "FightPanel", true},
      {"ladder", 1, "StagePanel", true},         // the number is the set-up's progress + 1
      {"ladder", 3, "SecondFightPanel", true},   // any other number
      {"training", -1, "TwoStagePanel", true},
      {"online", -1, "OnlinePanel", true},
      {"bonus", -1, "SecondTwoStagePanel", true},
      {"series", -1, "SeriesPanel", true},
      {"quest", -1, "TitlePanel", false},        // type 17: its title alone
      {"clan", -1, "StagePanel", true},
      {"season", -1, "StagePanel", true},
      {"paid_raid", -1, "RaidPanel", true},
      {"high_raid", -1, "RaidPanel", false},     // the dan is not met: no fight button
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(c.number));
    auto entry = Entry(c.entry);
    ASSERT_TRUE(entry);
    if (c.number >= 0) Number(entry, c.number);
    panel->Show(entry);
    EXPECT_EQ(Current(), c.panel);
    EXPECT_EQ(FightButtonShown(), c.fightButton);
    EXPECT_TRUE(panel->GetCurrent() && panel->GetCurrent()->gameObject()->activeSelf());
    // Only the chosen panel shows.
    int shown = 0;
    for (int i = 0; i < panel->transform()->childCount(); ++i) {
      auto child = panel->transform()->GetChild(i)->gameObject();
      // The panel has other children too; only those with a PreFightEntryPanel count towards the
      // one that may show.
      if (child->GetComponent<PreFightEntryPanel>() && child->activeSelf()) ++shown;
    }
    EXPECT_EQ(shown, 1);
    // The entry objects are held by GameData, so a number set for this row would otherwise stay on
    // the entry.
    entry->ClearProgress();
  }
}

TEST_F(OfferPanelTest, AClosedEntryShowsItsTitleAndNoFightButton) {
  auto entry = Entry("duel");
  auto element = state_.append_child(EntryState::kElement);
  // The lock in the saved state outranks the entry's type: without it the same duel shows
  // FightPanel and the fight button.
  element.append_attribute(EntryState::kLockedAttribute) = true;
  entry->SetProgress(std::make_shared<EntryState>(element));
  panel->Show(entry);
  EXPECT_EQ(Current(), "TitlePanel");
  EXPECT_FALSE(FightButtonShown());
}

TEST_F(OfferPanelTest, ANotReadySetUpCountsDownThenTheEntryShowsAgain) {
  int64_t left = 3605;
  // Works on a copy of the current hooks, so that only the waiting time is replaced and the others
  // stay as they were.
  SetupHooks hooks = SetupHooks::Get();
  // The hook reads the local variable by reference, so setting left moves the clock for the next
  // frame without showing the entry again.
  hooks.secondsUntilReady = [&left](const FightSetup&) { return left; };
  FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.setup = hooks; });
  auto entry = Entry("duel");
  panel->Show(entry);
  EXPECT_EQ(Current(), "TimedPanel");
  EXPECT_FALSE(FightButtonShown());
  Frames(1);
  // 3605 s is one hour and 5 s. Below an hour the hour field is dropped: 3599 s = 59 * 60 + 59
  // reads 59:59.
  EXPECT_EQ(panel->timedPanel->countdownLabel->text(), "01:00:05");
  left = 3599;
  Frames(1);
  EXPECT_EQ(panel->timedPanel->countdownLabel->text(), "59:59");
  left = 0;
  Frames(1);
  EXPECT_EQ(Current(), "FightPanel") << "ready: the panel chose again by itself";
  EXPECT_TRUE(FightButtonShown());
}

TEST_F(OfferPanelTest, NoEntryLeavesThePanelEmpty) {
  // An entry is shown first so that the null entry has a panel, a key and a button to clear.
  panel->Show(Entry("duel"));
  panel->Show(nullptr);
  EXPECT_EQ(Current(), "none");
  EXPECT_TRUE(panel->GetKey().IsEmpty());
  EXPECT_FALSE(FightButtonShown());
  EXPECT_FALSE(panel->GetOfferItem());
}

TEST_F(OfferPanelTest, TheKeyFindsTheEntryAndItsSetUpAgain) {
  auto entry = Entry("duel");
  panel->Show(entry);
  // The key joins the group's name and the entry's id with a bar; the entry and its set-up are
  // found again from it.
  EXPECT_EQ(panel->GetKey().GetPrefix(), "offers|duel");
  EXPECT_EQ(panel->GetOfferItem(), entry);
  ASSERT_TRUE(panel->GetSetup());
  EXPECT_EQ(panel->GetSetup()->id, "d1");
  // While suspended, Show changes nothing: without this the series entry would bring up
  // SeriesPanel.
  panel->SetSuspended(true);
  panel->Show(Entry("series"));
  EXPECT_EQ(Current(), "FightPanel") << "a suspended panel keeps what it shows";
}

TEST_F(OfferPanelTest, AnOnlineFightWhileOfflineOnlyShowsTheMessage) {
  panel->Show(Entry("online"));
  int checks = 0;
  // This probe counts its calls and never answers, so a click that wrongly started a check shows
  // up in the count.
  FoundationHosts::Modify([&](FoundationHosts& hosts) { hosts.onlineProbe = [&checks](std::function<void(bool)>) { ++checks; }; });
  panel->OnFightClick();
  EXPECT_EQ(checks, 0) << "offline: no check";
  ASSERT_EQ(windows_->opened.size(), 1u);
  const DialogArgs* dialog = LastDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->title, OfferPanelTexts::kNoConnectionTitle);
  EXPECT_EQ(GameRules::GetLastFight().setup, nullptr) << "no fight started";
}

TEST_F(OfferPanelTest, TheOnlineCheckAnswersOnceAndNotAPanelThatIsGone) {
  panel->Show(Entry("online"));
  host_->online = true;
  std::function<void(bool)> answer;
  // Keeps the answer instead of giving it, so the test can deliver it after the panel has gone.
  FoundationHosts::Modify([&](FoundationHosts& hosts) { hosts.onlineProbe = [&answer](std::function<void(bool)> a) { answer = std::move(a); }; });
  panel->OnFightClick();
  ASSERT_TRUE(answer);
  // Destroy is followed by a frame so that the panel is gone before the answer comes. The second
  // answer checks that a repeated one does no harm either.
  engine::Object::Destroy(panel->gameObject());
  Frames(1);
  answer(false);  // the panel went meanwhile: nothing is shown
  answer(false);
  EXPECT_TRUE(windows_->opened.empty());
}

// This fixture sets up no pack, so there is nothing to sell: the first button only closes, the
// second has no caption, and no callback waits for a result.
TEST_F(OfferPanelTest, ARaidWithoutTheCurrencyAndWithoutAPackShowsOneButton) {
  panel->Show(Entry("paid_raid"));
  host_->currencies["tickets"] = 2;
  panel->OnFightClick();
  const DialogArgs* dialog = LastDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->title, OfferPanelTexts::kMissingTitle);
  EXPECT_FALSE(dialog->bodyIsAlias) << "the body is built text";
  EXPECT_EQ(dialog->firstCaption, OfferPanelTexts::kCloseAlias);
  EXPECT_TRUE(dialog->secondCaption.empty());
  EXPECT_FALSE(dialog->callback);
}

TEST_F(OfferPanelTest, TheRaidListWindowsResultThreeOpensNothing) {
  panel->Show(Entry("paid_raid"));
  panel->OnRaidListResult(3);
  EXPECT_TRUE(windows_->opened.empty());
  // The stored "0" is how the panel remembers not to ask first; the test with helpers below shows
  // its effect on the next click.
  EXPECT_EQ(GameData::Profile()->GetNamedValue(OfferPanelTexts::kAskFirstValue), "0");
  panel->OnRaidListResult(1);
  EXPECT_EQ(windows_->opened.size(), 1u) << "1 opens the raid window";
}

// Without the raid matcher the raid button says why at once, on both roads to the waiting window.
TEST_F(OfferPanelTest, ARaidWhileRaidsAreUnavailableShowsTheMessageAndNoWaitingWindow) {
  ProfileHosts::Modify([&](ProfileHosts& hosts) {
    // A balance of 100 covers the raid's price, so the only thing left that can stop the click is
    // raidsAvailable.
    hosts.raidCurrency = [](const std::string&) -> int64_t { return 100; };
  });
  host_->raidsAvailable = false;
  panel->Show(Entry("paid_raid"));
  panel->OnFightClick();
  ASSERT_EQ(windows_->opened.size(), 1u);
  const DialogArgs* dialog = LastDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->title, OfferPanelTexts::kNoConnectionTitle);
  // Result 1 is the list window's own way to the raid. It does not pass through OnFightClick, so
  // it has to make the same check itself.
  panel->OnRaidListResult(1);
  ASSERT_EQ(windows_->opened.size(), 2u);
  dialog = LastDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->title, OfferPanelTexts::kNoConnectionTitle) << "the list's fight answer too";
  host_->raidsAvailable = true;
  panel->OnRaidListResult(1);
  ASSERT_EQ(windows_->opened.size(), 3u);
  EXPECT_NE(windows_->opened.back(), windows_->opened.front()) << "the waiting window once raids are there";
  // The TearDown of this fixture does not touch the profile hosts, so the test takes its own hook
  // out again.
  ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.raidCurrency = nullptr; });
}

TEST_F(OfferPanelTest, APaidRaidWithHelpersAsksFirstAndItsResultThreeOnlyStopsTheAsking) {
  ProfileHosts::Modify([&](ProfileHosts& hosts) {
    hosts.raidCurrency = [](const std::string&) -> int64_t { return 100; };
  });
  panel->Show(Entry("paid_raid"));
  ASSERT_TRUE(panel->GetSetup());
  // An extra opponent in the set-up is what makes the click open the list window before the raid
  // window.
  panel->GetSetup()->AddExtraOpponent(std::make_shared<FighterLoadout>());
  panel->OnFightClick();
  ASSERT_EQ(windows_->opened.size(), 1u) << "the list window asks first";
  auto window = engine::RefCast<testing::RecordedWindow>(WindowManager::Instance().TopWindow());
  ASSERT_TRUE(window);
  // The type is copied now because the top window changes with the next click.
  const std::string asked = window->type;
  panel->OnRaidListResult(3);
  EXPECT_EQ(windows_->opened.size(), 1u) << "3 opens nothing";
  panel->OnFightClick();
  ASSERT_EQ(windows_->opened.size(), 2u);
  // The two clicks are alike; only the value stored by result 3 makes the second open another
  // window type.
  EXPECT_NE(windows_->opened.back(), asked) << "no longer asked: the raid window opens";
  ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.raidCurrency = nullptr; });
}

TEST_F(OfferPanelTest, ADanNotMetShowsTheRequirementAndNoFightButton) {
  // The entry asks for dan 3. With 1 the requirement block takes the place of the info panel and
  // the fight button is hidden; at exactly 3 the raid is open, so the bound is inclusive.
  host_->dan = 1;
  panel->Show(Entry("high_raid"));
  EXPECT_FALSE(FightButtonShown());
  EXPECT_TRUE(panel->raidPanel->requirementBlock->activeSelf());
  EXPECT_EQ(panel->raidPanel->requiredDanLabel->text(), "3");
  EXPECT_FALSE(panel->raidPanel->infoPanel->gameObject()->activeSelf());
  host_->dan = 3;
  // The fake's dan is a plain field, so the change has to be announced by hand. The panel then
  // chooses again without a new Show.
  host_->RaisePlayerChanged();
  EXPECT_TRUE(FightButtonShown()) << "a change of dan shows the raid again";
  EXPECT_FALSE(panel->raidPanel->requirementBlock->activeSelf());
  EXPECT_TRUE(panel->raidPanel->infoPanel->gameObject()->activeSelf());
  // One day and two hours: the day is dropped.
  EXPECT_NE(panel->raidPanel->infoPanel->durationLabel->text().find("02:00:00"), std::string::npos);
}

// The requirement sentence is a composed text: it is composed again in the new language, and a
// panel gone meanwhile is not touched. The stat rows' titles and icons show in both languages.
TEST_F(OfferPanelTest, TheRaidTextsFollowTheLanguage) {
  Localization::Init();
  host_->dan = 1;
  panel->Show(Entry("high_raid"));
  panel->Show(Entry("high_raid"));
  const auto& sentence = panel->raidPanel->requirementSentence;
  // Both sentences are copies of the label's text, which lets the last check use the German one
  // after the panel is destroyed.
  const std::string english = sentence->text();
  EXPECT_NE(english.find('3'), std::string::npos) << english;
  Localization::ChangeLanguage(Localization::FindLanguage("de"), true);
  // No frame runs between the change and this read, so the sentence must be composed again within
  // ChangeLanguage itself.
  const std::string german = sentence->text();
  EXPECT_NE(german, english);
  EXPECT_EQ(german, Localization::Get(EntryPanelTexts::kRaidRequirement, {"3"}));

  panel->Show(Entry("paid_raid"));
  const auto& rows = panel->raidPanel->statRows->rows;
  // The row titles are first read in German, having been shown in it, and then in English after a
  // change while they are on screen. The expected text is looked up again each time, so it follows
  // the current language.
  EXPECT_EQ(rows[0].titleLabel->text(), Localization::Get(RaidPanelTexts::kKindTitles[0]));
  Localization::ChangeLanguage(Localization::FindLanguage("en"), true);
  EXPECT_EQ(rows[0].titleLabel->text(), Localization::Get(RaidPanelTexts::kKindTitles[0]));
  EXPECT_EQ(rows[2].titleLabel->text(), Localization::Get(RaidPanelTexts::kKindTitles[2]));
  EXPECT_EQ(rows[2].icon->GetPath(), RaidPanelTexts::kKindSprites[2]);
  EXPECT_TRUE(rows[2].icon->sprite()) << "the stat icons are in the data set";

  // Destroyed at once, without waiting for a frame, so the change of language right after it
  // already meets a missing panel.
  engine::Object::DestroyImmediate(panel->gameObject());
  Localization::ChangeLanguage(Localization::FindLanguage("de"), true);
  EXPECT_EQ(german, Localization::Get(EntryPanelTexts::kRaidRequirement, {"3"}));
}

// The fixture's fights pay tokens: with the shipped catalogue their reward lines show the token
// icon and amount.
TEST_F(OfferPanelTest, TheFixturesRewardLinesShowTheirTokens) {
  pugi::xml_document products;
  ASSERT_TRUE(products.load_string(testing::ReadSourceFile("assets/data/products.xml").c_str()));
  // The runner reads the models with the fight stats; one stat name stands for them.
  ASSERT_TRUE(ShopCatalog::Instance().Load(products.document_element(), {"power"}));
  panel->Show(Entry("duel"));
  Frames(3);
  ASSERT_TRUE(panel->GetCurrent());
  std::vector<std::string> shown;
  // Collects every strip below the current panel as "icon amount" and compares the whole list, so
  // an extra or doubled reward line fails as well as a missing one.
  for (const auto& strip : panel->GetCurrent()->gameObject()->GetComponentsInChildren<RewardStrip>()) {
    for (const auto& entry : strip->GetEntries()) {
      shown.push_back(entry->icon->GetPath() + " " + entry->amountText->GetText());
      EXPECT_TRUE(entry->icon->sprite()) << entry->icon->GetPath();
    }
  }
  EXPECT_EQ(shown, std::vector<std::string>{"tokens 6"});
  // The catalogue is a single shared instance that TearDown leaves alone; left loaded, it could
  // change what later tests show.
  ShopCatalog::ResetForTests();
}

// Nothing here turns the developer mode on, so arming the win directly and arming it through a
// developer action must both be refused.
TEST_F(OfferPanelTest, DeveloperButtonsAndTheInstantWinNeedTheDeveloperMode) {
  auto entry = Entry("duel");
  panel->Show(entry);
  for (const auto& button : panel->developerButtons) EXPECT_FALSE(button->gameObject()->activeSelf());
  GameRules::ArmAutoWin("x");
  EXPECT_FALSE(GameRules::AutoWinArmed());
  panel->DeveloperAction(2);
  EXPECT_FALSE(GameRules::AutoWinArmed());
}

// What each entry type shows, as a person reads the panel's tree, against one golden text.
TEST_F(OfferPanelTest, EveryEntryTypeReadsAsItsGoldenTree) {
  engine::Application::set_isPlaying(true);
  // Reset before Init, so that a language chosen by an earlier test does not reach the golden
  // text.
  Localization::ResetForTests();
  Localization::Init();
  std::string dump;
  // The order is part of the golden file. Entries that share a child panel, such as the two raids,
  // follow each other on the same objects, so text or blocks left over from the one before would
  // show in the dump.
  for (const char* id : {"duel", "ladder", "training", "online", "bonus", "series", "quest", "clan", "season",
                         "high_raid", "paid_raid"}) {
    panel->Show(Entry(id));
    Frames(3);
    dump += std::string("== ") + id + "\n" + engine::HierarchyDump::DescribeTree(*panel->gameObject());
  }
  const std::filesystem::path golden = testing::SourceRoot() / "tests" / "fight_view" / "golden" / "offer_panel_tree.txt";
  // With the variable set to any value, even an empty one, the golden is rewritten first and the
  // comparison below then reads the new file. Such a run accepts whatever the panel shows, so read
  // the changed text before keeping it.
  if (std::getenv("RIPOSTE_UPDATE_GOLDEN")) {
    ASSERT_TRUE(engine::WriteFileAtomic(golden.string(), dump));
  }
  EXPECT_EQ(dump, testing::ReadSourceFile("tests/fight_view/golden/offer_panel_tree.txt"));
}

TEST_F(OfferPanelTest, AFightAndARaidOutOfReachLookAsTheirGoldens) {
  engine::Application::set_isPlaying(true);
  Localization::ResetForTests();
  Localization::Init();
  panel->Show(Entry("duel"));
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/fight_view/golden/offer_panel_fight.png");
  // Dan 1 is below the 3 the raid asks for, so this picture shows the requirement and no fight
  // button.
  host_->dan = 1;
  panel->Show(Entry("high_raid"));
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/fight_view/golden/offer_panel_raid.png");
}

// Adds a shop with one pack for the raid's missing currency. The pack costs 40 and the profile
// holds 50 gems, so buying is possible unless a test lowers the gems.
class OfferPanelPackTest : public OfferPanelTest {
 protected:
  void SetUp() override {
    OfferPanelTest::SetUp();
    packs_ = std::make_shared<testing::FakePackHost>();
    packs_->packs["ticket_pack"] = PackEntry{"ticket_pack", 40, {}, false, {}};
    PackShop::Instance().SetHost(packs_);
    GameData::Profile()->SetGems(50, 0);
    // Shown last, when the pack and the gems are already in place.
    panel->Show(Entry("paid_raid"));
  }
  // A successful purchase with a loot and a player that are present but empty, so code that reads
  // them finds objects and no contents.
  static PackAnswer Success() {
    PackAnswer answer;
    answer.ok = true;
    answer.response = std::make_shared<protocol::BuyPackResponse>();
    answer.response->set_loot(std::make_shared<protocol::Loot>());
    answer.response->set_player(std::make_shared<protocol::Player>());
    return answer;
  }
  std::shared_ptr<testing::FakePackHost> packs_;
};

TEST_F(OfferPanelPackTest, AMissingCurrencyOffersItsPackAndABoughtPackClicksAgain) {
  panel->OnFightClick();
  const DialogArgs* dialog = LastDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->title, OfferPanelTexts::kMissingTitle);
  EXPECT_FALSE(dialog->firstCaptionIsAlias) << "the price is built text";
  EXPECT_EQ(dialog->secondCaption, OfferPanelTexts::kCancelAlias);
  ASSERT_TRUE(dialog->callback);
  // The recorded window has no buttons to press, so the test calls the callback with the result a
  // press would give.
  dialog->callback(WindowResult(1));
  ASSERT_EQ(packs_->requests.size(), 1u) << "result 1 buys the pack";
  // Counted after the request and before the answer, so that only windows opened by the purchase's
  // end make the difference.
  const std::size_t before = windows_->opened.size();
  packs_->Answer(0, Success());
  while (!packs_->openDialogs.empty()) packs_->CloseDialog();
  EXPECT_EQ(windows_->opened.size(), before + 1) << "bought: the fight button's action runs again";
}

TEST_F(OfferPanelPackTest, APurchaseEndingAfterThePanelIsGoneTouchesNothing) {
  panel->OnFightClick();
  const DialogArgs* dialog = LastDialog();
  ASSERT_TRUE(dialog && dialog->callback);
  // The callback is copied because dialog points into the arguments of a window that may not last
  // as long as the test needs it.
  auto callback = dialog->callback;
  callback(WindowResult(0));
  EXPECT_TRUE(packs_->requests.empty()) << "only result 1 buys";
  callback(WindowResult(1));
  ASSERT_EQ(packs_->requests.size(), 1u);
  // The panel goes between the request and its answer: the purchase still ends and its dialogs
  // close, but no click may run again, so the count of windows stays.
  engine::Object::Destroy(panel->gameObject());
  Frames(1);
  const std::size_t before = windows_->opened.size();
  packs_->Answer(0, Success());
  while (!packs_->openDialogs.empty()) packs_->CloseDialog();
  EXPECT_EQ(windows_->opened.size(), before);
}

// With the real dialog: too few gems for the pack draw the buy caption in the warning colour.
class OfferPanelDialogTest : public OfferPanelPackTest {
 protected:
  void SetUp() override {
    OfferPanelPackTest::SetUp();
    // The recording host is taken out and a real window host put in once the dialog's prefab is
    // registered. From here on windows_ records nothing, and LastDialog is of no use.
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = nullptr; });
    DialogWindow::RegisterPrefab();
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = UiRoot::MakeWindowHost(); });
  }
  // Opens the missing-currency dialog by a click and reads the colour of its first button's
  // caption. The default colour comes back when there is no such window, button or caption.
  engine::Color BuyCaptionColour() {
    panel->OnFightClick();
    auto window = engine::RefCast<WindowBase>(WindowManager::Instance().TopWindow());
    if (!window || !window->get_FirstButton() || !window->get_FirstButton()->caption) return {};
    const engine::Color colour = window->get_FirstButton()->caption->color();
    // Closed with 0, so nothing is bought, and given a frame to go. The next call then opens a new
    // dialog, coloured for the gems held at that time.
    window->CloseWithResult(WindowResult(0));
    Frames(1);
    return colour;
  }
};

TEST_F(OfferPanelDialogTest, TooFewGemsForThePackDrawTheBuyCaptionInTheWarningColour) {
  // 10 gems are fewer than the pack's 40, 50 are enough. The channels run from 0 to 1, hence the
  // factor 255 and a tolerance of half a step.
  GameData::Profile()->SetGems(10, 0);
  const engine::Color shortColour = BuyCaptionColour();
  EXPECT_NEAR(shortColour.r * 255.0f, 155.0f, 0.5f);
  EXPECT_NEAR(shortColour.g * 255.0f, 28.0f, 0.5f);
  EXPECT_NEAR(shortColour.b * 255.0f, 7.0f, 0.5f);
  GameData::Profile()->SetGems(50, 0);
  const engine::Color enough = BuyCaptionColour();
  EXPECT_FALSE(std::abs(enough.r * 255.0f - 155.0f) < 0.5f && std::abs(enough.g * 255.0f - 28.0f) < 0.5f);
}

}  // namespace
}  // namespace riposte
