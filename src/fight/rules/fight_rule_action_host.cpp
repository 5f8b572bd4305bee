#include "fight/rules/fight_rule_action_host.h"

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "fight/hits/hit_info.h"
#include "foundation/log.h"

namespace riposte {

namespace {

HitInfo* HitOf(const RuleSubject* subject) {
  Fighter* f = Fighter::FromSubject(subject);
  return f != nullptr ? f->GetHitInfo() : nullptr;
}

}  // namespace

void FightRuleActionHost::Install() {
  RuleActionHost::Install(std::make_shared<FightRuleActionHost>());
}

bool FightRuleActionHost::HasFight() const { return FightController::Current() != nullptr; }

bool FightRuleActionHost::HasPresenter() const {
  FightController* c = FightController::Current();
  return c != nullptr && !c->presenter.expired();
}

int FightRuleActionHost::FrameCount() const {
  FightController* c = FightController::Current();
  return c != nullptr ? c->GetFrame() : 0;
}

void FightRuleActionHost::ChangeHealth(const RuleSubject* target, float amount) {
  FightController* c = FightController::Current();
  Fighter* f = Fighter::FromSubject(target);
  if (c != nullptr && f != nullptr) c->ChangeHealth(*f, amount);
}

bool FightRuleActionHost::HasCurrentHit(const RuleSubject* event_fighter) const {
  return HitOf(event_fighter) != nullptr;
}

void FightRuleActionHost::ModifyHit(const RuleSubject* event_fighter, int critical, int block,
                                    int knockdown, int countdown, std::optional<float> damage) {
  HitInfo* hit = HitOf(event_fighter);
  if (hit == nullptr) return;
  if (critical >= 0) hit->critical = critical > 0;
  if (block >= 0) hit->blocked = block > 0;
  // The rule's knockdown is the hit's stagger, its countdown the hit's knockdown.
  if (knockdown >= 0) hit->stagger = knockdown > 0;
  if (countdown >= 0) hit->knockdown = countdown > 0;
  if (damage) {
    hit->rawDamage = *damage;
    hit->damage = *damage;
  }
}

void FightRuleActionHost::AddPerkToHit(const RuleSubject* event_fighter, int perk_id) {
  if (HitInfo* hit = HitOf(event_fighter)) hit->AddTriggeredPerk(perk_id);
}

std::optional<float> FightRuleActionHost::HealthFromHit(const RuleSubject* event_fighter,
                                                        const RuleSubject* target, float factor) {
  HitInfo* hit = HitOf(event_fighter);
  Fighter* t = Fighter::FromSubject(target);
  if (hit == nullptr || t == nullptr) return std::nullopt;
  std::shared_ptr<Fighter> defender = hit->defender.lock();
  std::shared_ptr<Fighter> opponent = t->GetOpponent();
  if (!defender || !opponent) return std::nullopt;
  // A defender without damage factor would divide by zero: nothing changes.
  if (defender->GetDamageFactor() == 0.0f) {
    Log::Error("Health from a hit: the hit's defender has no damage factor");
    return std::nullopt;
  }
  const float amount =
      factor * hit->damage * (opponent->GetDamageFactor() / defender->GetDamageFactor());
  if (!std::isfinite(amount)) return std::nullopt;
  return amount;
}

void FightRuleActionHost::SetViewVisible(const RuleSubject* target, bool visible) {
  if (Fighter* f = Fighter::FromSubject(target)) f->SetViewShown(visible);
}

void FightRuleActionHost::SetDamageMultiplier(const RuleSubject* target, float multiplier) {
  if (Fighter* f = Fighter::FromSubject(target)) f->SetDamageMultiplier(multiplier);
}

void FightRuleActionHost::SetDamageBonus(const RuleSubject* target, float bonus) {
  if (Fighter* f = Fighter::FromSubject(target)) f->SetDamageBonus(bonus);
}

}  // namespace riposte
