#pragma once
// Guided actions on the collection and inventory screens: the loadout tutorial (93) selects the
// first unlockable move on the collection screen and waits for its action button's press and
// the action's end; the buy tutorial (94) selects an item on the inventory screen (giving the
// first one free when none can be selected) and waits for the slide panel to open. Both dim the
// screen while they wait; with nothing to select they release what they hold and finish.
#include <memory>

#include "platform/ui/button.h"
#include "quests/scripted_step.h"

namespace riposte {

// Registers kinds 93 and 94.
void RegisterScreenGuideSteps();

class LoadoutTutorialStep : public ScriptedStep {
 public:
  static constexpr int kKind = 93;
  // The loadout entries of the unlockable moves, and the collection screen's tab of them.
  static constexpr int kCategory = 10;
  static constexpr int kTab = 1;

  ~LoadoutTutorialStep() override;
  void Start(StepData data) override;
  bool IsWaitingForPress() const { return static_cast<bool>(button_); }
  bool IsWaitingForAction() const { return actionHandle_ != 0; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void OnPressed();
  void OnActionDone();
  // Takes back the button's mark and handler and the action handler, and the dimming.
  void Release();
  void ReleaseAndFinish();

  std::shared_ptr<DetailTutorialView> view_;
  engine::Ref<engine::Button> button_;
  engine::Button::ButtonClickedEvent::ListenerId listener_ = 0;
  int actionHandle_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class TutorialBuyStep : public ScriptedStep {
 public:
  static constexpr int kKind = 94;

  ~TutorialBuyStep() override;
  void Start(StepData data) override;
  bool IsWaiting() const { return movedHandle_ != 0; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  // Selects the last entry the view lets be selected; false when none can be.
  bool SelectLastSelectable();
  void OnPanelMoved();
  void Release();
  void ReleaseAndFinish();

  std::shared_ptr<TutorialBuyView> view_;
  int movedHandle_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace riposte
