// What the clan code looks up without asking the server twice: permissions by role level, role
// texts, the member capacity and position weights, the clan icon of no clan, and the short clan
// records from the cache or one request for the missing ids.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/config/cost_modifiers.h"
#include "content/items/currency_entry.h"
#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_permissions.h"
#include "online/clans/clan_utils.h"
#include "online/clans/short_clan_cache.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/raids/raid_client.h"
#include "tests/support/clan_raid_hosts_fake.h"
#include "platform/engine/game_object.h"
#include "profile/raid_node.h"
#include "protocol/command_table.h"
#include "rules/rules_hosts.h"
#include "tests/support/profile_files_fixture.h"
#include "ui/text/localization.h"
#include "ui/widgets/emblem_view.h"

namespace riposte {
namespace {

namespace p = protocol;

// Checks clan code that answers from what the client already holds: the clan settings installed in
// the game content service, the applied player record, the hosts and the short clan cache. The
// base fixture prepares the language files and online services and applies a player with id 7, so
// a test adds just the settings, clans or hosts its lookup reads. A second fixture derives from it
// and gives a ShortClanCache a sender that records requests, so the test itself plays the server
// and decides when an answer arrives. Settings, hosts and the raid client are reached through
// shared instances, so the order of installing, checking and undoing matters within a test.
constexpr std::int64_t kClanLookupsOwnId = 7;

// Installs no clan settings. A test that needs them calls SetClanSettings itself, which leaves the
// answers given without settings open to checking as well.
class ClanLookupsTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    // languages.xml and the folder of language files are put in place before Localization::Init,
    // so that role texts and currency names have something to resolve to.
    StartDataFolder({"languages.xml"});
    std::filesystem::copy(testing::SourceAssets() / "data" / "languages", resources() / "data" / "languages");
    Localization::Init();
    protocol::CommandTypeRegistry::RegisterAll();
    OnlineServices::ResetForTests();
    // The sender reports request id 1 and drops the handler, so a request of the player state
    // counts as sent and gets no answer. The maker is set after the reset and before Apply hands
    // over the record.
    OnlineServices::Current().makers.player = [] {
      return std::make_shared<PlayerState>(
          [](std::string_view, const p::Message&, ResultHandler, std::any) { return std::int32_t{1}; });
    };
    // The own id sits in the innermost of three nested records. The tests on membership and own
    // role depend on it being 7, the id their clans list as the player's.
    auto player = std::make_shared<p::Player>();
    auto pub = std::make_shared<p::PublicPlayer>();
    auto shortPlayer = std::make_shared<p::ShortPlayer>();
    shortPlayer->set_player_id(kClanLookupsOwnId);
    pub->set_short_player(shortPlayer);
    player->set_public_player(pub);
    PlayerState::Apply(player);
  }
  void TearDown() override {
    OnlineServices::ResetForTests();
    ProfileFilesTest::TearDown();
  }
  // Role numbers and levels run in opposite directions: the leader is role 1 with level 3, the
  // adept role 3 with level 1. Role 4 has no entry. In levels the last number is the capacity, so
  // clan level 2 holds 25 members; coefficients are keyed by position.
  static std::shared_ptr<ClanSettings> Settings() {
    auto settings = std::make_shared<ClanSettings>();
    settings->roles[ClanRole::Leader] = {ClanRole::Leader, "leader", 3, 1};
    settings->roles[ClanRole::Officer] = {ClanRole::Officer, "officer", 2, 2};
    settings->roles[ClanRole::Adept] = {ClanRole::Adept, "adept", 1, 3};
    settings->permissions["kick"] = {"kick", 2};
    settings->permissions["disband"] = {"disband", 3};
    settings->levels = {{1, 0, 10}, {2, 500, 25}};
    settings->coefficients = {{1, {1, 1.0f}}, {2, {2, 0.5f}}};
    return settings;
  }
  // Takes pairs of player id and role number. The cast accepts numbers outside one to four, which
  // is how the permission test gets members with roles 0 and 5. The clan id is left unset, so a
  // test that needs one sets it on the result.
  static p::Clan ClanOf(std::vector<std::pair<std::int64_t, int>> members) {
    p::Clan clan;
    for (const auto& [id, role] : members) {
      auto m = std::make_shared<p::ClanMember>();
      m->set_player_id(id);
      m->set_role(static_cast<p::ClanRole>(role));
      clan.get_members().push_back(m);
    }
    return clan;
  }
};

// A member passes when the level of its role is at least the level of the key. Player 8 has role 2
// and so level 2: enough for kick at 2, not for disband at 3. Player 9 has level 1 and fails both.
// Whatever cannot be looked up, be it key, member or role, denies.
TEST_F(ClanLookupsTest, AMemberMayActWhenItsRoleReachesTheKeysLevel) {
  GameContent::Service()->SetClanSettings(Settings());
  const p::Clan clan = ClanOf({{kClanLookupsOwnId, 1}, {8, 2}, {9, 3}, {10, 0}, {11, 5}});
  struct Case {
    std::int64_t player;
    std::string_view key;
    std::int32_t allowed;
  } cases[] = {
      {kClanLookupsOwnId, "disband", 1},  // level 3 against 3
      {8, "disband", 0},
      {8, "kick", 1},
      {9, "kick", 0},
      {kClanLookupsOwnId, "promote", 0},  // a key the table lacks: nobody, the leader included
      {12, "kick", 0},                    // not a member
      {10, "kick", 0},
      {11, "kick", 0},  // roles without an entry
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClanPermissions::Check(clan, c.key, c.player), c.allowed) << c.player << " " << c.key;
  }
  EXPECT_FALSE(ClanPermissions::Has(nullptr, "kick", kClanLookupsOwnId));
  // The leader's level 3 would pass kick at 2 with the table installed, so the 0 below comes from
  // the missing settings and not from the role.
  GameContent::Service()->SetClanSettings(nullptr);
  EXPECT_EQ(ClanPermissions::Check(clan, "kick", kClanLookupsOwnId), 0) << "no settings";
}

// Membership alone decides. These clans carry no clan id, and role 4 counts as well as any other,
// so adding player 7 to the list is what turns the answer to true.
TEST_F(ClanLookupsTest, TheOwnClanIsTheOneWhoseMembersHoldThePlayer) {
  p::Clan clan = ClanOf({{8, 1}});
  EXPECT_FALSE(ClanPermissions::IsOwnClan(&clan));
  clan = ClanOf({{8, 1}, {kClanLookupsOwnId, 4}});
  EXPECT_TRUE(ClanPermissions::IsOwnClan(&clan));
  EXPECT_FALSE(ClanPermissions::IsOwnClan(nullptr));
}

// The inequality at the end rules out a lookup that returns one and the same text for different
// roles, which the comparison with the localized key would not notice alone.
TEST_F(ClanLookupsTest, RolesOutsideOneToFourHaveNoAliasOrWord) {
  for (const int role : {0, 5, -1}) {
    EXPECT_EQ(ClanRoles::GetRoleAlias(role), "") << role;
    EXPECT_EQ(ClanRoles::GetRoleWord(role), "") << role;
  }
  EXPECT_EQ(ClanRoles::GetRoleText(1), Localization::Get("clan.role.1"));
  EXPECT_NE(ClanRoles::GetRoleText(1), ClanRoles::GetRoleText(4));
}

TEST_F(ClanLookupsTest, CapacityAndWeightsComeFromTheSettingsWithTheirFallbacks) {
  // Has to run before the settings are installed. The same level 2 gives 20 here and 25
  // afterwards, and level 7, which the table lacks, falls back to 20 again.
  EXPECT_EQ(ClanUtils::GetMaxMembers(2), 20u) << "no settings";
  GameContent::Service()->SetClanSettings(Settings());
  EXPECT_EQ(ClanUtils::GetMaxMembers(2), 25u);
  EXPECT_EQ(ClanUtils::GetMaxMembers(7), 20u);
  EXPECT_EQ(ClanUtils::GetRatingWeight(2), 0.5f);
  EXPECT_EQ(ClanUtils::GetRatingWeight(0), 0.0f);
  EXPECT_EQ(ClanUtils::GetRatingWeight(3), 0.0f);
}

// A key is the last place its weight covers, not the single place it applies to. With keys 3, 10
// and 30, places 1 to 3 weigh 1.0, places 4 to 10 weigh 0.5 and places 11 to 30 weigh 0.25. Places
// below 1 or past the last key weigh nothing.
TEST_F(ClanLookupsTest, AWeightCoversThePlacesUpToItsKeyThatEarlierKeysLeft) {
  auto settings = Settings();
  settings->coefficients = {{3, {3, 1.0f}}, {10, {10, 0.5f}}, {30, {30, 0.25f}}};
  GameContent::Service()->SetClanSettings(settings);
  const std::pair<int, float> places[] = {{0, 0.0f},  {1, 1.0f},  {3, 1.0f},   {4, 0.5f}, {10, 0.5f},
                                          {11, 0.25f}, {30, 0.25f}, {31, 0.0f}, {-2, 0.0f}};
  for (const auto& [place, weight] : places) EXPECT_EQ(ClanUtils::GetRatingWeight(place), weight) << place;
  // Four members: the three lowest weigh in whole, the fourth by half.
  std::vector<std::shared_ptr<p::ClanMember>> members;
  // The ratings are out of order, so the sum also proves the sorting. Ascending they give 100 +
  // 200 + 300 + 400 x 0.5 = 800; taken as listed they would give 400 + 100 + 300 + 200 x 0.5 =
  // 900.
  for (const int rating : {400, 100, 300, 200}) {
    auto m = std::make_shared<p::ClanMember>();
    m->set_rating(rating);
    members.push_back(m);
  }
  EXPECT_EQ(ClanManager::WeightedRating(members), 100 + 200 + 300 + 200);
}

// A null clan must still yield a view the caller can place: level 0 and a code that is present but
// empty, not an absent optional. The 3.0 passed in leaves the local scale at 1.
TEST_F(ClanLookupsTest, TheIconOfNoClanIsStillAView) {
  const auto root = engine::GameObject::Create("Root");
  const auto view = ClanUtils::CreateClanIcon(root->transform(), static_cast<const p::Clan*>(nullptr), true, 3.0f);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->ShownLevel(), 0);
  EXPECT_EQ(view->ShownCode(), std::optional<std::string>(""));
  EXPECT_EQ(view->transform()->localScale().x, 1.0f);
}

// The raids key asks for level 2, so leader (3) and officer (2) manage raids and role 3 (1) does
// not. The word follows the role number and not the name in the settings: role 3 is "adept" there
// and "veteran" here.
TEST_F(ClanLookupsTest, ThePlayersRoleRaidsPermissionAndBusinessFollowTheOwnClan) {
  auto settings = Settings();
  settings->permissions["raids"] = {"raids", 2};
  testing::RecordingClanRaids raids;
  raids.Install();
  ClanManager::Sources sources;
  // Calls the continuation at once, so whatever the manager does after fetching players has
  // happened by the time its method returns.
  sources.fetchPlayers = [](const p::PlayerIds&, std::function<void()> then) { then(); };
  auto clans = std::make_shared<ClanManager>(sources);
  // The online services were made in the set-up: again, with this manager.
  OnlineServices::ResetForTests();
  // The maker hands out the manager the test holds, so a clan set on it below is the one ClanUtils
  // finds through the services.
  OnlineServices::Current().makers.clans = [clans] { return clans; };
  OnlineServices::Current().makers.player = [] {
    return std::make_shared<PlayerState>(
        [](std::string_view, const p::Message&, ResultHandler, std::any) { return std::int32_t{1}; });
  };
  GameContent::Service()->SetClanSettings(settings);
  auto player = std::make_shared<p::Player>();
  auto pub = std::make_shared<p::PublicPlayer>();
  auto shortPlayer = std::make_shared<p::ShortPlayer>();
  shortPlayer->set_player_id(kClanLookupsOwnId);
  shortPlayer->set_clan_id(40);
  pub->set_short_player(shortPlayer);
  player->set_public_player(pub);
  PlayerState::Apply(player);

  // The player's record already names clan 40, but the manager has been handed no clan yet. The
  // role text therefore depends on the loaded clan and not on the id in the record.
  EXPECT_EQ(ClanUtils::GetOwnRoleTemplateText(), std::nullopt) << "no own clan";
  EXPECT_FALSE(ClanUtils::CanManageClanRaids());
  struct Case {
    int role;
    const char* word;
    bool manages;
  } cases[] = {{1, "leader", true}, {2, "officer", true}, {3, "veteran", false}};
  for (const auto& c : cases) {
    auto clan = std::make_shared<p::Clan>(ClanOf({{8, 1}, {kClanLookupsOwnId, c.role}}));
    clan->set_clan_id(40);
    clans->SetOwnClan(clan);
    EXPECT_EQ(ClanUtils::GetOwnRoleTemplateText(), std::optional<std::string>(c.word)) << c.role;
    EXPECT_EQ(ClanUtils::CanManageClanRaids(), c.manages) << c.role;
  }
  EXPECT_FALSE(ClanUtils::IsBusyWithRaid());
  raids.inAnyRaid = true;
  EXPECT_TRUE(ClanUtils::IsBusyWithRaid());
  raids.inAnyRaid = false;
  RaidClient& matcher = RaidClient::Instance();
  RaidClient::Sources quiet;
  // Accepts the request and leaves it unanswered, which keeps the player waiting in the matcher
  // while the check runs.
  quiet.send = [](std::string_view, const p::Message&, ResultHandler) { return 1; };
  matcher.SetSources(quiet);
  matcher.JoinMatcher(11, nullptr);
  EXPECT_TRUE(ClanUtils::IsBusyWithRaid()) << "waiting in the matcher, whatever the clan raids hold";
  // Leaves the matcher while the quiet sender is still in place, then takes the sources and the
  // recorder away. RaidClient::Instance is shared, so a wait left behind would make later tests
  // look busy.
  matcher.LeaveMatcher(false);
  matcher.SetSources({});
  testing::RecordingClanRaids::Remove();
}

// The raid's boss id is matched against raidId in the boss's settings (11), not against the "21"
// given to its constructor. A currency in the table shows its localized name, one outside it shows
// its own key, so "coins" stays "coins".
TEST_F(ClanLookupsTest, ARaidsPriceTextIsItsCurrencysDisplayText) {
  // The boss's first price entry, by a currency of the table and by one outside it.
  CurrencyDefinition::Table() = {{"crystals", "ui/currencies/crystals", "currency_crystals"}};
  struct Case {
    const char* currency;
    const char* text;
  };
  const Case cases[] = {{"crystals", "Crystals"}, {"coins", "coins"}, {"", ""}};
  // A copy of the whole set of hosts, put back after the loop. The host installed in each pass
  // holds a shared pointer to that pass's boss, so restoring also lets the last boss go.
  const RulesHosts saved = RulesHosts::Current();
  for (const Case& c : cases) {
    // cost is a handle into this document, so the document has to live until PackCostModifier has
    // been built from it.
    pugi::xml_document doc;
    auto cost = doc.append_child(cost_names::kPackCostElement);
    cost.append_attribute(cost_names::kCurrency) = c.currency;
    cost.append_attribute(cost_names::kAmount) = 40;
    auto boss = std::make_shared<RaidBossDef>("21", "ogre", "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
    boss->GetSettings().raidId = 11;
    boss->GetSettings().defaultCost = std::make_shared<PackCostModifier>(cost);
    RulesHosts::Modify([boss](RulesHosts& hosts) {
      hosts.mapNodes = [boss] { return std::vector<std::shared_ptr<MapNode>>{boss}; };
    });
    p::ClanRaid raid;
    raid.set_boss_id(11);
    EXPECT_EQ(ClanUtils::GetRaidPriceCurrencyText(&raid), c.text) << c.currency;
    EXPECT_EQ(ClanUtils::GetRaidPriceAmount(&raid), 40) << c.currency;
    raid.set_boss_id(12);
    EXPECT_EQ(ClanUtils::GetRaidPriceCurrencyText(&raid), "") << "no boss of the id";
  }
  EXPECT_EQ(ClanUtils::GetRaidPriceCurrencyText(nullptr), "");
  RulesHosts::Install(saved);
  CurrencyDefinition::Table().clear();
}

// The three vectors run in parallel: one index gives the ids of a request, its handler and its
// state. A test that clears one has to clear all three.
class ShortClanCacheTest : public ClanLookupsTest {
 protected:
  void SetUp() override {
    ClanLookupsTest::SetUp();
    cache_ = std::make_unique<ShortClanCache>([this](const p::ClanIdList& ids, ResultHandler answer, std::any state) {
      requests_.push_back(ids.get_id());
      answers_.push_back(std::move(answer));
      states_.push_back(std::move(state));
      // Request ids count from one, so request i in the vectors has id i + 1. The positive result
      // also tells the cache that the request went out.
      return static_cast<std::int32_t>(requests_.size());
    });
  }
  static std::shared_ptr<p::ShortClan> Short(std::int64_t id) {
    auto clan = std::make_shared<p::ShortClan>();
    clan->set_clan_id(id);
    clan->set_name("C" + std::to_string(id));
    return clan;
  }
  // A null list and an empty list both come out as an empty vector, so tests built on this do not
  // tell the two apart.
  static std::vector<std::int64_t> Ids(const std::shared_ptr<const p::ShortClans>& clans) {
    std::vector<std::int64_t> ids;
    if (clans) {
      for (const auto& c : clans->get_values()) ids.push_back(c->get_clan_id());
    }
    return ids;
  }
  // Plays the server for request i, handing back the state sent with it and the id the sender
  // returned. The handler stays in the vector, so the same request can be answered twice.
  void Answer(std::size_t i, std::shared_ptr<p::Message> payload, std::int32_t code = 0) {
    answers_.at(i)(RequestResult(std::string(protocol::Command::GetShortClans), std::move(payload), code, std::nullopt,
                                 static_cast<std::int32_t>(i + 1), states_[i]));
  }

  std::unique_ptr<ShortClanCache> cache_;
  std::vector<std::vector<std::int64_t>> requests_;
  std::vector<ResultHandler> answers_;
  std::vector<std::any> states_;
};

// One missing id holds back the whole answer: with 5 cached and 5 and 7 asked, the request names 7
// alone and nothing is delivered yet. The answer brings just 7, and the caller gets 5 and 7 in the
// order asked. A duplicate is kept too: asking 5 twice delivers 5 twice.
TEST_F(ShortClanCacheTest, CachedIdsAnswerAtOnceAndMissingOnesAfterOneRequest) {
  struct Case {
    std::vector<std::int64_t> cached;
    std::vector<std::int64_t> asked;
    std::vector<std::vector<std::int64_t>> requests;
    std::vector<std::int64_t> atOnce;  // empty: after the answer
  } cases[] = {
      {{5, 7}, {5, 7}, {}, {5, 7}},
      {{5}, {5, 5}, {}, {5, 5}},
      {{5}, {5, 7}, {{7}}, {}},
  };
  for (const auto& c : cases) {
    cache_->Clear();
    requests_.clear();
    answers_.clear();
    states_.clear();
    for (const auto id : c.cached) cache_->Put(Short(id));
    p::ClanIdList ids;
    ids.get_id() = c.asked;
    std::vector<std::vector<std::int64_t>> delivered;
    cache_->GetShortClans(ids, [&](std::shared_ptr<const p::ShortClans> clans) { delivered.push_back(Ids(clans)); });
    EXPECT_EQ(requests_, c.requests);
    if (!c.atOnce.empty()) {
      EXPECT_EQ(delivered, (std::vector<std::vector<std::int64_t>>{c.atOnce}));
      continue;
    }
    EXPECT_TRUE(delivered.empty());
    auto answer = std::make_shared<p::ShortClans>();
    answer->get_values().push_back(Short(7));
    Answer(0, answer);
    EXPECT_EQ(delivered, (std::vector<std::vector<std::int64_t>>{{5, 7}}));
    Answer(0, answer);  // a second answer finds no callback
    EXPECT_EQ(delivered.size(), 1u);
  }
}

// A refused request delivers one empty list, even though 5 was cached and could have been given.
// The cached record survives the failure, and no callback is left waiting.
TEST_F(ShortClanCacheTest, AFailureAnswersEmptyAndGoingOfflineForgetsEverything) {
  cache_->Put(Short(5));
  p::ClanIdList ids;
  ids.get_id() = {5, 7};
  std::vector<std::vector<std::int64_t>> delivered;
  cache_->GetShortClans(ids, [&](std::shared_ptr<const p::ShortClans> clans) { delivered.push_back(Ids(clans)); });
  Answer(0, nullptr, 10102);
  EXPECT_EQ(delivered, (std::vector<std::vector<std::int64_t>>{{}}));
  EXPECT_EQ(cache_->CachedCount(), 1u);
  EXPECT_EQ(cache_->WaitingCount(), 0u);

  OnlineClient::WentOffline().Invoke();
  EXPECT_EQ(cache_->CachedCount(), 0u);
  cache_->GetShortClans(ids, [&](std::shared_ptr<const p::ShortClans> clans) { delivered.push_back(Ids(clans)); });
  // Asking for the same ids now requests both. Before going offline 5 came from the cache and just
  // 7 was missing.
  EXPECT_EQ(requests_.back(), (std::vector<std::int64_t>{5, 7}));
}

// The sender returns -1 and drops the handler, so no answer can ever come. The cache must then
// call back by itself, and unlike after a refusal it delivers what it holds: 5 without 7. A
// callback left waiting here would never be called.
TEST_F(ShortClanCacheTest, AnUnsentRequestStillAnswersOnce) {
  ShortClanCache offline([](const p::ClanIdList&, ResultHandler, std::any) { return -1; });
  offline.Put(Short(5));
  p::ClanIdList ids;
  ids.get_id() = {5, 7};
  std::vector<std::vector<std::int64_t>> delivered;
  offline.GetShortClans(ids, [&](std::shared_ptr<const p::ShortClans> clans) { delivered.push_back(Ids(clans)); });
  EXPECT_EQ(delivered, (std::vector<std::vector<std::int64_t>>{{5}}));
  EXPECT_EQ(offline.WaitingCount(), 0u);
}

}  // namespace
}  // namespace riposte
