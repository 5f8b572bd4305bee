// The controller's arena zone test and the input mirror.
#include "fight/body/body_node.h"
#include "fight/body/skeleton.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "fight/runtime/rule_runtime.h"

namespace riposte {

// Both edges belong to the zone, and a clampSide of 0 means that no position is inside.
bool FightController::ZoneContains(float x) const {
  return clampSide != 0 && clampMinX <= x && x <= clampMaxX;
}

// Fires on a crossing, not on every check, so a fighter standing inside causes no repeats. The
// flag is set before the rules fire, so they already see the new state.
void FightController::CheckZone(Fighter& fighter) {
  Skeleton* skeleton = fighter.GetSkeleton();
  BodyNode* root = skeleton != nullptr ? skeleton->GetRoot() : nullptr;
  if (root == nullptr) return;
  const bool inside = ZoneContains(root->GetPosition().x);
  if (inside == fighter.IsInZone()) return;
  fighter.SetInZone(inside);
  if (rules) {
    rules->Fire(fighter.AsSubject(), inside ? RuleEventKind::ZoneEntered : RuleEventKind::ZoneLeft,
                false);
  }
}

// Swaps 1 to 4 with 5 to 8: 2 becomes 6 and 7 becomes 3. Values outside that range, such as -1,
// pass through.
int32_t FightController::MirrorDirection(int32_t index) const {
  if (!mirrorInput || index < 1 || index > 8) return index;
  return index <= 4 ? index + 4 : index - 4;
}

}  // namespace riposte
