#pragma once
// The last hit a fighter received. Reused for every hit: the defender's hit resolution resets and
// fills it, the controller, the rule runtime, the HUD messages and the raid report read it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/points.h"

namespace riposte {

class BodyLink;
class Fighter;
class MoveData;

struct HitInfo {
  HitInfo() = default;

  // Appends the id unless present; the index of the id in the list.
  int AddTriggeredPerk(int id);

  // Copies of the hit detector's contact points: zero for a hit without a contact test.
  Point3 contactPoint;
  Point3 contactPointOther;
  Point3 hitPoint;
  // Null for a hit without a contact test.
  BodyLink* defenderLink = nullptr;
  BodyLink* attackerLink = nullptr;
  const MoveData* attackerMove = nullptr;
  float attackValue = 0.0f;
  // After the killing-blow rule.
  float damage = 0.0f;
  float rawDamage = 0.0f;
  std::string damageKind;
  // 1 when the player's side hit an opponent.
  int32_t defenderIsOpponentSide = 0;
  bool firstHit = false;
  bool headHit = false;
  bool blocked = false;
  bool critical = false;
  // Becomes the defender's staggered flag at the controller.
  bool stagger = false;
  // Becomes the defender's knocked-down state and collapse countdown at the controller.
  bool knockdown = false;
  bool killingBlow = false;
  // Not owned: the controller owns its fighters, so a gone fighter reads as null.
  std::weak_ptr<Fighter> defender;
  std::weak_ptr<Fighter> attacker;
  std::vector<int> triggeredPerks;
  int comboCount = 0;
};

}  // namespace riposte
