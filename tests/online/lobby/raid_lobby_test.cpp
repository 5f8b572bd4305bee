// The raid lobby over a real clan feed and a small world of flags: the handle's unread badge,
// the raid page's mutes and availability, the tap outside and the hint of trigger 47.
#include "online/lobby/raid_lobby.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/event_hub.h"
#include "online/clans/clan_feed_service.h"
#include "online/lobby/lobby_message_list.h"
#include "online/lobby/lobby_page.h"
#include "online/lobby/lobby_sources.h"
#include "online/online_hosts.h"
#include "online/internal/chat_message_row.h"
#include "online/lobby/raid_notice_row.h"
#include "online/online_records.h"
#include "online/online_services.h"
#include "ui/windows/game_input_field.h"
#include "platform/engine/input.h"
#include "platform/engine/screen.h"
#include "platform/ui/canvas.h"
#include "platform/render/screen_capture.h"
#include "tests/support/golden_picture.h"
#include "tests/support/lobby_hosts_fake.h"
#include "tests/support/localized_fixture.h"
#include "ui/windows/ui_root.h"

namespace riposte {
namespace {

using engine::Ref;

class RaidLobbyTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    EventHub::Instance();
    world_.Install();
    feed_ = world_.feed;
  }
  void TearDown() override {
    RaidLobby::ResetForTests();
    feed_.reset();
    world_.Remove();
    LocalizedEngineTest::TearDown();
  }
  // The lobby with the clan page first (selected), then the raid page.
  RaidLobby& Lobby(bool raidFirst = false) {
    RaidLobby* lobby = RaidLobby::Instance();
    EXPECT_NE(lobby, nullptr);
    if (raidFirst) {
      lobby->AddPage(RaidLobby::kRaidPage, true);
      lobby->AddPage(RaidLobby::kClanPage, false);
    } else {
      lobby->AddPage(RaidLobby::kClanPage, true);
      lobby->AddPage(RaidLobby::kRaidPage, false);
    }
    return *lobby;
  }
  void OpenFully(RaidLobby& lobby) {
    lobby.Open();
    ASSERT_TRUE(PumpUntil([&] { return !lobby.IsDrawerMoving(); }));
  }
  void Say(int channel, int count) {
    for (int i = 0; i < count; ++i) feed_->AddSystemMessage("line " + std::to_string(i), channel, true);
  }
  void SetMute(int64_t millis) { world_.SetMute(millis); }
  bool RaidTabShown(RaidLobby& lobby) {
    return lobby.raidPage->tabButton && lobby.raidPage->tabButton->gameObject()->activeSelf();
  }

  testing::RecordingLobbyHosts world_;
  std::shared_ptr<ClanFeedService> feed_;
};

TEST_F(RaidLobbyTest, TheHandleCountsBothChannelsUntilTheDrawerOpensOnThePage) {
  auto& lobby = Lobby();
  world_.canJoin = false;  // the raid page is offered
  lobby.RefreshTabs();
  Say(3, 3);
  Say(2, 2);
  EXPECT_EQ(lobby.handle->GetCount(), 5);
  EXPECT_TRUE(lobby.handle->badge->activeSelf());
  OpenFully(lobby);
  EXPECT_EQ(lobby.handle->GetCount(), 0);
  EXPECT_FALSE(lobby.handle->badge->activeSelf());
  EXPECT_EQ(lobby.handle->GetState(), 0);
  // The shown clan page is read; the hidden raid page keeps its count on its tab.
  EXPECT_EQ(feed_->GetUnread(3), 0);
  EXPECT_EQ(feed_->GetUnread(2), 2);
  EXPECT_EQ(lobby.raidPage->tabButton->GetCount(), 2);
  // A line arriving on the shown page is read at once.
  Say(3, 1);
  EXPECT_EQ(feed_->GetUnread(3), 0);
  auto list = lobby.clanPage->CurrentPanel()->GetComponentInChildren<LobbyMessageList>(true);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->RowCount(), 4u);
  // Closed again, new lines count on the handle.
  lobby.Close();
  ASSERT_TRUE(PumpUntil([&] { return !lobby.IsDrawerMoving(); }));
  EXPECT_EQ(lobby.handle->GetState(), 1);
  Say(3, 1);
  EXPECT_EQ(lobby.handle->GetCount(), 3);
}

// A line no player wrote sits under the caption every such line carries, in the player's
// language; a player's line has no such caption, and handing one to the system line's view
// leaves the caption as it is.
TEST_F(RaidLobbyTest, SystemLinesShowTheirCaptionAndPlayersLinesDoNot) {
  auto& lobby = Lobby();
  lobby.RefreshTabs();
  feed_->AddSystemMessage("Brute joined the clan.", 3, true);
  auto said = std::make_shared<PlayerMessage>();
  said->SetChannel(3);
  said->message = "%button_ok";
  said->sender = "Vexa";
  said->senderId = 12;
  feed_->AddMessage(said);
  OpenFully(lobby);
  auto list = lobby.clanPage->CurrentPanel()->GetComponentInChildren<LobbyMessageList>(true);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->RowCount(), 2u);
  const auto lines = list->gameObject()->GetComponentsInChildren<SystemMessageLineView>(true);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_TRUE(lines[0]->caption);
  EXPECT_EQ(lines[0]->caption->text(), Localization::Get(SystemMessage::kSender));
  EXPECT_FALSE(lines[0]->caption->text().empty());
  const auto rows = list->gameObject()->GetComponentsInChildren<ChatMessageRow>(true);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->messageText->text(), "Brute joined the clan.");
  EXPECT_EQ(rows[1]->messageText->text(), "%button_ok");
  lines[0]->caption->SetText("kept");
  lines[0]->Setup(said.get());
  lines[0]->Setup(nullptr);
  EXPECT_EQ(lines[0]->caption->text(), "kept");
}

TEST_F(RaidLobbyTest, AddingAPageTwiceChangesNothing) {
  auto& lobby = Lobby();
  const auto count = lobby.Tabs().Count();
  const auto selected = lobby.Tabs().CurrentIndex();
  lobby.AddPage(RaidLobby::kRaidPage, true);
  lobby.AddPage(RaidLobby::kClanPage, true);
  EXPECT_EQ(lobby.Tabs().Count(), count);
  EXPECT_EQ(lobby.Tabs().CurrentIndex(), selected);
  log().Clear();
  lobby.AddPage(5, true);
  lobby.SelectPage(6);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "type 5"));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "page 6"));
  EXPECT_EQ(log().Count(engine::LogType::Error), 2u);
}

// The raid chat mute: 0 never blocks, -1 blocks for good, a future time until the clock passes.
TEST_F(RaidLobbyTest, MutesBlockTheRaidPageWhileTheyLast) {
  struct Case {
    int64_t mute;
    bool blocked;
    const char* message;
  };
  const int64_t now = 1'000'000;
  const Case cases[] = {
      {0, false, ""},
      {-1, true, "lobby.mute.title: "},
      {now + 60'000, true, "lobby.mute.title: "},
      {now - 1, false, ""},
  };
  auto& lobby = Lobby();
  world_.canJoin = false;
  lobby.RefreshTabs();
  OpenFully(lobby);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mute);
    world_.now = now;
    world_.messages.clear();
    SetMute(0);
    lobby.SelectPage(RaidLobby::kClanPage);
    SetMute(c.mute);
    lobby.SelectPage(RaidLobby::kRaidPage);
    EXPECT_EQ(lobby.SelectedType(), c.blocked ? RaidLobby::kClanPage : RaidLobby::kRaidPage);
    EXPECT_EQ(world_.messages.empty(), !c.blocked);
    if (c.blocked) EXPECT_EQ(world_.messages[0].rfind(c.message, 0), 0u) << world_.messages[0];
    // A blocked raid tab cannot be pressed; the shown page's tab is never pressable.
    EXPECT_FALSE(lobby.raidPage->tabButton->interactable());
    EXPECT_EQ(lobby.clanPage->tabButton->interactable(), !c.blocked);
  }
  // A mute in the future ends when the server clock passes it.
  SetMute(now + 60'000);
  world_.now = now + 60'001;
  world_.messages.clear();
  lobby.SelectPage(RaidLobby::kRaidPage);
  EXPECT_EQ(lobby.SelectedType(), RaidLobby::kRaidPage);
  EXPECT_TRUE(world_.messages.empty());
}

TEST_F(RaidLobbyTest, TheMutedUntilTextNamesTheEndTime) {
  auto& lobby = Lobby();
  world_.canJoin = false;
  lobby.RefreshTabs();
  OpenFully(lobby);
  SetMute(1'060'000);
  lobby.SelectPage(RaidLobby::kRaidPage);
  ASSERT_EQ(world_.messages.size(), 1u);
  EXPECT_NE(world_.messages[0].find("t1060"), std::string::npos) << world_.messages[0];
}

// When the raid chat tab is offered, and when the create panel takes the chat's place.
TEST_F(RaidLobbyTest, TheRaidTabFollowsTheConnectionTheClanRaidsAndThePermission) {
  struct Case {
    const char* what;
    bool connected, inRaid, canJoin, inClanRaid, mayCreate;
    bool tab, createPanel;
  };
  const Case cases[] = {
      {"free, without the permission", true, false, true, false, false, false, false},
      {"free, with the permission", true, false, true, false, true, true, true},
      {"in a battle", true, true, false, false, true, true, false},
      {"in the matcher", true, true, false, false, false, true, false},
      {"in a clan raid, even in battle", true, true, false, true, true, false, false},
      {"disconnected", false, false, true, false, true, false, false},
  };
  auto& lobby = Lobby(true);
  OpenFully(lobby);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world_.connected = true;
    world_.connected = c.connected;
    world_.inRaid = c.inRaid;
    world_.canJoin = c.canJoin;
    world_.inClanRaid = c.inClanRaid;
    world_.mayCreate = c.mayCreate;
    lobby.Refresh();
    if (c.tab) lobby.SelectPage(RaidLobby::kRaidPage);
    EXPECT_EQ(RaidTabShown(lobby), c.tab);
    EXPECT_EQ(lobby.raidPage->ShowsCreatePanel(), c.createPanel);
    if (c.tab) EXPECT_EQ(lobby.raidPage->PanelCount(), c.createPanel ? 2u : 1u);
  }
}

TEST_F(RaidLobbyTest, EnteringTheMatcherTakesTheCreatePanelAwayAndTheChatShowsAgain) {
  auto& lobby = Lobby(true);
  world_.mayCreate = true;
  lobby.Refresh();
  lobby.SelectPage(RaidLobby::kRaidPage);
  ASSERT_TRUE(lobby.raidPage->ShowsCreatePanel());
  auto chat = lobby.raidPage->Stack()->Views().front();
  EXPECT_FALSE(chat->activeSelf());
  world_.inRaid = true;
  world_.canJoin = false;
  lobby.raidPage->Refresh();
  EXPECT_FALSE(lobby.raidPage->ShowsCreatePanel());
  EXPECT_EQ(lobby.raidPage->PanelCount(), 1u);
  EXPECT_TRUE(chat->activeSelf());
}

TEST_F(RaidLobbyTest, ASelectedFirstPageThatGoesAwayHandsTheSelectionToTheNext) {
  auto& lobby = Lobby(true);
  world_.mayCreate = true;
  lobby.Refresh();
  lobby.SelectPage(RaidLobby::kRaidPage);
  ASSERT_EQ(lobby.Tabs().CurrentIndex(), 0);
  world_.connected = false;
  lobby.RefreshTabs();
  EXPECT_EQ(lobby.Tabs().CurrentIndex(), 1);
  EXPECT_EQ(lobby.SelectedType(), RaidLobby::kClanPage);
  EXPECT_FALSE(lobby.raidPage->IsShown());
}

TEST_F(RaidLobbyTest, ATapInsideTheOutsideAreaClosesTheDrawerAfterAShortWait) {
  auto& lobby = Lobby();
  const auto tap = [&] {
    engine::InputDriver::AddTouch(engine::Touch(0, {engine::Screen::width() - 20.0f, 300.0f}, engine::TouchPhase::Began));
    Frame();
    lobby.Tick();
  };
  // While the drawer slides no close job starts.
  lobby.Open();
  ASSERT_TRUE(lobby.IsDrawerMoving());
  tap();
  EXPECT_FALSE(lobby.CloseCheckPending());
  ASSERT_TRUE(PumpUntil([&] { return !lobby.IsDrawerMoving(); }));
  tap();
  ASSERT_TRUE(lobby.CloseCheckPending());
  engine::InputDriver::ClearTouches();
  Frame(0.03);
  EXPECT_TRUE(lobby.IsOpen());
  Frame(0.03);
  EXPECT_FALSE(lobby.IsOpen());
  EXPECT_FALSE(lobby.CloseCheckPending());
  // A touch on the drawer itself keeps it open.
  OpenFully(lobby);
  engine::InputDriver::AddTouch(engine::Touch(0, {100.0f, 300.0f}, engine::TouchPhase::Began));
  Frame();
  lobby.Tick();
  EXPECT_FALSE(lobby.CloseCheckPending());
}

TEST_F(RaidLobbyTest, AHintStageTakesTheFirstClickAndLaterClicksToggleTheDrawer) {
  world_.hintStages = 1;
  auto& lobby = Lobby();
  EXPECT_TRUE(lobby.handle->HintHighlight());
  lobby.handle->onClick().Invoke();
  EXPECT_FALSE(lobby.IsOpen());
  EXPECT_EQ(world_.pendingRuns, 1);
  EXPECT_TRUE(lobby.handle->HintHighlight());
  lobby.handle->onClick().Invoke();
  EXPECT_TRUE(lobby.IsOpen());
  EXPECT_FALSE(lobby.handle->HintHighlight());
  ASSERT_TRUE(PumpUntil([&] { return !lobby.IsDrawerMoving(); }));
  lobby.handle->onClick().Invoke();
  EXPECT_FALSE(lobby.IsOpen());
  EXPECT_EQ(world_.pendingRuns, 1);
}

TEST_F(RaidLobbyTest, AvailabilityIsAskedOnTheListScreenOnly) {
  RaidLobby::SetConfigKind(0);
  EXPECT_FALSE(RaidLobby::IsAvailable(3, true));
  RaidLobby::SetAlwaysAvailable();
  EXPECT_TRUE(RaidLobby::IsAvailable(3, false));
  RaidLobby::SetConfigKind(2);
  EXPECT_FALSE(RaidLobby::IsAvailable(3, false));
  EXPECT_TRUE(RaidLobby::IsAvailable(3, true));
  EXPECT_FALSE(RaidLobby::IsAvailable(2, true));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "screen 2"));
}

TEST_F(RaidLobbyTest, ThePanelsButtonsCloseTheDrawerOpenWindow35AndSendOnThePagesChannel) {
  auto& lobby = Lobby(true);
  world_.mayCreate = true;
  lobby.Refresh();
  OpenFully(lobby);
  lobby.SelectPage(RaidLobby::kRaidPage);
  ASSERT_TRUE(lobby.raidPage->ShowsCreatePanel());
  const auto find = [](const Ref<engine::GameObject>& panel, const char* name) {
    for (const auto& b : panel->GetComponentsInChildren<engine::Button>(true)) {
      if (b->gameObject()->name() == name) return b;
    }
    return Ref<engine::Button>();
  };
  auto create = find(lobby.raidPage->CurrentPanel(), "CreateRaidButton");
  ASSERT_TRUE(create);
  create->onClick().Invoke();
  EXPECT_FALSE(lobby.IsOpen());
  EXPECT_EQ(world_.createWindows, 1);

  auto chat = lobby.clanPage->CurrentPanel();
  auto field = chat->GetComponentInChildren<GameInputField>(true);
  ASSERT_TRUE(field);
  auto send = find(chat, "SendButton");
  send->onClick().Invoke();  // nothing typed: nothing sent
  field->set_text("<b>hello</b>");
  send->onClick().Invoke();
  EXPECT_EQ(world_.sent, (std::vector<std::pair<std::string, int>>{{"<b>hello</b>", RaidLobby::kClanPage}}));
  EXPECT_EQ(field->text(), "");
}

// On a screen wider than 16:9 the side bands show by the hub's panel flags; at 16:9 never.
TEST_F(RaidLobbyTest, TheSideBandsShowOnWideScreensByTheHubsPanelFlags) {
  struct Case {
    int width;
    int flags;
    bool left;
    bool right;
  };
  const Case cases[] = {
      {1280, 0xE, false, false},  // 16:9
      {1800, 0x0, false, true},   // nothing open
      {1800, 0x1, false, false},  // the first area alone
      {1800, 0x3, true, true},    // the first with another
      {1800, 0x4, true, true},    // another alone
  };
  auto& lobby = Lobby();
  for (const Case& c : cases) {
    engine::Screen::SetResolution(c.width, 720, false);
    world_.panelFlags = c.flags;
    engine::Canvas::ForceUpdateCanvases();
    lobby.FitToScreen();
    EXPECT_EQ(lobby.sideElements[0]->gameObject()->activeSelf(), c.left) << c.width << " " << c.flags;
    EXPECT_EQ(lobby.sideElements[1]->gameObject()->activeSelf(), c.right) << c.width << " " << c.flags;
    if (c.right) {
      // Each band is the width left of the 16:9 middle on its side.
      EXPECT_NEAR(lobby.sideElements[1]->sizeDelta().x, (1800.0f - 720.0f * 16.0f / 9.0f) / 2.0f, 0.5f);
    }
  }
  engine::Screen::SetResolution(1280, 720, false);
}

// What a player sees of the drawer: the closed handle with its count, then the clan page with
// chat lines and a clan raid's notice row, and the raid page with its lines.
TEST_F(RaidLobbyTest, TheOpenDrawerShowsEachPage) {
  RaidNoticeRow::Sources rowSources;
  rowSources.ownId = [] { return int64_t{7}; };
  rowSources.ownDan = [] { return int32_t{4}; };
  rowSources.inRaid = [] { return false; };
  rowSources.inAnyClanRaid = [] { return false; };
  rowSources.cachedDan = [](int64_t) { return std::optional<int64_t>(6); };
  rowSources.badgePath = [](int64_t) { return std::nullopt; };
  OnlineServices::Current().noticeRowSources = rowSources;
  auto& lobby = Lobby();
  world_.canJoin = false;  // the raid page is offered
  // The rows' ages are read on the event hub's clock: every line is just now.
  world_.now = EventHub::NowMillis();
  lobby.RefreshTabs();
  feed_->AddSystemMessage("Brute joined the clan.", 3, true);
  feed_->AddSystemMessage("Vexa is now an officer.", 3, true);
  auto notice = std::make_shared<RaidNotice>();
  notice->SetChannel(3);
  notice->message = "Vexa opened a clan raid.";
  notice->sender = "Vexa";
  notice->senderId = 12;
  notice->raidId = 31;
  notice->bossId = 11;
  notice->memberCount = 1;
  notice->membersNeeded = 4;
  notice->minimumDan = 3;
  notice->bossTitle = "raid_ogre_caption";
  notice->bossFighter = "ogre";
  notice->priceCurrency = "coins";
  notice->priceText = "currency_coins";
  notice->priceAmount = 100;
  feed_->AddMessage(notice);
  feed_->AddSystemMessage("Good luck!", 2, true);
  feed_->AddSystemMessage("The ogre is down to half.", 2, true);
  // Closed, the handle counts the five lines once its pulse has settled.
  Frames(20);
  testing::ExpectFrameLooksLikeGolden("tests/online/golden/lobby_closed_handle.png");
  OpenFully(lobby);
  Frames(2);
  testing::ExpectFrameLooksLikeGolden("tests/online/golden/lobby_clan_page.png");
  lobby.SelectPage(RaidLobby::kRaidPage);
  Frames(2);
  testing::ExpectFrameLooksLikeGolden("tests/online/golden/lobby_raid_page.png");
  // On a wide screen the drawer keeps to the left and the band on the right is shut.
  engine::Screen::SetResolution(1800, 720, false);
  lobby.FitToScreen();
  Frames(2);
  testing::ExpectFrameLooksLikeGolden("tests/online/golden/lobby_raid_page_wide.png");
  engine::Screen::SetResolution(1280, 720, false);
}

}  // namespace
}  // namespace riposte
