#pragma once
// A previous and a next button that page through something: by pointer through their clicks,
// by keyboard and controller through the input commands 18 (left bumper, left bracket) and 20
// (right bumper, right bracket). Holding a command shows its button pressed; releasing it pages
// once. The owner listens to Paged, which carries the step (-1 or +1). Input reaches it only
// while enabled, at the screens' priority, so an input block silences it.
#include "platform/engine/event.h"
#include "ui/ui_behaviour_base.h"
#include "ui/widgets/ui_element.h"

namespace riposte {

class PageButtons : public UiBehaviourBase {
 public:
  static constexpr int kPreviousCommand = 18;
  static constexpr int kNextCommand = 20;
  static constexpr const char* kPageSound = "navigate";
  static constexpr float kPageVolume = 0.85f;

  engine::Ref<UiElement> nextButton;
  engine::Ref<UiElement> previousButton;

  engine::Event<int>& Paged() { return paged_; }

  void OnCommandPressed(int source, int device, int command);
  void OnCommandReleased(int source, int device, int command);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<UiElement> ButtonOf(int command) const;
  void OnNextClicked() { OnCommandReleased(0, 0, kNextCommand); }
  void OnPreviousClicked() { OnCommandReleased(0, 0, kPreviousCommand); }

  engine::Event<int> paged_;
};

}  // namespace riposte
