#pragma once
// A node of type 9: fights cleared in order. Its progress is one number of the saved state, the
// 1-based position of the fight the player is on; the fights before it are done (state 1), the
// current one and all later ones open (state 2).
#include <cstdint>

#include "profile/map_node.h"

namespace riposte {

class SequentialMapNode : public ModifierMapNode {
 public:
  using ModifierMapNode::ModifierMapNode;

  // The saved position; 1 without a saved state (the saved state itself is MapNode::GetProgress).
  int32_t GetProgress() const;
  void RefreshFightStates();
  void RefreshFightState(FightSetup& fight);
  // Stores n (when there is a saved state) and asks for a save in any case.
  void SetProgress(int32_t n);
  // The fight after this one becomes the current one; nothing for a fight of another node.
  void AdvancePast(const FightSetup& fight);
  // 0-based position in the fights, or -1.
  int32_t IndexOf(const FightSetup& fight) const;
  int32_t CountFightsInState(int32_t state) const override;

  void ResetPreviousFightResult() override;
  void OpenAllFights() override;
  void OnLoaded() override;
};

}  // namespace riposte
