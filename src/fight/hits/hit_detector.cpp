/*
 * Decides whether an attack touches a defender and keeps the contact found. The tests narrow step
 * by step, from skeleton to hittable links to one attacker link against the defender's links, and
 * the first touching pair in list order wins. An attack record that landed is remembered, so the
 * caller can ask on every tick without the same one landing twice in a row. Misses are not
 * remembered and can be tried again.
 */
#include "fight/internal/hits/hit_detector.h"

#include "content/fight/attack_data.h"
#include "base/geometry.h"
#include "fight/body/body_link.h"
#include "fight/body/skeleton.h"
#include "foundation/log.h"

namespace riposte {
namespace {

const std::vector<BodyLink*>& HittableOf(const Skeleton* skeleton) {
  // The result is a reference, so the empty list must outlive the call. A null skeleton then
  // simply offers no links to touch.
  static const std::vector<BodyLink*> none;
  return skeleton != nullptr ? skeleton->GetHittableLinks() : none;
}

// The link's cached line; a line never computed (zero normal) is left to the contact test.
const LineEquation* LineOf(const BodyLink& link, LineEquation& out) {
  const HitLine& l = link.GetHitLine();
  if (l.a == 0.0f && l.b == 0.0f) return nullptr;
  out = {l.a, l.b, l.c};
  return &out;
}

}  // namespace

bool HitDetector::Test(const Skeleton* defender, const std::vector<BodyLink*>& attackerLinks,
                       const AttackData* attack) {
  return Test(HittableOf(defender), attackerLinks, attack);
}

bool HitDetector::Test(const std::vector<BodyLink*>& defenderLinks,
                       const std::vector<BodyLink*>& attackerLinks, const AttackData* attack) {
  if (attack == nullptr) {
    Log::Error("Hit test without an attack");
    return false;
  }
  // Compared by address: the record that landed last is refused for as long as it is stored here.
  if (attack == lastAttack_) return false;
  if (!attack->needsContact) {
    lastAttack_ = attack;
    // Cleared so that the caller does not take an earlier contact for this attack's.
    contact_.defenderLink = nullptr;
    contact_.attackerLink = nullptr;
    contact_.pointA = Point3();
    contact_.pointB = Point3();
    return true;
  }
  if (!TestEach(defenderLinks, attackerLinks)) return false;
  lastAttack_ = attack;
  return true;
}

bool HitDetector::TestEach(const std::vector<BodyLink*>& defenderLinks,
                           const std::vector<BodyLink*>& attackerLinks) {
  for (BodyLink* link : attackerLinks) {
    if (link != nullptr && TestLink(defenderLinks, link)) return true;
  }
  return false;
}

bool HitDetector::TestLink(const std::vector<BodyLink*>& defenderLinks, BodyLink* attackerLink) {
  if (attackerLink == nullptr) return false;
  Point3 p;
  Point3 q;
  LineEquation attackerScratch;
  LineEquation defenderScratch;
  // Computed once for the whole loop. LineOf returns a pointer into the scratch, so both scratches
  // must live as long as the contact test.
  const LineEquation* attackerLine = LineOf(*attackerLink, attackerScratch);
  for (BodyLink* d : defenderLinks) {
    if (d == nullptr) continue;
    const LineEquation* defenderLine = LineOf(*d, defenderScratch);
    if (Geometry2D::ThickSegmentsContact(attackerLink->GetHitStart(), attackerLink->GetHitEnd(),
                                         d->GetHitStart(), d->GetHitEnd(), p, q, attackerLine,
                                         defenderLine, attackerLink->GetRadius(),
                                         d->GetRadius())) {
      // Written only on a touch; a miss leaves the previous contact in place.
      contact_.attackerLink = attackerLink;
      contact_.defenderLink = d;
      contact_.pointA = p;
      contact_.pointB = q;
      return true;
    }
  }
  return false;
}

bool HitDetector::TestLinkAgainst(const Skeleton* defender, BodyLink* attackerLink) {
  return TestLink(HittableOf(defender), attackerLink);
}

bool HitDetector::TestKeyed(const Skeleton* defender, const std::vector<BodyLink*>& attackerLinks,
                            const void* key) {
  // Keys are kept apart from lastAttack_, so keyed tests and attack tests do not block each other.
  if (oncePerKey_ && key == lastKey_) return false;
  if (!TestEach(HittableOf(defender), attackerLinks)) return false;
  lastKey_ = key;
  return true;
}

}  // namespace riposte
