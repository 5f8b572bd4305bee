/*
 * Runs a fighter's meter, charges, gauges, health, damage ledger and history against fake rules,
 * and checks the stored values together with what is announced. The fixture makes its two fighters
 * the sides of a recording fight and collects their events, values in `shown` and counts in
 * `counts`. Gains fill the meter up to 1, a full meter turns into a charge, and a held charge
 * stops further filling. Gauges advance through UpdateFighting. Tests that build their own
 * fighters need their own listeners, because the fixture's are tied to its two.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <pugixml.hpp>
#include <memory>
#include <vector>

#include "content/fight/attack_data.h"
#include "content/fight/move_events.h"
#include "content/items/shop_item.h"
#include "core/services/game_content.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "data/control_profile.h"
#include "fight/fight_game_hosts.h"
#include "fight/fighter/fighter.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/loadout/player_loadout.h"
#include "fight/runtime/fighter_history_owner.h"
#include "fight/internal/runtime/indicator_state.h"
#include "fight/runtime/meter_names.h"
#include "fight/runtime/move_history.h"
#include "fighter_test_support.h"
#include "tests/support/fake_fight_rules.h"
#include "tests/support/source_files.h"

namespace {

using riposte::FightGameHosts;
using riposte::Fighter;
using riposte::FighterLoadout;
using riposte::IndicatorInfo;
using riposte::testing::FakeFightRules;
using riposte::testing::MakeBareFighter;
using riposte::testing::RecordingFight;

// The update steps are the fighter's own; a test drives them directly.
struct SteppedFighter : Fighter {
  using Fighter::Fighter;
  using Fighter::UpdateFighting;
};

// No loadout and no parent: hits fill this fighter's own meter, and health reads as zero.
std::shared_ptr<SteppedFighter> MakeSteppedFighter() {
  auto f = std::make_shared<SteppedFighter>(nullptr);
  f->AttachTo(nullptr);
  return f;
}

class FighterMeterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fight.player = player.get();
    fight.opponent = opponent.get();
    // The cast gives both list elements the same pointer type, which the range loop needs to
    // deduce its list.
    for (Fighter* f : {static_cast<Fighter*>(player.get()), opponent.get()}) {
      f->IndicatorChanged.Add(f, [this, f](const IndicatorInfo& i) { shown.push_back({f, i}); });
      f->IndicatorCountChanged.Add(f, [this, f](const IndicatorInfo& i) { counts.push_back({f, i}); });
    }
  }

  // Filters by kind alone, so entries of both fighters are mixed in the result, in order of
  // arrival.
  std::vector<IndicatorInfo> ShownOfKind(int kind) const {
    std::vector<IndicatorInfo> list;
    for (const auto& [f, i] : shown)
      if (i.kind == kind) list.push_back(i);
    return list;
  }
  // Appends a rule and replaces none, so a test that changes a value has to clear the list first.
  // For the meter rules the coefficient serves as an exponent of 2.
  void SetMeterRule(const char* name, float coefficient, std::string stat = {}) {
    rules->hitMeter.rules.push_back({name, riposte::StatRule{coefficient, std::move(stat)}});
  }

  // Members are built in this order and destroyed in reverse, so the rules and the fight exist for
  // the whole life of the two fighters.
  FakeFightRules::Scoped rules;
  RecordingFight fight;
  std::shared_ptr<SteppedFighter> player = MakeSteppedFighter();
  std::shared_ptr<Fighter> opponent = MakeBareFighter();
  std::vector<std::pair<Fighter*, IndicatorInfo>> shown;
  std::vector<std::pair<Fighter*, IndicatorInfo>> counts;
};

TEST_F(FighterMeterTest, AFullMeterBecomesOneCharge) {
  // Three gains of 0.4 would make 1.2; the third is cut at 1. AddMeter leaves the full meter
  // standing until UpdateMeter converts it.
  const float want[] = {0.4f, 0.8f, 1.0f};
  for (float w : want) {
    player->AddMeter(0.4f);
    EXPECT_FLOAT_EQ(player->GetMeter(), w);
  }
  player->UpdateMeter();
  EXPECT_EQ(player->GetMeterCharges(), 1);
  EXPECT_EQ(player->GetMeter(), 0.0f);
  ASSERT_EQ(ShownOfKind(12).size(), 1u);
  const IndicatorInfo i = ShownOfKind(12)[0];
  EXPECT_EQ(i.value, 1.0f);
  EXPECT_EQ(i.param, 50);
  EXPECT_EQ(i.count, -1);
  EXPECT_EQ(i.side, 0);
  player->AddMeter(0.5f);  // a held charge stops filling
  EXPECT_EQ(player->GetMeter(), 0.0f);
  // A second full meter while holding a charge: logged as 2, then back to 1.
  player->SetMeter(1.0f);
  player->UpdateMeter();
  EXPECT_EQ(player->GetMeterCharges(), 1);
  EXPECT_EQ(ShownOfKind(12).back().value, 1.0f);
}

TEST_F(FighterMeterTest, HitsFillTheMeterByTheRulesExponent) {
  // amount 10, B = C = 1: m = 2^e x 10. At e = -2 that is 2.5, a full meter turned into a charge.
  struct Case {
    float exponent;
    float meter;
    int charges;
  };
  // At e = -5 the gain is 10 / 32 = 0.3125, which stays in the meter. The 2.5 of the first case
  // gives one charge, not two, and the excess is lost.
  for (const Case c : {Case{-2.0f, 0.0f, 1}, Case{-5.0f, 0.3125f, 0}}) {
    rules->hitMeter.rules.clear();
    SetMeterRule(riposte::meter_names::kMeterTakenRule, c.exponent);
    SetMeterRule(riposte::meter_names::kMeterGivenRule, c.exponent);
    // New fighters for each case, since the charge earned in the first would block the filling in
    // the second.
    auto defender = MakeBareFighter();
    auto attacker = MakeBareFighter();
    defender->AddHitMeter(attacker.get(), false, false, false, 10.0f);
    // The fourth argument picks the rule: true reads the one for meter given, false the one for
    // meter taken.
    attacker->AddHitMeter(defender.get(), false, false, true, 10.0f);
    for (const auto& f : {defender, attacker}) {
      EXPECT_FLOAT_EQ(f->GetMeter(), c.meter) << c.exponent;
      EXPECT_EQ(f->GetMeterCharges(), c.charges) << c.exponent;
    }
  }
}

TEST_F(FighterMeterTest, SpawnedFightersFillTheirRootsMeter) {
  SetMeterRule(riposte::meter_names::kMeterGivenRule, -3.0f);
  auto child = std::make_shared<Fighter>(nullptr);
  child->AttachTo(player.get());
  child->AddHitMeter(opponent.get(), false, false, true, 4.0f);
  EXPECT_EQ(child->GetMeter(), 0.0f);
  EXPECT_FLOAT_EQ(player->GetMeter(), 0.5f);  // 2^-3 x 4
  // 0.5 + 0.5 reaches 1 exactly, which is enough. Unlike AddMeter, a hit converts the full meter
  // at once, without UpdateMeter.
  child->AddHitMeter(opponent.get(), false, false, true, 4.0f);
  EXPECT_EQ(player->GetMeter(), 0.0f);        // exactly full: the root now holds a charge
  EXPECT_EQ(player->GetMeterCharges(), 1);
}

TEST_F(FighterMeterTest, AMissingMeterRuleCountsZeroAndAHeldChargeBlocksFilling) {
  // An absent rule means an exponent of 0 and not a gain of 0: the factor is 1 and the amount goes
  // in unscaled.
  player->AddHitMeter(opponent.get(), false, false, false, 0.25f);  // 2^0 x 0.25
  EXPECT_FLOAT_EQ(player->GetMeter(), 0.25f);
  player->SetMeterCharges(1);
  player->AddHitMeter(opponent.get(), false, false, false, 0.25f);
  EXPECT_FLOAT_EQ(player->GetMeter(), 0.25f);
  opponent->AddHitMeter(player.get(), false, false, true, 0.5f);  // the other side still fills
  EXPECT_FLOAT_EQ(opponent->GetMeter(), 0.5f);
}

TEST_F(FighterMeterTest, GaugesFillOverStepsTimesTheTimeDivisor) {
  for (int divisor : {1, 2}) {
    rules->timeDivisor = divisor;
    shown.clear();
    auto f = MakeSteppedFighter();
    fight.player = f.get();
    // The fixture listens to `player` and `opponent`, so this new fighter needs a handler of its
    // own.
    f->IndicatorChanged.Add(f.get(), [this, &f](const IndicatorInfo& i) { shown.push_back({f.get(), i}); });
    f->StartGauge(9, 10);
    // 40 ticks are more than the 20 needed at divisor 2, so a full gauge that went on announcing
    // would break the exact count of 10 or 20.
    for (int t = 0; t < 40; ++t) f->UpdateFighting();
    const auto nine = ShownOfKind(9);
    EXPECT_EQ(nine.size(), static_cast<size_t>(10 * divisor)) << divisor;
    EXPECT_EQ(nine.back().value, 1.0f);
    EXPECT_EQ(nine.back().param, 1);
    EXPECT_EQ(f->GetIndicators().Slot(9)->current, 1.0f);
  }
}

TEST_F(FighterMeterTest, CancelAnnouncesOnlyGaugeKinds) {
  player->StartGauge(10, 5);
  player->UpdateFighting();
  shown.clear();
  // Kind 12 is the meter's indicator and not a gauge, so cancelling it is silent.
  player->CancelGauge(12, 5);
  EXPECT_TRUE(shown.empty());
  // The announcement carries the 7 given here, not the 5 the gauge was started with.
  player->CancelGauge(10, 7);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].second.value, 0.0f);
  EXPECT_EQ(shown[0].second.param, 7);
  EXPECT_FALSE(player->GetIndicators().IsActive(10));
  // An unknown request kind cancels and starts kind 0: nothing at all.
  shown.clear();
  player->StartGaugeFromRequest("unknown", 20);
  EXPECT_TRUE(shown.empty());
  // Kind 13 without a content record behind the loadout runs its gauge down over 30 ticks.
  riposte::FightGameHosts::Modify([](riposte::FightGameHosts& hosts) {
    // Maps whatever name is asked for to kind 13.
    hosts.meter = {[](const std::string&) { return 13; }, nullptr};
  });
  player->StartGaugeFromRequest("special", 20);
  // The hosts are shared between tests, so the lookup is removed before an assertion can end this
  // one.
  riposte::FightGameHosts::Modify([](riposte::FightGameHosts& hosts) { hosts.meter = {}; });
  ASSERT_EQ(shown.size(), 2u);
  // The fallback length is 30, not the 20 that was requested.
  EXPECT_EQ(shown[1].second.param, 30);
  EXPECT_FALSE(player->GetIndicators().IsActive(13));
}

// The special gauge's length is the content index's number of the item behind a spawned
// fighter's loadout; without the item, its record or a special charge it runs down over 30 ticks.
TEST_F(FighterMeterTest, TheSpecialGaugeRunsForTheContentRecordOfTheLoadoutsSourceItem) {
  auto index = std::make_shared<riposte::ItemIndexTable>();
  riposte::ItemIndexEntry comet;
  comet.id = "comet";
  comet.number = 45;
  index->items.push_back(comet);
  riposte::GameContent::Service()->SetItemIndex(index);
  // The first row has both a known item and a charge. Each of the others lacks one of the
  // conditions and must end in the 30-tick rundown with the gauge inactive.
  const struct {
    const char* source;  // the loadout's source item; null: a plain loadout
    int charges;
    bool started;
  } cases[] = {
      {"comet", 1, true},
      {"comet", 0, false},
      {"meteor", 1, false},  // no record of it
      {nullptr, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source ? c.source : "plain");
    std::shared_ptr<FighterLoadout> loadout;
    if (c.source) {
      auto spawned = std::make_shared<riposte::SpawnedLoadout>();
      spawned->variantSlot1 = std::make_shared<riposte::ShopItem>();
      // The source item of a spawned loadout is the one in variantSlot1; its id is looked up in
      // the index.
      spawned->variantSlot1->Id = c.source;
      loadout = spawned;
    } else {
      loadout = std::make_shared<FighterLoadout>();
    }
    auto fighter = std::make_shared<SteppedFighter>(loadout);
    fighter->AttachTo(nullptr);
    std::vector<IndicatorInfo> seen;
    fighter->IndicatorChanged.Add(fighter.get(), [&seen](const IndicatorInfo& i) { seen.push_back(i); });
    fighter->AddSpecialCharges(c.charges);
    fighter->StartGaugeFromRequest("special", 20);
    EXPECT_EQ(fighter->GetIndicators().IsActive(13), c.started);
    if (c.started) {
      // The record's 45 wins over the requested 20.
      EXPECT_EQ(fighter->GetIndicators().Slot(13)->steps, 45);
    } else {
      ASSERT_FALSE(seen.empty());
      EXPECT_EQ(seen.back().param, 30);
    }
  }
  // The content service outlives the test, so the index is taken out again for those that follow.
  riposte::GameContent::Service()->SetItemIndex(nullptr);
}

TEST_F(FighterMeterTest, EndRoundRestartsKind14) {
  // Starts from a full, stopped gauge. The 1/500 expected after EndRound then shows that it began
  // again from empty and has already taken its first step.
  player->GetIndicators().Slot(14)->current = 1.0f;
  player->GetIndicators().SetActive(14, false);
  player->EndRound();
  EXPECT_TRUE(player->GetIndicators().IsActive(14));
  ASSERT_EQ(ShownOfKind(14).size(), 1u);
  EXPECT_FLOAT_EQ(ShownOfKind(14)[0].value, 1.0f / 500.0f);
}

TEST_F(FighterMeterTest, ChargeChangesAndSpends) {
  player->SetMeterCharges(1);
  // Kind 0 stands for meter charges, and a negative change counts as a spend besides lowering the
  // number.
  player->ApplyChargeChange(0, -1);
  EXPECT_EQ(player->GetMeterSpends(), 1);
  EXPECT_EQ(player->GetMeterCharges(), 0);
  ASSERT_EQ(ShownOfKind(12).size(), 1u);
  player->ApplyChargeChange(7, 3);  // unknown kind: logged, nothing changes
  EXPECT_EQ(player->GetMeterCharges(), 0);
  EXPECT_EQ(player->GetSpecialCharges(), 0);
  // One call is one spend, whatever the amount: -2 raises the counter by 1.
  player->AddSpecialCharges(-2);
  EXPECT_EQ(player->GetSpecialSpends(), 1);
  EXPECT_TRUE(counts.empty());  // AddSpecialCharges announces nothing
}

TEST_F(FighterMeterTest, SpecialChargesShowOnlyForThePlayersSide) {
  auto loadout = std::make_shared<FighterLoadout>();
  loadout->isPlayer = true;
  auto mine = std::make_shared<Fighter>(loadout);
  mine->AttachTo(nullptr);
  std::vector<IndicatorInfo> got;
  mine->IndicatorChanged.Add(mine.get(), [&](const IndicatorInfo& i) { got.push_back(i); });
  mine->IndicatorCountChanged.Add(mine.get(), [&](const IndicatorInfo& i) { got.push_back(i); });
  // A single set raises both events, the indicator first and the count second, which is why both
  // handlers fill one list. In the count event the unused value is -1. Zero is announced too.
  mine->SetSpecialCharges(0);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, 13);
  EXPECT_EQ(got[0].param, 0);
  EXPECT_EQ(got[1].count, 0);
  EXPECT_EQ(got[1].value, -1.0f);
  opponent->SetSpecialCharges(2);  // no player loadout: nothing
  EXPECT_TRUE(counts.empty());
}

TEST_F(FighterMeterTest, TheMeterControlWaitsForACharge) {
  EXPECT_TRUE(player->RefusesControl(12));
  rules->meterWithoutCharge = true;
  EXPECT_FALSE(player->RefusesControl(12));
  rules->meterWithoutCharge = false;
  player->SetMeterCharges(1);
  EXPECT_FALSE(player->RefusesControl(12));
  // A running gauge refuses the control of its own kind; control 3 has none and stays free.
  player->StartGauge(11, 4);
  EXPECT_TRUE(player->RefusesControl(11));
  EXPECT_FALSE(player->RefusesControl(3));
}

TEST_F(FighterMeterTest, HealthGoesThroughTheLoadout) {
  auto loadout = std::make_shared<FighterLoadout>();
  loadout->maxHealth = 20.0f;
  auto f = std::make_shared<Fighter>(loadout);
  f->SetHealth(12.0f);
  // NaN is ignored by SetHealth and ChangeHealth alike, since once stored it would spoil every
  // later sum. Health goes 12, then 12 - 2 = 10, and 10 / 20 gives the fraction 0.5.
  f->SetHealth(NAN);
  EXPECT_EQ(f->GetHealth(), 12.0f);
  f->ChangeHealth(NAN);
  f->ChangeHealth(-2.0f);
  EXPECT_EQ(f->GetHealth(), 10.0f);
  EXPECT_FLOAT_EQ(f->GetHealthFraction(), 0.5f);
  EXPECT_TRUE(f->IsAlive());
  f->ChangeHealth(-50.0f);
  EXPECT_FALSE(f->IsAlive());
  // The fighter shares this loadout, so the change takes effect at once. A maximum of zero gives
  // the fraction 0 instead of a division by zero.
  loadout->maxHealth = 0.0f;
  EXPECT_EQ(f->GetHealthFraction(), 0.0f);
  EXPECT_EQ(player->GetHealthFraction(), 0.0f);  // no loadout
  EXPECT_FALSE(player->IsAlive());
}

TEST_F(FighterMeterTest, TheLedgerSumsPerSourceAndKind) {
  player->ApplyDamage("jab", "blunt", 2.0f);
  player->ApplyDamage("jab", "blunt", 3.0f);
  // Same source but another kind, so it gets its own sum and leaves the 2 + 3 = 5 untouched.
  player->ApplyDamage("jab", "cut", 1.0f);
  EXPECT_EQ(player->GetDamageLedger().Get("jab", "blunt"), 5.0f);
  EXPECT_EQ(player->GetDamageLedger().Get("jab", "cut"), 1.0f);
}

TEST_F(FighterMeterTest, TheHistoryReadsTheAiDecaySettings) {
  riposte::MoveHistory& none = player->GetHistory();
  EXPECT_EQ(none.GetHalfLife(), 0.0f);  // no AI parameters
  EXPECT_EQ(none.GetRoundFactor(), 0.0f);
  EXPECT_EQ(&player->GetHistory(), player->GetMoveHistory());
  // Static because the fighter keeps the pointer and, as a fixture member, outlives the test body.
  static const riposte::DecaySettings defaults;
  player->historyDecay = &defaults;
  // `none` was obtained before the settings were attached and still reports them, so the history
  // reads them on demand and holds no copy.
  EXPECT_EQ(none.GetHalfLife(), 10.0f);
  EXPECT_EQ(none.GetRoundFactor(), 10.0f);
  // The history's clock is the number of hits received, not ticks.
  EXPECT_EQ(none.GetTime(), player->GetHitsReceived());
}

}  // namespace

// The fight data's fighter rin steadies herself on a block: her package's actions, run on a
// fighter, add a meter charge and a special charge and start the punch button's gauge.
TEST_F(FighterMeterTest, TheFightDataFightersBlockActionsAddChargesAndStartAGauge) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(riposte::testing::ReadSourceFile("assets/data/fights/first_fight.xml").c_str()));
  pugi::xml_node events =
      doc.document_element().find_child_by_attribute("fighter", "id", "rin").child("package").child("events");
  riposte::FrameActionList actions;
  for (pugi::xml_node e : events.children()) {
    // Only element nodes describe actions; other node types must not reach Create.
    if (e.type() == pugi::node_element) actions.push_back(riposte::MoveEvent::Create(e));
  }
  ASSERT_EQ(actions.size(), 4u);
  // Runs the whole list on a fighter with no loadout, so the effects cannot depend on one.
  Fighter::RunActions(*player, actions);
  EXPECT_EQ(player->GetMeterCharges(), 1);
  EXPECT_EQ(player->GetSpecialCharges(), 1);
  ASSERT_EQ(ShownOfKind(12).size(), 1u) << "the meter's change is shown";
  EXPECT_TRUE(player->GetIndicators().IsActive(9));
  EXPECT_EQ(riposte::meter_names::GaugeKindOf("punch"), 9);
  // A control without a gauge maps to 0, the kind for which no gauge is started.
  EXPECT_EQ(riposte::meter_names::GaugeKindOf("elbow"), 0);
}
