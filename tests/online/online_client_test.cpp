// The online client's road and its faults, first through its handlers, then over real sockets
// against the project's game server: kicks and bans, answers without a body, the silent mode
// without a player, an empty nickname, the one account choice, a refused protocol version, no
// retries left, the connection box's "Try again", a loss in a fight or with the nickname window
// open, the backoff's delays; then the whole road (a refused then an accepted nickname, pings,
// Ready), drops retried on the backoff's delays, attempts failed in each way spaced by it up to
// the box, kick, ban, restart notice and a login elsewhere.
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/items/currency_entry.h"
#include "data/config_names.h"
#include "foundation/event_hub.h"
#include "online/connecting_overlay.h"
#include "online/lists/currency_display.h"
#include "online/online_hosts.h"
#include "online/online_players.h"
#include "online/online_session.h"
#include "online/online_texts.h"
#include "online/server_error_dialog.h"
#include "platform/engine/time.h"
#include "profile/game_data.h"
#include "protocol/command_table.h"
#include "protocol/messages.h"
#include "rules/notice_queue.h"
#include "support/online_host_fake.h"
#include "support/online_test_hosts.h"
#include "support/recorded_window_host.h"
#include "support/session_host_fake.h"
#include "tests/support/localized_fixture.h"
#include "tests/support/source_files.h"
#include "server/game_server.h"
#include "ui/ui_hosts.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

namespace p = protocol;
using p::Command;

// A player as the server sends it, in three layers: the short record with id, name and dan sits in
// the public player, which sits in the full one with the gems. The name fills both the nickname
// and the display name.
std::shared_ptr<p::Player> OnlineClientMakePlayer(std::int64_t id, const std::string& name,
                                                  std::int32_t dan = 3) {
  auto shortPlayer = std::make_shared<p::ShortPlayer>();
  shortPlayer->set_player_id(id);
  shortPlayer->set_nickname(name);
  shortPlayer->set_display_name(name);
  shortPlayer->set_dan(dan);
  auto pub = std::make_shared<p::PublicPlayer>();
  pub->set_short_player(shortPlayer);
  auto player = std::make_shared<p::Player>();
  player->set_public_player(pub);
  player->set_gems(50);
  return player;
}

// The body of a GetPlayer answer. Either side may be null, which is how a test builds an answer
// with one player or with none.
std::shared_ptr<p::ExtendedPlayer> Players(std::shared_ptr<p::Player> primary, std::shared_ptr<p::Player> secondary) {
  auto players = std::make_shared<p::ExtendedPlayer>();
  players->set_primary_player(std::move(primary));
  players->set_secondary_player(std::move(secondary));
  return players;
}

// Builds an answer that never went over a connection, to be handed straight to a handler. Code 0
// is success, so a null payload with the default code is the "ok, but empty" case.
RequestResult Result(std::string_view command, std::shared_ptr<p::Message> payload, std::int32_t code = 0) {
  return RequestResult(std::string(command), std::move(payload), code, std::nullopt, -1, {});
}

// Drives the one shared client through its handlers with recording hosts around it and no server
// behind it. ready_ and offline_ count the client's two outcomes; a test resets them between its
// cases where it compares exact counts.
class OnlineClientTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    // The message types are registered before the client exists, so that it finds them from its
    // first use.
    p::CommandTypeRegistry::RegisterAll();
    Frame();
    testing::OnlineTestHosts hosts;
    hosts.Install();
    host_ = hosts.client;
    journal_ = hosts.session;
    windows_ = hosts.windows;
    OnlineNotifier::SetOnlineMode(true);
    client_ = OnlineClient::Instance();
    // A fixed seed makes the retry delays the same in each run.
    client_->SeedBackoff(7);
    client_->SetSettings(settings_);
    // The two events are static and outlive the fixture. Listeners are filed under this, which
    // lets TearDown remove exactly these.
    OnlineClient::Ready().Add(this, [this] { ++ready_; });
    OnlineClient::WentOffline().Add(this, [this] { ++offline_; });
  }
  void TearDown() override {
    OnlineClient::Ready().RemoveAll(this);
    OnlineClient::WentOffline().RemoveAll(this);
    // The fixture's own hold on the client is dropped before the shared one is reset, so the next
    // test starts with a new client. The hosts go last, after the client that uses them.
    client_.reset();
    OnlineClient::ResetForTests();
    testing::OnlineTestHosts::Remove();
    LocalizedEngineTest::TearDown();
  }

  // The list names one endpoint that refuses connections: an attempt starts and stays open
  // until frames run.
  void UnreachableList() {
    ServerListProvider& list = client_->ServerList();
    list.SetAddressSource([] { return std::optional<std::string>("local"); });
    // Answers inside the call, so after Start the list is already known and an attempt has begun
    // without a frame.
    list.SetPoster([](const std::string&, const std::string&, ServerListProvider::Done done) {
      done(true, "{\"127.0.0.1:1\": 1}");
    });
    list.Request();
  }
  // The opened windows' type names and records.
  std::vector<engine::Ref<testing::RecordedWindow>> Open() const {
    std::vector<engine::Ref<testing::RecordedWindow>> open;
    // The recording host makes the windows of these tests, so the cast to its window type holds
    // for the open ones.
    for (const auto& w : WindowManager::Instance().OpenWindows()) open.push_back(engine::RefCast<testing::RecordedWindow>(w));
    return open;
  }
  engine::Ref<testing::RecordedWindow> OpenOf(int id) const {
    for (const auto& w : Open()) {
      // Matches the window type that belongs to the id, which spares the tests the type names;
      // null means none is open.
      if (w->type == WindowManager::WindowTypeFor(id)) return w;
    }
    return nullptr;
  }
  std::optional<std::string> TopBoxTitle() const {
    for (const auto& w : Open()) {
      // The pointer form of the cast gives null for windows that carry other arguments, so those
      // are passed over. The title returned is the first found in the manager's order.
      if (const auto* args = std::any_cast<DialogArgs>(&w->args)) return args->title;
    }
    return std::nullopt;
  }

  OnlineSettings settings_;
  std::shared_ptr<testing::RecordingOnlineHost> host_;
  std::shared_ptr<testing::RecordingSessionHost> journal_;
  std::shared_ptr<testing::RecordedWindowHost> windows_;
  std::shared_ptr<OnlineClient> client_;
  int ready_ = 0;
  int offline_ = 0;
};

// A kick must not be followed by a reconnect. OnKick raises the retry count to its maximum, so the
// disconnect that comes after it finds no retry left. A ban is also stored: the time left arrives
// in milliseconds and is kept as a moment in seconds, with -1 kept as it is for a ban without end.
TEST_F(OnlineClientTest, AKickOrABanShowsItsBoxAndStopsWithoutRetry) {
  struct Case {
    const char* what;
    std::optional<p::KickReason> reason;  // none: a push without a body
    std::int64_t banMs;
    std::int64_t banUntilAhead;  // seconds past the game clock; -1: for good; 0: not banned
    const char* title;
    const char* text;
  } cases[] = {
      {"ban for good", p::KickReason::BAN, -1, -1, "online.ban_title", "online.ban_permanent"},
      {"ban of 90 s", p::KickReason::BAN, 90000, 90, "online.ban_title", "online.ban_until"},
      {"login elsewhere", p::KickReason::ANOTHER_SESSION_LOGIN, 0, 0, "online.error_title",
       "online.logged_in_elsewhere"},
      {"no body", std::nullopt, 0, 0, "online.error_title", "online.kicked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The ban lives in the player state and would carry over into the next case.
    PlayerState::SetBanUntil(0);
    offline_ = 0;
    WindowManager::Instance().CloseAll();
    std::shared_ptr<p::KickEvent> kick;
    // Left null for the case without a body; OnKick must then still show a box and stop.
    if (c.reason) {
      kick = std::make_shared<p::KickEvent>();
      kick->set_reason(*c.reason);
      kick->set_ban_millis_left(c.banMs);
    }
    // Read before the kick, so the stored time cannot be earlier than this plus the ban. 90000 ms
    // gives clock + 90, or one more if the second turned over in between.
    const std::int64_t clock = EventHub::Now();
    client_->OnKick(Result(Command::Kicked, kick));
    if (c.banUntilAhead < 0) {
      EXPECT_EQ(PlayerState::BanUntil(), -1);
    } else if (c.banUntilAhead > 0) {
      EXPECT_GE(PlayerState::BanUntil(), clock + c.banUntilAhead);
      EXPECT_LE(PlayerState::BanUntil(), clock + c.banUntilAhead + 1);
    } else {
      EXPECT_EQ(PlayerState::BanUntil(), 0);
    }
    ASSERT_TRUE(TopBoxTitle());
    EXPECT_EQ(*TopBoxTitle(), Localization::Get(c.title));
    const auto* box = std::any_cast<DialogArgs>(&Open().back()->args);
    ASSERT_TRUE(box);
    // Searching at position 0 only makes this a test of the beginning: the box must start with the
    // text and may add to it.
    EXPECT_EQ(box->body.rfind(Localization::Get(c.text), 0), 0u) << box->body;
    EXPECT_EQ(offline_, 1);
    EXPECT_EQ(client_->RetryCount(), client_->MaxRetries()) << "online mode: no retry after a kick";
    // The disconnect that follows a kick; this is where a retry would start if one were left.
    client_->OnDisconnected();
    EXPECT_FALSE(client_->IsConnectingNow());
    EXPECT_FALSE(client_->IsWaitingToRetry());
  }
  // While banned a player answer is ignored.
  PlayerState::SetBanUntil(-1);
  // A late answer must not bring a banned player online.
  client_->OnExtendedPlayer(
      Result(Command::GetPlayer, Players(OnlineClientMakePlayer(1, "Ann"), nullptr)));
  EXPECT_EQ(ready_, 0);
}

// A success code does not prove that a body is there. Each handler has to check before it reads,
// and treat the missing body as a failed attempt: one retry counted and waiting, no join watchdog
// left, and the overlay shown with its cancel button. An answer whose two players are both missing
// is treated the same way.
TEST_F(OnlineClientTest, AnOkAnswerWithoutBodyFailsTheAttemptInsteadOfReadingIt) {
  const std::vector<std::pair<const char*, std::function<void(OnlineClient&)>>> cases = {
      {"ZoneJoined", [](OnlineClient& c) { c.OnJoinZone(Result(Command::ZoneJoined, nullptr)); }},
      {"GetPlayer", [](OnlineClient& c) { c.OnExtendedPlayer(Result(Command::GetPlayer, nullptr)); }},
      {"CreatePlayer", [](OnlineClient& c) { c.OnPlayer(Result(Command::CreatePlayer, nullptr)); }},
      {"SwitchPlayer", [](OnlineClient& c) { c.OnSwitchedPlayer(Result(Command::SwitchPlayer, nullptr)); }},
      {"no player in the answer", [](OnlineClient& c) {
         c.OnExtendedPlayer(Result(Command::GetPlayer, Players(nullptr, nullptr)));
       }},
  };
  UnreachableList();
  for (const auto& [what, answer] : cases) {
    SCOPED_TRACE(what);
    client_->Start();  // counters back to 0; the list answers at once and an attempt starts
    // Puts the client past its login, the point from which these answers are expected.
    client_->OnLoggedIn();
    answer(*client_);
    EXPECT_EQ(ready_, 0);
    EXPECT_EQ(client_->RetryCount(), 1) << "the attempt ended and the first retry waits";
    // Waiting for a retry still counts as connecting, so both are true together.
    EXPECT_TRUE(client_->IsConnectingNow());
    EXPECT_TRUE(client_->IsWaitingToRetry());
    EXPECT_FALSE(client_->HasJoinWatchdog());
    ASSERT_TRUE(ConnectingOverlay::Existing());
    EXPECT_TRUE(ConnectingOverlay::Existing()->IsShown());
    EXPECT_TRUE(ConnectingOverlay::Existing()->CancelShown());
  }
  // An answer cancelled by the connection's end (-102) belongs to an attempt already over.
  {
    // Counting these would charge one loss twice, once for the connection and once for its
    // cancelled request, and use up the retries too early.
    const int retries = client_->RetryCount();
    client_->OnExtendedPlayer(Result(Command::GetPlayer, nullptr, -102));
    client_->OnPlayer(Result(Command::CreatePlayer, nullptr, -102));
    client_->OnSwitchedPlayer(Result(Command::SwitchPlayer, nullptr, -102));
    EXPECT_EQ(client_->RetryCount(), retries);
  }
  // A repeated ZoneJoined of one login is not a second fetch.
  client_->OnLoggedIn();
  auto joined = std::make_shared<p::JoinZoneEvent>();
  joined->set_player_exists(true);
  client_->OnJoinZone(Result(Command::ZoneJoined, joined));
  const int retries = client_->RetryCount();
  // Without a body, this push would count as a failure if it were read. The unchanged count
  // therefore shows that it was dropped before that.
  client_->OnJoinZone(Result(Command::ZoneJoined, nullptr));
  EXPECT_EQ(client_->RetryCount(), retries) << "the second push was ignored, not a failure";
}

// Two ways in which the player, not the network, ends the attempt: silent mode with no player on
// the server, where nobody may be asked for a name, and a nickname window answered with nothing.
// Both set StoppedByChoice, go offline once and leave no retry behind.
TEST_F(OnlineClientTest, TheRoadEndsByChoiceWithoutRetry) {
  struct Case {
    const char* what;
    bool silent;
    std::optional<std::string> nickname;  // none: the window is not answered
  } cases[] = {
      {"silent mode, no player", true, std::nullopt},
      {"empty nickname", false, std::string()},
  };
  UnreachableList();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowManager::Instance().CloseAll();
    offline_ = 0;
    OnlineNotifier::SetSilentMode(c.silent);
    client_->Start();
    client_->OnLoggedIn();
    auto joined = std::make_shared<p::JoinZoneEvent>();
    // No player exists on the server yet, so the next step of the road is the nickname.
    joined->set_player_exists(false);
    client_->OnJoinZone(Result(Command::ZoneJoined, joined));
    auto window = OpenOf(17);
    if (c.nickname) {
      ASSERT_TRUE(window) << "the nickname window is open";
      const auto args = std::any_cast<NicknameArgs>(window->args);
      // The first field false says the window was not declined; the empty name alone is what stops
      // the client.
      args.callback(NicknameResult{false, *c.nickname, {}});
    } else {
      EXPECT_FALSE(window) << "no nickname is asked for in silent mode";
    }
    EXPECT_TRUE(client_->StoppedByChoice());
    EXPECT_EQ(offline_, 1);
    // The connection closes after the choice, and this must not be taken for a loss that deserves
    // a retry.
    client_->OnDisconnected();
    EXPECT_FALSE(client_->IsConnectingNow());
    EXPECT_FALSE(client_->IsWaitingToRetry());
  }
  // The mode is shared by the process, so it is switched back for the tests that follow.
  OnlineNotifier::SetSilentMode(false);
}

// The answer may hold a primary and a secondary player. If they differ, the player is asked in
// window 22 and nothing is applied until the reply; declining keeps the primary one. Later answers
// are applied without asking, and a secondary player is used when it is the only one there.
TEST_F(OnlineClientTest, TwoDifferentPlayersAreOfferedOnceAndOneAppliesDirectly) {
  const auto first =
      Players(OnlineClientMakePlayer(1, "Ann", 4), OnlineClientMakePlayer(2, "Bob", 7));
  client_->OnExtendedPlayer(Result(Command::GetPlayer, first));
  auto choice = OpenOf(22);
  ASSERT_TRUE(choice);
  const auto args = std::any_cast<NicknameArgs>(choice->args);
  EXPECT_NE(args.prompt.find("Ann"), std::string::npos);
  EXPECT_NE(args.prompt.find("Bob"), std::string::npos);
  // Bob's dan. Neither the names nor the ids hold a 7, so only the dan can put it into the prompt.
  EXPECT_NE(args.prompt.find('7'), std::string::npos);
  EXPECT_EQ(ready_, 0);
  // userData goes back with the answer as the window received it.
  args.callback(NicknameResult{true, {}, args.userData});  // declined: the primary player
  EXPECT_EQ(ready_, 1);
  EXPECT_EQ(PlayerState::GetDisplayName(), "Ann");
  // Offered once per process: the next answer applies its primary player at once.
  WindowManager::Instance().CloseAll();
  client_->OnExtendedPlayer(Result(Command::GetPlayer, Players(OnlineClientMakePlayer(1, "Ann"),
                                                               OnlineClientMakePlayer(2, "Bob"))));
  EXPECT_FALSE(OpenOf(22));
  EXPECT_EQ(ready_, 2);
  // Only a secondary player: that one.
  client_->OnExtendedPlayer(
      Result(Command::GetPlayer, Players(nullptr, OnlineClientMakePlayer(3, "Cid"))));
  EXPECT_EQ(PlayerState::GetDisplayName(), "Cid");
  EXPECT_EQ(host_->playerNames.back(), "Cid");
}

// Three ways to end without a retry. With none allowed, box 10698 opens, unless a fight is
// running, which it must not cover. A refused protocol version ends the attempt at once although
// four retries are allowed, since another try with the same version would be refused again; it
// shows its own box instead.
TEST_F(OnlineClientTest, WhenNoRetryIsLeftTheGameGoesOfflineWithTheBoxOutOfAFight) {
  struct Case {
    const char* what;
    int maxRetries;
    bool fight;
    std::int32_t code;  // of the failure
    bool box10698;
  } cases[] = {
      {"no retries", 0, false, -1, true},
      {"no retries, in a fight", 0, true, -1, false},
      {"protocol version refused", 4, false, 202, false},
  };
  UnreachableList();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowManager::Instance().CloseAll();
    // Forgets the error boxes of the case before, so IsOpen speaks for this case alone.
    ServerErrorDialog::ResetForTests();
    offline_ = 0;
    settings_.SetMaxRetries(c.maxRetries);
    // The settings are handed over again after the change, and before Start, so the new limit
    // counts for this attempt.
    client_->SetSettings(settings_);
    host_->fightRunning = c.fight;
    client_->Start();
    if (c.code == 202) {
      // The version box, once: "Update" (the store) first, then "Close".
      for (int i = 0; i < 2; ++i) {
        client_->OnLoginFailed(ServerSession::MakeLoginError("202_INVALID_CLIENT_SERVER_PROTOCOL_VERSION"));
      }
      ASSERT_EQ(Open().size(), 1u);
      const auto* box = std::any_cast<DialogArgs>(&Open()[0]->args);
      ASSERT_TRUE(box);
      EXPECT_EQ(box->title, online_texts::kVersionTitle);
      EXPECT_EQ(box->firstCaption, online_texts::kVersionUpdate);
      EXPECT_EQ(box->secondCaption, online_texts::kClose);
      // Records the address instead of opening a browser.
      struct StoreHooks : WindowHelpers::Hooks {
        std::string ConfiguredUrl() override { return "https://store.example/riposte"; }
        void OpenUrl(const std::string& url) override { opened.push_back(url); }
        std::vector<std::string> opened;
      };
      const auto hooks = std::make_shared<StoreHooks>();
      // The hooks are in place just for the press and are taken out before the checks, so no later
      // case can reach them.
      UiHosts::Modify([&](UiHosts& h) { h.windowHelpers = hooks; });
      box->callback(WindowResult(1));
      UiHosts::Modify([](UiHosts& h) { h.windowHelpers = nullptr; });
      EXPECT_EQ(hooks->opened, std::vector<std::string>{"https://store.example/riposte"});
    } else {
      client_->Fail("test", c.code);
    }
    EXPECT_EQ(ServerErrorDialog::IsOpen(10698), c.box10698);
    EXPECT_EQ(offline_, 1);
    EXPECT_FALSE(client_->IsConnectingNow());
    EXPECT_FALSE(client_->IsWaitingToRetry());
    // An overlay that was never made is as good as a hidden one.
    EXPECT_FALSE(ConnectingOverlay::Existing() && ConnectingOverlay::Existing()->IsShown());
  }
  host_->fightRunning = false;
}

// The box's "Try again" makes one more attempt each time it is pressed; its "Close" leaves the
// game offline.
TEST_F(OnlineClientTest, TheConnectionBoxTriesAgainOnItsFirstButtonOnly) {
  UnreachableList();
  // With no retry allowed, the first failure leads straight to the box.
  settings_.SetMaxRetries(0);
  client_->SetSettings(settings_);
  // 2 is "Close", 1 is "Try again". Pressing the latter in two rounds shows that the box comes
  // back and works again after the attempt it started has failed.
  for (const int button : {2, 1, 1}) {
    SCOPED_TRACE(button);
    client_->Start();
    client_->Fail("lost", -1);
    ASSERT_TRUE(ServerErrorDialog::IsOpen(10698));
    const auto box = OpenOf(41);
    ASSERT_TRUE(box);
    const auto& args = std::any_cast<const Dialog41Args&>(box->args);
    EXPECT_EQ(args.firstCaption, "online.try_again");
    EXPECT_EQ(args.secondCaption, "online.close");
    EXPECT_EQ(args.buttonMode, 3);
    // Taken after the failure, so the difference below counts only what the press caused: 1 for
    // "Try again", 0 for "Close".
    const int attempts = client_->ServerList().Endpoints()[0].attempts;
    // The window is reported closed before its answer is given, so the new attempt does not start
    // with the old box still listed as open.
    WindowManager::Instance().OnWindowClosed(box);
    args.callback(WindowResult(button));
    EXPECT_FALSE(ServerErrorDialog::IsOpen(10698));
    EXPECT_EQ(client_->ServerList().Endpoints()[0].attempts, attempts + (button == 1 ? 1 : 0));
    EXPECT_EQ(client_->IsConnectingNow(), button == 1);
    EXPECT_EQ(ConnectingOverlay::Existing() && ConnectingOverlay::Existing()->IsShown(), button == 1);
  }
}

// Two losses that differ from the usual one. In a fight the client counts the retry but shows no
// overlay over the fight. With the nickname window open it closes that window and shows the box,
// without using up a retry.
TEST_F(OnlineClientTest, ALossInAFightRetriesWithoutTheOverlayAndALossAtTheNicknameClosesIt) {
  UnreachableList();
  host_->fightRunning = true;
  client_->Start();
  client_->Fail("lost", -1);
  EXPECT_EQ(client_->RetryCount(), 1);
  EXPECT_FALSE(ConnectingOverlay::Existing() && ConnectingOverlay::Existing()->IsShown());
  host_->fightRunning = false;
  // The nickname window open at a loss: closed, the 10698 box, no retry.
  client_->Start();
  client_->OnLoggedIn();
  auto joined = std::make_shared<p::JoinZoneEvent>();
  joined->set_player_exists(false);
  client_->OnJoinZone(Result(Command::ZoneJoined, joined));
  auto window = OpenOf(17);
  ASSERT_TRUE(window);
  client_->Fail("lost", -1);
  EXPECT_FALSE(client_->HasNicknameWindow());
  EXPECT_TRUE(ServerErrorDialog::IsOpen(10698));
  EXPECT_EQ(client_->RetryCount(), 0);
  EXPECT_FALSE(client_->IsWaitingToRetry());
  // The closed window's late answer is no answer of the client's.
  std::any_cast<NicknameArgs>(window->args).callback(NicknameResult{true, {}, {}});
  EXPECT_FALSE(client_->StoppedByChoice());
}

// The base is the first delay doubled for each attempt after the first, cut at 60000 ms. With
// 1000, attempt 3 gives 1000 * 2 * 2 = 4000, and attempt 7 would give 64000 and is cut. The cap
// also holds for a first delay that is already above it. An attempt of 0, or a delay of 0 or less,
// gives no wait.
TEST(OnlineClientBackoff, EveryAttemptWaitsDoublingFromTheFirstDelayUpToAMinute) {
  struct Case {
    std::int32_t attempt;
    std::int64_t delay;
    std::int64_t base;
  } cases[] = {
      {1, 1000, 1000}, {2, 1000, 2000},    {3, 1000, 4000},  {4, 1000, 8000},   {7, 1000, 60000},
      {40, 1000, 60000}, {0, 1000, 0},     {2, 0, 0},        {3, 45000, 60000}, {1, -5, 0},
      {1, 90000, 60000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OnlineClient::BackoffBaseMs(c.attempt, c.delay), c.base) << c.attempt << " " << c.delay;
  }
}

// The jitter is a fifth of the base to either side: for attempt 3 the base is 4000, so a draw lies
// between 3200 and 4800. Draws on both sides of the middle are required as well, because a
// generator that returned the base unchanged would pass the limits alone.
TEST_F(OnlineClientTest, TheBackoffJittersWithinAFifthFromItsOwnSeededGenerator) {
  client_->SeedBackoff(11);
  std::vector<std::int64_t> drawn;
  bool below = false, above = false;
  for (int i = 0; i < 200; ++i) {
    const std::int64_t d = client_->NextBackoffMs(3);  // 4 s base
    EXPECT_GE(d, 3200);
    EXPECT_LE(d, 4800);
    below = below || d < 3800;
    above = above || d > 4200;
    drawn.push_back(d);
  }
  EXPECT_TRUE(below && above) << "the jitter spreads both ways";
  // The same seed must give the same 200 delays again, which also shows that nothing outside the
  // client's own generator takes part.
  client_->SeedBackoff(11);
  for (std::int64_t d : drawn) EXPECT_EQ(client_->NextBackoffMs(3), d);
}

// The list requests are held back here and answered by hand, so that the answer to a replaced
// request can arrive after the second Start. Only the newest request's answer may start an
// attempt.
TEST_F(OnlineClientTest, StartTwiceConnectsOnceAndReconnectImmediatelyReconnectsItself) {
  std::vector<ServerListProvider::Done> posts;
  ServerListProvider& list = client_->ServerList();
  list.SetAddressSource([] { return std::optional<std::string>("local"); });
  list.SetPoster([&](const std::string&, const std::string&, ServerListProvider::Done done) {
    // Kept unanswered; moving it out keeps the callback alive after this call returns.
    posts.push_back(std::move(done));
  });
  client_->Start();
  client_->Start();
  ASSERT_EQ(posts.size(), 2u);
  posts[0](true, "{\"127.0.0.1:1\": 1}");  // the replaced request's answer
  // The late answer is dropped: no connection starts from it.
  EXPECT_FALSE(client_->IsConnectingNow());
  posts[1](true, "{\"127.0.0.1:1\": 1}");
  ASSERT_EQ(list.Endpoints().size(), 1u);
  EXPECT_TRUE(client_->IsConnectingNow());
  EXPECT_EQ(list.Endpoints()[0].attempts, 1);
  client_->ReconnectImmediately();
  EXPECT_TRUE(client_->IsConnectingNow());
  // The attempt count of the endpoint tells a new connection from one that merely went on.
  EXPECT_EQ(list.Endpoints()[0].attempts, 2) << "it connected again by itself";
}

// ---- over real sockets ----

class OnlineClientServerTest : public OnlineClientTest {
 protected:
  void SetUp() override {
    // The base comes first because it creates the client that is pointed at the server below.
    OnlineClientTest::SetUp();
    game_server::ServerOptions options;
    options.seed = 3;
    server_ = std::make_unique<game_server::GameServer>(options);
    server_->Start({0, -1});
    // From here on the server runs on its own thread. Tests reach it through script lines or
    // posted work, not by changing its data directly.
    server_->RunThread();
    // Set before any connection, so that the client logs in as the user the script lines name.
    GameData::Instance().SetUserId(kUser);
    // Comes after Start, because the list answer contains the port the server reports.
    UseServer(*client_);
    client_->Ping().PingResult().Add(this, [this](bool ok) { pings_ += ok ? 1 : 0; });
  }
  void TearDown() override {
    // SetUp may have stopped before there was a client. The ping listener counts into this
    // fixture, so it goes before the fixture does.
    if (client_) client_->Ping().PingResult().RemoveAll(this);
    server_->Stop();
    OnlineClientTest::TearDown();
  }
  void UseServer(OnlineClient& client) {
    ServerListProvider& list = client.ServerList();
    list.SetAddressSource([] { return std::optional<std::string>("local"); });
    // The port is copied into the lambda, so the poster needs neither the server object nor the
    // fixture later on.
    list.SetPoster([port = server_->port()](const std::string&, const std::string&, ServerListProvider::Done done) {
      done(true, "{\"127.0.0.1:" + std::to_string(port) + "\": 1}");
    });
  }
  void Script(std::string_view line) {
    const auto error = server_->Execute(line);
    // A line the server rejects is reported with the server's own text. The assertion leaves this
    // helper only; the test itself goes on.
    ASSERT_FALSE(error) << error->Text();
  }
  // Frames of dt until the condition holds, waiting on the client's queue between them; bounded.
  // The wait ends as soon as something arrives, so only a starved server thread (a loaded
  // machine) uses its length: 600 frames give it 12 s.
  bool Pump(const std::function<bool()>& done, double dt = kFrame, int frames = 600) {
    // The condition is checked before each frame, so a condition that already holds costs no
    // frame. The check after the loop covers the last frame and gives the result.
    for (int i = 0; i < frames && !done(); ++i) {
      client_->WaitForEvents(std::chrono::milliseconds(20));
      Frame(dt);
    }
    return done();
  }
  // The nickname window's answer.
  bool Answer(const std::string& name) {
    // Waits for the window first, since it opens only after the server has reported that there is
    // no player.
    if (!Pump([&] { return static_cast<bool>(OpenOf(17)); })) return false;
    auto window = OpenOf(17);
    const auto args = std::any_cast<NicknameArgs>(window->args);
    // Closed before the answer is given: if the name is refused a new window opens, and OpenOf
    // must find that one and not this.
    WindowManager::Instance().OnWindowClosed(window);
    args.callback(NicknameResult{false, name, {}});
    return true;
  }
  // Online from offline: the nickname asked for when the server has no player yet.
  bool Online() {
    // Compared with the count at the start, so the helper also works for a second connection in
    // the same test.
    const int before = ready_;
    client_->Start();
    if (!Pump([&] { return ready_ > before || static_cast<bool>(OpenOf(17)); })) return false;
    // An unchanged count means the wait ended on the nickname window; a known player has become
    // ready without one.
    if (ready_ == before && !Answer("Tester_7")) return false;
    return Pump([&] { return ready_ > before; });
  }

  static constexpr const char* kUser = "user-7";
  std::unique_ptr<game_server::GameServer> server_;
  int pings_ = 0;
};

// From login to Ready over a real connection. The refused name does not end the road: the server's
// error opens its box, the nickname window comes back, and the second name is accepted in the same
// attempt, so no retry is counted.
TEST_F(OnlineClientServerTest, TheWholeRoadARefusedThenAnAcceptedNicknamePingsAndReady) {
  // Moves the server's clock ahead by 3600000 ms, one hour, before the client connects.
  Script("clock 3600000");
  client_->Start();
  ASSERT_TRUE(Answer("x!"));  // not letters and digits: 10005
  ASSERT_TRUE(Pump([&] { return ServerErrorDialog::IsOpen(10005); }));
  ASSERT_TRUE(Answer("Tester_7"));
  ASSERT_TRUE(Pump([&] { return ready_ > 0; }));
  EXPECT_EQ(ready_, 1);
  EXPECT_EQ(PlayerState::GetDisplayName(), "Tester_7");
  EXPECT_FALSE(client_->IsConnectingNow());
  EXPECT_EQ(client_->RetryCount(), 0);
  ASSERT_TRUE(Pump([&] { return pings_ > 0; }));
  // The clock is the server's, an hour ahead of the device.
  const std::int64_t ahead = client_->ServerNow() - EventHub::NowMillis();
  EXPECT_GT(ahead, 3600000 - 5000);
  EXPECT_LT(ahead, 3600000 + 5000);
  EXPECT_GE(PlayerState::GetGems(), 0);
}

// One drop and two refusals make three waits: the first retry and the second are refused, the
// third gets through. The waits are 1, 2 and 4 s, each moved by up to a fifth, which gives the
// ranges below.
TEST_F(OnlineClientServerTest, DropsAreRetriedOnTheBackoffsDelays) {
  ASSERT_TRUE(Online());
  std::vector<float> failedAt;
  const auto failed = SessionEventMap::Listener(this, [&](SessionEventRecord&) {
    // Engine time moves by the frame's dt, so the gaps can be compared with the delays without the
    // test taking that long.
    failedAt.push_back(engine::Time::unscaledTime());
  });
  client_->SessionEvents().AddListener(static_cast<std::int32_t>(SessionEvent::ConnectAttemptFailed), failed);
  // The fault is set before the drop, so it already waits for the first reconnection.
  Script("fault refuse times 2");
  Script("drop");
  // One Ready came from Online(), so the second is the reconnection.
  ASSERT_TRUE(Pump([&] { return ready_ == 2; }, 0.1, 400));
  // The listener writes into a vector of this test and must not outlive it.
  client_->SessionEvents().RemoveListener(static_cast<std::int32_t>(SessionEvent::ConnectAttemptFailed), failed);
  const auto& waits = client_->BackoffHistory();
  ASSERT_EQ(waits.size(), 3u);
  EXPECT_GE(waits[0], 800);
  EXPECT_LE(waits[0], 1200);
  EXPECT_GE(waits[1], 1600);
  EXPECT_LE(waits[1], 2400);
  EXPECT_GE(waits[2], 3200);
  EXPECT_LE(waits[2], 4800);
  ASSERT_EQ(failedAt.size(), 2u);
  // The second refusal comes at least the second wait after the first. The 0.2 s of slack are two
  // frames of 0.1 s.
  EXPECT_GE(failedAt[1] - failedAt[0], static_cast<float>(waits[1]) / 1000.0f - 0.2f);
  EXPECT_EQ(client_->RetryCount(), 0) << "the applied player resets the count";
}

// A server that fails every attempt, each case in its own way: every retry waits its back-off
// after the attempt before it ended, and after the last one the box opens and the game is
// offline. The attempts are counted where the server accepts them.
TEST_F(OnlineClientServerTest, EveryFailedAttemptWaitsItsBackoffAndTheLastEndsInTheBox) {
  struct Case {
    const char* what;
    // Nine repeats are more than the five attempts of a case, so the fault cannot run out and let
    // one through.
    const char* fault;
    float failSeconds;  // the longest an attempt takes to fail, with room for a busy machine
  } cases[] = {
      {"refused connection", "fault refuse times 9", 1.0f},
      {"unanswered handshake", "fault silent-handshake times 9", 6.0f},
      {"undecodable zone join", "fault corrupt on ZoneJoined times 9", 1.0f},
  };
  // Small frames keep the error of a measured gap small; the limits below are stated in this step.
  constexpr double kStep = 0.05;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script("clear faults");
    Script(c.fault);
    WindowManager::Instance().CloseAll();
    ServerErrorDialog::ResetForTests();
    offline_ = 0;
    // The server's counter runs on through the cases, so each works with the difference from its
    // start.
    const std::uint64_t before = server_->stats().accepted;
    std::vector<float> acceptedAt;
    client_->Start();
    // The condition is called before each frame and so doubles as the recorder: it stamps each
    // newly accepted connection with the engine time. The while loop catches up if several came
    // within one frame. 1600 frames are 80 s of engine time; the waits add up to at most 1.2 + 2.4
    // + 4.8 + 9.6 = 18 s, and five unanswered handshakes add up to 30.
    ASSERT_TRUE(Pump([&] {
      while (server_->stats().accepted - before > acceptedAt.size()) acceptedAt.push_back(engine::Time::unscaledTime());
      return ServerErrorDialog::IsOpen(10698);
    }, kStep, 1600));
    // Two more seconds of frames, to show that no sixth attempt follows the box.
    Pump([] { return false; }, kStep, 40);  // nothing more comes
    EXPECT_EQ(server_->stats().accepted - before, 1u + static_cast<std::uint64_t>(client_->MaxRetries()));
    ASSERT_EQ(acceptedAt.size(), 5u);
    const auto& history = client_->BackoffHistory();
    ASSERT_GE(history.size(), 4u);
    // The last four waits belong to this case. The history is not assumed to have been emptied by
    // Start, so it is read from its end.
    const std::vector<std::int64_t> waits(history.end() - 4, history.end());
    for (std::size_t k = 0; k < waits.size(); ++k) {
      const float gap = acceptedAt[k + 1] - acceptedAt[k];
      const float wait = static_cast<float>(waits[k]) / 1000.0f;
      // A gap runs from one accepted connection to the next, so it holds the failure of the first
      // and then the wait. For a wait of 1 s and a refused connection it must lie between 0.95 and
      // 2.1 s.
      EXPECT_GE(gap, wait - static_cast<float>(kStep)) << "attempt " << k + 2;
      EXPECT_LE(gap, wait + c.failSeconds + 2 * static_cast<float>(kStep)) << "attempt " << k + 2;
    }
    EXPECT_EQ(ready_, 0);
    EXPECT_EQ(offline_, 1);
    EXPECT_FALSE(client_->IsConnectingNow());
  }
}

// The same pushes as the handler tests use, now sent by the server. A restart notice leaves the
// client online and only shows a toast; a kick and a ban end the session for good. One client and
// one server serve the four cases, so each has to leave the client offline for the next Online().
TEST_F(OnlineClientServerTest, KickBanAndRestartNoticeArriveAsPushes) {
  struct Case {
    const char* what;
    std::string line;
    std::int64_t banUntilAhead;  // -1: for good; 0: none
    bool stops;
  } cases[] = {
      {"restart notice", "restart 630000", 0, false},
      {"kick", "kick", 0, true},
      {"ban", std::string("ban ") + kUser + " 90000", 90, true},
      {"ban for good", std::string("ban ") + kUser + " -1", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A ban from the case before would make the client ignore the player answer and Online() would
    // not finish.
    PlayerState::SetBanUntil(0);
    WindowManager::Instance().CloseAll();
    offline_ = 0;
    // Set to 0 so that the check after a kick can demand exactly one Ready, the one before it.
    ready_ = 0;
    ASSERT_TRUE(Online());
    const std::int64_t clock = EventHub::Now();
    Script(c.line);
    if (c.stops) {
      ASSERT_TRUE(Pump([&] { return offline_ > 0; }));
      EXPECT_TRUE(TopBoxTitle());
      EXPECT_FALSE(client_->IsConnectingNow());
      if (c.banUntilAhead < 0) {
        EXPECT_EQ(PlayerState::BanUntil(), -1);
      } else if (c.banUntilAhead > 0) {
        // Wider than in the handler test, because frames and the network lie between reading the
        // clock and the arrival of the push.
        EXPECT_NEAR(PlayerState::BanUntil(), clock + c.banUntilAhead, 2);
      }
      // No reconnection follows, whatever the server does next.
      Pump([] { return false; }, kFrame, 30);
      EXPECT_EQ(ready_, 1);
    } else {
      ASSERT_TRUE(Pump([&] {
        auto toast = ToastPanel::Existing();
        // The panel can exist before it has its text, so both are waited for.
        return toast && !toast->bodyText().empty();
      }));
      // 630000 ms are 10.5 minutes, so the notice has to contain a 10.
      EXPECT_NE(ToastPanel::Existing()->bodyText().find("10"), std::string::npos)
          << ToastPanel::Existing()->bodyText();
      ToastPanel::CloseNow();
      // A toast or a queued notice left here would meet the next case.
      NoticeQueue::Instance().Clear();
      // The notice did not end the session, so the test does, and the next case starts from
      // offline as the others do.
      client_->Stop();
    }
  }
}

// Two clients in one process log in as the same user, since the user id comes from the shared game
// data. The server ends the older session, and that client shows the box and stays away. The newer
// one counts its own login event, so the test knows that both sides have happened.
TEST_F(OnlineClientServerTest, ALoginElsewhereEndsTheOlderSession) {
  ASSERT_TRUE(Online());
  auto other = std::make_shared<OnlineClient>();
  UseServer(*other);
  int otherReady = 0;
  other->SessionEvents().AddListener(static_cast<std::int32_t>(SessionEvent::LoggedIn),
                                     SessionEventMap::Listener(this, [&](SessionEventRecord&) { ++otherReady; }));
  other->Start();
  ASSERT_TRUE(Pump([&] {
    // Pump waits on the first client's queue only; the second client's is given its turn here.
    other->WaitForEvents(std::chrono::milliseconds(2));
    return offline_ > 0 && otherReady > 0;
  }));
  ASSERT_TRUE(TopBoxTitle());
  const auto* box = std::any_cast<DialogArgs>(&Open().back()->args);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->body, Localization::Get("online.logged_in_elsewhere"));
  // The second client is not the shared instance that TearDown resets, so it is stopped here while
  // its server still runs.
  other->Stop();
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// The player's values reach the state twice: with the first answer and with a pushed update.
// Currencies go two ways: a plain one can be read by name only, while a tracked one also appears
// in the table and, if more than 0 is held, on a card.
TEST_F(OnlineClientServerTest, TheServersPlayerFillsTheStateAndAPushedUpdateChangesIt) {
  pugi::xml_document master;
  ASSERT_TRUE(master.load_string(testing::ReadSourceFile("assets/data/master.xml").c_str()));
  // The definitions decide which currencies are tracked, so they are loaded before the first
  // player arrives.
  CurrencyDefinition::LoadSection(
      master.document_element().child(names::master::sections::OnlineCurrenciesElement));
  ASSERT_TRUE(Online());
  EXPECT_EQ(PlayerState::GetGems(), 100);
  EXPECT_EQ(PlayerState::GetCurrency("crystals"), 340) << "plain currencies are held";
  EXPECT_EQ(PlayerState::GetCurrencyTable(),
            (PlayerState::CurrencyTable{{"event_lanterns", 4}, {"event_crowns", 0}}))
      << "only the tracked ones are shown";
  EXPECT_EQ(PlayerState::GetConsumableCount(), 7) << "four plain consumables and the three raid ones";
  const auto shown = CurrencyDisplay::CollectEntries();
  ASSERT_EQ(shown.size(), 1u) << "the currency cards show the held tracked currency";
  EXPECT_EQ(shown[0].name, "event_lanterns");
  EXPECT_FALSE(PlayerState::NewCurrencyFlag());

  // Written on the server's thread and read on this one, hence atomic.
  std::atomic<bool> changed = false;
  // The change runs on the server's own thread, so it cannot meet the server while it is using the
  // same player.
  server_->Post([&] {
    game_server::ServerPlayer* player = server_->players().Of(kUser);
    player->gems = 150;
    for (auto& [name, value] : player->currencies) {
      if (name == "event_crowns") value = 2;
    }
    changed = true;
  });
  // The change must be done before the update line is sent, or the push could still carry the old
  // values.
  ASSERT_TRUE(Pump([&] { return changed.load(); }));
  // Taken before the push, so that the increase checked below can only come after it.
  const int refreshes = host_->rulesRefreshes;
  Script(std::string("update ") + kUser);
  // One value from the push is waited for; the checks after it then read what else the push
  // brought.
  ASSERT_TRUE(Pump([&] { return PlayerState::GetCurrency("event_crowns") == 2; }));
  EXPECT_EQ(PlayerState::GetGems(), 150);
  EXPECT_TRUE(PlayerState::NewCurrencyFlag()) << "a tracked currency arrived above 0";
  EXPECT_EQ(CurrencyDisplay::CollectEntries().size(), 2u);
  EXPECT_GT(host_->rulesRefreshes, refreshes);
  // The same push's short record reaches the player cache.
  ASSERT_TRUE(Pump([&] { return OnlinePlayers::Current()->Find(PlayerState::GetPlayerId()) != nullptr; }));
}

}  // namespace
}  // namespace riposte
