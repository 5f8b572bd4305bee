#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/attack_data.h"
#include "content/fight/rule_records.h"
#include "content/rules/rule_state.h"
#include "content/rules/stat_table.h"
#include "fight/controller/fight_controller.h"
#include "fight/fight_game_hosts.h"
#include "fight/fighter/fighter.h"
#include "fight/internal/hits/collapse_event_args.h"
#include "fight/internal/hits/hit_info.h"
#include "fight/rules/fight_rule_action_host.h"
#include "fight/runtime/rule_runtime.h"
#include "support/engine_fixture.h"
#include "support/fake_fight_rules.h"
#include "support/fight_fakes.h"
#include "support/rule_hooks_fake.h"
#include "support/rule_runtime_fakes.h"

namespace riposte {
namespace {

using testing::FakeRuleItem;

// A real fight with the player's fighter carrying one perk item, its rules and actions read from
// the rule document format.
class FightRuleActionHostTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();
    presenter = std::make_shared<testing::RecordingPresenter>();
    controller = std::make_unique<FightController>(
        testing::MakeSetup(1), testing::MakeLoadout(true),
        std::vector<LoadoutPtr>{testing::MakeLoadout(false)}, presenter);
    player = controller->GetPlayerFighter();
    opponent = controller->GetOpponentFighter();
    testing::InstallFakeItemHooks();
    // Compared by address only: the fighter may be gone when a later fight asks.
    const RuleSubject* carrier = player->AsSubject();
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.effectSource = [this, carrier](const RuleSubject* f) {
      return f == carrier ? std::vector<const RuleOwner*>{&perk} : std::vector<const RuleOwner*>{};
    }; });
  }
  void TearDown() override {
    if (controller) controller->ExitFight();
    controller.reset();
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.effectSource = nullptr; });
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.rulesSource = nullptr; });
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.ownerBinder = nullptr; });
    EngineTest::TearDown();
  }
  // The perk gets a rule of the event kind with the actions of the text.
  void GiveRule(int kind, const char* actions) {
    docs.push_back(std::make_unique<pugi::xml_document>());
    ASSERT_TRUE(docs.back()->load_string(actions));
    auto list = NamedDefRecord::ParseList(docs.back()->document_element(), &perk, nullptr);
    perk.AddRule("rule" + std::to_string(perk.rules.size()), {kind},
                 std::vector<std::shared_ptr<ActionDef>>(list.begin(), list.end()));
    controller->RegisterRules();
  }
  // The player's fighter lands a resolved hit of the damage on the opponent's.
  void Hit(float damage) {
    opponent->hitInfo = std::make_shared<HitInfo>();
    opponent->hitInfo->damage = damage;
    FighterEventArgs& args = *opponent->GetEventArgs();
    args.fighter = opponent;
    args.opponent = player;
    args.data = &attack;
    controller->ResolveHit(args);
  }
  float Health(Fighter* f) const { return f->GetLoadout()->GetHealth(); }

  testing::ScopedFightHosts hosts;
  testing::FakeFightRules::Scoped rules;
  std::shared_ptr<testing::RecordingPresenter> presenter;
  std::unique_ptr<FightController> controller;
  Fighter* player = nullptr;
  Fighter* opponent = nullptr;
  FakeRuleItem perk;
  std::vector<std::unique_ptr<pugi::xml_document>> docs;
  AttackData attack;
};

TEST_F(FightRuleActionHostTest, APerkChangesTheDamageOfAHitThroughTheFight) {
  ASSERT_EQ(&RuleActionHost::Current(), controller->GetRuleActionHost().get());
  Hit(10.0f);
  EXPECT_FLOAT_EQ(Health(opponent), 90.0f);
  GiveRule(static_cast<int>(RuleEventKind::HitResolved), "<a><call damage='25'/></a>");
  Hit(10.0f);
  EXPECT_FLOAT_EQ(Health(opponent), 65.0f);
  EXPECT_FLOAT_EQ(opponent->hitInfo->rawDamage, 25.0f);
  EXPECT_FLOAT_EQ(Health(player), 100.0f);
}

TEST_F(FightRuleActionHostTest, APerkHealsItsFighterFromTheDamageOfAHit) {
  GiveRule(static_cast<int>(RuleEventKind::HitResolved), "<a><scaled_heal factor='0.5'/></a>");
  player->GetLoadout()->SetHealth(50.0f);
  opponent->SetDamageFactor(2.0f);  // the defender's factor divides, the target's opponent's multiplies
  opponent->hitInfo = std::make_shared<HitInfo>();
  opponent->hitInfo->defender = opponent->shared_from_this();
  opponent->hitInfo->damage = 10.0f;
  FighterEventArgs& args = *opponent->GetEventArgs();
  args.fighter = opponent;
  args.opponent = player;
  args.data = &attack;
  controller->ResolveHit(args);
  EXPECT_FLOAT_EQ(Health(player), 55.0f);  // 0.5 x 10 x (2 / 2)
  EXPECT_FLOAT_EQ(Health(opponent), 90.0f);
  // A defender without a damage factor gives nothing (and no division by zero).
  opponent->SetDamageFactor(0.0f);
  controller->ResolveHit(args);
  EXPECT_FLOAT_EQ(Health(player), 55.0f);
}

TEST_F(FightRuleActionHostTest, HealthPerTickAndSettersReachTheFighters) {
  GiveRule(static_cast<int>(RuleEventKind::HitResolved),
           "<a><heal_tick id='drain' per_tick='-2' duration='3'/>"
           "<multiplier multiplier='1.5'/><bonus value='4'/></a>");
  Hit(0.0f);
  EXPECT_FLOAT_EQ(player->damageMultiplier, 1.5f);
  EXPECT_FLOAT_EQ(player->GetDamageBonus(), 4.0f);
  RuleRuntime* runtime = controller->GetRuleRuntime();
  for (int tick = 0; tick < 6; ++tick) runtime->Tick();
  // Duration 3: four changes, the last in the tick that ends it.
  EXPECT_FLOAT_EQ(Health(player), 92.0f);
  // The lasting bonus was undone when the fight's actions were stopped; the multiplier stays.
  runtime->StopAll();
  EXPECT_FLOAT_EQ(player->GetDamageBonus(), 0.0f);
  EXPECT_FLOAT_EQ(player->damageMultiplier, 1.5f);
}

TEST_F(FightRuleActionHostTest, NamedValuesReachTheStateMoveConditionsTest) {
  GiveRule(static_cast<int>(RuleEventKind::HitResolved),
           "<a><ui_lasting id='rage' value='3'/><triple id='calm' value='9' second='1' third='5'/></a>");
  Hit(0.0f);
  const auto& values = player->GetConditionState().namedValues;
  ASSERT_EQ(values.count("rage"), 1u);
  EXPECT_FLOAT_EQ(values.at("rage"), 3.0f);
  ASSERT_EQ(values.count("calm"), 1u);
  EXPECT_FLOAT_EQ(values.at("calm"), 5.0f);  // raised to the minimum, then lowered to the maximum
}

TEST_F(FightRuleActionHostTest, IndicatorsGoToThePanelOfTheTargetsSide) {
  GiveRule(static_cast<int>(RuleEventKind::HitResolved),
           "<a><icon id='glow' icon='fire' duration='1'/><icon id='mark' icon='ice' side='opponent'/></a>");
  Hit(0.0f);
  EXPECT_TRUE(presenter->Saw("ShowEffectIndicator(player)"));
  EXPECT_TRUE(presenter->Saw("ShowEffectIndicator(opponent)"));
  RuleRuntime* runtime = controller->GetRuleRuntime();
  runtime->Tick();
  runtime->Tick();
  EXPECT_TRUE(presenter->Saw("RemoveEffectIndicator(player)"));
  EXPECT_FALSE(presenter->Saw("RemoveEffectIndicator(opponent)"));
}

TEST_F(FightRuleActionHostTest, APlayerPerkIsRecordedOnThePlayersRoundRecord) {
  FightRuleActionHost::OwnerHooks owners;
  owners.perkId = [](const RuleOwner*) { return 42; };
  owners.contentEnabled = [](const std::string&) { return true; };
  controller->GetRuleActionHost()->owners = owners;
  controller->frameCount = 17;
  GiveRule(static_cast<int>(RuleEventKind::HitResolved), "<a><icon id='glow' icon='fire'/></a>");
  Hit(0.0f);
  EXPECT_EQ(presenter->playerRecord->perks, (std::vector<std::pair<int, int>>{{42, 17}}));
  EXPECT_EQ(opponent->hitInfo->triggeredPerks, std::vector<int>{}) << "an indicator marks no hit";
  // The same perk on the opponent's side is not the player's: nothing is recorded.
  const RuleSubject* foe = opponent->AsSubject();
  FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.effectSource = [this, foe](const RuleSubject* f) {
    return f == foe ? std::vector<const RuleOwner*>{&perk} : std::vector<const RuleOwner*>{};
  }; });
  controller->RegisterRules();
  Hit(0.0f);
  EXPECT_EQ(presenter->playerRecord->perks.size(), 1u);
}

TEST_F(FightRuleActionHostTest, TheHostLivesAsLongAsItsFight) {
  auto host = controller->GetRuleActionHost();
  EXPECT_TRUE(host->HasFight());
  controller->ExitFight();
  EXPECT_FALSE(RuleActionHost::Current().HasFight());
  EXPECT_NE(&RuleActionHost::Current(), host.get());
  // A later fight's host is not taken away by the earlier fight's end.
  auto next = std::make_unique<FightController>(
      testing::MakeSetup(1), testing::MakeLoadout(true),
      std::vector<LoadoutPtr>{testing::MakeLoadout(false)}, PresenterRef());
  controller.reset();
  EXPECT_EQ(&RuleActionHost::Current(), next->GetRuleActionHost().get());
  EXPECT_TRUE(RuleActionHost::Current().HasFight());
  // Torn down without an exit: the host goes with it.
  next.reset();
  EXPECT_FALSE(RuleActionHost::Current().HasFight());
}

TEST_F(FightRuleActionHostTest, SubjectsOfOtherFightsAreNeverFollowed) {
  testing::FakeRuleFighter stranger("stranger");
  FightRuleActionHost& host = *controller->GetRuleActionHost();
  host.ChangeHealth(&stranger, -50.0f);
  host.SetDamageBonus(&stranger, 9.0f);
  EXPECT_FALSE(host.HasCurrentHit(&stranger));
  EXPECT_FALSE(host.HealthFromHit(&stranger, player->AsSubject(), 1.0f).has_value());
  EXPECT_FLOAT_EQ(Health(player), 100.0f);
  EXPECT_FLOAT_EQ(Health(opponent), 100.0f);
}

TEST_F(FightRuleActionHostTest, StatChangesGoThroughTheStatRulesAndUndoExactly) {
  struct ResetRules {
    ~ResetRules() { RuleState::ResetForTests(); }
  } resetRules;
  testing::ScopedRuleHooks ruleHooks;
  ruleHooks->level = 5;
  RuleState::GetStatCurveSettings() = {20.0f, 10};
  // As in the data: the stat is an alias of its base, which holds the loadout's value.
  RuleState::SetStatDefinitions({{"focus", "power", 100.0f}});
  FighterLoadout& loadout = *player->GetLoadout();
  loadout.SetStatValue("power", 3);
  const int32_t converted = RuleState::StatDefinitions()[0].StatCurve(5, 10, 50, 20.0f);
  ASSERT_NE(converted, 50) << "the case must tell converted from raw amounts";
  const auto raw = [&loadout](const char* name) {
    int32_t v = 0;
    EXPECT_TRUE(loadout.stats->Apply(name, v, false, false)) << name;
    return v;
  };
  RuleActionHost& host = *controller->GetRuleActionHost();
  host.ChangeStat(player->AsSubject(), "focus", 50, 1);
  EXPECT_EQ(raw("power"), 3 + converted);
  host.ChangeStat(player->AsSubject(), "focus", 50, -1);
  EXPECT_EQ(raw("power"), 3);
  // A stat the rules do not define changes by the plain amount.
  host.ChangeStat(player->AsSubject(), "luck", 4, 1);
  EXPECT_EQ(raw("luck"), 4);
}

}  // namespace
}  // namespace riposte
