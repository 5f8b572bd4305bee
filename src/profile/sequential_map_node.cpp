/*
 * Works out fight states by comparing each fight's 1-based position with the node's progress
 * number. AdvancePast, ResetPreviousFightResult and OpenAllFights move that number, and the
 * refresh methods turn it into states.
 */
#include "profile/sequential_map_node.h"

namespace riposte {

void SequentialMapNode::RefreshFightStates() {
  if (!AllFightsBuilt()) LoadAllFights();
  const int32_t p = GetProgress();
  int32_t i = 1;
  // With progress 3 and four fights the states become 1, 1, 2, 2.
  for (const auto& fight : GetLoadedFights()) {
    fight->state = i < p ? 1 : 2;
    ++i;
  }
}

int32_t SequentialMapNode::IndexOf(const FightSetup& fight) const {
  const auto& fights = GetLoadedFights();
  for (size_t i = 0; i < fights.size(); ++i) {
    if (fights[i].get() == &fight) return static_cast<int32_t>(i);
  }
  return -1;
}

void SequentialMapNode::RefreshFightState(FightSetup& fight) {
  const int32_t i = IndexOf(fight);
  // A fight of another node takes the place after the last one.
  const int32_t position = i >= 0 ? i + 1 : static_cast<int32_t>(GetLoadedFights().size()) + 1;
  fight.state = position < GetProgress() ? 1 : 2;
}

void SequentialMapNode::AdvancePast(const FightSetup& fight) {
  const int32_t i = IndexOf(fight);
  // The index is 0-based and progress 1-based: passing the first fight (index 0) gives 2, the
  // second fight's position.
  if (i >= 0) SetProgress(i + 2);
}

int32_t SequentialMapNode::CountFightsInState(int32_t state) const { return MapNode::CountFightsInState(state); }

void SequentialMapNode::ResetPreviousFightResult() {
  MapNode::ResetPreviousFightResult();
  // Steps back one fight, 3 to 2, and stops at 0; no saved state counts as 0.
  const int32_t p = MapNode::GetProgress() ? GetProgress() : 0;
  SetProgress(p > 0 ? p - 1 : 0);
}

void SequentialMapNode::OpenAllFights() {
  MapNode::OpenAllFights();
  SetProgress(1);
}

void SequentialMapNode::OnLoaded() {
  ModifierMapNode::OnLoaded();
  RefreshFightStates();
}

}  // namespace riposte
