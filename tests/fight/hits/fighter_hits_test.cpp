// The fighter's knockdown countdown and collapse, and the controller's application of a hit.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/fight/attack_data.h"
#include "content/items/shop_item.h"
#include "data/content_tables.h"
#include "fight/body/body_node.h"
#include "fight/body/skeleton.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "fight/internal/hits/collapse_event_args.h"
#include "fight/internal/hits/hit_info.h"
#include "fight/loadout/fighter_loadout.h"
#include "protocol/raid_messages.h"
#include "support/engine_fixture.h"
#include "support/fake_fight_rules.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

using testing::FakeFightRules;

// Opens the per-tick step of the fighter for the tests.
class StepFighter : public Fighter {
 public:
  using Fighter::Fighter;
  using Fighter::TickKnockdownAndStagger;
};

// Builds a skeleton from bare node elements. Finish follows ReadDocument, as the nodes have to be
// read before the body is completed.
std::shared_ptr<Skeleton> FighterHitsBody(const char* nodes) {
  auto skeleton = std::make_shared<Skeleton>();
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string((std::string("<skeleton><nodes>") + nodes + "</nodes></skeleton>").c_str()));
  skeleton->ReadDocument(doc, "body.xml");
  skeleton->Finish();
  return skeleton;
}

// Gives each test a fighter with a four-node body, a collapse delay of two ticks and a record of
// who collapsed.
class FighterKnockdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rules->knockdown.collapseDelay = 2;
    rules->knockdown.collapseItemId = "down";
    rules->knockdown.collapseImpulse = Point3(6, -3, 0);
    // The collapse looks for this product by the collapse item id; with the list emptied the body
    // stays up, as a later test shows.
    rules->products.push_back({"down", std::make_shared<ShopItem>()});
    fighter = std::make_shared<StepFighter>(testing::MakeLoadout(false));
    fighter->AttachTo(nullptr);
    // The tests reach these nodes by index: 0 is limp with mass 2, 1 is limp without mass, 2 has
    // mass but is not limp, and 3 is fixed and releasable. Changing the order breaks them.
    fighter->skeleton = FighterHitsBody(
        R"(<a type="point" mass="2" limp="1"/><b type="point" x="1" limp="1"/>
           <c type="point" x="2" mass="3"/><d type="point" x="3" releasable="1" fixed="1"/>)");
    fighter->Collapsed.Add(this, [this](const CollapseEventArgs& e) { collapsedBy.push_back(e.fighter); });
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) fighter->TickKnockdownAndStagger();
  }
  // Declared before the fighter, so it is destroyed after it and the fake rules last as long as
  // the fighter does.
  FakeFightRules::Scoped rules;
  std::shared_ptr<StepFighter> fighter;
  std::vector<Fighter*> collapsedBy;
};

// The timer starts at 2 and goes to 1; the second start leaves it there instead of setting it back
// to 2. The next tick brings it to 0 without a collapse, and the third collapses the body and sets
// the timer to -1, its idle value.
TEST_F(FighterKnockdownTest, CountdownCollapsesOnceAndIsNotRestarted) {
  fighter->StartKnockdownTimer();
  Ticks(1);
  fighter->StartKnockdownTimer();  // a second knockdown while counting
  EXPECT_EQ(fighter->knockdownTimer, 1);
  Ticks(1);
  EXPECT_TRUE(collapsedBy.empty());
  Ticks(1);
  ASSERT_EQ(collapsedBy.size(), 1u) << "delay 2 collapses on the third tick";
  EXPECT_EQ(collapsedBy[0], fighter.get());
  EXPECT_TRUE(fighter->GetSkeleton()->IsLimp());
  EXPECT_EQ(fighter->knockdownTimer, -1);
  fighter->Collapse();
  EXPECT_EQ(collapsedBy.size(), 1u) << "a limp body does not collapse again";
}

// The impulse is added to the position as impulse divided by mass, so node 0 moves from the origin
// by 6 / 2 = 3 and -3 / 2 = -1.5.
TEST_F(FighterKnockdownTest, ImpulseMovesLimpNodesByMassAndSkipsMasslessOnes) {
  fighter->Collapse();
  const auto& nodes = fighter->GetSkeleton()->GetNodes();
  EXPECT_EQ(nodes[0]->GetPosition(), Point3(3, -1.5f, 0)) << "(6, -3, 0) / mass 2";
  EXPECT_EQ(nodes[1]->GetPosition(), Point3(1, 0, 0)) << "massless: stays";
  EXPECT_EQ(nodes[2]->GetPosition(), Point3(2, 0, 0)) << "not limp: stays";
  // Dividing by a mass of zero would put infinity or NaN into a position, which this loop would
  // catch.
  for (BodyNode* n : nodes) {
    EXPECT_TRUE(std::isfinite(n->GetPosition().x)) << n->GetName();
  }
}

// Four ticks are one more than a delay of 2 needs, so the countdown has surely run out when the
// body is checked.
TEST_F(FighterKnockdownTest, WithoutTheCollapseItemTheBodyStaysUp) {
  rules->products.clear();
  fighter->StartKnockdownTimer();
  Ticks(4);
  EXPECT_FALSE(fighter->GetSkeleton()->IsLimp());
  EXPECT_TRUE(collapsedBy.empty());
  EXPECT_EQ(fighter->knockdownTimer, -1) << "the countdown still ends";
}

// Releasing clears the fixed flag but leaves the node marked as releasable.
TEST_F(FighterKnockdownTest, ReleaseUnfixesReleasableNodesOnly) {
  const auto& nodes = fighter->GetSkeleton()->GetNodes();
  ASSERT_TRUE(nodes[3]->GetFixedFlag());
  fighter->ReleaseNodes();
  EXPECT_FALSE(nodes[3]->GetFixedFlag());
  EXPECT_TRUE(nodes[3]->IsReleasable());
}

// Each roll adds the hit's damage over the attacker's damage factor, here 2 / 2 = 1, to the meter.
// The first roll reaches 1, which is not above the threshold of 1; the second reaches 2 and knocks
// down. Once the fighter is staggered, a roll answers false and the meter stays at 2.
TEST_F(FighterKnockdownTest, StaggerMeterFromTheHitRatioAndTheRoundReset) {
  rules->knockdown.staggerThreshold = 1.0f;
  auto attacker = std::make_shared<Fighter>(testing::MakeLoadout(true));
  attacker->AttachTo(nullptr);
  attacker->damageFactor = 2.0f;
  // The roll reads the damage from the defender's own hit record, so one has to exist first.
  fighter->hitInfo = std::make_shared<HitInfo>();
  fighter->hitInfo->damage = 2.0f;
  EXPECT_FALSE(fighter->RollKnockdown(*attacker)) << "ratio 1 is not above 1";
  EXPECT_EQ(fighter->GetStagger(), 1.0f);
  EXPECT_TRUE(fighter->RollKnockdown(*attacker));
  fighter->staggered = true;
  EXPECT_FALSE(fighter->RollKnockdown(*attacker));
  EXPECT_EQ(fighter->GetStagger(), 2.0f);
  fighter->ResetForRound(3);
  EXPECT_FALSE(fighter->IsStaggered());
  EXPECT_EQ(fighter->GetRoundNumber(), 3);
}

// The controller's side, with fighters that have no moves.
class ResolveHitTest : public engine::testing::EngineTest {
 protected:
  // The controller is built with loadouts of its own. The defender and attacker are separate
  // fighters linked to each other, so a test drives ResolveHit without a running move.
  void SetUp() override {
    EngineTest::SetUp();
    Frame();
    // Differs from the idle -1 and from the timer values the tests set, so a 5 in knockdownTimer
    // proves that a hit started the countdown.
    rules->knockdown.collapseDelay = 5;
    controller = std::make_unique<FightController>(testing::MakeSetup(1), testing::MakeLoadout(true),
                                                   std::vector<LoadoutPtr>{testing::MakeLoadout(false)},
                                                   PresenterRef());
    defender = std::make_shared<Fighter>(testing::MakeLoadout(false));
    attacker = std::make_shared<Fighter>(testing::MakeLoadout(true));
    defender->AttachTo(nullptr);
    attacker->AttachTo(nullptr);
    defender->LinkOpponent(attacker);
    attacker->LinkOpponent(defender);
    defender->hitInfo = std::make_shared<HitInfo>();
  }
  // The fight is ended and the controller destroyed before the engine is torn down, and while the
  // hosts and fake rules still exist, because members are destroyed only after TearDown.
  void TearDown() override {
    if (controller) controller->ExitFight();
    controller.reset();
    EngineTest::TearDown();
  }
  // Reads through the current defender, so after a swap of the fighters it means the other one's
  // record, which must not be null.
  HitInfo& Hit() { return *defender->hitInfo; }
  // Fills the arguments afresh on each call, because a test may swap the fighters. The attack is
  // passed by address, so edits made between two calls count for the next one.
  void Resolve() {
    FighterEventArgs& args = *defender->GetEventArgs();
    args.fighter = defender.get();
    args.opponent = attacker.get();
    args.data = &attack;
    controller->ResolveHit(args);
  }

  testing::ScopedFightHosts hosts;
  FakeFightRules::Scoped rules;
  std::unique_ptr<FightController> controller;
  std::shared_ptr<Fighter> defender, attacker;
  AttackData attack;
};

TEST_F(ResolveHitTest, StaggerSetsTheStaggeredFlagAndKnockdownTheCountdown) {
  struct Case {
    bool stagger, knockdown;
  };
  for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    // The defender is shared by the cases, and a flag left set would suppress the next case's
    // stagger or knockdown, so its state is put back each time.
    defender->staggered = false;
    defender->knockedDown = false;
    defender->knockdownTimer = -1;
    Hit().stagger = c.stagger;
    Hit().knockdown = c.knockdown;
    Resolve();
    EXPECT_EQ(defender->IsStaggered(), c.stagger) << c.stagger << c.knockdown;
    EXPECT_EQ(defender->IsKnockedDown(), c.knockdown) << c.stagger << c.knockdown;
    EXPECT_EQ(defender->knockdownTimer, c.knockdown ? 5 : -1) << c.stagger << c.knockdown;
  }
}

// Being staggered or knocked down already, the defender has both marks removed from the hit. The
// stagger state then follows the hit, now false, and is cleared, while the countdown stays at 2
// instead of starting again at 5.
TEST_F(ResolveHitTest, AlreadyStaggeredOrKnockedDownDefendersShowNoNewOnes) {
  defender->staggered = true;
  defender->knockedDown = true;
  defender->knockdownTimer = 2;
  Hit().stagger = Hit().knockdown = true;
  Resolve();
  EXPECT_FALSE(Hit().stagger);
  EXPECT_FALSE(Hit().knockdown);
  EXPECT_FALSE(defender->IsStaggered()) << "a hit without the flag clears it";
  EXPECT_EQ(defender->knockdownTimer, 2);
}

// An attack marked noCritical strips the critical from the hit before it can be reported. The
// damage of 10 takes health from 100 to 90.
TEST_F(ResolveHitTest, DamageHealthAndTheExchangeRecord) {
  Hit().damage = 10.0f;
  Hit().critical = true;
  attack.noCritical = true;
  Resolve();
  EXPECT_FALSE(Hit().critical);
  EXPECT_FLOAT_EQ(defender->GetLoadout()->GetHealth(), 90.0f);
  EXPECT_EQ(controller->result.player.damageDealt, 10.0f);
  EXPECT_EQ(controller->result.opponent.damageTaken, 10.0f);
  defender->invulnerable = true;
  // The record still holds 10 from the first call; resolving it on an invulnerable defender sets
  // the damage in the record itself to 0.
  Resolve();
  EXPECT_EQ(Hit().damage, 0.0f);
  EXPECT_FLOAT_EQ(defender->GetLoadout()->GetHealth(), 90.0f);
}

TEST_F(ResolveHitTest, EachHitIsBookedUnderTheStrongestEntryAndTheDamageKind) {
  // Missile and kick tie at 5, and the earlier one names the source. Both hits land there, 10 + 4
  // = 14, so kick never appears.
  attack.damageEntries = {{"jab", 2.0f}, {"missile", 5.0f}, {"kick", 5.0f}};
  Hit().damageKind = "fire";
  Hit().damage = 10.0f;
  Resolve();
  Hit().damage = 4.0f;
  Resolve();
  // A reference to the live ledger, which is why the hits resolved further down show up in it.
  const DamageLedger& booked = defender->GetNamedValues();
  EXPECT_EQ(booked.Get("missile", "fire"), 14.0f) << "the first of the strongest entries";
  EXPECT_FALSE(booked.HasSource("kick"));

  // An invulnerable defender books the hit with nothing; an attack without entries books it
  // under the empty name.
  defender->invulnerable = true;
  Hit().damage = 6.0f;
  Resolve();
  EXPECT_EQ(booked.Get("missile", "fire"), 14.0f);
  defender->invulnerable = false;
  attack.damageEntries.clear();
  Hit().damageKind = "blunt";
  Hit().damage = 3.0f;
  Resolve();
  EXPECT_EQ(booked.Get("", "blunt"), 3.0f);
  EXPECT_TRUE(attacker->GetNamedValues().SourceCount() == 0) << "only the defender books a hit";
}

// A blocked hit does not use up the mark, and the first unblocked hit still carries it; only the
// hit after that reads false.
TEST_F(ResolveHitTest, FirstStaysTrueUpToTheFirstUnblockedHit) {
  std::vector<bool> first;
  for (bool blocked : {true, false, false}) {
    Hit().blocked = blocked;
    Resolve();
    first.push_back(Hit().firstHit);
  }
  EXPECT_EQ(first, (std::vector<bool>{true, true, false}));
}

// With kind 0 the critical, stagger and knockdown marks are cleared together, and a damage of 10
// leaves health at 100.
TEST_F(ResolveHitTest, KindZeroKeepsHealthAndClearsTheRolls) {
  controller->setup->SetKind(0);
  Hit().damage = 10.0f;
  Hit().critical = Hit().stagger = Hit().knockdown = true;
  Resolve();
  EXPECT_FALSE(Hit().critical || Hit().stagger || Hit().knockdown);
  EXPECT_FLOAT_EQ(defender->GetLoadout()->GetHealth(), 100.0f);
}

TEST_F(ResolveHitTest, RaidRoundsRecordTheBossesHitsInThePlayerSideRecord) {
  auto presenter = std::make_shared<testing::RecordingPresenter>();
  controller->presenter = presenter;
  controller->setup->SetKind(21);
  // Keeps the controller's own opponent so that it can be put back at the end, before TearDown
  // calls ExitFight.
  FighterPtr boss = controller->opponentFighter;
  // A hit is reported only when its defender is the controller's opponent fighter, so the test's
  // defender takes that place.
  controller->opponentFighter = defender;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<attack id='12'/>"));
  // Loading from a document gives the attack the id 12, which the report then carries as its
  // attack interval id.
  attack.Load(doc.first_child());
  // A reference into the presenter's record; the local shared pointer keeps the presenter alive to
  // the end of the test.
  SideRewardBreakdown& record = *presenter->playerRecord;

  controller->frameCount = 77;
  Hit().damage = 10.0f;
  Hit().headHit = true;
  Hit().critical = true;
  Hit().killingBlow = true;
  Hit().triggeredPerks = {4, 9};
  Hit().comboCount = 3;
  Resolve();
  // An assertion that stops the test, since the next line would otherwise index an empty list.
  ASSERT_EQ(record.Hits.size(), 1u);
  const protocol::Hit& first = *record.Hits[0];
  EXPECT_EQ(first.get_frame(), 77);
  EXPECT_EQ(first.get_attack_interval_id(), 12);
  EXPECT_TRUE(first.get_head());
  EXPECT_FALSE(first.get_block());
  EXPECT_TRUE(first.get_critical());
  EXPECT_TRUE(first.get_last());
  EXPECT_EQ(first.get_damage(), 10.0f);
  EXPECT_EQ(first.get_perk_ids(), (std::vector<int32_t>{4, 9}));
  EXPECT_EQ(first.get_combo(), 3);

  // What was applied is reported: nothing on an invulnerable boss, nothing for an excluded attack.
  struct Case {
    const char* name;
    bool invulnerable;
    bool excluded;
    float damage;
  };
  // Each case resolves a damage of 5 and looks at the newest entry. A hit reduced to 0 is still
  // appended, so the list ends at 1 + 3 = 4 entries.
  for (const Case& c : {Case{"invulnerable boss", true, false, 0.0f}, Case{"excluded attack", false, true, 0.0f},
                        Case{"plain hit", false, false, 5.0f}}) {
    defender->invulnerable = c.invulnerable;
    // Cleared for each case, so the entry named excluded does not carry over into the plain hit.
    attack.damageEntries.clear();
    if (c.excluded) attack.damageEntries.push_back(DamageEntry{"excluded", 1.0f});
    Hit().damage = 5.0f;
    Resolve();
    EXPECT_EQ(record.Hits.back()->get_damage(), c.damage) << c.name;
  }
  EXPECT_EQ(record.Hits.size(), 4u);

  // Hits taken by the player, hits on another fighter of the boss's side, and hits outside raid
  // rounds are not reported.
  const size_t reported = record.Hits.size();
  // After the swap the player's fighter is the one hit. It has had no hit record until now and
  // Hit() and ResolveHit need one, so it is created here.
  std::swap(defender, attacker);
  defender->hitInfo = std::make_shared<HitInfo>();
  Resolve();
  std::swap(defender, attacker);
  // The defender is now no longer the controller's opponent, so this hit counts as one on another
  // fighter.
  controller->opponentFighter = boss;
  Resolve();
  // Puts the defender back as the opponent, leaving the kind as the only reason for the next hit
  // to go unreported.
  controller->opponentFighter = defender;
  controller->setup->SetKind(1);
  Resolve();
  EXPECT_EQ(record.Hits.size(), reported);
  controller->opponentFighter = boss;
}

// The heal is damage 4 times coefficient 0.5 times stat 2, which is 4, so health rises from 50 to
// 54 with the damage factors at their initial values.
TEST_F(ResolveHitTest, HealOnHitScalesByTheDamageFactors) {
  rules->lifeSteal = StatRule{0.5f, "leech"};
  attacker->GetLoadout()->maxHealth = 100.0f;
  // Health starts below the maximum, as a heal on a full bar could not be told from none.
  attacker->GetLoadout()->SetHealth(50.0f);
  attacker->GetLoadout()->SetStatValue("leech", 2);
  int32_t stat = 0;
  if (!attacker->GetLoadout()->TryGetStatValue("leech", stat)) GTEST_SKIP() << "no stat table";
  Hit().damage = 4.0f;
  Resolve();
  EXPECT_FLOAT_EQ(attacker->GetLoadout()->GetHealth(), 54.0f);
  // The attacker's factor is the divisor of the heal; at zero the heal is dropped, so no infinite
  // value reaches the health.
  attacker->damageFactor = 0.0f;
  Resolve();
  EXPECT_FLOAT_EQ(attacker->GetLoadout()->GetHealth(), 54.0f) << "zero divisor: no heal";
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// Adds one piece at a time to show what still stops an attack: no opponent, then an opponent but
// no move, then a decided round. The refusals leave lastAttackValue at 0.
TEST(FighterAttackTest, NoAttackWithoutOpponentMoveOrWhenDisabled) {
  FakeFightRules::Scoped rules;
  auto a = std::make_shared<Fighter>(testing::MakeLoadout(true));
  auto b = std::make_shared<Fighter>(testing::MakeLoadout(false));
  a->AttachTo(nullptr);
  b->AttachTo(nullptr);
  EXPECT_FALSE(a->TryAttack(false)) << "no opponents";
  a->LinkOpponent(b);
  EXPECT_FALSE(a->TryAttack(false)) << "no move state";
  a->GetLoadout()->flagD = true;
  EXPECT_FALSE(a->TryAttack(false)) << "round decided";
  EXPECT_EQ(a->lastAttackValue, 0);
  // With no attack running, the hit check must answer false before it looks at the null argument,
  // and the attack frame reads -1.
  EXPECT_FALSE(a->CheckHit(nullptr, false)) << "no attack running";
  EXPECT_EQ(a->GetAttackFrame(), -1);
  EXPECT_FALSE(a->IsPastStartOffset());
}

}  // namespace
}  // namespace riposte
