// Fuzz entry of the rule and control-profile readers: the input document's root is read as a
// control profile, as a scoring and as a rule; each is then evaluated on a sample situation and
// on sample events of every kind, which must never crash or leave the profile's draws unbounded.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/fight_subject.h"
#include "data/control_profile.h"
#include "data/fight_ai_scoring.h"
#include "content/fight/rule_event.h"
#include "content/fight/rule_records.h"
#include "foundation/random/random_utils.h"

namespace riposte::testing {
namespace {

class SampleFighter : public RuleSubject {
 public:
  RuleSubject* GetOpponent() const override { return opponent; }
  bool HasLoadout() const override { return true; }
  float GetHealth() const override { return 40.0f; }
  float GetMeter() const override { return 0.5f; }
  int GetTierIndex() const override { return 2; }
  int GetCategory() const override { return 1; }
  // Echoes its argument, so each kind yields a different number and a mixed-up kind would show in
  // the result.
  int GetRuleValue(int kind) const override { return kind; }
  int GetMeterCharges() const override { return 1; }
  int GetMeterCounter() const override { return 3; }
  float GetStagger() const override { return 0.25f; }
  bool GetRuleFlag() const override { return true; }
  const std::string* GetCurrentMove() const override { return &move; }
  int GetCurrentFrame() const override { return 4; }
  // The list is empty but the pointer is not null, which is the case of a move running without
  // attack intervals.
  const std::vector<const AttackInterval*>* CurrentIntervals() const override {
    return &intervals;
  }
  std::vector<EquippedEntry> EquippedEntries() const override { return {{"gloves", "hands", "gold"}}; }
  // Null until FuzzRulesAndProfiles links the two fighters to each other.
  RuleSubject* opponent = nullptr;
  std::string move = "punch";
  std::vector<const AttackInterval*> intervals;
};

class SampleOwner : public RuleOwner {
 public:
  // Binds nothing, so a template that names a value has to cope without a resolver from its owner.
  void BindResolvers(TextTemplate&) const override {}
};

class SampleMemory : public AiMemorySums {
 public:
  // Gives the same three sums whatever list name the input asks for, so unknown names cannot fail
  // here.
  std::array<float, 3> ListSums(std::string_view) const override { return {1.0f, 0.5f, 2.0f}; }
};

}  // namespace

// Reads one root element three ways in turn. A broken bound ends in abort; input that does not
// parse is simply passed over with 0.
int FuzzRulesAndProfiles(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  // document_element picks the first element, so a leading declaration or comment is not taken for
  // the root.
  const pugi::xml_node root = document.document_element();

  SampleMemory memory;
  FightAiSituation situation;
  situation.memoryA = 0.5f;
  situation.ownHealth = 0.4f;
  situation.opponentHealth = 0.9f;
  situation.opponentPlayed = 12;
  situation.sideSign = -1;
  situation.meterCharges = 2;
  situation.nodeDistance = 1.5f;
  // The situation keeps only a pointer, so memory is declared first and outlives it.
  situation.memory = &memory;

  // Seeding on every call keeps draws from this generator independent of the inputs run before, so
  // a failing input can be replayed.
  RandomUtils::SetSeed(17);
  ControlProfile profile;
  profile.Load(root);
  profile.StanceScore2(situation);
  profile.ScoreCounter(situation);
  profile.ScoreProjectileB(situation);
  // The input sets both ends freely, and First may be the larger; the check below therefore orders
  // them with fmin and fmax.
  const float low = profile.distanceRange.First.Evaluate(situation);
  const float high = profile.distanceRange.Second.Evaluate(situation);
  const float offset = profile.DistanceOffset(situation);
  // The slack grows with the ends to allow for float rounding: ends 1 and 3 give 0.001 * (1 + 1 +
  // 3) = 0.005, so offsets from 0.995 to 3.005 pass. Infinite or NaN values are left out, since no
  // meaningful range can be formed from them.
  if (std::isfinite(low) && std::isfinite(high) && std::isfinite(offset) &&
      (offset < std::fmin(low, high) - 1e-3f * (1.0f + std::fabs(low) + std::fabs(high)) ||
       offset > std::fmax(low, high) + 1e-3f * (1.0f + std::fabs(low) + std::fabs(high)))) {
    std::abort();
  }
  profile.ReactionTicks(situation);
  profile.Patience(nullptr, situation);
  // Two null entries make a list that is not empty yet offers no candidate, so PickWeighted has to
  // skip nulls and still report -1.
  const std::vector<const MoveAiTarget*> moves = {nullptr, nullptr};
  const int pick = profile.PickWeighted(moves, nullptr, situation);
  if (pick != -1) std::abort();  // nothing to weigh without moves

  FightAiScoring scoring(root);
  scoring.Evaluate(situation);

  SampleOwner owner;
  SampleFighter me, foe;
  me.opponent = &foe;
  foe.opponent = &me;
  RuleDef rule;
  rule.SetOwner(&owner);
  rule.Load(root);
  RuleValues context;
  context.Set(rule_keys::kDamageKind, std::string("slash"));
  context.Set(rule_keys::kCritical, true);
  context.Set(rule_keys::kDamage, 12.5f);
  context.Set(rule_keys::kEndedAction, std::string("wind"));
  // The cast makes the argument a RuleOwner pointer; without it the argument would have the type
  // SampleOwner*.
  context.Set(rule_keys::kActionItem, static_cast<const RuleOwner*>(&owner));
  for (int kind = 0; kind <= 14; ++kind) {
    // Even kinds carry the values and odd ones a null context; multiples of three name foe as the
    // second fighter, the rest name me twice. Kind 3 thus has no context but a foe, kind 4 a
    // context and me twice, and kind 6 both context and foe.
    RuleEvent event{kind, kind % 2 == 0 ? &context : nullptr, &me, kind % 3 == 0 ? &foe : &me, ""};
    rule.MatchesEvent(event);
  }
  const ContextList active = {"wind"};
  rule.ConditionsHold(&me, &active);
  // The clones are dropped at once; the call is made only to run the copying of each filter the
  // input produced.
  for (const auto& filter : rule.GetFilters()) filter->CloneByKind();
  for (const auto& action : rule.GetActions()) {
    // An action may have no duration text, hence the null check. The rendered text comes from the
    // input and need not be a number.
    if (action->GetDurationText()) action->GetDurationText()->Render(false).ToInt();
  }
  return 0;
}

}  // namespace riposte::testing

// The libFuzzer entry of the standalone fuzz build (the test run calls FuzzRulesAndProfiles).
#ifdef RIPOSTE_FUZZ_RULES_PROFILES
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzRulesAndProfiles(data, size);
}
#endif
