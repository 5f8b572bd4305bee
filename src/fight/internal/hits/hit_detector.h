#pragma once
// Each fighter's contact test of its attacks: an attack connects at most once (until the fighter
// starts a move), an attack without contact connects at its first test, and otherwise the first
// attacker link (in the move's order) that touches a hittable body link of the defender (in the
// skeleton's order) connects. The contact record is reused for every contact.
#include <vector>

#include "base/points.h"

namespace riposte {

class AttackData;
class BodyLink;
class Skeleton;

struct HitContact {
  BodyLink* defenderLink = nullptr;
  BodyLink* attackerLink = nullptr;
  Point3 pointA;
  Point3 pointB;

  const Point3& GetPointA() const { return pointA; }
  const Point3& GetPointB() const { return pointB; }
  void SetPointA(const Point3& p) { pointA = p; }
  void SetPointB(const Point3& p) { pointB = p; }
};

class HitDetector {
 public:
  explicit HitDetector(Skeleton* owner) : owner_(owner) {}

  // The contact test of one attack against the defender's hittable links.
  bool Test(const Skeleton* defender, const std::vector<BodyLink*>& attackerLinks,
            const AttackData* attack);
  bool Test(const std::vector<BodyLink*>& defenderLinks,
            const std::vector<BodyLink*>& attackerLinks, const AttackData* attack);
  bool TestLink(const std::vector<BodyLink*>& defenderLinks, BodyLink* attackerLink);
  bool TestLinkAgainst(const Skeleton* defender, BodyLink* attackerLink);
  // With oncePerKey, a key that succeeded last is refused without a test.
  bool TestKeyed(const Skeleton* defender, const std::vector<BodyLink*>& attackerLinks,
                 const void* key);

  bool IsLastKey(const void* key) const { return key == lastKey_; }
  void ClearLastKey() { lastKey_ = nullptr; }
  void ClearLastAttack() { lastAttack_ = nullptr; }
  const void* GetLastKey() const { return lastKey_; }
  void SetLastKey(const void* key) { lastKey_ = key; }
  bool GetOncePerKey() const { return oncePerKey_; }
  void SetOncePerKey(bool on) { oncePerKey_ = on; }
  const AttackData* GetLastAttack() const { return lastAttack_; }
  Skeleton* GetOwner() const { return owner_; }
  HitContact& GetContact() { return contact_; }
  const HitContact& GetContact() const { return contact_; }

 private:
  bool TestEach(const std::vector<BodyLink*>& defenderLinks,
                const std::vector<BodyLink*>& attackerLinks);

  const AttackData* lastAttack_ = nullptr;
  const void* lastKey_ = nullptr;
  Skeleton* owner_;
  bool oncePerKey_ = true;
  HitContact contact_;
};

}  // namespace riposte
