// The runner online: --online runs the game server in the process and the road prints its steps
// (the probe of the server's pages, going online, connected, logged in, the typed nickname, display name, dan, gems, clock offset,
// ready), and --online-status the state after the run;
// --server names a server of the test's own; --server-script drives the in-process server (a
// drop is retried after a wait, unanswered handshakes up to the connection box, a kick ends the
// session); the options that do not go together are
// refused; online, the list screen's cards show the server's tracked currency; the service
// start-up checks the backup and fetches the news pictures from the front, and window 16 shows
// the fetched picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/online_run.h"
#include "app/runner.h"
#include "app/runner_options.h"
#include "online/connecting_overlay.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/time.h"
#include "services/analytics.h"
#include "services/service_startup.h"
#include "data/settings_reader.h"
#include "device/file_utils.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "content/items/shop_catalog.h"
#include "services/event_journal.h"
#include "screens/windows/news_window.h"
#include "tests/support/golden_picture.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/window_manager.h"
#include "support/engine_fixture.h"
#include "tests/app/fresh_process.h"
#include "tests/app/runner_output.h"
#include "tests/app/runner_walk_fixture.h"
#include "server/game_server.h"

namespace riposte::app {
namespace {

class OnlineRunnerTest : public testing::RunnerWalkTest {
 protected:
  std::string Run(RunnerOptions options) { return RunOnWalkClock(std::move(options)); }
  // The lines in this order, others between them allowed.
  static void ExpectInOrder(const std::string& text, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
      const std::size_t found = text.find(line, at);
      ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << line << "\n" << text;
      at = found + line.size();
    }
  }
};

TEST_F(OnlineRunnerTest, OnlineWithANicknamePrintsTheRoadToReady) {
  RunnerOptions options;
  options.online = true;
  options.nickname = "Tester_9";
  options.max_frames = 900;
  const std::string text = Run(options);
  ExpectInOrder(text, {"online: game server at 127.0.0.1:", "online: probe: online", "online: connected to 127.0.0.1:", "online: logged in",
                       "online: nickname Tester_9", "online: display name Tester_9", "online: dan 1",
                       "online: gems 100", "online: clock offset ", "online: ready"});
}

// The front serves the content package and the downloadable bundles of assets/downloads/: the
// package is loaded first, then each listed bundle is downloaded, checked and registered.
TEST_F(OnlineRunnerTest, OnlineTheContentPackageAndTheListedBundlesArrive) {
  RunnerOptions options;
  options.online = true;
  options.nickname = "Bundles_1";
  options.max_frames = 900;
  const std::string text = Run(options);
  ExpectInOrder(text, {"online: content package loaded from http://127.0.0.1:", "online: ready"});
  ExpectInOrder(text, {"online: content package loaded from http://127.0.0.1:",
                       "online: bundle arena_night.bundle: downloaded and registered\n",
                       "online: bundle announcer.bundle: downloaded and registered\n"});
  EXPECT_EQ(text.find("not used"), std::string::npos) << text;
}

TEST_F(OnlineRunnerTest, TheOnlineStatusAfterTheRunNamesTheStateLineByLine) {
  RunnerOptions options;
  options.online = true;
  options.nickname = "Status_1";
  options.max_frames = 900;
  options.online_status = true;
  const std::string text = Run(options);
  // A new player has accepted nothing: the start-up's silent attempt stays away and the run
  // goes online as the online button does.
  ExpectInOrder(text, {"online: going online\n", "online: ready", "online status: flags online yes, starting no, silent no\n",
                       "online status: name Status_1\n", "online status: tag none\n", "online status: dan 1\n",
                       "online status: gems 100\n",
                       "online status: tracked currencies event_lanterns 4, event_crowns 0\n",
                       "online status: consumables potion 3, elixir 1, swiftBrew 2, luckyCharm 1, "
                       "raid_tonic 1, raid_fury 1, raid_ward 1\n",
                       "online status: tutorial step ", "online status: clock offset ",
                       "online status: cached players ", "online status: offers not started "});
  EXPECT_EQ(text.find("online content could not be loaded"), std::string::npos) << text;
}

TEST_F(OnlineRunnerTest, AServerNamedOnTheCommandLineIsTheOneEndpoint) {
  game_server::GameServer server;
  server.Start({0, -1});
  server.RunThread();
  RunnerOptions options;
  options.server = "127.0.0.1:" + std::to_string(server.port());
  options.nickname = "Named_1";
  options.max_frames = 900;
  const std::string text = Run(options);
  ExpectInOrder(text, {"online: connected to " + options.server, "online: logged in", "online: display name Named_1",
                       "online: ready"});
  EXPECT_EQ(text.find("online: game server at"), std::string::npos);
  EXPECT_EQ(text.find("online: probe:"), std::string::npos);
  EXPECT_GE(server.stats().logins, 1u);
  server.Stop();
}

// A server that refuses the game's protocol version: the update box ("Update", which opens the
// store, then "Close") once, no retry, offline.
TEST_F(OnlineRunnerTest, AServerRefusingTheProtocolVersionShowsTheUpdateBoxOnceAndNoRetry) {
  constexpr long long kShot = 890;
  game_server::ServerOptions serverOptions;
  serverOptions.min_version = 36;
  serverOptions.max_version = 40;
  game_server::GameServer server(serverOptions);
  server.Start({0, -1});
  server.RunThread();
  RunnerOptions options;
  options.server = "127.0.0.1:" + std::to_string(server.port());
  options.nickname = "Old_1";
  options.online_status = true;
  options.max_frames = kShot + 2;
  options.dump_tree_frame = kShot;
  const std::string picture = (tempDir() / "version_box.png").string();
  options.screenshots.push_back({kShot, picture});
  const std::string text = Run(options);
  ExpectInOrder(text, {"online: connected to " + options.server, "online: went offline\n",
                       "object tree at frame 890", "online status: flags online no"});
  const std::size_t tree = text.find("object tree at frame 890");
  for (const char* label : {"text=\"Update needed\"", "text=\"Update\"", "text=\"Close\""}) {
    EXPECT_NE(text.find(label, tree), std::string::npos) << label;
  }
  EXPECT_EQ(text.find("text=\"Update needed\"", text.find("text=\"Update needed\"", tree) + 1), std::string::npos)
      << "one box";
  EXPECT_EQ(server.stats().logins, 0u);
  EXPECT_EQ(server.stats().login_errors, 1u) << "no retry";
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/version_box.png");
  server.Stop();
}

TEST_F(OnlineRunnerTest, TheServersScriptDropsAndKicks) {
  const std::string script = (tempDir() / "server.txt").string();
  std::ofstream(script) << "at 700 drop\nat 1800 kick\n";
  RunnerOptions options;
  options.online = true;
  options.server_script = script;
  options.nickname = "Script_1";
  options.max_frames = 3000;
  const std::string text = Run(options);
  ExpectInOrder(text, {"online: ready", "online: connection lost; attempt 1 after ", "online: logged in",
                       "online: ready", "online: went offline"});
  // The lost connection is a line of the journal's pending file in the home's cache.
  std::string pending;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tempDir())) {
    if (entry.path().filename() == EventJournal::kPendingFile && entry.path().parent_path().filename() == "journal") {
      std::ifstream in(entry.path(), std::ios::binary);
      pending.assign(std::istreambuf_iterator<char>(in), {});
    }
  }
  EXPECT_NE(pending.find("\"problem\":\"connection_lost\""), std::string::npos) << pending;
}

// A handshake the server leaves unanswered ends its attempt at the watchdog and the next one
// follows after its wait; a later loss whose every retry goes unanswered ends in the
// connection box with "Try again", offline. The server's accepted connections are spaced by
// the watchdog and the printed waits.
TEST_F(OnlineRunnerTest, UnansweredHandshakesAreRetriedAfterTheirWaitsUpToTheBoxOffline) {
  const std::string script = (tempDir() / "silent.txt").string();
  std::ofstream(script) << "at 700 fault silent-handshake times 1\nat 800 drop\n"
                           "at 12000 fault silent-handshake times 9\nat 12100 drop\n";
  RunnerOptions options;
  options.online = true;
  options.server_script = script;
  options.nickname = "Silent_1";
  options.online_status = true;
  options.max_frames = 5000;
  options.dump_tree_frame = 4990;
  const std::string picture = (tempDir() / "connection_lost_box.png").string();
  options.screenshots.push_back({4990, picture});
  // The frames at which the server accepts a connection.
  std::vector<std::int64_t> accepted;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 900, "accepted connections", [&] {
    const game_server::GameServer* server = OnlineRun::InProcessServer();
    while (server && server->stats().accepted > accepted.size()) accepted.push_back(walkFrames_);
  });
  const std::string text = Run(options);
  ExpectInOrder(text, {"online: ready", "online: connection lost; attempt 1 after ",
                       "online: connection attempt timed out; attempt 2 after ", "online: logged in", "online: ready",
                       "online: connection lost; attempt 1 after ",
                       "online: connection attempt timed out; attempt 2 after ",
                       "online: connection attempt timed out; attempt 3 after ",
                       "online: connection attempt timed out; attempt 4 after ",
                       "online: went offline\n", "online: connection attempt timed out; no attempt follows\n",
                       "object tree at frame 4990", "online status: flags online no, starting no"});
  // The box of the lost connection is open at the end, with its two buttons.
  const std::size_t tree = text.find("object tree at frame 4990");
  for (const char* label : {"text=\"Connection lost\"", "text=\"Try again\"", "text=\"Close\""}) {
    EXPECT_NE(text.find(label, tree), std::string::npos) << label;
  }
  // The waits of the last loss's retries, as printed; each of their attempts began that long
  // after the watchdog (5 s) ended the one before.
  std::vector<std::int64_t> waits;
  std::istringstream lines(text.substr(text.find("online: ready", text.find("online: ready") + 1)));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t after = line.find(" after ");
    if (line.rfind("online: connection", 0) == 0 && after != std::string::npos) {
      waits.push_back(std::stoll(line.substr(after + 7)));
    }
  }
  ASSERT_EQ(waits.size(), 4u) << text;
  const std::int64_t bands[4][2] = {{800, 1200}, {1600, 2400}, {3200, 4800}, {6400, 9600}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_GE(waits[k], bands[k][0]) << k;
    EXPECT_LE(waits[k], bands[k][1]) << k;
  }
  // The first login, the retry left unanswered, the one that logged in, then the last loss's four.
  ASSERT_EQ(accepted.size(), 7u);
  for (std::size_t k = 1; k < 4; ++k) {
    const std::int64_t gap = accepted[3 + k] - accepted[2 + k];
    const std::int64_t expected = 300 + waits[k] * 60 / 1000;
    EXPECT_NEAR(static_cast<double>(gap), static_cast<double>(expected), 4.0) << "attempt " << k + 1;
  }
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/connection_lost_box.png");
}

// During a retry the connecting overlay covers the hub: the dimmed screen, its text and its
// cancel button, whose press stops the client: offline, and no attempt follows.
TEST_F(OnlineRunnerTest, TheConnectingOverlayShowsDuringARetryAndItsCancelStopsTheClient) {
  constexpr long long kShot = 1000, kCancel = 1010, kEnd = 1800;
  const std::string script = (tempDir() / "overlay.txt").string();
  std::ofstream(script) << "at 700 fault silent-handshake times 9\nat 800 drop\n";
  RunnerOptions options;
  options.online = true;
  options.server_script = script;
  options.nickname = "Overlay_1";
  options.online_status = true;
  options.max_frames = kEnd;
  const std::string picture = (tempDir() / "connecting_overlay.png").string();
  options.screenshots.push_back({kShot, picture});
  options.pointer_actions = {testing::ClickOn("ConnectingOverlay/Panel/Cancel", kCancel)};
  bool shownAtShot = false, shownAtEnd = true;
  std::string textAtShot;
  std::uint64_t acceptedAtCancel = 0, acceptedAtEnd = 0;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 900, "overlay", [&] {
    const long long frame = engine::Time::frameCount();
    const auto overlay = ConnectingOverlay::Existing();
    const game_server::GameServer* server = OnlineRun::InProcessServer();
    if (frame == kShot && overlay) {
      shownAtShot = overlay->IsShown() && overlay->CancelShown();
      textAtShot = overlay->text();
    }
    if (frame == kEnd - 1) shownAtEnd = overlay && overlay->IsShown();
    if (server && frame == kCancel + 1) acceptedAtCancel = server->stats().accepted;
    if (server) acceptedAtEnd = server->stats().accepted;
  });
  const std::string text = Run(options);
  ExpectInOrder(text, {"online: ready", "online: connection lost; attempt 1 after ", "online: went offline\n",
                       "online status: flags online no"});
  EXPECT_TRUE(shownAtShot);
  EXPECT_EQ(textAtShot, "Connecting to the server\u2026");
  EXPECT_FALSE(shownAtEnd);
  EXPECT_EQ(acceptedAtEnd, acceptedAtCancel) << "no attempt after the cancel";
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/connecting_overlay.png");
}

// The server's restart notice is a toast with its title, the minutes left and its "OK".
TEST_F(OnlineRunnerTest, TheServersRestartNoticeIsAToastWithItsTitleMinutesAndOk) {
  constexpr long long kList = 900, kShot = 1100;
  const std::string script = (tempDir() / "restart.txt").string();
  std::ofstream(script) << "at 300 restart 630000\n";
  RunnerOptions options;
  options.online = true;
  options.server_script = script;
  options.nickname = "Restart_1";
  options.max_frames = kShot + 2;
  options.dump_tree_frame = kShot;
  // The notice waits while the hub is shown: the list screen lets it go.
  options.pointer_actions = {testing::ClickOn("HubCanvas/Hub/Tabs/Tab4", kList)};
  const std::string picture = (tempDir() / "restart_toast.png").string();
  options.screenshots.push_back({kShot, picture});
  long long openAt = -1;
  std::string body;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 900, "toast", [&] {
    const auto toast = ToastPanel::Existing();
    if (openAt >= 0 || !toast || toast->openness() < 1.0f) return;
    openAt = engine::Time::frameCount();
    body = toast->bodyText();
  });
  const std::string text = Run(options);
  ASSERT_GE(openAt, kList) << text;
  EXPECT_LT(openAt, kShot);
  EXPECT_EQ(body, "Server restart\nThe server restarts in 10 minutes.");
  const std::size_t tree = text.find("object tree at frame");
  ASSERT_NE(tree, std::string::npos);
  EXPECT_NE(text.find("text=\"OK\"", tree), std::string::npos);
  EXPECT_EQ(text.find("#missing#", tree), std::string::npos);
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/restart_toast.png");
}

// The start-up's signed start request reaches the in-process back office before the session,
// and the script's start reply switches the journal's upload on.
TEST_F(OnlineRunnerTest, TheScriptsStartReplySteersTheStartUp) {
  const std::string script = (tempDir() / "start.txt").string();
  std::ofstream(script) << "start upload 1 uid u-42\n";
  EventJournal::Instance().SetUploadSwitch(false);
  RunnerOptions options;
  options.online = true;
  options.server_script = script;
  options.nickname = "Start_1";
  options.max_frames = 600;
  const std::string text = Run(options);
  EXPECT_NE(text.find("online: ready"), std::string::npos) << text;
  EXPECT_EQ(EventJournal::Instance().UploadSwitch(), EventJournal::kSwitchOn);
  EXPECT_EQ(Analytics::Current().replyTextB, "u-42");
  EventJournal::Instance().SetUploadSwitch(false);
}

// The service start-up against the front: the shipped news lists three pictures the front
// serves (one matching its checksum, one not, one missing); a new profile's backup check finds
// nothing and uploads. The next run on the same home reuses the matching picture and, backed up
// with no platform player, uploads without a check.
TEST_F(OnlineRunnerTest, TheStartUpChecksTheBackupAndFetchesTheNewsUpToTrigger45) {
  const std::string script = (tempDir() / "start.txt").string();
  std::ofstream(script) << "start uid u-9 segment 3 group 2\n";
  RunnerOptions options;
  options.online = true;
  options.server_script = script;
  options.nickname = "News_1";
  options.max_frames = 900;
  const std::string first = Run(options);
  ExpectInOrder(first, {"online: service start-up finished (trigger 45), segment 3\n",
                        "online: news tournament: ready\n", "online: news blade_offer: not ready\n",
                        "online: news finals: not ready\n"});
  ExpectInOrder(first, {"online: backup check finished\n", "online: server: backup check restore: none\n",
                        "online: server: backup upload: "});
  ExpectInOrder(first, {"online: server: news tournament.png: 2745 bytes\n",
                        "online: server: news blade_offer.png: 6292 bytes\n", "online: server: news finals.png: missing\n"});

  // The next run stands for another process on the same home, on the same walk clock.
  engine::FramePhases::Remove(tick_);
  tick_ = 0;
  engine::EngineHost::ResetForTests();
  engine::Time::SetClock(std::shared_ptr<engine::ManualClock>(std::shared_ptr<void>(), &clock()));
  testing::ResetStartupForFreshProcess();
  options.nickname.clear();
  const std::string second = Run(options);
  ExpectInOrder(second, {"online: service start-up finished (trigger 45)", "online: news tournament: ready\n"});
  ExpectInOrder(second, {"online: server: backup upload: "});
  EXPECT_EQ(second.find("online: server: backup check"), std::string::npos) << second;
  EXPECT_EQ(second.find("online: server: news tournament.png"), std::string::npos) << "the cached picture matches\n" << second;
  ExpectInOrder(second, {"online: server: news blade_offer.png: 6292 bytes\n", "online: server: news finals.png: missing\n"});
}

// The service settings are what the front serves: an operator's file that changes the gem
// bundle's store row (its amount and sale price), the segment's table row, the content
// package's address and adds a news entry shows all of it in the game, the start reply's
// segment 7 picking the row. The next run on the same home offline (no server) applies the
// cached download. A file whose status page is on ftp is refused naming the download, the
// attribute and the value: on a new home the start-up goes on offline, no start request sent.
TEST_F(OnlineRunnerTest, TheServiceSettingsTheFrontServesAreTheGamesAndTheCachedCopyOffline) {
  std::string settings =
      FileUtils::ReadAllText((riposte::testing::SourceRoot() / "assets/data/service_settings.xml").string());
  const auto replace = [&](const std::string& from, const std::string& to) {
    const std::size_t at = settings.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    settings.replace(at, from.size(), to);
  };
  replace(R"(amount="120" saleAmount="150"
         saleStart="1767225600" saleEnd="1830297600" saleName="Winter offer" priceSuffix="" saleText="3.99")",
          R"(amount="130" saleAmount="160"
         saleStart="1767225600" saleEnd="1830297600" saleName="Winter offer" priceSuffix="" saleText="2.49")");
  replace(R"(number="7" value1="5")", R"(number="7" value1="9")");
  replace(R"(<content url="https://content.riposte.example/tables.zip"/>)",
          R"(<content url="https://service.riposte.example/package/v2.zip"/>)");
  replace("  </news>", R"(    <entry platform="0" languages="en|any" name="spring" number="9" title="Spring"
           body="b" url="https://service.riposte.example/service/news/tournament.png"
           checksum="BEA7BC101FBA550A7F194A0365F51999" end="0"/>
  </news>)");
  const std::string file = (tempDir() / "operator_settings.xml").string();
  std::ofstream(file) << settings;
  const std::string script = (tempDir() / "start.txt").string();
  std::ofstream(script) << "start uid u-7 segment 7\n";
  RunnerOptions options;
  options.online = true;
  options.server_script = script;
  options.service_settings = file;
  options.nickname = "Settings_1";
  options.max_frames = 900;
  const std::string online = Run(options);
  ExpectInOrder(online, {"online: service start-up finished (trigger 45), segment 7\n", "online: news spring: ready\n",
                         "online: store gemBundle: Gem pile, 130 gems, sale Winter offer 160 for 2.49\n",
                         "online: service settings: downloaded, in force from "});
  ExpectInOrder(online, {"online: content package loaded from http://127.0.0.1:", "/package/v2.zip\n"});
  EXPECT_NE(online.find("online: server: form start signed"), std::string::npos) << online;

  // Another process on the same home, offline: the cached download is in force.
  engine::FramePhases::Remove(tick_);
  tick_ = 0;
  engine::EngineHost::ResetForTests();
  engine::Time::SetClock(std::shared_ptr<engine::ManualClock>(std::shared_ptr<void>(), &clock()));
  testing::ResetStartupForFreshProcess();
  RunnerOptions offline;
  offline.max_frames = 600;
  std::string shown;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "settings in force", [&] {
    if (engine::Time::frameCount() != 590 || !GameData::Profile()) return;
    const ShopItemPtr bundle = ShopCatalog::Instance().FindById("gemBundle");
    shown = bundle ? bundle->StoreTitle + " " + std::to_string(bundle->GemAmount) : "none";
  });
  Run(offline);
  EXPECT_EQ(SettingsReader::Instance().lastRead().path, SettingsReader::CachedSettingsPath());
  EXPECT_TRUE(SettingsReader::Instance().ContentUrl().ends_with("/package/v2.zip")) << SettingsReader::Instance().ContentUrl();
  EXPECT_EQ(shown, "Gem pile 130") << "the cached store row";
  engine::FramePhases::Remove(steps_);
  steps_ = 0;

  // A file the game cannot use, on a new home: refused, and the start-up goes on offline.
  engine::FramePhases::Remove(tick_);
  tick_ = 0;
  engine::EngineHost::ResetForTests();
  engine::Time::SetClock(std::shared_ptr<engine::ManualClock>(std::shared_ptr<void>(), &clock()));
  testing::ResetStartupForFreshProcess();
  replace(R"(<entry platform="0" secondAddress=""/>)", R"(<entry platform="0" secondAddress="ftp://status.example/"/>)");
  std::ofstream(file) << settings;
  options.home_dir = (tempDir() / "second_home").string();
  std::filesystem::create_directories(options.home_dir);
  options.nickname = "Settings_2";
  const std::string refused = Run(options);
  ExpectInOrder(refused, {"online: service start-up finished (trigger 45)", "online: service settings: Service settings: "
                          "the download from http://127.0.0.1:"});
  ExpectInOrder(refused, {"/service/settings.xml: <status> secondAddress=\"ftp://status.example/\" is no https or loopback http address; "
                          "refused, the last copy stays\n",
                          "online: service settings: in force from "});
  EXPECT_EQ(refused.find("online: server: form start"), std::string::npos) << "offline: no start request\n" << refused;
}

// Online, the front's tournament picture is fetched at the start-up and window 16 shows it: the
// hub's News opens the ready entries, the two of the data set first; the third is the fetched
// one, its picture on screen (not the loading indicator), its title and body beside it.
TEST_F(OnlineRunnerTest, WindowSixteenShowsTheFetchedNewsPicture) {
  constexpr long long kMenu = 900, kShot = 1000;
  RunnerOptions options;
  options.online = true;
  options.nickname = "Reader_1";
  options.max_frames = kShot + 5;
  const std::string picture = (tempDir() / "news_online.png").string();
  options.screenshots.push_back({kShot, picture});
  options.pointer_actions = {testing::ClickOn("HubCanvas/Hub/PullDown/MenuHandle", kMenu),
                             testing::ClickOn("HubCanvas/Hub/PullDown/Content/Entry1", kMenu + 30)};
  std::vector<std::string> titles;
  bool shown = false, loading = true;
  std::string path;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "news pages", [&] {
    const long long frame = engine::Time::frameCount();
    auto news = engine::RefCast<NewsWindow>(WindowManager::Instance().TopWindow());
    if (!news || frame < kMenu + 40) return;
    if (titles.empty() || titles.back() != news->title) titles.push_back(news->title);
    // Each close request shows the next entry, until the fetched one.
    if (frame < kShot && news->picturePath != "tournament.png" && frame % 10 == 0) news->CloseWithResult(0);
    if (frame == kShot) {
      shown = news->picture && news->picture->sprite();
      loading = news->loadingOn;
      path = news->picturePath;
    }
  });
  const std::string text = Run(options);
  ExpectInOrder(text, {"online: news tournament: ready\n", "online: ready"});
  EXPECT_EQ(titles, (std::vector<std::string>{"Welcome to the tournament", "news_sale_title", "The spring tournament"}));
  EXPECT_EQ(path, "tournament.png");
  EXPECT_TRUE(shown);
  EXPECT_FALSE(loading);
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/news_online.png");
  // The picture itself, not a blank: its red banner over its green ground.
  std::string error;
  const auto image = riposte::testing::ReadPicture(picture, &error);
  ASSERT_TRUE(image) << error;
  const auto banner = riposte::testing::PixelAt(*image, 640, 255);
  const auto ground = riposte::testing::PixelAt(*image, 380, 200);
  EXPECT_GT(banner[0], 150);
  EXPECT_LT(banner[1], 90);
  EXPECT_GT(ground[1], ground[0] + 20);
  EXPECT_LT(ground[0] + ground[1] + ground[2], 300);
}

TEST_F(OnlineRunnerTest, AFaultyServerScriptEndsTheRunNamingItsLine) {
  const std::string script = (tempDir() / "bad.txt").string();
  std::ofstream(script) << "at 700 drop\nfrobnicate now\n";
  RunnerOptions options;
  options.online = true;
  options.server_script = script;
  options.max_frames = 10;
  options.home_dir = tempDir().string();
  int code = 0;
  const std::string text = testing::RunWithOutput(options, code);
  EXPECT_NE(code, 0);
  EXPECT_NE(text.find("error: --server-script: " + script + ":2:1:"), std::string::npos) << text;
}

TEST_F(OnlineRunnerTest, TheListScreensCardsShowTheServersTrackedCurrency) {
  const std::vector<const char*> argv{"riposte", "--online", "--nickname", "Cards_1", "--skip-tutorial",
                                      "--frames", "1000", "--click-on", "HubCanvas/Hub/Tabs/Tab4@900",
                                      "--dump-tree", "990"};
  std::string error;
  const auto options = ParseRunnerOptions(static_cast<int>(argv.size()), argv.data(), error);
  ASSERT_TRUE(options) << error;
  const std::string text = Run(*options);
  ExpectInOrder(text, {"online: ready", "object tree at frame 990"});
  // The server's new player holds 4 festival lanterns (a tracked currency, its card the tickets
  // icon); its plain currencies get no card.
  const std::size_t icon = text.find("path=\"ui/currencies/tickets\"");
  ASSERT_NE(icon, std::string::npos) << text;
  const std::size_t amount = text.find("LabelAlias {text=\"", icon);
  ASSERT_NE(amount, std::string::npos);
  EXPECT_EQ(text.compare(amount, 22, "LabelAlias {text=\"4\" f"), 0) << text.substr(amount, 40);
  EXPECT_EQ(text.find("path=\"ui/currencies/crystals\""), std::string::npos);
}

TEST(OnlineRunnerOptions, OptionsThatDoNotGoTogetherAreRefused) {
  struct Case {
    std::vector<const char*> args;
    const char* error;  // the start of the error; null: accepted
  } cases[] = {
      {{"--online", "--nickname", "Ann"}, nullptr},
      {{"--server", "example.org:9933"}, nullptr},
      {{"--online", "--server", "a:1"}, "--online runs its own game server"},
      {{"--server-script", "x.txt"}, "--server-script is the in-process server's"},
      {{"--nickname", "Ann"}, "--nickname answers the game server"},
      {{"--online-status"}, "--online-status prints the online state"},
      {{"--server", "a:1", "--online-status"}, nullptr},
      {{"--server", "nocolon"}, "--server needs HOST:PORT"},
      {{"--server", "a:70000"}, "--server needs HOST:PORT"},
      {{"--server", ":80"}, "--server needs HOST:PORT"},
      {{"--server", "a:x"}, "--server needs HOST:PORT"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"riposte"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string error;
    const auto options = ParseRunnerOptions(static_cast<int>(argv.size()), argv.data(), error);
    if (!c.error) {
      EXPECT_TRUE(options) << error;
      continue;
    }
    EXPECT_FALSE(options);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace riposte::app
