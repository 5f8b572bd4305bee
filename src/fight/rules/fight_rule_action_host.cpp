/*
 * Carries out rule actions on the fighters, HUD and statistics of one fight. The rule runner
 * passes subjects and owners; FighterOf and OwnerFighter turn them into fighters by comparing
 * pointers, and a subject that matches none makes the call do nothing. What needs the controller
 * itself, such as health, frames and HUD panels, also goes through Live, which fails once another
 * fight is current. InstallFor puts the host in the global slot and Uninstall clears its pointers,
 * after which the same null checks turn its fight calls into no-ops.
 */
#include "fight/rules/fight_rule_action_host.h"

#include <algorithm>
#include <cmath>

#include "content/rules/stat_table.h"
#include "fight/ai/fight_ai.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "fight/internal/hits/hit_info.h"
#include "fight/runtime/meter_names.h"
#include "foundation/log.h"

namespace riposte {

// A null controller is accepted: the host then has no runtime and finds no fighter.
FightRuleActionHost::FightRuleActionHost(FightController* controller)
    : RuleRuntimeHost(controller != nullptr ? controller->GetRuleRuntime() : nullptr),
      controller_(controller) {}

std::shared_ptr<FightRuleActionHost> FightRuleActionHost::InstallFor(FightController& controller) {
  auto host = std::make_shared<FightRuleActionHost>(&controller);
  RuleActionHost::Install(host);
  return host;
}

// Clearing the slot drops its reference, so the caller must still hold its own while this runs.
// The pointers are cleared even when a later host has taken the slot.
void FightRuleActionHost::Uninstall() {
  if (&RuleActionHost::Current() == this) RuleActionHost::Install(nullptr);
  controller_ = nullptr;
  SetRuntime(nullptr);
}

FightController* FightRuleActionHost::Live() const {
  return controller_ != nullptr && FightController::Current() == controller_ ? controller_ : nullptr;
}

// Needs only the controller pointer, not Live, so calls that go through here alone still reach
// this fight's fighters when another fight is current.
Fighter* FightRuleActionHost::FighterOf(const RuleSubject* subject) const {
  if (subject == nullptr || controller_ == nullptr) return nullptr;
  // Compared before anything is read through it: a subject of a fighter that left this fight
  // is never followed.
  for (Fighter* f : controller_->GetFighters()) {
    if (f->AsSubject() == subject) return f;
  }
  return nullptr;
}

// The first set that is not dropped and has an entry for the owner decides, even if its fighter is
// no longer found and the answer is null.
Fighter* FightRuleActionHost::OwnerFighter(const RuleOwner* owner) const {
  RuleRuntime* runtime = GetRuntime();
  if (owner == nullptr || runtime == nullptr) return nullptr;
  for (const auto& set : runtime->RuleSets()) {
    if (!set || set->dropped) continue;
    for (const EffectEntry& entry : set->effectEntries) {
      if (entry.item == owner) return FighterOf(set->fighter);
    }
  }
  return nullptr;
}

// ---- The fight.

bool FightRuleActionHost::HasFight() const { return Live() != nullptr; }

bool FightRuleActionHost::HasPresenter() const {
  FightController* c = Live();
  return c != nullptr && c->GetPresenter() != nullptr;
}

int FightRuleActionHost::FrameCount() const {
  FightController* c = Live();
  return c != nullptr ? c->GetFrame() : 0;
}

void FightRuleActionHost::ChangeHealth(const RuleSubject* target, float amount) {
  FightController* c = Live();
  Fighter* f = FighterOf(target);
  if (c != nullptr && f != nullptr) c->ChangeHealth(*f, amount);
}

// ---- The owner definition.

int FightRuleActionHost::PerkId(const RuleOwner* owner) const {
  // Calling an empty std::function throws, so each hook is tested before use; -1 is the answer
  // when no hook is set.
  return owners.perkId ? owners.perkId(owner) : -1;
}

std::string FightRuleActionHost::IconName(const RuleOwner* owner) const {
  return owners.iconName ? owners.iconName(owner) : std::string();
}

std::vector<const RuleDef*> FightRuleActionHost::Rules(const RuleOwner* owner) const {
  return owners.rules ? owners.rules(owner) : std::vector<const RuleDef*>{};
}

bool FightRuleActionHost::OnPlayerSide(const RuleOwner* owner) const {
  Fighter* f = OwnerFighter(owner);
  return f != nullptr && f->GetLoadout() != nullptr && f->GetLoadout()->isPlayer;
}

bool FightRuleActionHost::ContentEnabled(const std::string& name) const {
  return owners.contentEnabled ? owners.contentEnabled(name) : false;
}

// Books the perk in side record 0 whatever its owner; FightRules::RecordTriggeredPerk has already
// turned away owners that are not on the player's side. False means that nothing was recorded.
bool FightRuleActionHost::RecordPerk(int perk_id, int frame) {
  FightController* c = Live();
  if (c == nullptr) return false;
  auto presenter = c->GetPresenter();
  if (!presenter) return false;
  SideStatisticsPtr record = presenter->GetSideRecord(0);
  if (!record) return false;
  record->AddTriggeredPerk(perk_id, frame);
  return true;
}

// ---- The HUD effect panels.

namespace {

// A missing fighter or loadout counts as not the player's side, so the panel calls below can pass
// a lookup result unchecked.
bool TargetOnPlayerSide(const Fighter* f) {
  return f != nullptr && f->GetLoadout() != nullptr && f->GetLoadout()->isPlayer;
}

}  // namespace

void FightRuleActionHost::ShowIndicator(const ActionInstance& instance) {
  FightController* c = Live();
  if (c == nullptr) return;
  if (auto p = c->GetPresenter()) {
    p->ShowEffectIndicator(TargetOnPlayerSide(FighterOf(instance.target)), instance);
  }
}

void FightRuleActionHost::RemoveIndicator(const ActionInstance& instance) {
  FightController* c = Live();
  if (c == nullptr) return;
  if (auto p = c->GetPresenter()) {
    p->RemoveEffectIndicator(TargetOnPlayerSide(FighterOf(instance.target)), instance);
  }
}

void FightRuleActionHost::UpdateIndicator(const ActionInstance& found, const ActionInstance& by,
                                          bool count) {
  FightController* c = Live();
  if (c == nullptr) return;
  if (auto p = c->GetPresenter()) {
    p->UpdateEffectIndicator(TargetOnPlayerSide(FighterOf(found.target)), found, by, count);
  }
}

// ---- The fighters.

void FightRuleActionHost::ChangeStat(const RuleSubject* target, const std::string& stat,
                                     int amount, int sign) {
  Fighter* f = FighterOf(target);
  if (f == nullptr || f->GetLoadout() == nullptr) return;
  FighterLoadout& loadout = *f->GetLoadout();
  // The amount goes through the stat rules as a stat of its own would (its curve and base);
  // the loadout's plain value changes by it, so an undo takes back what was given.
  StatTable given;
  given.Set(stat, amount, false);
  int32_t converted = amount;
  given.Apply(stat, converted, true, false);
  if (!loadout.stats) loadout.stats = std::make_shared<StatTable>();
  int32_t current = 0;
  loadout.stats->Apply(stat, current, false, true);
  // sign is 1 to give and -1 to take back: with 30 in the loadout and 12 converted, giving writes
  // 42 and the undo 30. That holds only if both calls convert the same amount to the same value.
  loadout.stats->Set(stat, current + sign * converted, true);
}

void FightRuleActionHost::RemoveComponentsOfKind(const RuleSubject* target, int kind) {
  if (Fighter* f = FighterOf(target)) f->RemoveComponentsOfKind(kind);
}

void FightRuleActionHost::RemoveComponentsNamed(const RuleSubject* target,
                                                const std::string& name) {
  if (Fighter* f = FighterOf(target)) f->RemoveComponentNamed(name);
}

void FightRuleActionHost::AddMeterCharges(const RuleSubject* target, int count) {
  if (Fighter* f = FighterOf(target)) f->AddMeterCharges(count);
}

void FightRuleActionHost::AddMeterFill(const RuleSubject* target, float amount) {
  if (Fighter* f = FighterOf(target)) f->AddMeterFill(amount);
}

void FightRuleActionHost::UpdateMeter(const RuleSubject* target) {
  if (Fighter* f = FighterOf(target)) f->UpdateMeter();
}

bool FightRuleActionHost::HasCurrentHit(const RuleSubject* event_fighter) const {
  Fighter* f = FighterOf(event_fighter);
  return f != nullptr && f->GetHitInfo() != nullptr;
}

// Each int has three settings: below 0 leaves the hit's field alone, 0 clears it, above 0 sets it.
// With critical -1, block 0 and knockdown 1, critical stays, blocked becomes false and stagger
// true.
void FightRuleActionHost::ModifyHit(const RuleSubject* event_fighter, int critical, int block,
                                    int knockdown, int countdown, std::optional<float> damage) {
  Fighter* f = FighterOf(event_fighter);
  HitInfo* hit = f != nullptr ? f->GetHitInfo() : nullptr;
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
  Fighter* f = FighterOf(event_fighter);
  if (HitInfo* hit = f != nullptr ? f->GetHitInfo() : nullptr) hit->AddTriggeredPerk(perk_id);
}

std::optional<float> FightRuleActionHost::HealthFromHit(const RuleSubject* event_fighter,
                                                        const RuleSubject* target, float factor) {
  if (Live() == nullptr) return std::nullopt;
  Fighter* e = FighterOf(event_fighter);
  Fighter* t = FighterOf(target);
  HitInfo* hit = e != nullptr ? e->GetHitInfo() : nullptr;
  if (hit == nullptr || t == nullptr) return std::nullopt;
  // The hit holds its defender weakly; locking keeps the fighter alive through the division below
  // and reveals one that is already gone.
  std::shared_ptr<Fighter> defender = hit->defender.lock();
  std::shared_ptr<Fighter> opponent = t->GetOpponent();
  if (!defender || !opponent) return std::nullopt;
  // A defender without a damage factor would divide by zero: nothing changes.
  if (defender->GetDamageFactor() == 0.0f) {
    Log::Error("Health from a hit: the hit's defender has no damage factor");
    return std::nullopt;
  }
  // Damage is rescaled from the defender's factor to that of the target's opponent: factor 0.5,
  // damage 40 and damage factors 1 over 2 give 0.5 * 40 * 0.5 = 10. If both are the same fighter
  // the ratio is 1.
  const float amount =
      factor * hit->damage * (opponent->GetDamageFactor() / defender->GetDamageFactor());
  // An overflow or a NaN must not reach a health value.
  if (!std::isfinite(amount)) return std::nullopt;
  return amount;
}

void FightRuleActionHost::SetViewVisible(const RuleSubject* target, bool visible) {
  Fighter* f = FighterOf(target);
  if (f == nullptr) return;
  // The fighter's own flag is set even when the fight is not current; the controller hears of it
  // only while it is.
  f->SetViewShown(visible);
  if (FightController* c = Live()) c->SetFighterVisible(*f, visible);
}

void FightRuleActionHost::SetAiProfile(const RuleSubject* target, const std::string& name) {
  Fighter* f = FighterOf(target);
  if (f == nullptr || f->GetAi() == nullptr) return;
  // An unknown name leaves the AI's profile as it is.
  f->GetAi()->SetProfileByName(name);
}

void FightRuleActionHost::SetNamedValue(const RuleSubject* target, const std::string& name,
                                        float value) {
  if (Fighter* f = FighterOf(target)) f->GetConditionState().namedValues[name] = value;
}

// 0 means no known status; the SetStatusCounter action then does nothing.
int FightRuleActionHost::StatusKind(const std::string& name) const {
  const MeterHooks& hooks = MeterHooks::Current();
  return hooks.gaugeKindFromName ? hooks.gaugeKindFromName(name) : 0;
}

void FightRuleActionHost::SetStatus(const RuleSubject* target, int kind, int count) {
  Fighter* f = FighterOf(target);
  if (f == nullptr) return;
  // Cleared first: the HUD hears the status go to 0 before it starts again.
  f->CancelGauge(kind, 0);
  // A count of 0 or less still starts the gauge with 1.
  f->StartGauge(kind, std::max(1, count));
}

void FightRuleActionHost::SetPushScale(const RuleSubject* target, float x, float y, float z) {
  if (Fighter* f = FighterOf(target)) f->SetPushScale(Point3{x, y, z});
}

void FightRuleActionHost::SetDamageMultiplier(const RuleSubject* target, float multiplier) {
  if (Fighter* f = FighterOf(target)) f->SetDamageMultiplier(multiplier);
}

// The rule runner ends a bonus by passing 0 here, so there is no separate call to remove it.
void FightRuleActionHost::SetDamageBonus(const RuleSubject* target, float bonus) {
  if (Fighter* f = FighterOf(target)) f->SetDamageBonus(bonus);
}

}  // namespace riposte
