// The controller's side of attacks and hits: the order of the attack checks, the rule context of
// a hit, the application of a resolved hit, health changes and the last-exchange values.
#include <string>

#include "content/fight/attack_data.h"
#include "content/fight/fight_subject.h"
#include "fight/body/body_link.h"
#include "fight/body/body_node.h"
#include "fight/controller/fight_controller.h"
#include "fight/controller/fight_hosts.h"
#include "fight/controller/fighter_ops.h"
#include "fight/fighter/fighter.h"
#include "fight/internal/hits/exchange.h"
#include "fight/hits/fight_rules_source.h"
#include "fight/tracking/fight_statistics.h"
#include "fight/hits/hit_formulas.h"
#include "fight/internal/hits/hit_info.h"
#include "fight/loadout/fighter_loadout.h"
#include "content/moves/move_data.h"
#include "fight/runtime/rule_runtime.h"
#include "fight/selector/move_selector.h"
#include "fight/setup/fight_setup.h"
#include "foundation/log.h"

namespace riposte {
namespace {

// Without a setup the kind is 0, the kind in which ChangeHealth does nothing and SettleHitRolls
// drops criticals, staggers and knockdowns.
int FightKindOf(const FightController& c) { return c.setup ? c.setup->GetKind() : 0; }

bool IsPlayerLoadout(const Fighter& f) {
  const FighterLoadout* l = f.GetLoadout();
  return l != nullptr && l->isPlayer;
}

// Lets HealOnHit look up a fighter's stats by key. It keeps a reference, so it must not outlive
// the fighter; GainFromDamage uses it as a temporary.
class ControllerHitsLoadoutStats : public StatSource {
 public:
  explicit ControllerHitsLoadoutStats(const Fighter& f) : fighter_(f) {}
  std::optional<int> FindStat(std::string_view key) const override {
    return fighter_.FindStat(key);
  }

 private:
  const Fighter& fighter_;
};

constexpr int kRaidFightKind = 21;

// Push-back and critical effect strengths per frame.
constexpr float kCriticalPush = 0.016666668f;
constexpr float kPlainPush = 0.008333334f;
constexpr int kCriticalEffectKind = 4;

}  // namespace

void FightController::UpdateLinks() {
  for (const FighterPtr& f : activeFighters) {
    if (f) f->UpdateLinks();
  }
}

// Links are updated before the checks so that the attacks are tested against this tick's links.
void FightController::ResolveAttacks() {
  UpdateLinks();
  // Fighters spawned by a hit join the lists later; the checks walk this tick's fighters.
  const auto fighters = attackSnapshots.Take(activeFighters);
  // An empty entry counts as a fighter that did not attack.
  RunAttackChecks(fighters.size(), tickCount, [&](size_t i, bool probeOnly) {
    return fighters[i] != nullptr && fighters[i]->TryAttack(probeOnly);
  });
}

void FightController::OnBeforeCritical(FighterEventArgs& event) {
  if (event.fighter != nullptr && event.fighter->GetHitInfo() != nullptr) {
    FireHitRuleEvent(*event.fighter, *event.fighter->GetHitInfo(), 5);
  }
}

void FightController::OnAfterCritical(FighterEventArgs& event) {
  if (event.fighter != nullptr && event.fighter->GetHitInfo() != nullptr) {
    FireHitRuleEvent(*event.fighter, *event.fighter->GetHitInfo(), 6);
  }
}

// The context is filled before Fire, so the rules read this hit's values and not those of an
// earlier one. The values go one way: nothing is copied from the context back into the hit.
void FightController::FireHitRuleEvent(Fighter& fighter, HitInfo& hit, int eventKind) {
  if (!rules) return;
  RuleValues& context = rules->GetContext();
  context.Set(rule_keys::kDamageKind, hit.damageKind);
  context.Set(rule_keys::kMove, hit.attackerMove);
  context.Set(rule_keys::kCritical, hit.critical);
  context.Set(rule_keys::kStagger, hit.stagger);
  context.Set(rule_keys::kBlocked, hit.blocked);
  context.Set(rule_keys::kDamage, hit.damage);
  // The fighter takes part in rules through its subject (it is not a subject itself).
  rules->Fire(fighter.AsSubject(), eventKind, true);
}

// Applies one landed hit to the defender, event.fighter; event.opponent is the attacker and
// event.data must point to an AttackData, since the cast does not check. The flags are settled
// first because push, message, damage and records all read them, and the damage is applied before
// it is recorded.
void FightController::ResolveHit(FighterEventArgs& event) {
  Fighter* defender = event.fighter;
  Fighter* attacker = event.opponent;
  const auto* attack = static_cast<const AttackData*>(event.data);
  if (defender == nullptr || attacker == nullptr || attack == nullptr ||
      defender->GetHitInfo() == nullptr || defender->GetLoadout() == nullptr) {
    Log::Error("A hit was resolved without its fighters or attack");
    return;
  }
  Fighter& d = *defender;
  HitInfo& h = *d.GetHitInfo();
  FighterLoadout& dl = *d.GetLoadout();
  const int kind = FightKindOf(*this);

  SettleHitRolls(d, h, *attack, kind);
  // Read before the flag is set below, and a blocked hit leaves the flag alone. If the opening hit
  // is blocked and two clean ones follow, firstHit is true, true, then false.
  h.firstHit = !firstHitLanded;
  if (h.attackerLink != nullptr) PushDefender(d, h, *attacker, *attack);
  if (!h.blocked) {
    d.RemoveComponentsOfKind(5);
    firstHitLanded = true;
  }
  if (auto shown = presenter.lock()) {
    shown->ShowHitMessage(h.attackerMove, h.defenderIsOpponentSide, h.firstHit, h.headHit,
                          h.critical, h.blocked, h.stagger);
  }
  // Must come before the tally and the statistics: it can turn the damage to zero, and the
  // statistics read the health left afterwards.
  ApplyHitDamage(d, h, *attack);
  CountHitInTally(h, dl);
  SetSlowMotion(false, false);
  if (h.critical || (h.headHit && !h.blocked) || h.stagger) {
    const HitMessageEntry* e = HitMessageFor(h.critical, h.headHit && !h.blocked, h.stagger);
    if (e != nullptr && view) view->ApplyEntry(*e);
  }
  d.lastHitCritical = h.critical;
  d.SetStaggered(h.stagger);
  // Sides are numbered 1 for the player and 2 for the opponent, so a hit on the player is recorded
  // under 2, the side that landed it.
  RecordExchange(h, dl.isPlayer ? 2 : 1);
  if (moveSelector) {
    // The defender took the hit (6), its attacker landed it (7); both carry the attack.
    moveSelector->OnFightEvent(SelectorEventType::HitTaken, d, 0, attack);
    moveSelector->OnFightEvent(SelectorEventType::HitLanded, d, 0, attack);
  }
  const int releaseCount = FightRulesSource::Get().GetNodeReleaseHitCount();
  // Tests for equality, so with a count of 3 the nodes are released by a hit that finds the
  // defender's counter at 3, not by one that finds it at 4.
  if (releaseCount > 0 && d.roundHitsReceived == releaseCount) d.ReleaseNodes();
  RecordHitStatistics(h, dl, *attacker);
  RecordFightEvent(5, dl.isPlayer ? 1 : 2);
  RecordFightEvent(6, dl.isPlayer ? 2 : 1);
  if (!IsPlayerLoadout(*attacker) && h.stagger) playerKnockedDown = true;
  // Only hits on the boss itself go into the raid round report, not those on its spawned fighters.
  if (kind == kRaidFightKind && defender == opponentFighter.get()) RecordRaidHit(h, *attack);
}

// Decides which of the rolled flags stand, and marks the defender staggered or knocked down to
// match. It needs a defender with a loadout, which ResolveHit has checked.
void FightController::SettleHitRolls(Fighter& d, HitInfo& h, const AttackData& attack, int kind) {
  // Cleared before the event so the rules do not see a critical, and again after it so the flag is
  // false whatever they did.
  if (attack.noCritical) h.critical = false;
  FireHitRuleEvent(d, h, 7);
  if (attack.noCritical) h.critical = false;
  // Done before the blocks below, so a hit in fight kind 0 never marks the defender staggered or
  // starts the knockdown timer.
  if (kind == 0) {
    h.critical = false;
    h.stagger = false;
    h.knockdown = false;
  }
  // A fighter already staggered or down is not staggered or floored again.
  if (h.stagger) {
    if (d.IsStaggered()) {
      h.stagger = false;
    } else {
      d.SetStaggered(true);
    }
  }
  if (h.knockdown) {
    // Nor is one wearing the rules' collapse item floored.
    const FightRulesSource& gameRules = FightRulesSource::Get();
    const std::string& itemId = gameRules.GetKnockdownRules().collapseItemId;
    // An empty id, or one with no product behind it, protects nobody.
    const bool itemExists = !itemId.empty() && gameRules.FindProduct(itemId) != nullptr;
    const bool wearsIt = itemExists && gameRules.ProductId(d.GetLoadout()->slotB.get()) == itemId;
    if (wearsIt || d.IsKnockedDown()) {
      h.knockdown = false;
    } else {
      d.SetKnockedDown(true);
      // Started only for a new knockdown; a hit on a fighter already down does not restart it.
      d.StartKnockdownTimer();
    }
  }
}

// Requires h.attackerLink to be set, which the caller checks.
void FightController::PushDefender(Fighter& d, const HitInfo& h, const Fighter& attacker, const AttackData& attack) {
  // The push follows the attacking link's motion over the last tick.
  const BodyNode* a = h.attackerLink->GetNodeA();
  const BodyNode* b = h.attackerLink->GetNodeB();
  Point3 direction;
  if (a != nullptr && b != nullptr) {
    // The two ends' movements are summed, not averaged: ends that moved 2 and 4 along x give 6,
    // and a push scale of 0.5 on x makes it 3.
    direction = (a->GetPosition() - a->GetPreviousPosition()) +
                (b->GetPosition() - b->GetPreviousPosition());
  }
  const Point3& scale = attacker.GetPushScale();
  direction = Point3{direction.x * scale.x, direction.y * scale.y, direction.z * scale.z};
  if (attack.pushBack) {
    d.SetPushBack(h.contactPoint, direction, h.critical ? kCriticalPush : kPlainPush);
  }
  // Depends on the critical alone, so it is shown even for an attack that does not push back.
  if (h.critical && view) view->ShowHitEffect(h.contactPoint, h.hitPoint, kCriticalEffectKind);
}

// Invulnerability is handled first, so the ledger, the health change, the heal and the later
// records all work with zero damage.
void FightController::ApplyHitDamage(Fighter& d, HitInfo& h, const AttackData& attack) {
  if (d.IsInvulnerable()) h.damage = 0.0f;
  // Bookkeeping only: the ledger never feeds back into the fight.
  d.ApplyDamage(StrongestAttackEntry(&attack), h.damageKind, h.damage);
  ChangeHealth(d, -h.damage);
  {
    Fighter::Ptr opponent = d.GetOpponent();
    // The heal is worked out from the hit's full damage, not from the health actually lost: 30
    // damage against 10 health still passes 30.
    GainFromDamage(opponent.get(), h.damage);
  }
  FighterLoadout& dl = *d.GetLoadout();
  // ChangeHealth returns early in fight kind 0, so the defeated mark is set here as well for a
  // loadout that is already dead.
  if (dl.IsDead()) dl.defeated = true;
}

// Entry 1 collects the hits taken by the player, entry 0 the others. A blocked hit counts as a hit
// but adds no damage: a clean 10 and a blocked 4 give 2 hits, 1 blocked and 10 damage.
void FightController::CountHitInTally(const HitInfo& h, const FighterLoadout& dl) {
  FightTally::Side& side = tally.sides[dl.isPlayer ? 1 : 0];
  ++side.hits;
  if (h.blocked) ++side.blocked;
  if (h.critical) ++side.criticals;
  if (!h.blocked) side.damage += h.damage;
  side.CountMove(h.attackerMove);
}

// A hit in which neither fighter has the player's loadout is not recorded. The test for zero
// health tells whether this hit finished the defender, so the damage must already be applied.
void FightController::RecordHitStatistics(const HitInfo& h, const FighterLoadout& dl, const Fighter& attacker) {
  if (!statistics) return;
  if (dl.isPlayer) {
    statistics->RecordHitTaken(h.blocked);
  } else if (IsPlayerLoadout(attacker)) {
    const MoveData* move = playerFighter ? fighter_ops::GetCurrentMove(*playerFighter) : nullptr;
    statistics->RecordPlayerHit(move, h.headHit, h.firstHit, h.knockdown, dl.GetHealth() <= 0.0f,
                                h.blocked, h.stagger);
  }
}

// Does nothing once the presenter is gone or has no record for side 0. A hit by an attack with an
// excluded entry is still reported, but with zero damage.
void FightController::RecordRaidHit(const HitInfo& h, const AttackData& attack) {
  auto shown = presenter.lock();
  SideStatisticsPtr record = shown ? shown->GetSideRecord(0) : nullptr;
  if (!record) return;
  record->AddRaidHit(h, frameCount, attack.GetId(), HasExcludedAttackEntry(&attack) ? 0.0f : h.damage);
}

// Used for both damage (negative delta) and healing (positive). Returns whether the fighter is
// dead after the change, which is also true if it was dead before; in fight kind 0 or without a
// loadout it changes nothing and returns false.
bool FightController::ChangeHealth(Fighter& fighter, float delta) {
  if (FightKindOf(*this) == 0) return false;
  FighterLoadout* l = fighter.GetLoadout();
  if (l == nullptr) return false;
  l->AddHealthClamped(delta);
  if (l->IsDead()) l->defeated = true;
  return l->IsDead();
}

// False can mean a bad side, an absent fighter or one still alive, so it does not prove that the
// change was made.
bool FightController::ChangeHealthBySide(int side, float delta) {
  Fighter* f = side == 1 ? playerFighter.get() : side == 2 ? opponentFighter.get() : nullptr;
  if (side != 1 && side != 2) {
    Log::ErrorFormat("Health change for side {0}", side);
    return false;
  }
  return f != nullptr && ChangeHealth(*f, delta);
}

// Sets the health directly instead of through ChangeHealth, so it also works in fight kind 0 and
// leaves the defeated mark untouched.
void FightController::ZeroHealthBySide(int side) {
  if (side != 1 && side != 2) {
    Log::ErrorFormat("Health cleared for side {0}", side);
    return;
  }
  Fighter* f = side == 1 ? playerFighter.get() : opponentFighter.get();
  if (f != nullptr && f->GetLoadout() != nullptr) f->GetLoadout()->SetHealth(0.0f);
}

// Heals the given fighter for damage dealt to its opponent, if the life steal rule yields an
// amount. A missing opponent counts with a damage factor of 1. The gain goes through ChangeHealth,
// so there is none in fight kind 0.
void FightController::GainFromDamage(Fighter* fighter, float damage) {
  if (fighter == nullptr) return;
  Fighter::Ptr opponent = fighter->GetOpponent();
  const float opponentFactor = opponent != nullptr ? opponent->GetDamageFactor() : 1.0f;
  const std::optional<float> heal =
      HealOnHit(FightRulesSource::Get().GetLifeStealRule(), ControllerHitsLoadoutStats(*fighter),
                damage, opponentFactor, fighter->GetDamageFactor());
  if (heal) ChangeHealth(*fighter, *heal);
}

void FightController::RecordExchange(const HitInfo& hit, int side) {
  // The namespace must be spelled out: inside the class the plain name finds this member, which
  // hides the free function.
  riposte::RecordExchange(hit, side, result);
}

std::string FightController::StrongestAttackEntry(const AttackData* attack) {
  // Without the qualifier this would call itself without end.
  return riposte::StrongestAttackEntry(attack);
}

bool FightController::HasExcludedAttackEntry(const AttackData* attack) {
  return riposte::HasExcludedAttackEntry(attack);
}

// ResolveHit passes the stagger flag as the third argument, and allows for a null result when no
// message entry applies.
const HitMessageEntry* FightController::HitMessageFor(bool critical, bool headUnblocked,
                                                      bool knockdown) {
  return riposte::HitMessageFor(FightRulesSource::Get().GetHitMessages(), critical, headUnblocked,
                                knockdown);
}

}  // namespace riposte
