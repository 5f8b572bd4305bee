#pragma once
// The hub's clan entry: it clears the hub's highlight, then opens the player's clan (window 37,
// through the clan manager) or, for a player without a clan, the clan search (window 36, opened
// anew when it is shown). It shows on the hub's own screen while the game is online.
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

namespace riposte {

// The hub's highlight over the entry it points at: cleared, it is hidden and its animation
// starts again from its beginning.
class HubHighlight : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> marker;
  void Clear();
  float AnimationTime() const { return time_; }
  void Update() override;

 private:
  float time_ = 0.0f;
};

class HubClanButton : public engine::MonoBehaviour {
 public:
  // The argument window 37 opens the player's clan with.
  static constexpr int kClanWindowValue = 0;
  // The hub's highlight; the one in the scene when none is set.
  engine::Ref<HubHighlight> highlight;
  // The button's face, shown on the hub's screen while online.
  engine::Ref<engine::GameObject> face;
  void OnClick();
  void Update() override;
};

}  // namespace riposte
