/*
 * Checks a fight's way through the game rules, from StartFight and the fighters' loadouts to
 * ApplyFightResult, raid round reports, map node progress and a few helper rules. Recording fakes
 * take the place of the services and the scripts, so a test reads screens, notices, result views
 * and sent reports as plain lists. The rules keep shared state between calls, such as the last
 * fight, the offer and the current raid report; the fixture sets up and clears much of it around
 * each test. The recorded lists grow until cleared, so several tests clear them between steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_item.h"
#include "content/rules/text_key.h"
#include "fight/loadout/player_loadout.h"
#include "fight/result/fight_reward_summary.h"
#include "profile/game_data.h"
#include "profile/item_record.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "profile/progress_record.h"
#include "profile/sequential_map_node.h"
#include "profile/player_profile.h"
#include "profile/timed_entry.h"
#include "rules/game_rules.h"
#include "storage/stored_data.h"
#include "protocol/raid_messages.h"
#include "rules/game_rules.h"
#include "rules/raid_round_report.h"
#include "rules/rules_hosts.h"
#include "tests/support/rules_services_fake.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

using testing::RecordingRulesServices;
using testing::RecordingScripts;

// A raid round's set-up: the boss starts the round with the given health.
class RaidSetup : public FightSetup {
 public:
  explicit RaidSetup(float start) : start_(start) {}
  bool IsRaidSetup() const override { return true; }
  float GetBossHealth() const override { return start_; }

 private:
  // Health at the start of the round, from which the damage dealt is counted: 1000 at the start
  // and 700 left makes 300.
  float start_;
};

// Every test starts with fresh recorders, a cap of 10 energy, 600 seconds to refill one energy and
// a profile holding 5. Tests that need another amount call MakeProfile again, which replaces the
// installed profile.
class FightEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services_ = std::make_shared<RecordingRulesServices>();
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = services_; });
    scripts_ = std::make_shared<RecordingScripts>();
    InstallTestGameServices(scripts_);
    // Read before they are overwritten, since these settings outlive the test and TearDown has to
    // give them back.
    savedCap_ = RuleState::GetMaxEnergy();
    savedRefill_ = RuleState::GetEnergyRefillSeconds();
    RuleState::SetMaxEnergy(10);
    RuleState::SetEnergyRefillSeconds(600);
    MakeProfile(5);
  }
  void TearDown() override {
    RuleState::SetMaxEnergy(savedCap_);
    RuleState::SetEnergyRefillSeconds(savedRefill_);
    RuleState::SetOfferPending(false);
    RuleState::SetOfferKey("");
    GameRules::ResetEntryForTests();
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = nullptr; });
    InstallTestGameServices(nullptr);
    MapNodeHost::Install(nullptr);
    RaidRoundReport::Current().Reset();
  }
  // Rebuilds the document and installs a new profile on its User node. A reference to an earlier
  // profile or to a node of the old document must not be used after this call, because reset
  // destroys those nodes.
  PlayerProfile& MakeProfile(int64_t energy) {
    doc_.reset();
    pugi::xml_node user = doc_.append_child("User");
    user.append_attribute("id").set_value("p1");
    user.append_attribute("energy").set_value(static_cast<long long>(energy));
    GameData::SetProfile(std::make_shared<PlayerProfile>(user));
    return *GameData::Profile();
  }
  FightSetupPtr Fight(int32_t kind, int32_t cost, const std::string& key = "g|e|f") {
    auto fight = std::make_shared<FightSetup>();
    fight->SetKind(kind);
    fight->SetCost(cost);
    fight->key = std::make_shared<TextKey>(key);
    return fight;
  }
  int64_t Energy() { return GameData::Profile()->GetEnergy(); }

  std::shared_ptr<RecordingRulesServices> services_;
  std::shared_ptr<RecordingScripts> scripts_;
  pugi::xml_document doc_;
  int savedCap_ = 0;
  int savedRefill_ = 0;
};

TEST_F(FightEntryTest, StartSpendsEnergyShowsTheFightScreenAndAsksForASave) {
  FightSetupPtr fight = Fight(0, 2);
  EXPECT_TRUE(GameRules::StartFight(fight, false, nullptr, true, false, false));
  EXPECT_EQ(Energy(), 3);
  EXPECT_EQ(services_->screens, std::vector<int>{5});
  EXPECT_EQ(services_->shownFight, fight);
  EXPECT_EQ(GameData::Profile()->GetState(), StoredData::kSaveRequested);
  EXPECT_EQ(GameRules::GetLastFight().setup, fight);
}

TEST_F(FightEntryTest, TheFightOnTheFightScreenIsNotEnteredTwice) {
  struct Case {
    const char* name;
    int screen;
    bool resume;
    bool returned;
    bool started;
  };
  // The same fight may start again when it is resumed on its own screen 5, when another screen
  // such as 4 is showing, or after it was returned from. On screen 5 without a resume, or on the
  // hub with one, the second start is refused.
  const std::vector<Case> cases = {
      {"again from the fight screen", 5, false, false, false},
      {"resumed on the fight screen", 5, true, false, true},
      {"resumed from the hub", 2, true, false, false},
      {"from another screen the fight is not known", 4, false, false, true},
      {"from the hub after the fight left its screen", 2, false, true, true},
  };
  for (const auto& c : cases) {
    MakeProfile(5);
    FightSetupPtr fight = Fight(0, 1);
    services_->screenState = 2;
    ASSERT_TRUE(GameRules::StartFight(fight, false, nullptr, false, false, false)) << c.name;
    if (c.returned) GameRules::ReturnFromFight(FightRewardSummary());
    services_->screenState = c.screen;
    EXPECT_EQ(GameRules::StartFight(fight, false, nullptr, false, false, c.resume), c.started) << c.name;
    // The first start takes 1 of 5 energy, which leaves 4; an accepted second start takes another
    // and leaves 3, so the energy also shows that a refusal costs nothing.
    EXPECT_EQ(Energy(), c.started ? 3 : 4) << c.name;
  }
}

TEST_F(FightEntryTest, RefusedWithoutSetupOrEnergy) {
  EXPECT_FALSE(GameRules::StartFight(nullptr, false, nullptr, false, false, false));
  MakeProfile(1);
  EXPECT_FALSE(GameRules::StartFight(Fight(0, 2), false, nullptr, false, false, false));
  EXPECT_EQ(Energy(), 1);
  EXPECT_TRUE(services_->screens.empty());
}

TEST_F(FightEntryTest, StartScriptsTakeOverBeforeAnythingIsSpent) {
  // The scripts react to triggers 1 and 3. With 0 energy and a cost of 1 a start without scripts
  // is refused, so the true result below can only mean that a script took the start over.
  scripts_->starting = {1, 3};
  MakeProfile(0);
  EXPECT_TRUE(GameRules::StartFight(Fight(0, 1), false, nullptr, false, true, false));
  EXPECT_EQ(scripts_->fired, std::vector<int>{1});
  EXPECT_EQ(scripts_->runs, 1);
  EXPECT_EQ(services_->offerwall, std::vector<int>{3}) << "no energy: the offer wall's pre-fight placement";
  EXPECT_TRUE(services_->screens.empty());
  EXPECT_EQ(services_->scriptKey, "g|e|f");

  // Cleared so that only the second start's trigger is seen: kind 21 fires 3 where kind 0 fired 1,
  // and its text is the middle part of the key.
  scripts_->fired.clear();
  EXPECT_TRUE(GameRules::StartFight(Fight(21, 0, "g|boss|r"), false, nullptr, false, true, false));
  EXPECT_EQ(scripts_->fired, std::vector<int>{3});
  EXPECT_EQ(services_->raidText, "boss");
}

TEST_F(FightEntryTest, SpendingTheLastEnergyPlansTheFullRefillNotice) {
  MakeProfile(3);
  // Spending 3 of 3 reaches 0, so a full refill takes the whole cap: 10 steps of 600 seconds, 6000
  // in all. Notice 8 is planned with that delay; for notice 4 only its number is checked.
  ASSERT_TRUE(GameRules::SpendEnergy(3));
  ASSERT_EQ(services_->scheduled.size(), 2u);
  EXPECT_EQ(services_->scheduled[0], (std::pair<int, int64_t>{8, 10 * 600}));
  EXPECT_EQ(services_->scheduled[1].first, 4);
  services_->scheduled.clear();
  MakeProfile(5);
  ASSERT_TRUE(GameRules::SpendEnergy(1));
  EXPECT_TRUE(services_->scheduled.empty());
  EXPECT_EQ(services_->cancelled, std::vector<int>{4});
}

TEST_F(FightEntryTest, AnArmedOfferWinsAtOnceOnlyForItsFight) {
  // What an earlier fight of this process left: the summaries are compared with it, so the case
  // holds in any order of the program's cases.
  const std::shared_ptr<FightRewardSummary> before = GameRules::GetLastResultSummary();
  FightSetupPtr other = Fight(0, 1, "g|e|plain");
  other->title = "a";
  RuleState::SetOfferPending(true);
  // The key is compared with a title and subtitle joined: the first fight has only "a" and goes to
  // the fight screen, while the second joins "a" and "b" to "ab" and is won on the spot.
  RuleState::SetOfferKey("ab");
  ASSERT_TRUE(GameRules::StartFight(other, false, nullptr, false, false, false));
  EXPECT_EQ(services_->screens, std::vector<int>{5});
  EXPECT_TRUE(RuleState::GetOfferPending()) << "a fight the offer does not name leaves it armed";
  EXPECT_EQ(GameRules::GetLastResultSummary(), before) << "no result of its own";

  services_->screens.clear();
  // Only trigger 2 gets a reaction here, not the 1 that a kind 0 start fires, so the one run
  // counted below comes from the result.
  scripts_->starting = {2};
  FightSetupPtr offered = Fight(0, 1, "g|e|x");
  offered->title = "a";
  offered->subtitle = "b";
  ASSERT_TRUE(GameRules::StartFight(offered, false, nullptr, false, false, false));
  EXPECT_TRUE(services_->screens.empty()) << "won without being fought";
  EXPECT_FALSE(RuleState::GetOfferPending());
  ASSERT_TRUE(GameRules::GetLastResultSummary());
  EXPECT_NE(GameRules::GetLastResultSummary(), before) << "the won fight's own summary";
  EXPECT_EQ(GameRules::GetLastResultSummary()->outcomeCode, 1);
  EXPECT_EQ(services_->resultText, "won");
  EXPECT_EQ(scripts_->runs, 1) << "no fight data: the result scripts run at once";
}

TEST_F(FightEntryTest, AnAbandonedFightIsBookedAsLostAndReturnsFromTheFight) {
  // A node that books every finished fight.
  struct BookingHost : MapNodeHost {
    void BookResult(FightSetup&, bool) override { ++booked; }
    int booked = 0;
  };
  auto host = std::make_shared<BookingHost>();
  MapNodeHost::Install(host);
  pugi::xml_document nodeDoc;
  pugi::xml_node element = nodeDoc.append_child("node");
  element.append_child(map_node_names::kFightElement).append_attribute("id").set_value("f");
  auto node = std::make_shared<MapNode>("fight", "n", "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
  node->SetElement(element);
  struct Case {
    int32_t kind;
    int32_t outcome;
    int screen;  // -1: the result view instead
    const char* text;
    int booked;
  };
  // An outcome of -1 goes straight back to a screen, 4 for kind 0 and 8 for kind 18, and opens no
  // result view. Outcomes 1 and 2 open view 0 and switch no screen.
  const std::vector<Case> cases = {
      {0, -1, 4, "abandoned", 1},  // left from the pause: counted as lost
      {18, -1, 8, "abandoned", 0},  // a local versus fight is nobody's loss
      {0, 1, -1, "won", 1},
      {0, 2, -1, "lost", 1},
  };
  for (const auto& c : cases) {
    // Host, node and services are shared by the cases, so the counter and the lists start empty
    // for each one.
    host->booked = 0;
    services_->screens.clear();
    services_->resultViews.clear();
    FightSetupPtr fight = node->GetFight(0);
    fight->SetKind(c.kind);
    GameRules::ApplyFightResult(std::make_shared<SideRewardBreakdown>(), fight, std::make_shared<FighterLoadout>(),
                                std::make_shared<FighterLoadout>(), c.outcome, std::make_shared<SideRewardBreakdown>(), 0,
                                0, 0.5f, 10.0f);
    EXPECT_EQ(services_->resultText, c.text) << c.outcome;
    EXPECT_EQ(host->booked, c.booked) << c.outcome;
    EXPECT_EQ(services_->levelUp, 0) << c.outcome;
    EXPECT_EQ(services_->syncs, 0) << c.outcome;
    if (c.screen >= 0) {
      EXPECT_EQ(services_->screens, std::vector<int>{c.screen}) << c.kind;
      EXPECT_TRUE(services_->resultViews.empty());
    } else {
      EXPECT_TRUE(services_->screens.empty());
      EXPECT_EQ(services_->resultViews, std::vector<int>{0});
    }
  }
}

TEST_F(FightEntryTest, AThrowingResultListenerSparesTheOthers) {
  std::vector<int> heard;
  // The throwing listener is placed between the two others: a 3 in the list proves that the walk
  // goes on after the exception, and that ApplyFightResult does not pass it on.
  const int a = GameRules::AddFightResultApplied([&heard] { heard.push_back(1); });
  const int b = GameRules::AddFightResultApplied([] { throw std::runtime_error("listener"); });
  const int c = GameRules::AddFightResultApplied([&heard] { heard.push_back(3); });
  // The loadouts and breakdowns are all null here; a result can be applied with only the set-up,
  // and the listeners are still told.
  GameRules::ApplyFightResult(nullptr, Fight(0, 0), nullptr, nullptr, 1, nullptr, 0, 0, 0.0f, 0.0f);
  EXPECT_EQ(heard, (std::vector<int>{1, 3}));
  // Two listeners capture the local vector by reference, so they have to be removed before the
  // test ends. The second result then checks the removal: the list stays at two entries.
  GameRules::RemoveFightResultApplied(a);
  GameRules::RemoveFightResultApplied(b);
  GameRules::RemoveFightResultApplied(c);
  GameRules::ApplyFightResult(nullptr, Fight(0, 0), nullptr, nullptr, 1, nullptr, 0, 0, 0.0f, 0.0f);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(FightEntryTest, RaidRoundSplitsTheDamageAndReportsAnAbandonedRoundAtOnce) {
  struct Case {
    const char* name;
    float bossEnd;
    // The boss side's missile damage, in two kinds: the report takes their sum.
    float missileFire, missileBlunt;
    int32_t outcome;
    int32_t base, missileDamage;
  };
  // In the first case the boss falls from 1000 to 0 and the missiles sum to 200.4 + 50.0 = 250.4,
  // which is rounded up to 251; the base is the rest, 1000 - 251 = 749. In the second, 1000 - 700
  // = 300 is all base damage.
  const std::vector<Case> cases = {
      {"won with a missile value of 250.4", 0.0f, 200.4f, 50.0f, 1, 749, 251},
      {"lost after dealing 300", 700.0f, 0.0f, 0.0f, 2, 300, 0},
  };
  for (const auto& c : cases) {
    auto fight = std::make_shared<RaidSetup>(1000.0f);
    fight->SetKind(21);
    fight->key = std::make_shared<TextKey>("g|boss|r");
    auto player = std::make_shared<FighterLoadout>();
    player->isPlayer = true;
    auto boss = std::make_shared<FighterLoadout>();
    boss->health = c.bossEnd;
    auto bossSide = std::make_shared<SideRewardBreakdown>();
    bossSide->NamedValues.Add(DamageLedger::kRaidSource, "fire", c.missileFire);
    bossSide->NamedValues.Add(DamageLedger::kRaidSource, "blunt", c.missileBlunt);
    // Damage from other attacks is the round's base damage, not missiles.
    bossSide->NamedValues.Add("jab", "blunt", 90.0f);
    GameRules::ApplyFightResult(std::make_shared<SideRewardBreakdown>(), fight, player, boss, c.outcome, bossSide, 0, 4,
                                0.0f, 30.0f);
    const RaidRoundReport& report = RaidRoundReport::Current();
    EXPECT_EQ(report.baseDamage, c.base) << c.name;
    // The 90 of "jab" damage must not show up here: added in, the first case would give 340.4 and
    // not 250.4 before rounding.
    EXPECT_EQ(report.missileDamage, c.missileDamage) << c.name;
    EXPECT_EQ(report.style, 4) << c.name;
    EXPECT_EQ(services_->resultViews.back(), 1) << c.name;
  }
  EXPECT_TRUE(services_->sentReports.empty()) << "the raid screen sends a fought round later";

  auto fight = std::make_shared<RaidSetup>(1000.0f);
  fight->SetKind(21);
  // With the report flag on, an outcome of -1 sends the report from within ApplyFightResult. The
  // style 4 passed in is not carried over: the sent report has 0 for both base damage and style,
  // and survived is false.
  fight->raidReportFlag = true;
  GameRules::ApplyFightResult(std::make_shared<SideRewardBreakdown>(), fight, std::make_shared<FighterLoadout>(),
                              std::make_shared<FighterLoadout>(), -1, std::make_shared<SideRewardBreakdown>(), 0, 4, 0.0f,
                              5.0f);
  ASSERT_EQ(services_->sentReports.size(), 1u);
  EXPECT_EQ(services_->sentReports[0].baseDamage, 0);
  EXPECT_EQ(services_->sentReports[0].style, 0);
  EXPECT_FALSE(services_->sentReports[0].survived);
  EXPECT_EQ(services_->resultViews.back(), 2);
  // reportsSentAtView holds the number of reports already sent when each view opened, so a 1 fixes
  // the order of the two calls.
  EXPECT_EQ(services_->reportsSentAtView.back(), 1u) << "the empty report goes out before the finish opens";
}

TEST_F(FightEntryTest, ARaidRoundReportCarriesThePlayerSidesHitsPerksAndConsumable) {
  auto hitWith = [](int32_t frame, float damage) {
    auto hit = std::make_shared<protocol::Hit>();
    hit->set_frame(frame);
    hit->set_damage(damage);
    return hit;
  };
  auto perkAt = [](int32_t id, int32_t frame) {
    auto perk = std::make_shared<protocol::Perk>();
    perk->set_perk_id(id);
    perk->set_start_frame(frame);
    return perk;
  };
  auto fight = std::make_shared<RaidSetup>(1000.0f);
  fight->SetKind(21);
  auto player = std::make_shared<PlayerLoadout>();
  player->isPlayer = true;
  auto potion = std::make_shared<ShopItem>();
  potion->Id = "potion";
  // The consumable is read from this slot, while the number used comes with the result as its
  // seventh argument, 2 here and 0 for the next round.
  player->variantSlot2 = potion;
  auto boss = std::make_shared<FighterLoadout>();
  boss->health = 400.0f;
  auto playerSide = std::make_shared<SideRewardBreakdown>();
  playerSide->Hits = {hitWith(10, 250.0f), hitWith(40, 350.0f)};
  playerSide->TriggeredPerks = {perkAt(7, 12)};
  GameRules::ApplyFightResult(playerSide, fight, player, boss, 2, std::make_shared<SideRewardBreakdown>(), 2, 0,
                              0.0f, 30.0f);
  // A reference to the one current report, so the checks after the next result read the newer
  // round through the same name.
  const RaidRoundReport& report = RaidRoundReport::Current();
  ASSERT_EQ(report.hits.size(), 2u);
  EXPECT_EQ(report.hits[0]->get_frame(), 10);
  EXPECT_EQ(report.hits[1]->get_damage(), 350.0f);
  ASSERT_EQ(report.triggeredPerks.size(), 1u);
  EXPECT_EQ(report.triggeredPerks[0]->get_perk_id(), 7);
  EXPECT_EQ(report.consumableName, "potion");
  EXPECT_EQ(report.consumableCount, 2);
  // The base comes from the boss's health, 1000 - 400 = 600, which the two hits of 250 and 350
  // also add up to.
  EXPECT_EQ(report.baseDamage, 600);

  // The next round's report holds that round's lists alone; no consumable spent names none.
  auto nextSide = std::make_shared<SideRewardBreakdown>();
  nextSide->Hits = {hitWith(5, 1.0f)};
  GameRules::ApplyFightResult(nextSide, fight, player, boss, 2, std::make_shared<SideRewardBreakdown>(), 0, 0, 0.0f,
                              30.0f);
  ASSERT_EQ(report.hits.size(), 1u);
  EXPECT_EQ(report.hits[0]->get_frame(), 5);
  EXPECT_TRUE(report.triggeredPerks.empty());
  // The potion is still in the loadout, so the name depends on the count: at 0 it is left empty.
  EXPECT_TRUE(report.consumableName.empty());
  EXPECT_EQ(report.consumableCount, 0);

  // An abandoned round with the report flag on is sent at once with empty lists.
  fight->raidReportFlag = true;
  // The first round's side data is passed again, with two hits, a perk and two consumables, so
  // empty lists in the sent report show that they were dropped and not that there were none.
  GameRules::ApplyFightResult(playerSide, fight, player, boss, -1, std::make_shared<SideRewardBreakdown>(), 2, 0,
                              0.0f, 5.0f);
  ASSERT_EQ(services_->sentReports.size(), 1u);
  EXPECT_TRUE(services_->sentReports[0].hits.empty());
  EXPECT_TRUE(services_->sentReports[0].triggeredPerks.empty());
  EXPECT_TRUE(services_->sentReports[0].consumableName.empty());
}

TEST_F(FightEntryTest, ASequentialNodeMovesOnWinsAndStartsOverOnALoss) {
  pugi::xml_document nodeDoc;
  pugi::xml_node element = nodeDoc.append_child("node");
  for (const char* id : {"a", "b", "c"}) {
    element.append_child(map_node_names::kFightElement).append_attribute("id").set_value(id);
  }
  auto node = std::make_shared<SequentialMapNode>("special", "s", "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
  node->SetElement(element);
  node->SetProgress(std::make_shared<EntryState>(nodeDoc.append_child("state")));
  node->OnLoaded();
  // Applies one outcome to the fight at the zero-based index and returns the node's progress,
  // which counts from 1: after fight 0 is won the progress is 2.
  auto result = [&](int index, int32_t outcome) {
    FightSetupPtr fight = node->GetFight(index);
    fight->key = std::make_shared<TextKey>("g|s|" + fight->id);
    GameRules::ApplyFightResult(std::make_shared<SideRewardBreakdown>(), fight, std::make_shared<FighterLoadout>(),
                                std::make_shared<FighterLoadout>(), outcome, std::make_shared<SideRewardBreakdown>(), 0, 0,
                                0.0f, 1.0f);
    return node->GetProgress();
  };
  EXPECT_EQ(result(0, 1), 2);
  EXPECT_EQ(result(1, 1), 3);
  // Trigger 32 goes with starting over on a loss: the two wins leave it unfired, and the loss
  // below fires it.
  EXPECT_TRUE(scripts_->fired.end() == std::find(scripts_->fired.begin(), scripts_->fired.end(), 32));
  EXPECT_EQ(GameData::PendingEntryCount(), 0u);
  EXPECT_EQ(result(2, 2), 1) << "a loss starts the node over";
  EXPECT_EQ(GameData::PendingEntryCount(), 1u) << "starting over marks the node changed";
  EXPECT_NE(std::find(scripts_->fired.begin(), scripts_->fired.end(), 32), scripts_->fired.end());
  EXPECT_EQ(result(0, 1), 2);
  EXPECT_EQ(result(1, 1), 3);
  // Past the third of three fights there is no progress 4; it goes back to 1 as after a loss, but
  // all three fights are then in state 2.
  EXPECT_EQ(result(2, 1), 1) << "the last fight won wraps back to the first";
  EXPECT_EQ(node->CountFightsInState(2), 3);
  EXPECT_EQ(result(0, -1), 1) << "abandoned: back to the start";
}

TEST_F(FightEntryTest, DoneModifierNodesAreMarkedChangedAndCompletedByAResultWithoutFightData) {
  pugi::xml_document nodeDoc;
  pugi::xml_node element = nodeDoc.append_child("node");
  element.append_child(map_node_names::kFightElement).append_attribute("id").set_value("f");
  auto node = std::make_shared<ModifierMapNode>("modifier", "m", "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
  node->SetElement(element);
  auto state = std::make_shared<EntryState>(nodeDoc.append_child("state"));
  node->SetProgress(state);
  node->OnLoaded();
  FightSetupPtr fight = node->GetFight(0);
  fight->key = std::make_shared<TextKey>("g|m|f");
  // Without fight data both the opponent's loadout and the opponent's breakdown are null; the
  // player's side is passed either way. A result in that form is what flushes the pending entries
  // below.
  auto finish = [&](int32_t kind, bool withFightData) {
    fight->SetKind(kind);
    GameRules::ApplyFightResult(std::make_shared<SideRewardBreakdown>(), fight, std::make_shared<FighterLoadout>(),
                                withFightData ? std::make_shared<FighterLoadout>() : nullptr, 1,
                                withFightData ? std::make_shared<SideRewardBreakdown>() : nullptr, 0, 0, 0.0f, 1.0f);
  };
  fight->state = 2;
  finish(10, true);
  EXPECT_EQ(GameData::PendingEntryCount(), 0u) << "a node with an open fight is not done";
  // The node's only fight no longer counts as open, so from here on the kind decides whether the
  // node is marked.
  fight->state = 1;
  finish(0, true);
  EXPECT_EQ(GameData::PendingEntryCount(), 0u) << "only the modifier nodes' kinds";
  // Three results for the same node leave a single pending entry. The run count stays 0, since
  // marking alone does not complete the node; that waits for the flush.
  for (int32_t kind : {10, 11, 20}) finish(kind, true);
  EXPECT_EQ(GameData::PendingEntryCount(), 1u) << "kept once";
  EXPECT_EQ(state->GetRunCount(), 0);
  finish(0, false);
  EXPECT_EQ(GameData::PendingEntryCount(), 0u);
  EXPECT_EQ(state->GetRunCount(), 1) << "the flush completes the node";
}

TEST_F(FightEntryTest, TheFightersComeFromTheProfileAndTheSetUp) {
  // The profile's equipped, held item goes on the player's loadout; an unheld one does not.
  doc_.reset();
  // Both items are equipped and both get a catalogue entry below, so the count, 1 for the sword
  // and 0 for the helm, is what keeps the helm off the loadout.
  ASSERT_TRUE(doc_.load_string("<User id='p1' energy='5'><Items><Item id='sword' equipped='True' count='1'/>"
                               "<Item id='helm' equipped='True' count='0'/></Items></User>"));
  auto base = std::make_shared<FighterLoadout>();
  GameData::SetProfile(std::make_shared<PlayerProfile>(doc_.first_child(), base));
  std::vector<ShopItemPtr> catalogue;
  for (const auto& [id, slot] : {std::pair{"sword", loadout_names::kSlotA}, std::pair{"helm", loadout_names::kSlotD}}) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = slot;
    catalogue.push_back(item);
  }
  // The profile's records name their items by id; binding hands the inventory the catalogue's
  // objects, which is why slotA can be compared with catalogue[0] by pointer.
  GameData::Profile()->GetInventory().BindDefinitions(catalogue);
  auto opponent = std::make_shared<FighterLoadout>();
  opponent->maxHealth = 250.0f;
  opponent->definitionId = "brute";
  opponent->level = 4;
  FightSetupPtr fight = Fight(0, 0);
  fight->opponents = {opponent};

  LoadoutPtr player;
  std::vector<LoadoutPtr> opponents;
  GameRules::PrepareFightLoadouts(fight, player, opponents);
  ASSERT_TRUE(player);
  EXPECT_NE(player, base) << "the fight gets a copy";
  EXPECT_EQ(player->slotA, catalogue[0]) << "the equipped item held once";
  EXPECT_EQ(player->slotD, nullptr) << "an equipped item held no more stays off";
  // The items go on the copy, so the profile's own base loadout stays as it was and can serve the
  // next fight.
  EXPECT_EQ(base->slotA, nullptr);
  EXPECT_TRUE(player->isPlayer);
  EXPECT_TRUE(player->inputControl);
  EXPECT_FALSE(player->autoControl);
  EXPECT_GE(player->maxHealth, 1.0f);
  EXPECT_EQ(player->GetHealth(), player->maxHealth);
  ASSERT_EQ(opponents.size(), 1u);
  EXPECT_NE(opponents[0], opponent);
  EXPECT_EQ(opponents[0]->definitionId, "brute");
  EXPECT_EQ(opponents[0]->maxHealth, 250.0f) << "no health stat: the maximum it was made with";
  EXPECT_EQ(opponents[0]->GetHealth(), 250.0f);
  EXPECT_FALSE(opponents[0]->isPlayer);

  // Both outputs still hold the fighters of the call above, so this checks that a null set-up
  // clears them and does not leave old ones behind.
  GameRules::PrepareFightLoadouts(nullptr, player, opponents);
  EXPECT_FALSE(player);
  EXPECT_TRUE(opponents.empty());
  EXPECT_EQ(GameRules::StartFightController(Fight(0, 0), PresenterRef()), nullptr) << "no opponent: no controller";
}

TEST_F(FightEntryTest, ASeededFightDrawsItsSeedsOnceAndRenewsThemOnAWin) {
  pugi::xml_document recordDoc;
  auto record = std::make_shared<ProgressRecord>(recordDoc.append_child("record"));
  FightSetupPtr fight = Fight(7, 0);
  fight->progress = record;
  record->SetSetup(fight.get());
  fight->opponents = {std::make_shared<FighterLoadout>()};
  LoadoutPtr player;
  std::vector<LoadoutPtr> first, second;
  GameRules::PrepareFightLoadouts(fight, player, first);
  ASSERT_TRUE(record->HasSeeds());
  const int32_t seed = record->GetSeedA();
  // Uses the record's existing seeds, so the second set of opponents has to come out with the same
  // level and health as the first.
  GameRules::PrepareFightLoadouts(fight, player, second);
  EXPECT_EQ(record->GetSeedA(), seed) << "a second attempt keeps the seeds";
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(first[0]->level, second[0]->level);
  EXPECT_EQ(first[0]->maxHealth, second[0]->maxHealth);
  GameRules::ApplyFightResult(std::make_shared<SideRewardBreakdown>(), fight, player, first[0], 1,
                              std::make_shared<SideRewardBreakdown>(), 0, 0, 0.0f, 1.0f);
  EXPECT_TRUE(record->HasSeeds());
  EXPECT_EQ(services_->cancelled.back(), 2) << "the fight's cool-down notice is planned again";
}

TEST_F(FightEntryTest, AKind7WinGivesEveryTimedFightTheWonRecordsSecondTime) {
  GameData::SetClock(5000);
  pugi::xml_document recordDoc;
  std::vector<std::shared_ptr<TimedEntry>> entries;
  std::vector<std::shared_ptr<ProgressRecord>> records;
  std::vector<FightSetupPtr> fights;
  for (const char* id : {"a", "b"}) {
    entries.push_back(std::make_shared<TimedEntry>("timed", id, "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", ""));
    records.push_back(std::make_shared<ProgressRecord>(recordDoc.append_child("record")));
    fights.push_back(Fight(7, 0, std::string("g|") + id + "|f"));
    fights.back()->progress = records.back();
    records.back()->SetSetup(fights.back().get());
    entries.back()->AddFight(fights.back(), 0);
  }
  // The second record gets a time of its own first, so the 5000 expected below cannot be its
  // starting value.
  records[1]->SetSecondTime(10);
  // Only the first fight is handed in. The second is reached through the timed entries, which the
  // class keeps track of itself.
  GameRules::ApplyFightResult(std::make_shared<SideRewardBreakdown>(), fights[0], std::make_shared<FighterLoadout>(),
                              std::make_shared<FighterLoadout>(), 1, std::make_shared<SideRewardBreakdown>(), 0, 0,
                              0.0f, 1.0f);
  EXPECT_EQ(records[0]->GetSecondTime(), 5000) << "the won record's new seeds are stamped with the clock";
  EXPECT_EQ(records[1]->GetSecondTime(), 5000) << "every timed fight shares it";
  entries.clear();
  // Clears what the class holds for all entries, so that a later kind 7 win does not meet the
  // fights of this test.
  TimedEntry::ResetAll();
}

TEST_F(FightEntryTest, ShortcutTables) {
  GameData::SetClock(1000);
  EXPECT_EQ(GameRules::TimeLeft(1500), 500);
  EXPECT_EQ(GameRules::TimeLeft(900), 0) << "a time in the past is 0, never negative";
  // -1 is below the clock of 1000 and still not reached, so a negative time does not count as a
  // time at all, while 0 does.
  EXPECT_FALSE(GameRules::IsTimeReached(-1));
  EXPECT_TRUE(GameRules::IsTimeReached(0));
  EXPECT_FALSE(GameRules::IsTimeReached(1001));

  GameRules::ScheduleRaidCooldownNotice(5999, 5000);
  EXPECT_EQ(services_->cancelled, std::vector<int>{128});
  EXPECT_TRUE(services_->scheduled.empty()) << "999 ms left only cancels";
  // The times are in milliseconds and the notice in whole seconds: 7500 - 5000 = 2500 ms is cut to
  // 2.
  GameRules::ScheduleRaidCooldownNotice(7500, 5000);
  EXPECT_EQ(services_->scheduled, (std::vector<std::pair<int, int64_t>>{{128, 2}}));

  pugi::xml_document itemDoc;
  ItemRecord timed(itemDoc.append_child("Item"));
  // Ends at 1090 against the clock of 1000, so 90 seconds are left; both values are seconds here,
  // unlike in the raid call above.
  timed.SetTimerEnd(1090);
  services_->scheduled.clear();
  GameRules::ScheduleItemTimerNotice("{0} is ready", timed);
  EXPECT_EQ(services_->scheduled, (std::vector<std::pair<int, int64_t>>{{16, 90}}));
  timed.SetTimerEnd(1000);
  GameRules::ScheduleItemTimerNotice("{0} is ready", timed);
  EXPECT_EQ(services_->scheduled.size(), 1u) << "a timer that has run out plans nothing";

  auto offered = [](const char* id, bool available, int32_t lock, const char* unlockKey) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Available = available;
    item->LockValue = lock;
    item->UnlockKey = unlockKey;
    return item;
  };
  // b is not available, c has a lock value of 1 and d has an unlock key; each fails for one reason
  // only. What is left keeps its order.
  const auto list = GameRules::CollectAvailableItems(
      {offered("a", true, 0, ""), offered("b", false, 0, ""), offered("c", true, 1, ""), offered("d", true, 0, "secret"),
       offered("e", true, 0, "")});
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->Id, "a");
  EXPECT_EQ(list[1]->Id, "e");

  EXPECT_FALSE(GameRules::FireScreenThreeTrigger(4));
  EXPECT_TRUE(scripts_->fired.empty());

  struct IconCase {
    const char* text;
    const char* name;
    int facing;
  };
  // The name is what follows the last slash, up to the bar. "FLIP" after the bar turns the facing
  // to -1; "other" is cut off and leaves it at 1.
  for (const IconCase& c : std::vector<IconCase>{{"a/b/c", "c", 1}, {"a/b/c|FLIP", "c", -1}, {"plain|other", "plain", 1},
                                                 {"", "", 1}}) {
    int facing = 0;
    std::string name;
    GameRules::ParseIconName(c.text, facing, name);
    EXPECT_EQ(name, c.name) << c.text;
    EXPECT_EQ(facing, c.facing) << c.text;
  }

  std::map<std::string, int64_t> stored = {{"gem", 49}};
  auto count = [&stored](const std::string& n) { return stored.count(n) ? stored[n] : 0; };
  // Needs for the same name are added up: 30 + 20 = 50, so 49 fails although it covers each alone.
  // The need with an empty name is skipped, or its 99 would fail with 50 gems too.
  const std::vector<std::pair<std::string, int64_t>> needs = {{"gem", 30}, {"gem", 20}, {"", 99}};
  EXPECT_FALSE(GameRules::HasRequiredItems(needs, count));
  stored["gem"] = 50;
  EXPECT_TRUE(GameRules::HasRequiredItems(needs, count));
  EXPECT_TRUE(GameRules::HasRequiredItems({}, count));
  // Added without a check, twice INT64_MAX would typically wrap to -2, which the 50 held would
  // cover.
  EXPECT_FALSE(GameRules::HasRequiredItems({{"gem", INT64_MAX}, {"gem", INT64_MAX}}, count)) << "no wrap";
}

}  // namespace
}  // namespace riposte
