// The hub overlay built by code: its badges, the windows that borrow it, the tabs (a refused
// change, the settings tab while the menu is out), the pull-down's window-stack entry and the
// forwarders with and without a live hub.
#include "screens/hub/hub_screen.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/screens/screen_host.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "fight/ai/fight_ai.h"
#include "online/clans/clan_manager.h"
#include "online/online_session.h"
#include "rules/current_offer.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hierarchy_dump.h"
#include "screens/hub/hub_builder.h"
#include "screens/hub/hub_league_panel.h"
#include "screens/internal/hub/hub_names.h"
#include "screens/lists/versus_entry.h"
#include "screens/hub/hub_navigation.h"
#include "platform/engine/application.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"
#include "ui/text/localization.h"
#include "ui/widgets/emblem_view.h"
#include "ui/windows/ui_root.h"

namespace riposte {
namespace {

// The scripts take every screen change over, so the screen manager refuses it.
class RefusingHost : public ScreenHost {
 public:
  bool FireTrigger(int kind) override {
    (void)kind;
    return true;
  }
};

class HubScreenTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hub_ = HubBuilder::BuildCanvas();
    Frame();
    ASSERT_EQ(HubScreen::Instance().get(), hub_.get());
  }
  void TearDown() override {
    ScreenHost::Install(nullptr);
    FightAi::SetEnabled(true);
    EngineTest::TearDown();
  }
  static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

  engine::Ref<HubScreen> hub_;
};

TEST_F(HubScreenTest, BadgesShowTheSmallVariantBelowTenAndTheLargeFromTen) {
  struct Case {
    int count;
    bool small, large, text;
  } cases[] = {{0, false, false, false}, {-1, false, false, false}, {9, true, false, true}, {10, false, true, true}};
  const HubScreen::Badge& badge = hub_->shopBadge;
  for (const Case& c : cases) {
    HubScreen::ApplyBadge(badge, c.count);
    EXPECT_EQ(Active(badge.small), c.small) << c.count;
    EXPECT_EQ(Active(badge.large), c.large) << c.count;
    EXPECT_EQ(Active(badge.text->gameObject()), c.text) << c.count;
    if (c.text) EXPECT_EQ(badge.text->text(), std::to_string(c.count));
  }
}

TEST_F(HubScreenTest, NestedBorrowsGoBackInTurnAndADoubleReleaseChangesNothing) {
  auto home = hub_->transform()->parent();
  auto first = engine::GameObject::CreateWith<engine::RectTransform>("FirstWindow");
  auto second = engine::GameObject::CreateWith<engine::RectTransform>("SecondWindow");
  hub_->AttachToHost(first, first->transform());
  hub_->AttachToHost(second, second->transform());
  EXPECT_EQ(hub_->transform()->parent().get(), second->transform().get());
  EXPECT_FALSE(Active(hub_->pullDown->gameObject()));
  hub_->DetachFromHost(second);
  EXPECT_EQ(hub_->transform()->parent().get(), first->transform().get());
  EXPECT_FALSE(Active(hub_->pullDown->gameObject()));
  hub_->DetachFromHost(first);
  EXPECT_EQ(hub_->transform()->parent().get(), home.get());
  EXPECT_TRUE(Active(hub_->pullDown->gameObject()));
  // The second release of the same window is an error and leaves the hub where it is.
  hub_->DetachFromHost(first);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "FirstWindow gave back the hub without holding it"));
  EXPECT_EQ(hub_->transform()->parent().get(), home.get());
  // Borrowing twice keeps one binding and reports the duplicate.
  hub_->AttachToHost(first, first->transform());
  hub_->AttachToHost(first, first->transform());
  EXPECT_EQ(hub_->HostBindings().size(), 1u);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "FirstWindow already held the hub 1 times"));
}

TEST_F(HubScreenTest, TheMenuOutTakesTheBackKeyAndTheSettingsTabKeepsTheAiOff) {
  hub_->pullDown->Expand(0.0f);
  EXPECT_EQ(hub_->PullDownState(), PullDownPanel::kExpanded);
  EXPECT_FALSE(FightAi::IsEnabled());
  EXPECT_TRUE(hub_->OnWindowStack());
  hub_->OnTabButton(HubScreen::kTabSettings);
  EXPECT_FALSE(hub_->restoreAi);
  Frames(5);
  EXPECT_EQ(hub_->pullDown->State(), PullDownPanel::kMoving);
  Frames(20);
  EXPECT_EQ(hub_->PullDownState(), PullDownPanel::kCollapsed);
  EXPECT_FALSE(FightAi::IsEnabled());
  EXPECT_FALSE(hub_->OnWindowStack());
  // The back key collapses a menu that is out again, and the AI comes back this time.
  hub_->restoreAi = true;
  hub_->pullDown->Expand(0.0f);
  WindowStack::Instance().Back();
  Frames(20);
  EXPECT_EQ(hub_->PullDownState(), PullDownPanel::kCollapsed);
  EXPECT_TRUE(FightAi::IsEnabled());
}

// The menu's fourth entry leads to the options screen and folds the menu away, its fifth opens the
// local versus selection; the profile entry has nothing to open yet and leaves the menu out.
TEST_F(HubScreenTest, TheMenusOptionsEntryOpensScreenSevenAndFoldsTheMenu) {
  std::vector<int> shown;
  ScreenManager::Instance().ShowRequested.Add(this, [&shown](const ScreenState& state) { shown.push_back(state.current); });
  hub_->pullDown->Expand(0.0f);
  auto content = hub_->pullDown->transform()->Find(hub_names::kPullDownContent);
  ASSERT_TRUE(content);
  ASSERT_EQ(content->childCount(), 5);
  auto entry = [&](int i) { return content->GetChild(i)->gameObject()->GetComponent<engine::Button>(); };
  entry(0)->onClick().Invoke();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(hub_->PullDownState(), PullDownPanel::kExpanded);
  entry(3)->onClick().Invoke();
  EXPECT_EQ(shown, std::vector<int>{ScreenIds::kOptions});
  Frames(25);
  EXPECT_EQ(hub_->PullDownState(), PullDownPanel::kCollapsed);
  EXPECT_FALSE(VersusEntry::Current());
  entry(4)->onClick().Invoke();
  ASSERT_TRUE(VersusEntry::Current());
  EXPECT_TRUE(VersusEntry::Current()->IsShown());
  VersusEntry::Close();
  ScreenManager::Instance().ShowRequested.RemoveAll(this);
}

TEST_F(HubScreenTest, ARefusedScreenChangeGivesTheButtonBackAndStillResetsTheRaidState) {
  ScreenHost::Install(std::make_shared<RefusingHost>());
  RaidClient::Instance().SetState(5);
  auto button = hub_->GetTabButton(4);
  ASSERT_TRUE(button);
  hub_->OnTabButton(HubScreen::kTabScreen4);
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(RaidClient::GetState(), 0);
  EXPECT_TRUE(hub_->restoreAi);
}

TEST_F(HubScreenTest, TabButtonsExistForTheFourMainScreensOnly) {
  const struct {
    int screen;
    const char* name;
  } tabs[] = {{2, hub_names::kTabs[0]}, {4, hub_names::kTabs[1]}, {3, hub_names::kTabs[2]}, {6, hub_names::kTabs[3]}};
  for (const auto& t : tabs) {
    auto button = hub_->GetTabButton(t.screen);
    ASSERT_TRUE(button) << t.screen;
    EXPECT_EQ(button->gameObject()->name(), t.name);
  }
  for (int screen : {0, 5, 7}) EXPECT_FALSE(hub_->GetTabButton(screen)) << screen;
  // The current screen's tab cannot be pressed; selecting another frees it.
  hub_->SelectTabForScreen(3);
  EXPECT_FALSE(hub_->GetTabButton(3)->interactable());
  hub_->SelectTabForScreen(7);
  EXPECT_TRUE(hub_->GetTabButton(3)->interactable());
  EXPECT_FALSE(hub_->SelectedTab());
}

TEST_F(HubScreenTest, ForwardersReachTheLiveHubOnlyAndTheCountersHideAtOnce) {
  hub_->ShowItemCounters(false);
  EXPECT_TRUE(Active(hub_->itemCounters->gameObject()));
  HubNavigation::HideItemCountersIfPresent(false);
  EXPECT_FALSE(Active(hub_->itemCounters->gameObject()));
  HubNavigation::ResetCurrenciesIfPresent();
  HubNavigation::ResetCurrenciesIfPresent();
  int clicks = 0;
  hub_->currencyPanel->Clicked.Add(engine::Delegate<void()>(this, [&clicks] { ++clicks; }));
  hub_->currencyPanel->firstButton->onClick().Invoke();
  EXPECT_EQ(clicks, 1);

  engine::Object::DestroyImmediate(hub_->gameObject());
  EXPECT_FALSE(HubScreen::Instance());
  const std::size_t errors = log().Count(engine::LogType::Error);
  HubNavigation::UpdateIfPresent();
  HubNavigation::RefreshIfPresent();
  HubNavigation::RefreshStaminaIfPresent();
  HubNavigation::RefreshStaminaPanelIfPresent();
  HubNavigation::RefreshOfferIfPresent();
  HubNavigation::HideItemCountersIfPresent(true);
  HubNavigation::ResetCurrenciesIfPresent();
  HubNavigation::DestroyIfPresent();
  EXPECT_EQ(log().Count(engine::LogType::Error), errors);
  EXPECT_EQ(HubNavigation::CountMarkerItem(), 0u);
}

TEST_F(HubScreenTest, NotInteractiveShowsTheBlockerAndClosesTheMenuAtOnce) {
  hub_->pullDown->Expand(0.0f);
  hub_->SetBusy(true);
  EXPECT_TRUE(Active(hub_->inputBlocker));
  EXPECT_EQ(hub_->pullDown->State(), PullDownPanel::kCollapsed);
  hub_->SetInteractive(true);
  EXPECT_FALSE(Active(hub_->inputBlocker));
}

// The hub as built reads as its golden tree (RIPOSTE_UPDATE_GOLDEN=1 writes it anew).
TEST_F(HubScreenTest, TheBuiltHubReadsAsItsGoldenTree) {
  hub_->pullDown->Expand(0.0f);
  Frame();
  const std::string dump = engine::HierarchyDump::DescribeTree(*hub_->gameObject());
  const std::filesystem::path golden = testing::SourceRoot() / "tests" / "screens" / "golden" / "hub_tree.txt";
  if (std::getenv("RIPOSTE_UPDATE_GOLDEN")) {
    ASSERT_TRUE(engine::WriteFileAtomic(golden.string(), dump));
  }
  EXPECT_EQ(dump, testing::ReadSourceFile("tests/screens/golden/hub_tree.txt"));
}

// What a player sees of the hub with the menu pulled out, against its golden picture, every
// text legible.
TEST_F(HubScreenTest, TheHubWithTheMenuOutLooksAsItsGolden) {
  engine::Application::set_isPlaying(true);
  Localization::ResetForTests();
  Localization::Init();
  hub_ = HubBuilder::BuildCanvas();
  Frame();
  hub_->pullDown->Expand(0.0f);
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/hub_pull_down.png");
  Localization::ResetForTests();
}

// The special offer in its theme's pictures (back, frame, ribbon, badge) as a player sees it.
TEST_F(HubScreenTest, TheOfferPanelShowsItsThemesPictures) {
  engine::Application::set_isPlaying(true);
  Localization::ResetForTests();
  Localization::Init();
  hub_ = HubBuilder::BuildCanvas();
  Frame();
  auto offer = std::make_shared<CurrentOffer>();
  offer->namePrefix = "winter";
  offer->priceItems.push_back({"tokens", 10});
  CurrentOffer::Set(offer);
  hub_->SetOfferVisible(true);
  Frames(2);
  ASSERT_TRUE(hub_->offerPanel);
  for (const auto& image : hub_->offerPanel->themedImages) {
    ASSERT_TRUE(image && image->sprite());
    EXPECT_EQ(image->sprite()->name().rfind("winter_", 0), 0u) << image->sprite()->name();
    EXPECT_TRUE(image->enabled());
  }
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/hub_offer.png");
  CurrentOffer::Set(nullptr);
  Localization::ResetForTests();
}

TEST(HubStaminaPanelTest, MarksRunFromZeroToAHundredPercent) {
  EXPECT_EQ(HubStaminaPanel::MarkPositions(4), (std::vector<int>{0, 25, 50, 75, 100}));
  EXPECT_EQ(HubStaminaPanel::MarkPositions(3), (std::vector<int>{0, 33, 66, 100}));
  EXPECT_TRUE(HubStaminaPanel::MarkPositions(0).empty());
  EXPECT_TRUE(HubStaminaPanel::MarkPositions(-2).empty());
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// The league panel's clan button wears the player's clan icon, follows a change of the own clan
// and goes back to the empty icon when the clan is gone.
TEST_F(HubScreenTest, TheLeaguePanelShowsTheOwnClansIcon) {
  engine::Application::set_isPlaying(true);
  Localization::ResetForTests();
  Localization::Init();
  auto clans = std::make_shared<ClanManager>(ClanManager::Sources{});
  // The services are made anew with the clan manager's factory.
  OnlineServices::ResetForTests();
  OnlineServices::Current().makers.clans = [clans] { return clans; };
  // The shipped clan settings' emblem catalogue draws the icon's code.
  pugi::xml_document settings;
  ASSERT_TRUE(settings.load_file((testing::SourceRoot() / "assets" / "data" / "content" / "clan.xml").c_str()));
  GameContent::Service()->SetClanSettings(ContentTableParsers::ParseClanTable(settings.root()));
  hub_ = HubBuilder::BuildCanvas();
  Frame();
  const auto panel = hub_->LeaguePanel();
  ASSERT_TRUE(panel);
  panel->gameObject()->SetActive(true);
  panel->Initialise();
  ASSERT_TRUE(panel->ClanIcon()) << "an empty icon from the start";
  const auto icon = panel->ClanIcon();
  auto clan = std::make_shared<protocol::Clan>();
  clan->set_clan_id(100);
  clan->set_name(std::string("Blades"));
  auto profile = std::make_shared<protocol::ClanProfile>();
  profile->set_icon(std::string("0,1,2"));
  clan->set_profile(profile);
  clans->SetOwnClan(clan);
  panel->Refresh();
  Frames(2);
  EXPECT_EQ(panel->ShownClanId(), 100);
  EXPECT_EQ(panel->ClanIcon(), icon) << "the one icon view is reused";
  EXPECT_EQ(icon->transform()->parent(), panel->clanButton->transform());
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/hub_league_clan.png");
  clans->ResetOwnClan();
  panel->Refresh();
  EXPECT_EQ(panel->ShownClanId(), 0);
  EXPECT_EQ(panel->ClanIcon(), icon);
  OnlineServices::Current().makers.clans = nullptr;
  OnlineServices::ResetForTests();
  Localization::ResetForTests();
}

}  // namespace
}  // namespace riposte
