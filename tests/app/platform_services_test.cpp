// The rules' and the game state's calls reach the journal, the local notifications, the offer
// wall and the store through the services the start-up installs.
#include "app/platform_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_rules_services.h"
#include "app/profile_host.h"
#include "app/screen_game_services.h"
#include "content/rules/rule_state.h"
#include "core/features/platform_identity.h"
#include "core/startup/app_root.h"
#include "foundation/event_hub.h"
#include "net/network.h"
#include "online/session/server_session.h"
#include "foundation/json/json_message.h"
#include "profile/game_data.h"
#include "tests/support/loopback_http_server.h"
#include "rules/remote_grants.h"
#include "profile/profile_service.h"
#include "online/session/server_list.h"
#include "online/online_hosts.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"
#include "rules/rules_hosts.h"
#include "services/analytics.h"
#include "services/event_journal.h"
#include "services/facebook_service.h"
#include "services/game_center_auth.h"
#include "services/local_notifications.h"
#include "services/offerwall_service.h"
#include "platform/engine/game_object.h"
#include "platform/engine/store_package.h"
#include "platform/social/social_kit.h"
#include "services/purchase_panel.h"
#include "services/service_panel.h"
#include "services/store_setup.h"
#include "tests/support/shop_profile_fixture.h"
#include "tests/support/social_kits_fake.h"
#include "server/game_server.h"
#include "tests/support/source_files.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

class PlatformServicesTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    RulesHosts::Modify([](RulesHosts& hosts) { hosts.services = app::MakeGameRulesServices(); });
    LocalNotifications::Instance().SetEnabled(true);
  }
  void TearDown() override {
    LocalNotifications::Instance().SetEnabled(false);
    ShopProfileTest::TearDown();
  }
  static std::vector<int> Scheduled() {
    std::vector<int> kinds;
    for (const LocalNotice& notice : LocalNotifications::Instance().Scheduled()) kinds.push_back(notice.id);
    return kinds;
  }
};

// The session's connection events reach the journal by name while the game is online: a
// timed-out request by its command, an entry by its id (3 has no name); a request without a
// command says nothing, and offline nothing is recorded.
TEST_F(PlatformServicesTest, ATimedOutRequestIsJournalledByItsCommand) {
  const std::shared_ptr<SessionHost> host = app::MakeJournalSessionHost();
  const auto& events = EventJournal::Instance().Events();
  const std::size_t before = events.size();
  Network::ResetForTests();
  Network::SetProbeTimeoutMs(300);
  host->AddTimeoutEntry("GetPlayer");
  EXPECT_EQ(events.size(), before) << "offline: no probe answers";

  game_server::GameServer server;
  server.Start({-1, 0});
  server.RunThread();
  std::vector<std::string> probes;
  for (const std::string_view path : game_server::GameServer::kProbePaths) {
    probes.push_back("http://127.0.0.1:" + std::to_string(server.http_port()) + std::string(path));
  }
  Network::SetProbeAddresses(probes);
  host->AddTimeoutEntry("GetPlayer");
  host->AddTimeoutEntry("");
  host->AddJournalEntry(3, 42);
  host->AddJournalEntry(1, 0);
  server.Stop();
  Network::ResetForTests();
  ASSERT_EQ(events.size(), before + 2);
  for (const auto& [at, name] : {std::pair{before, "GetPlayer"}, std::pair{before + 1, "connection_lost"}}) {
    EXPECT_EQ(events[at].kind, EventJournal::kConnectionProblem);
    ASSERT_FALSE(events[at].values.empty());
    EXPECT_EQ(events[at].values[0], (std::pair<std::string, JournalValue>{EventJournal::kProblemKey, name}));
  }
}

TEST_F(PlatformServicesTest, EmptyingTheEnergySchedulesItsNoticesAndARefillCancelsThem) {
  profile_->SetEnergy(RuleState::GetMaxEnergy());
  ASSERT_TRUE(GameRules::SpendEnergy(RuleState::GetMaxEnergy()));
  EXPECT_EQ(Scheduled(), (std::vector<int>{LocalNotifications::kEnergyFull, LocalNotifications::kEnergyNext}));
  GameRules::RefillEnergy();
  EXPECT_TRUE(Scheduled().empty());

  // The reminder is cancelled before it is scheduled again: one stays.
  GameRules::ScheduleReturnReminder();
  GameRules::ScheduleReturnReminder();
  ASSERT_EQ(Scheduled(), std::vector<int>{LocalNotifications::kReturnReminder});
  EXPECT_EQ(LocalNotifications::Instance().Scheduled()[0].delaySeconds, RuleState::GetNotificationDelaySeconds());
}

// An item's notices name it in the player's language, in that language's sentence: its timer's
// and its new perks'.
TEST_F(PlatformServicesTest, AnItemsNoticesNameItInThePlayersLanguage) {
  // The shipped languages, read from the source tree (this fixture's data folder has none).
  UiHosts::Modify([](UiHosts& hosts) {
    hosts.localizationFiles = [](const std::string& name, std::string& text) {
      text = riposte::testing::ReadSourceFile("assets/data/" + name);
      return !text.empty();
    };
  });
  struct Restore {
    ~Restore() { UiHosts::Modify([](UiHosts& hosts) { hosts.localizationFiles = nullptr; }); }
  } restore;
  Localization::Init();
  LocalNotifications::Instance().SetForceSchedule(true);
  const ShopItemPtr sabre = Add("sabre", "weapon", 10, 0);
  sabre->Title = "Sabre";
  GameData::GiveItem("sabre", 1);
  const ItemRecordPtr owned = Owned(sabre);
  ASSERT_TRUE(owned);
  owned->SetTimerEnd(GameData::GetClock() + 90);
  for (const auto& [language, ready] : {std::pair{"en", "Sabre is ready"}, std::pair{"de", "Säbel ist bereit"}}) {
    Localization::ChangeLanguage(Localization::FindLanguage(language), false);
    GameRules::CancelItemTimerNotice(*owned);
    GameRules::ScheduleItemTimerNotice(GameRules::kItemTimerText, *owned);
    const auto& notices = LocalNotifications::Instance().Scheduled();
    ASSERT_EQ(notices.size(), 1u) << language;
    EXPECT_EQ(notices[0].text, ready);
  }
  GameRules::CancelItemTimerNotice(*owned);
  LocalNotifications::Instance().SetForceSchedule(false);
}

// The restart stops the start request that is still waiting for its reply: it never answers.
TEST_F(PlatformServicesTest, TheRulesCancelAPendingStartRequest) {
  game_server::GameServer server;
  server.Start({-1, 0});
  server.ServeProbe("/held", game_server::GameServer::kHeldProbe);
  server.RunThread();
  Analytics::SetMainAddress("http://127.0.0.1:" + std::to_string(server.http_port()) + "/held");
  int answers = 0;
  Analytics::SendStartRequest("key", [&answers](bool, const std::string&, const std::any&) { ++answers; }, {});
  ASSERT_TRUE(Analytics::HasPendingRequest());
  RulesServices::Current().CancelPendingAnalytics();
  EXPECT_FALSE(Analytics::HasPendingRequest());
  server.Stop();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(answers, 0);
}

// The online session asks for its server list with the back office's session message: the
// message id and its signature, nothing more; the answer gives the session its server.
TEST_F(PlatformServicesTest, TheServerListIsAskedWithTheSessionMessage) {
  engine::testing::LoopbackHttpServer http;
  http.Answer("/list", [](const engine::testing::RecordedRequest&) { return std::string(R"({"127.0.0.1:9933": 1})"); });
  OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.session = app::MakeJournalSessionHost(); });
  ServerListProvider list;
  int loaded = 0, failed = 0;
  list.add_OnLoaded(engine::Delegate<void()>(this, [&] { ++loaded; }));
  list.add_OnFailed(engine::Delegate<void()>(this, [&] { ++failed; }));
  list.SetAddressSource([url = http.Url("/list")] { return std::optional<std::string>(url); });
  list.Request();
  EXPECT_TRUE(PumpUntil([&] { return loaded + failed > 0; }));
  OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.session = nullptr; });
  EXPECT_EQ(loaded, 1);
  ASSERT_EQ(list.Endpoints().size(), 1u);
  EXPECT_EQ(list.Endpoints()[0].port, 9933);
  const std::vector<engine::testing::RecordedRequest> requests = http.Requests();
  ASSERT_EQ(requests.size(), 1u);
  std::vector<std::string> names;
  for (const engine::testing::RecordedField& field : requests[0].fields) names.push_back(field.name);
  EXPECT_EQ(names, (std::vector<std::string>{std::string(JsonMessage::kIdField),
                                             std::string(JsonMessage::kSignatureField)}));
}

// The reward check and its acknowledgement reach the grants service as the back office's forms:
// the grant waiting for the login id is credited once, and the acknowledgement takes it off the
// server.
TEST_F(PlatformServicesTest, TheRewardCheckAndItsAcknowledgementReachTheGrantsService) {
  game_server::GameServer server;
  server.Start({-1, 0});
  server.RunThread();
  const std::string root = "http://127.0.0.1:" + std::to_string(server.http_port());
  Network::ResetForTests();
  std::vector<std::string> probes;
  for (const std::string_view path : game_server::GameServer::kProbePaths) probes.push_back(root + std::string(path));
  Network::SetProbeAddresses(probes);
  server.AddGrant("user-7", "gems", "player", 25);
  server.AddGrant("someone-else", "gems", "player", 40);
  GameData::Instance().SetUserId("user-7");
  app::InstallProfileServices();
  RemoteGrantsSettings settings = RemoteGrants::Instance().GetSettings();
  settings.baseAddress = root + "/service";
  RemoteGrants::Instance().SetSettings(settings);
  const int64_t before = GameData::Profile()->GetProtectedLong();

  ASSERT_TRUE(ProfileService::Instance().Refresher->Refresh());
  EXPECT_TRUE(PumpUntil([&] { return server.pending_grants("user-7").empty() && !RemoteGrants::Instance().IsBusy(); }));
  EXPECT_EQ(GameData::Profile()->GetProtectedLong(), before + 25);
  EXPECT_EQ(server.pending_grants("someone-else").size(), 1u) << "only the login id's grants come";
  // Asked again, nothing more is credited.
  ASSERT_TRUE(ProfileService::Instance().Refresher->Refresh());
  EXPECT_TRUE(PumpUntil([&] { return !RemoteGrants::Instance().IsBusy(); }));
  EXPECT_EQ(GameData::Profile()->GetProtectedLong(), before + 25);
  server.Stop();
  Network::ResetForTests();
  RemoteGrants::ResetForTests();
}

// The loader's statics reset, as each start runs it: the analytics counter starts from 0 again.
TEST(GameStartupHostTest, TheLoaderPutsTheAnalyticsCounterBackToZero) {
  Analytics::set_Counter(5);
  app::MakeGameStartupHost()->ResetUpperStatics();
  EXPECT_EQ(Analytics::get_Counter(), 0);
}

// The start-up's social sign-in step puts the platform's player service behind the facade (a
// service already in place stays) and configures the social kit; with the headless kits nobody
// signs in and the refusal is heard.
TEST_F(PlatformServicesTest, TheSignInStepInstallsThePlatformsPlayerService) {
  auto placed = std::make_shared<LogOnlyGameService>();
  PlatformIdentity::Install(placed);
  app::MakeGameStartupHost()->InitSocialSignIn();
  EXPECT_EQ(&PlatformIdentity::Instance(), placed.get());
  PlatformIdentity::Install(nullptr);
  app::MakeGameStartupHost()->InitSocialSignIn();
  EXPECT_NE(dynamic_cast<GameCenterAuth*>(&PlatformIdentity::Instance()), nullptr);
  EXPECT_FALSE(social::SocialKit::Settings().appId.empty());
  std::vector<bool> finished;
  PlatformIdentity::SignInFinished().Add(this, [&](bool ok) { finished.push_back(ok); });
  EXPECT_TRUE(PlatformIdentity::SignIn());
  EXPECT_EQ(finished, std::vector<bool>{false});
  EXPECT_EQ(PlatformIdentity::GetIdentityToken(), "");
  PlatformIdentity::SignInFinished().RemoveAll(this);
  PlatformIdentity::Install(nullptr);
}

// The social user data read after a log-in goes into the profile, once however often the
// start-up ran; a failed read leaves it.
TEST_F(PlatformServicesTest, TheSocialUserDataGoesIntoTheProfile) {
  auto kit = std::make_shared<testing::RecordingSocialKit>();
  social::SocialKit::Install(kit);
  app::MakeGameStartupHost()->InitSocialSignIn();
  app::MakeGameStartupHost()->InitSocialSignIn();
  EXPECT_EQ(FacebookService::get_Instance().UserInfoReceived().Count(), 1u);
  kit->loggedIn = true;
  FacebookService::get_Instance().RequestUserInfo();
  kit->ReplyUserData(R"({"id":"7","name":"Ann Example"})");
  EXPECT_EQ(profile_->GetOnlineValues().GetText(), "Ann Example");
  FacebookService::get_Instance().RequestUserInfo();
  kit->ReplyUserData("", "network down");
  EXPECT_EQ(profile_->GetOnlineValues().GetText(), "Ann Example");
  FacebookService::ResetForTests();
  social::SocialKit::ResetForTests();
  PlatformIdentity::Install(nullptr);
}

// Headless the offer wall is not connected: its placement's request fails at once.
TEST_F(PlatformServicesTest, TheRulesOfferWallAnswersNotAvailable) {
  std::vector<int> failed;
  OfferwallService::Instance().LoadFailed.Add(
      engine::Delegate<void(int)>([&failed](int key) { failed.push_back(key); }));
  RulesServices::Current().ShowOfferwall(OfferwallService::kAfterResult);
  EXPECT_EQ(failed, std::vector<int>{OfferwallService::kAfterResult});
}

TEST_F(PlatformServicesTest, TheGameStatesJournalCallsKeepTheirValuesInOrder) {
  InstallTestGameServices(std::make_shared<app::ScreenGameServices>());
  const size_t before = EventJournal::Instance().Events().size();
  profile_->SetGems(profile_->GetGems() + 5, OfferwallService::kVideoGemReason);
  GameServices::Current().AddJournalEvent(10, {"set=weapons", "product=sword"});
  InstallTestGameServices(scripts_);
  const auto& events = EventJournal::Instance().Events();
  ASSERT_EQ(events.size(), before + 2);
  EXPECT_EQ(events[before].kind, 4);
  ASSERT_EQ(events[before].values.size(), 3u);
  EXPECT_EQ(events[before].values[0], (std::pair<std::string, JournalValue>{journal_names::kAmount, int64_t{5}}));
  EXPECT_EQ(events[before].values[2], (std::pair<std::string, JournalValue>{journal_names::kBought, false}));
  EXPECT_EQ(events[before + 1].values, (JournalValues{{"set", "weapons"}, {"product", "sword"}}));
}

TEST_F(PlatformServicesTest, TheJournalCountsPlayTimeOnTheHubsTickOnceAFrameFindsTheHub) {
  EventJournal& journal = EventJournal::Instance();
  journal.FollowHub(engine::Ref<EventHub>());
  app::InstallPlatformServices();
  ASSERT_TRUE(EventHub::Existing()) << "the profile's load made the hub";
  AppRoot::OnFrame().Invoke();
  AppRoot::OnFrame().Invoke();
  EXPECT_TRUE(journal.FollowsHub());
  const int32_t before = journal.GetSessionSeconds();
  EventHub::Existing()->Dispatch(EventHub::kTickKey, EventHub::ClockNow());
  EXPECT_EQ(journal.GetSessionSeconds(), before + 1) << "one listener however many frames";
  journal.FollowHub(engine::Ref<EventHub>());
}

// A money product bought on the purchase panel goes to the store through the overlay: the store
// is asked for it, the delivery fires trigger 10 once, the grant is saved at once and once, and the
// overlay goes away with the answer.
TEST_F(PlatformServicesTest, AMoneyProductFromThePurchasePanelIsBoughtThroughTheStoreOverlay) {
  // The game's services, connected: a money purchase is refused offline.
  struct Connected : app::GameRulesServices {
    bool IsOnline() override { return true; }
  };
  RulesHosts::Modify([](RulesHosts& hosts) { hosts.services = std::make_shared<Connected>(); });
  // The store and its ledger start empty: the reset registry runs before every test.
  PlayerProfile::GetSharedValues().Finished().clear();
  auto gems = Add("gems_small", ShopItem::kRealMoneyCategory, 0, 0);
  gems->StoreProductId = "com.riposte.gems";
  gems->GemAmount = 80;
  gems->Consumable = true;
  StoreSetup::Initialize();
  auto& package = engine::StorePackage::Instance();

  engine::Ref<engine::GameObject> parent = engine::GameObject::Create("PanelParent");
  engine::Ref<PurchasePanel> panel = PurchasePanel::Build(*parent->transform());
  ASSERT_TRUE(panel);
  panel->SetProduct(gems);
  const int64_t before = profile_->GetGems();
  panel->Buy();
  EXPECT_EQ(package.PurchaseRequests(), std::vector<std::string>{"com.riposte.gems"});
  EXPECT_TRUE(engine::GameObject::Find("ServicePanel")) << "the overlay waits for the store";
  EXPECT_EQ(profile_->GetGems(), before) << "nothing before the store delivers";

  package.DeliverPurchase("com.riposte.gems", "T-11", "receipt");
  EXPECT_EQ(std::count(scripts_->fired.begin(), scripts_->fired.end(), ServicePanel::kPurchaseTrigger), 1);
  EXPECT_EQ(profile_->GetGems(), before + 80);
  ASSERT_EQ(PlayerProfile::GetSharedValues().Finished().size(), 1u);
  EXPECT_NE(ReadFile(GameData::GetUserFilePath()).find("T-11"), std::string::npos) << "saved at once";
  EXPECT_TRUE(package.PendingPurchases().empty());
  Frame();
  EXPECT_FALSE(engine::GameObject::Find("ServicePanel")) << "the overlay went with the answer";
}

}  // namespace
}  // namespace riposte
