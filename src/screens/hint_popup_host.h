#pragma once
// Shows one hint popup for a target object. A hint that does not ask to stay open goes by
// itself after the hide delay (scaled game seconds); a touch, a click or a key while the
// selected object is not the target, or a hint for another target, hides it first.
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"

namespace riposte {

class HintPopupHost : public engine::MonoBehaviour {
 public:
  static constexpr float kHideDelay = 5.0f;

  const char* TypeName() const override { return "HintPopupHost"; }

  engine::Ref<engine::GameObject> popup;
  float hideDelay = kHideDelay;

  void ShowHint(const engine::Ref<engine::GameObject>& target, bool stayOpen);
  // Stops a running hide routine, hides the popup and forgets the target.
  void Hide();
  const engine::Ref<engine::GameObject>& target() const { return target_; }
  bool IsHidePending() const { return static_cast<bool>(hide_); }

  void Update() override;

 private:
  engine::Routine HideLater();

  engine::Ref<engine::GameObject> target_;
  engine::Coroutine hide_;
};

}  // namespace riposte
