// The fighter's side of attacks and hits: the attack check and the delivery of a hit, the
// resolution of a hit on the defender, the critical chance and damage, the stagger meter,
// knockdown and collapse.
#include <algorithm>

#include "content/fight/attack_data.h"
#include "fight/body/body_link.h"
#include "fight/body/body_node.h"
#include "fight/body/body_physics.h"
#include "fight/body/skeleton.h"
#include "fight/controller/fight_controller.h"
#include "fight/fight_names.h"
#include "fight/fighter/cheat_switches.h"
#include "fight/fighter/fighter.h"
#include "fight/internal/hits/collapse_event_args.h"
#include "fight/hits/fight_rules_source.h"
#include "fight/internal/hits/hit_detector.h"
#include "fight/hits/hit_formulas.h"
#include "fight/internal/hits/hit_info.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/internal/move_state/move_state.h"
#include "content/moves/move_data.h"
#include "fight/runtime/move_history.h"
#include "fight/setup/fight_setup.h"
#include "foundation/log.h"

namespace riposte {
namespace {

// The fighter's stats as the hit formulas read them.
class FighterStats : public StatSource {
 public:
  // Holds only a reference, so an adapter must not outlive its fighter; the methods below build
  // one on the stack for each calculation.
  explicit FighterStats(const Fighter& f) : fighter_(f) {}
  std::optional<int> FindStat(std::string_view key) const override {
    return fighter_.FindStat(key);
  }

 private:
  const Fighter& fighter_;
};

const AttackData* AttackOf(const MoveState* state) {
  if (state == nullptr) return nullptr;
  return dynamic_cast<const AttackData*>(state->GetComponent(4));
}

bool PlayerSide(const Fighter& f) {
  const FighterLoadout* l = f.GetLoadout();
  return l != nullptr && l->isPlayer;
}

}  // namespace

std::optional<int> Fighter::FindStat(std::string_view key) const {
  if (loadout == nullptr) return std::nullopt;
  int32_t value = 0;
  if (!loadout->TryGetStatValue(std::string(key), value)) return std::nullopt;
  return value;
}

// ---- attack check and hit delivery

bool Fighter::TryAttack(bool probeOnly) {
  if (!HasOpponents()) return false;
  if (loadout != nullptr && loadout->flagD) return false;
  if (moveState == nullptr || moveState->GetCurrentMove() == nullptr) return false;
  if (IsBodyFree()) return false;
  return CheckHit(nullptr, probeOnly);
}

bool Fighter::CheckHit(Fighter* defender, bool probeOnly) {
  const AttackData* attack = AttackOf(moveState.get());
  if (attack == nullptr) return false;
  // Keeps the opponent alive through the delivery, since defender is only a raw pointer.
  Ptr held;
  if (defender == nullptr) {
    held = GetOpponent();
    defender = held.get();
  }
  if (defender == nullptr || hitDetector == nullptr) return false;
  const MoveState* defenderState = defender->GetMoveState();
  // A defender component of kind 6 makes the attack miss unless the attack has evadeBreak; an
  // empty evadeBreakComponents list then breaks through any such component. The check precedes
  // Test, which remembers an attack once it lands, so an evaded attack can still hit on a later
  // tick.
  if (defenderState != nullptr && defenderState->GetComponent(6) != nullptr) {
    const bool breaks = attack->evadeBreak &&
                        (attack->evadeBreakComponents.empty() ||
                         defenderState->HasComponentNamedAny(attack->evadeBreakComponents));
    if (!breaks) return false;
  }
  if (!hitDetector->Test(defender->GetSkeleton(), moveState->GetAttackLinks(), attack)) {
    return false;
  }
  // A probe reports the hit without delivering it, yet Test has already stored the attack, so a
  // repeat with the same record is refused.
  if (probeOnly) return true;
  DeliverHit(*defender, *attack);
  if (CheatConsole::IsEnabled()) {
    const AttackData* own = AttackOf(defender->GetMoveState());
    if (!(own != nullptr && HasExcludedAttackEntry(own))) {
      // Each extra delivery runs ReceiveHit again on the same contact, with its own counters,
      // critical roll and damage.
      for (int i = 0; i < CheatConsole::ExtraHits(); ++i) DeliverHit(*defender, *attack);
    }
  }
  return true;
}

void Fighter::DeliverHit(Fighter& defender, const AttackData& attack) {
  const float facingSign = moveState != nullptr ? static_cast<float>(moveState->GetFacing()) : 1.0f;
  const Point3 hitPoint = HitPointFor(attack.hitOffset, facingSign, scale);
  lastAttackValue = attack.hitValue;
  const HitContact& contact = hitDetector->GetContact();
  // Both links are null and both points zero when the attack needs no contact, so the receiving
  // code must accept null links.
  defender.ReceiveHit(contact.defenderLink, contact.attackerLink, contact.GetPointA(),
                      contact.GetPointB(), *this, hitPoint);
}

// ---- hit resolution on the defender

const AttackInterval* Fighter::IsBlocking() const {
  // Kind 5 marks a guard: the component itself is returned, and null means not blocking.
  // RemoveComponentsOfKind(5) therefore ends what this method reports.
  return moveState != nullptr ? moveState->GetComponent(5) : nullptr;
}

void Fighter::RemoveComponentsOfKind(int kind) {
  if (moveState != nullptr) moveState->RemoveComponentsOfKind(kind);
}

void Fighter::RemoveComponentsNamed(const std::vector<std::string>& names) {
  if (moveState != nullptr) moveState->RemoveComponentsNamedAny(names);
}

void Fighter::RemoveComponentNamed(const std::string& name) {
  if (moveState != nullptr) moveState->RemoveComponentsNamed(name);
}

// Combo state is read from the root fighter, so fighters under the same root share one tracker,
// the one RegisterComboHit feeds.
bool Fighter::IsComboRunning() { return GetRoot()->comboTracker.IsActive(); }

void Fighter::RegisterComboHit() { GetRoot()->comboTracker.OnHit(); }

std::string Fighter::GetDamageKind(const AttackData* attack, bool blocked,
                                   const BodyLink* defenderLink) const {
  return DamageKindFor(attack, blocked, defenderLink != nullptr ? &defenderLink->GetTag() : nullptr,
                       FightRulesSource::Get());
}

// Resolves one hit on this fighter, the defender. The order matters: guard breaking, blocked flag,
// combo count, critical roll, damage, killing blow, then the knockdown roll, with later steps
// reading what earlier ones left in hitInfo. The controller is called between steps through the
// shared args, and statistics come last.
void Fighter::ReceiveHit(BodyLink* defenderLink, BodyLink* attackerLink,
                         const Point3& contactPoint, const Point3& contactPointOther,
                         Fighter& attacker, const Point3& hitPoint) {
  // The record is created once and reused, so controller->lastHit points at the same object and
  // sees the next hit overwrite it.
  if (hitInfo == nullptr) hitInfo = std::make_shared<HitInfo>();
  if (moveState == nullptr || attacker.GetMoveState() == nullptr || hitInfo == nullptr ||
      eventArgs == nullptr || loadout == nullptr) {
    Log::Error("A hit reached a fighter without its body or records");
    return;
  }
  FightController* controller = FightController::Current();
  HitInfo& hit = *hitInfo;
  FighterEventArgs& args = *eventArgs;
  hitsReceived += 1;
  const AttackData* attack = AttackOf(attacker.GetMoveState());
  if (attack == nullptr) {
    Log::Error("A hit arrived without an attack");
    return;
  }
  args.data = attack;
  args.label = attack->FindIntervalLabel(attacker.GetAttackFrame());
  // Components are removed before IsBlockingNow is asked further down, so the blocked flag is
  // judged on what the attack leaves standing. Without named components, those of kind 5 go.
  if (attack->guardBreak) {
    if (!attack->guardBreakComponents.empty()) {
      RemoveComponentsNamed(attack->guardBreakComponents);
    } else {
      RemoveComponentsOfKind(5);
    }
  }
  loadout->flagE = false;
  if (controller != nullptr) controller->lastHit = hitInfo;
  // Cleared ahead of the controller calls around the critical roll, which run before the damage is
  // known and would otherwise find the previous hit's figures.
  hit.rawDamage = 0.0f;
  hit.damage = 0.0f;
  hit.triggeredPerks.clear();
  hit.defender = weak_from_this();
  hit.attacker = attacker.weak_from_this();
  hit.defenderIsOpponentSide = loadout->isPlayer ? 0 : 1;
  hit.defenderLink = defenderLink;
  hit.hitPoint = hitPoint;
  hit.attackerLink = attackerLink;
  hit.attackerMove = attacker.GetMoveState()->GetCurrentMove();
  hit.contactPoint = contactPoint;
  hit.contactPointOther = contactPointOther;
  hit.attackValue = attack->baseValue;
  hit.blocked = IsBlockingNow();
  hit.damageKind = GetDamageKind(attack, hit.blocked, defenderLink);
  if (!hit.blocked) {
    // Counts series, not hits: a hit that lands while a combo is already running does not raise
    // it. The question must come before RegisterComboHit, which feeds the same tracker.
    if (!attacker.IsComboRunning()) comboSeriesReceived += 1;
    attacker.RegisterComboHit();
  }
  hit.comboCount = comboSeriesReceived;
  if (controller != nullptr) controller->OnBeforeCritical(args);
  // A blocked or noCritical hit skips the roll altogether, so it takes no number from the random
  // source.
  if (hit.blocked || attack->noCritical) {
    hit.critical = false;
  } else {
    hit.critical = FightRulesSource::Get().Chance(GetCriticalChance());
  }
  if (controller != nullptr) controller->OnAfterCritical(args);
  hit.rawDamage = ComputeDamage(attack, hit.blocked, hit.critical, defenderLink,
                                attacker.GetMoveState()->GetCurrentMoveTags());
  const KillingBlow blow = ApplyKillingBlow(loadout->GetHealth(), hit.rawDamage);
  hit.damage = blow.damage;
  hit.killingBlow = blow.killing;
  const std::string part =
      TargetPartFor(attack, defenderLink != nullptr ? &defenderLink->GetPart() : nullptr);
  hit.headHit = part == FightNames::HeadPartName;
  // Must follow the lines that set damage, critical, blocked and headHit, since RollKnockdown
  // reads them from hitInfo rather than from arguments.
  hit.stagger = RollKnockdown(attacker);
  hit.knockdown = hit.stagger;
  hit.firstHit = roundHitsReceived == 0;
  hitThisTick = true;
  roundHitsReceived += 1;
  // The attack records are shared definitions: the decay goes to the fight's own copy.
  if (controller != nullptr && attack != nullptr) {
    // Side 1 is the player and 2 the opponent; the number here is the attacker's, the reverse of
    // the defender's. Decay follows ComputeDamage, so this hit uses the old factor and the next
    // one the new.
    controller->attackFactors.ApplySideDecay(*attack, loadout->isPlayer ? 2 : 1);
  }
  // ResolveHit gets the actual striker, which may differ from GetOpponent; afterwards the args
  // return to the current opponent.
  args.opponent = &attacker;
  if (!hit.blocked) loadout->flagH = false;
  lastHitBlocked = hit.blocked;
  lastHitCritical = hit.critical;
  args.data = attack;
  if (controller != nullptr) controller->ResolveHit(args);
  Ptr opponentNow = GetOpponent();
  args.opponent = opponentNow.get();
  RecordHitStatistics(attacker, hit.attackerMove, hit, hit.damage);
}

// Credits the roots of both fighters, so hits by or on a fighter under a root add to that root's
// history. ReceiveHit passes the damage as it stands after ResolveHit.
void Fighter::RecordHitStatistics(Fighter& attacker, const MoveData* attackerMove,
                                  const HitInfo& hit, float damage) {
  Fighter* defenderRoot = GetRoot();
  Fighter* attackerRoot = attacker.GetRoot();
  if (MoveHistory* h = defenderRoot->GetMoveHistory()) {
    h->RecordHit(MoveHistory::kReceived, attackerMove, damage);
  }
  if (MoveHistory* h = attackerRoot->GetMoveHistory()) {
    h->RecordHit(MoveHistory::kGiven, attackerMove, damage);
    h->CountHit(hit.blocked, hit.critical);
  }
}

// ---- critical chance and damage

float Fighter::GetCriticalChance() {
  CriticalChanceInput in;
  in.forceCritical = forceCritical;
  // The flag is the defender's own, since this method runs on the defender. It needs no opponent
  // or controller: CriticalChance returns 100, which the base Chance accepts without a draw.
  if (in.forceCritical) return CriticalChance(in, FightRulesSource::Get());
  Ptr attacker = GetOpponent();
  FightController* controller = FightController::Current();
  if (controller == nullptr) Log::Error("Critical chance asked outside a fight");
  in.fightKind = controller != nullptr && controller->setup ? controller->setup->GetKind() : 0;
  if (attacker == nullptr) return 0.0f;
  in.attackerPlayerSide = PlayerSide(*attacker);
  // MayCritical is asked only for a player-side attacker in this fight kind. Without a history
  // attackerMayCritical is false, which brings the chance to 0.
  if (in.fightKind == kRaidBossFightKind && in.attackerPlayerSide) {
    const MoveHistory* history = attacker->GetMoveHistory();
    in.attackerMayCritical = history != nullptr && history->MayCritical();
  }
  FighterStats stats(*attacker);
  in.attackerStats = &stats;
  return CriticalChance(in, FightRulesSource::Get());
}

float Fighter::GetTableFactor(bool flag, const std::string& statKey, float exponent) const {
  return TableFactor(flag, DamageTable{statKey, exponent}, FighterStats(*this));
}

float Fighter::GetBlockFactor(bool blocked) const {
  const DamageTable t = FightRulesSource::Get().GetBlockDamageTable();
  return GetTableFactor(blocked, t.statKey, t.exponent);
}

float Fighter::GetCriticalFactor(bool critical) const {
  const DamageTable t = FightRulesSource::Get().GetCriticalDamageTable();
  return GetTableFactor(critical, t.statKey, t.exponent);
}

float Fighter::ComputeDamage(const AttackData* attack, bool blocked, bool critical,
                             const BodyLink* defenderLink,
                             const std::vector<std::string>* moveTags) {
  Ptr attacker = GetOpponent();
  if (attacker == nullptr || attacker->GetLoadout() == nullptr) {
    Log::Error("Damage asked without an attacker");
    return 0.0f;
  }
  const FighterLoadout& a = *attacker->GetLoadout();
  // Both adapters are passed by address and the tag lambda captures the loadout by reference, so
  // the input must not be kept beyond this call.
  FighterStats attackerStats(*attacker);
  FighterStats defenderStats(*this);
  DamageInput in;
  in.attack = attack;
  in.blocked = blocked;
  in.critical = critical;
  in.damageKind = GetDamageKind(attack, blocked, defenderLink);
  in.attackerStats = &attackerStats;
  in.defenderStats = &defenderStats;
  in.attackerLoadout = &a;
  in.defenderLoadout = loadout.get();
  in.attackerPlayerSide = a.isPlayer;
  if (const FightController* controller = FightController::Current(); controller != nullptr && attack != nullptr) {
    // This is the fight's own copy of the factor, with the decay from earlier hits. Left unset
    // outside a fight, it makes ComputeDamageValue fall back to the attack record's factor.
    in.sideFactor = &controller->attackFactors.Read(*attack, a.isPlayer ? 1 : 2);
  }
  Ptr attackerParent = attacker->GetParent();
  in.attackerParentPlayerSide = attackerParent != nullptr && PlayerSide(*attackerParent);
  in.attackerSpawned = attacker->IsSpawned();
  // A spawned attacker with a fixed-damage entry therefore deals 0, plus the cheat bonus when
  // cheats are on.
  in.fixedDamage = 0;
  in.damageBonus = attacker->damageBonus;
  in.damageScale = attacker->damageScale;
  in.damageFactor = attacker->damageFactor * attacker->requirementFactor;
  in.attackFactor = a.attackFactor;
  in.applyTagFactor = [&a, moveTags](float x) { return a.ApplyTaggedDamageFactor(moveTags, x); };
  if (CheatConsole::IsEnabled()) {
    in.cheat = {true, CheatConsole::FixedDamageBonus(), CheatConsole::MinPlayerDamage(),
                CheatConsole::PlayerDamageOffset(), CheatConsole::MaxPlayerDamage()};
  }
  return ComputeDamageValue(in, FightRulesSource::Get());
}

// ---- stagger, knockdown and collapse

bool Fighter::AddStagger(float amount) {
  const bool limp = skeleton != nullptr && skeleton->IsLimp();
  return AddStaggerTo(stagger, limp, amount, FightRulesSource::Get().GetKnockdownRules());
}

bool Fighter::RollKnockdown(Fighter& attacker) {
  KnockdownInput in;
  in.alwaysKnockDown = DebugCommands::AlwaysKnockDown();
  in.staggered = staggered;
  in.invulnerable = invulnerable;
  in.limp = skeleton != nullptr && skeleton->IsLimp();
  in.damage = hitInfo != nullptr ? hitInfo->damage : 0.0f;
  in.attackerDamageFactor = attacker.damageFactor;
  if (hitInfo != nullptr) {
    in.critical = hitInfo->critical;
    in.headHit = hitInfo->headHit;
    in.blocked = hitInfo->blocked;
  }
  FighterStats stats(attacker);
  in.attackerStats = &stats;
  return RollKnockdownOn(stagger, in, FightRulesSource::Get().GetKnockdownRules());
}

void Fighter::StartKnockdownTimer() {
  // A negative timer means no countdown. A second knockdown while one runs does not restart it.
  if (knockdownTimer < 0) knockdownTimer = FightRulesSource::Get().GetKnockdownRules().collapseDelay;
}

void Fighter::TickKnockdownAndStagger() {
  if (skeleton == nullptr) return;
  // The timer and meter are passed by reference and changed in place; Collapse runs inside this
  // call when the countdown is at 0.
  StepKnockdownAndStagger(knockdownTimer, stagger, skeleton->IsLimp(),
                          FightRulesSource::Get().GetKnockdownRules(), [this] { Collapse(); });
}

void Fighter::Collapse() {
  if (skeleton == nullptr || skeleton->IsLimp()) return;
  const FightRulesSource& rules = FightRulesSource::Get();
  const KnockdownRules& k = rules.GetKnockdownRules();
  std::shared_ptr<ShopItem> item =
      k.collapseItemId.empty() ? nullptr : rules.FindProduct(k.collapseItemId);
  if (item == nullptr) return;
  ApplyItem(item, true, true, false);
  if (loadout != nullptr && !k.collapseStatKey.empty()) {
    loadout->SetStatValue(k.collapseStatKey, k.collapseStatValue);
  }
  // From here a second Collapse returns early, the countdown stands still and the meter no longer
  // reports knockdowns.
  skeleton->SetLimp(true);
  if (loadout != nullptr) loadout->DeactivateEntries();
  for (BodyNode* node : skeleton->GetNodes()) {
    if (node == nullptr || !node->IsDetachable()) continue;
    const float m = node->GetMass();
    // A massless node would be thrown to infinity.
    if (!(m > 0.0f)) continue;
    // The impulse moves the position directly, by impulse over mass: y 30 shifts a node of mass 2
    // by 15 and one of mass 10 by 3.
    Point3& p = node->GetPosition();
    p.x = p.x + k.collapseImpulse.x / m;
    p.y = p.y + k.collapseImpulse.y / m;
    p.z = p.z + k.collapseImpulse.z / m;
  }
  if (loadout != nullptr) {
    // Raised last, so listeners find the skeleton limp and the nodes already moved.
    CollapseEventArgs collapsed;
    collapsed.fighter = this;
    Collapsed.Invoke(collapsed);
  }
}

void Fighter::ReleaseNodes() {
  if (skeleton == nullptr) return;
  for (BodyNode* node : skeleton->GetNodes()) {
    if (node != nullptr && node->IsReleasable()) node->SetFixedFlag(false);
  }
}

void Fighter::ResetForRound(int round) {
  roundNumber = round;
  SetRootFlag(true);
  inputDelay = -1;
  // While staggered is set, RollKnockdownOn returns false before it touches the meter, so a
  // leftover flag would rule out ordinary knockdowns in the new round.
  staggered = false;
  if (moveHistory != nullptr) moveHistory->DecayAll();
}

// ---- attack frames

int Fighter::GetAttackFrame() const {
  // A free body counts ragdoll ticks instead of move frames; -1 stands for no frame at all.
  // ReceiveHit uses the attacker's value to pick the interval label.
  if (IsBodyFree()) return bodyPhysics != nullptr ? bodyPhysics->GetRagdollTicks() : -1;
  if (moveState == nullptr || moveState->GetCurrentMove() == nullptr) return -1;
  return moveState->GetAttackFrame();
}

int Fighter::GetCurrentFrame() const {
  if (IsBodyFree()) return bodyPhysics != nullptr ? bodyPhysics->GetRagdollTicks() : -1;
  if (moveState == nullptr || moveState->GetCurrentMove() == nullptr) return -1;
  return moveState->GetFrame();
}

bool Fighter::IsPastStartOffset() const {
  const int frame = GetCurrentFrame();
  if (frame < 0) return false;
  if (moveState == nullptr || moveState->GetCurrentMove() == nullptr) return true;
  return frame > moveState->GetStartFrame();
}

}  // namespace riposte
