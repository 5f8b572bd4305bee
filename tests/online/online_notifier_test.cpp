// Going online through the notifier: a second request while going online starts no second
// download; the start-up's attempt by tutorial step and accepted keys; unsupported server
// versions (the version box once in mode 0, nothing in mode 1); a ban; the content's outcome
// (the client starts, or the game is offline again with the blocker gone; a load nobody going
// online asked for changes nothing); the went-online notice queued once in a fight; the current
// raid without and with a last battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "base/file_paths.h"
#include "content/content_hosts.h"
#include "content/rules/named_version_list.h"
#include "core/screens/screen_manager.h"
#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/service_settings.h"
#include "data/settings_reader.h"
#include "data/xml_utils.h"
#include "online/online_hosts.h"
#include "online/online_notifier.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/notice_queue.h"
#include "rules/rules_hosts.h"
#include "support/online_host_fake.h"
#include "support/recorded_window_host.h"
#include "support/rules_services_fake.h"
#include "support/session_host_fake.h"
#include "tests/support/localized_fixture.h"
#include "ui/ui_hosts.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

namespace p = protocol;

// Builds the player a server would send, with the same id and nickname each time; the tests vary
// just the tutorial step and the last battle.
std::shared_ptr<p::Player> OnlineNotifierMakePlayer(std::int32_t tutorial,
                                                    std::int64_t lastBattle = 0) {
  auto shortPlayer = std::make_shared<p::ShortPlayer>();
  shortPlayer->set_player_id(7);
  shortPlayer->set_nickname("Ann");
  auto pub = std::make_shared<p::PublicPlayer>();
  pub->set_short_player(shortPlayer);
  auto player = std::make_shared<p::Player>();
  player->set_public_player(pub);
  player->set_tutorial(tutorial);
  // With 0 the battle id is left unset, not set to zero, so the player holds no last battle object
  // at all. The raid test's first half relies on this.
  if (lastBattle != 0) {
    auto id = std::make_shared<p::RaidBattleId>();
    id->set_value(lastBattle);
    player->set_last_battle_id(id);
  }
  return player;
}

// The code under test lives in singletons, so this fixture puts recording fakes into the shared
// host slots before each test and takes them out afterwards. Tests drive the notifier and then
// read the counters and the fakes.
class OnlineNotifierTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    // The cached settings copy goes into this test's own folder.
    const std::filesystem::path root = tempDir();
    FilePaths::InitForTests((root / "persistent").string(), (root / "cache").string());
    // The fixture keeps its own pointer to each fake it hands to the hosts, so a test can change
    // what the fake answers and read what it recorded.
    host_ = std::make_shared<testing::RecordingOnlineHost>();
    journal_ = std::make_shared<testing::RecordingSessionHost>();
    OnlineHosts::Modify([this](OnlineHosts& hosts) {
      hosts.client = host_;
      hosts.session = journal_;
    });
    windows_ = std::make_shared<testing::RecordedWindowHost>();
    UiHosts::Modify([this](UiHosts& hosts) { hosts.windows = windows_; });
    rules_ = std::make_shared<testing::RecordingRulesServices>();
    RulesHosts::Modify([this](RulesHosts& hosts) { hosts.services = rules_; });
    // The catalogue slot gets the notifier's real function, not a fake, so content code asking for
    // the catalogue runs production code here.
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.catalogue = &OnlineNotifier::CatalogueText; });
    FreshServices();
    // The client's list names one endpoint that refuses: a start stays connecting.
    ServerListProvider& list = OnlineClient::Instance()->ServerList();
    list.SetAddressSource([] { return std::optional<std::string>("local"); });
    // The poster answers inside the call, so the server list is there without a wait. That is why
    // a test can check IsConnectingNow straight after raising Loaded.
    list.SetPoster([](const std::string&, const std::string&, ServerListProvider::Done done) {
      done(true, "{\"127.0.0.1:1\": 1}");
    });
    // These handlers hang on the current notifier instance. A test that calls
    // OnlineNotifier::ResetForTests must subscribe again before it counts, as the failed content
    // cases do.
    notifier().WentOnline().Add(this, [this] { ++wentOnline_; });
    notifier().WentOffline().Add(this, [this] { ++wentOffline_; });
  }
  // The notifier's handlers capture this fixture, so the notifier is reset before the fixture goes
  // away. The host slots are emptied after the notifier and the client, and the engine fixture
  // goes last because the rest was set up on top of it.
  void TearDown() override {
    OnlineNotifier::ResetForTests();
    OnlineClient::ResetForTests();
    FilePaths::ResetForTests();
    NamedVersionList::Instance().Clear();
    ServiceSettings::Instance().Clear();
    GameData::SetProfile(nullptr);
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.catalogue = nullptr; });
    RulesHosts::Modify([](RulesHosts& hosts) { hosts.services = nullptr; });
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = nullptr; });
    OnlineHosts::Modify([](OnlineHosts& hosts) {
      hosts.client = nullptr;
      hosts.session = nullptr;
    });
    LocalizedEngineTest::TearDown();
  }

  // The online services' slots anew (no player held), the content service's download recorded.
  void FreshServices() {
    // The reset comes before the fetch, so that content_ is the service the notifier will use.
    // With an older one, the tests would raise Loaded and LoadFailed where nobody listens.
    OnlineServices::ResetForTests();
    content_ = GameContent::Service();
    ContentService::Host host;
    // The response is dropped, so a download never ends by itself. A started attempt stays in its
    // starting phase until a test raises Loaded or LoadFailed on content_.
    host.download = [this](const std::string&, int, ContentService::Response) { ++downloads_; };
    content_->SetHost(host);
  }
  static OnlineNotifier& notifier() { return OnlineNotifier::Instance(); }
  static bool Blocked() {
    ScreenManager* screens = ScreenManager::Existing();
    // Existing may give null, and no screen manager counts as no blocker.
    return screens && screens->BlockerShown();
  }
  // The titles of the open message boxes.
  static std::vector<std::string> BoxTitles() {
    std::vector<std::string> titles;
    for (const auto& w : WindowManager::Instance().OpenWindows()) {
      const auto window = engine::RefCast<testing::RecordedWindow>(w);
      // The pointer form of any_cast gives null for another type instead of throwing, so windows
      // opened with other arguments are passed over and the result counts message boxes alone.
      if (const auto* args = window ? std::any_cast<DialogArgs>(&window->args) : nullptr) titles.push_back(args->title);
    }
    return titles;
  }
  void SetProfileStep(int step) {
    // A pugixml node is only a handle into its document, so the document is a member: it has to
    // outlive the profile built from its first child.
    ASSERT_TRUE(document_.load_string("<User/>"));
    GameData::SetProfile(std::make_shared<PlayerProfile>(document_.first_child()));
    GameData::Profile()->GetOptions().SetTutorialState(step, true);
  }
  static void SetServerVersion(int version) {
    auto document = XmlUtils::LoadText(
        "<serviceSettings><server value='" + std::to_string(version) + "'/></serviceSettings>", true, false);
    // The version takes the real route: a signed file at the cached path, which the reader then
    // loads and applies.
    XmlUtils::SaveWithSignature(*document, SettingsReader::CachedSettingsPath());
    SettingsReader::Instance().LoadAndApply();
    // Proves that the reader took the file. Otherwise a version left from an earlier case could
    // make the checks that follow pass or fail for the wrong reason.
    ASSERT_EQ(SettingsReader::Instance().serverVersion(), version);
  }
  static void AcceptAllKeys() {
    for (const char* key : OnlineNotifier::kAcceptanceKeys) NamedVersionList::Instance().Add(key, "1");
  }

  std::shared_ptr<testing::RecordingOnlineHost> host_;
  std::shared_ptr<testing::RecordingSessionHost> journal_;
  std::shared_ptr<testing::RecordedWindowHost> windows_;
  std::shared_ptr<testing::RecordingRulesServices> rules_;
  std::shared_ptr<ContentService> content_;
  pugi::xml_document document_;
  int downloads_ = 0;
  int wentOnline_ = 0;
  int wentOffline_ = 0;
};

// The first attempt cannot finish here, so the second toggle falls in the starting phase. It
// neither begins again nor cancels: one download, still starting.
TEST_F(OnlineNotifierTest, ASecondToggleWhileGoingOnlineStartsNoSecondDownload) {
  notifier().ToggleOnline();
  notifier().ToggleOnline();
  EXPECT_EQ(downloads_, 1);
  EXPECT_TRUE(notifier().IsStarting());
  EXPECT_FALSE(notifier().IsOnline());
  EXPECT_EQ(notifier().Mode(), OnlineNotifier::kNormalMode);
  EXPECT_TRUE(Blocked()) << "mode 0 blocks input while going online";
}

TEST_F(OnlineNotifierTest, TheStartUpAttemptGoesOnlineSilentlyOnlyForAQualifyingPlayer) {
  struct Case {
    const char* what;
    int localStep;
    // A held player with this server step; none: no player.
    std::optional<int> serverStep;
    // Feature hint 1 shown in the profile.
    bool hintShown;
    // The key left out, or accepted with a text the settings do not require; none: all fine.
    std::optional<int> refusedKey;
    bool wrongText;
    bool goes;
  } cases[] = {
      {"step 50, keys accepted", 50, std::nullopt, false, std::nullopt, false, true},
      {"step 49, no player", 49, std::nullopt, true, std::nullopt, false, false},
      // The profile adopts the server's higher step.
      {"step 49, the server at 50", 49, 50, false, std::nullopt, false, true},
      {"step 49, the server at 30 with hint 1", 49, 30, true, std::nullopt, false, false},
      {"step 50, the second key missing", 50, std::nullopt, false, 1, false, false},
      {"step 50, the third key accepted with another text", 50, std::nullopt, false, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // State is cleared for each row. Without it the player from the third row, at server step 50,
    // would still be held in later rows, and keys accepted earlier would hide a missing one.
    OnlineNotifier::ResetForTests();
    NamedVersionList::Instance().Clear();
    ServiceSettings::Instance().Clear();
    FreshServices();
    downloads_ = 0;
    // The local step is set before the player is applied, because applying raises the profile's
    // step: in the third row 49 becomes 50, and the attempt goes ahead with one download.
    SetProfileStep(c.localStep);
    if (c.hintShown) GameData::Profile()->GetOptions().SetShownHints(1);
    if (c.serverStep) PlayerState::Apply(*OnlineNotifierMakePlayer(*c.serverStep));
    for (int i = 0; i < 3; ++i) {
      const char* key = OnlineNotifier::kAcceptanceKeys[static_cast<std::size_t>(i)];
      // An empty optional equals no index, so rows without a refused key accept all three. With
      // refusedKey 1 and no wrong text, keys 0 and 2 are accepted and key 1 is left out.
      if (c.refusedKey == i && !c.wrongText) continue;
      NamedVersionList::Instance().Add(key, "1");
      // In the last row key 2 is accepted with "1" while the settings ask for "2", so having the
      // key at all is not enough.
      if (c.refusedKey == i) ServiceSettings::Instance().AddNew(1, std::string("2"), std::string(key));
    }
    notifier().TryGoOnline();
    EXPECT_EQ(notifier().IsStarting(), c.goes);
    EXPECT_EQ(downloads_, c.goes ? 1 : 0);
    if (c.goes) EXPECT_TRUE(notifier().IsSilent());
    EXPECT_FALSE(Blocked()) << "the start-up never blocks input";
  }
}

TEST_F(OnlineNotifierTest, AnUnsupportedServerVersionShowsTheVersionBoxOnceAndOnlyInModeZero) {
  struct Case {
    int version;
    int mode;
    std::size_t boxes;
  } cases[] = {{31, 0, 1}, {36, 0, 1}, {31, 1, 0}, {36, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + ", mode " + std::to_string(c.mode));
    // A box left by the previous row would be counted again, or found on top by the next call.
    WindowManager::Instance().CloseAll();
    downloads_ = 0;
    SetServerVersion(c.version);
    notifier().SetOnline(c.mode);
    notifier().SetOnline(c.mode);
    EXPECT_EQ(BoxTitles().size(), c.boxes) << "a second call finds the box on top";
    EXPECT_EQ(downloads_, 0);
    EXPECT_FALSE(notifier().IsStarting());
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(notifier().UpdateRaidAvailability(true)) << "no raids with an unsupported server";
  }
  // The notifier was not reset after the refusals, so this also shows that a refused attempt does
  // not hinder a later one.
  SetServerVersion(35);
  WindowManager::Instance().CloseAll();
  notifier().SetOnline(0);
  EXPECT_EQ(downloads_, 1) << "35 is the newest supported version";
  EXPECT_TRUE(BoxTitles().empty());
}

TEST_F(OnlineNotifierTest, APermanentBanStopsTheClientAndOnlyModeZeroSaysSo) {
  PlayerState::SetBanUntil(-1);
  // The ban is set both in the player state and in the rules fake, with -1 for a ban without end.
  rules_->blockEnd = -1;
  const auto client = OnlineClient::Instance();
  int clientOffline = 0;
  OnlineClient::WentOffline().Add(this, [&] { ++clientOffline; });
  notifier().SetOnline(OnlineNotifier::kSilentMode);
  EXPECT_EQ(downloads_, 0);
  EXPECT_TRUE(rules_->messages.empty()) << "mode 1 shows nothing";
  EXPECT_EQ(clientOffline, 1) << "the client is stopped";
  notifier().SetOnline(OnlineNotifier::kNormalMode);
  EXPECT_EQ(downloads_, 0);
  EXPECT_EQ(rules_->messages.size(), 1u) << "mode 0 shows the ban";
  // The count adds up over both calls: 1 after the silent attempt, 2 now. Each refused attempt
  // stops the client and raises the event, even if it was stopped before.
  EXPECT_EQ(clientOffline, 2);
  EXPECT_FALSE(notifier().IsStarting());
  // The handler holds a reference to a local counter and the event is static, so it must be
  // removed before the test returns.
  OnlineClient::WentOffline().RemoveAll(this);
}

TEST_F(OnlineNotifierTest, LoadedContentStartsTheClientAndFailedContentGoesOfflineWithoutTheBlocker) {
  notifier().ToggleOnline();
  content_->Loaded().Invoke();
  EXPECT_TRUE(OnlineClient::Instance()->IsConnectingNow());
  EXPECT_TRUE(notifier().IsStarting());
  EXPECT_TRUE(Blocked()) << "the blocker stays until the client is ready";

  struct Case {
    int mode;
    std::size_t boxes;
  } cases[] = {{OnlineNotifier::kNormalMode, 1}, {OnlineNotifier::kSilentMode, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    // Drops the attempt left starting by the first half, and with it the fixture's handlers, so
    // WentOffline is subscribed again below.
    OnlineNotifier::ResetForTests();
    WindowManager::Instance().CloseAll();
    journal_->journal.clear();
    wentOffline_ = 0;
    notifier().WentOffline().Add(this, [this] { ++wentOffline_; });
    notifier().SetOnline(c.mode);
    ASSERT_TRUE(notifier().IsStarting());
    content_->LoadFailed().Invoke();
    EXPECT_FALSE(notifier().IsStarting());
    EXPECT_FALSE(notifier().IsOnline());
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(wentOffline_, 1);
    EXPECT_EQ(BoxTitles().size(), c.boxes);
    ASSERT_EQ(journal_->journal.size(), 1u);
    // The failure is journalled in both modes, though only mode 0 opens a box.
    EXPECT_EQ(journal_->journal[0].first, OnlineNotifier::kContentFailedJournalEntry);
  }

  // Online, a load nobody going online asked for neither starts the client again nor, failing,
  // takes the game offline.
  notifier().OnReady();
  // The last case left this at 1.
  wentOffline_ = 0;
  content_->LoadFailed().Invoke();
  content_->Loaded().Invoke();
  EXPECT_TRUE(notifier().IsOnline());
  EXPECT_EQ(wentOffline_, 0);
}

TEST_F(OnlineNotifierTest, ReadyInAFightOfKindOneQueuesOneNoticeAndStillGoesOnline) {
  host_->fightKind = 1;
  // The notice depends on both the fight screen being shown and the fight kind of 1 reported by
  // the host.
  ASSERT_TRUE(ScreenManager::Instance().Show(OnlineNotifier::kFightScreen, {}, nullptr, false));
  notifier().ToggleOnline();
  notifier().OnReady();
  notifier().OnReady();
  // A notice may sit in either list, so the sum is checked. Two OnReady calls still give one
  // notice, while the online event and the rules refresh happen twice.
  std::size_t notices = NoticeQueue::Instance().Waiting().size() + NoticeQueue::Instance().Pending().size();
  EXPECT_EQ(notices, 1u);
  EXPECT_TRUE(NoticeQueue::Instance().HasWaiting(OnlineNotifier::kWentOnlineNoticeGroup));
  EXPECT_EQ(wentOnline_, 2);
  EXPECT_TRUE(notifier().IsOnline());
  EXPECT_FALSE(notifier().IsStarting());
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(host_->rulesRefreshes, 2);

  // The fight over, the next screen shows the notice, which finishes at once.
  ASSERT_TRUE(ScreenManager::Instance().Show(2, {}, nullptr, false));
  ScreenManager::Instance().ScreenChanged.Invoke(2);
  EXPECT_TRUE(NoticeQueue::Instance().Waiting().empty());
  EXPECT_TRUE(NoticeQueue::Instance().Pending().empty());
  // A notice still on show would have left both lists too, so this check is what proves it
  // finished.
  EXPECT_FALSE(NoticeQueue::Instance().IsBusy());

  // A fight of kind 0 is not one the notice waits out.
  ASSERT_TRUE(ScreenManager::Instance().Show(OnlineNotifier::kFightScreen, {}, nullptr, false));
  // The fight screen is still up, so the kind alone makes the difference here.
  host_->fightKind = 0;
  notifier().OnReady();
  notices = NoticeQueue::Instance().Waiting().size() + NoticeQueue::Instance().Pending().size();
  EXPECT_EQ(notices, 0u);
}

TEST_F(OnlineNotifierTest, TheCurrentRaidNeedsALastBattle) {
  PlayerState::Apply(*OnlineNotifierMakePlayer(50));
  // Without a last battle there is nothing to ask for: the call returns false and puts up no
  // blocker.
  EXPECT_FALSE(notifier().OpenCurrentRaid());
  EXPECT_FALSE(Blocked());
  PlayerState::Apply(*OnlineNotifierMakePlayer(50, 9001));
  // True means that a request was made, not that a raid opened, since the game is offline here.
  EXPECT_TRUE(notifier().OpenCurrentRaid());
  // Offline the request ends at once, and its answer takes the blocker down again.
  EXPECT_FALSE(Blocked());
}

}  // namespace
}  // namespace riposte
