#pragma once
// The guided-play kinds that lead the player around the hub and through a fight: the hub tour
// (76), the attack hint (88), the free gift purchase (90), the guided raid window (115) and the
// shop offer window (2). Each waits on what the layers above show through the step hooks; what
// is not there is logged and the step finishes without leaving anything behind.
#include <memory>
#include <string>

#include "foundation/job_runner.h"
#include "platform/ui/button.h"
#include "quests/scripted_step.h"
#include "quests/step_chain.h"
#include "quests/steps/window_steps.h"
#include "ui/windows/window_manager.h"

namespace riposte {

// Registers kinds 2, 76, 88, 90 and 115.
void RegisterGuideSteps();

class HubPointerStep : public ScriptedStep {
 public:
  static constexpr int kKind = 76;
  // Where the pointer sits on the pull-down's toggle.
  static constexpr float kToggleOffsetY = -125.0f;
  std::string Screen;

  ~HubPointerStep() override;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  bool IsWaitingForHub() const { return waiting_; }
  const engine::Ref<engine::Button>& MarkedButton() const { return button_; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void WaitForHub();
  void Begin(std::shared_ptr<HubTourView> view);
  void OnDrawerState();
  void OnDrawerOpened();
  void OnPanelClicked();
  void OnEnd();
  void Release();

  std::shared_ptr<HubTourView> view_;
  engine::Ref<engine::Button> toggle_;
  engine::Ref<engine::Button> panel_;
  engine::Ref<engine::Button> button_;
  int panelListener_ = 0;
  int buttonListener_ = 0;
  int stateHandle_ = 0;
  int openedHandle_ = 0;
  bool waiting_ = false;
  engine::Routine job_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class AttackFollowUpHintStep : public ScriptedStep {
 public:
  static constexpr int kKind = 88;
  // Attacks to count, and the move type whose attack counts at the next attack start.
  static constexpr int kThreshold = 3;
  static constexpr int kCountedMoveType = 1;

  ~AttackFollowUpHintStep() override;
  void Start(StepData data) override;
  int CountedAttacks() const { return counted_; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void OnAttackStarted(int moveType);
  void Complete();
  void Release();

  std::shared_ptr<FightHintView> fight_;
  int skipHandle_ = 0;
  int attackHandle_ = 0;
  int counted_ = 0;
  bool pending_ = false;
  bool running_ = false;
  engine::Routine timer_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Kinds 90 and 115 need the inventory screen's purchase panel and the raid window; without
// them each logs and finishes.
class GiftPurchaseStep : public ScriptedStep {
 public:
  static constexpr int kKind = 90;
  // No common start: the data stays what an earlier run stored.
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class RaidWindowTutorialStep : public ScriptedStep {
 public:
  static constexpr int kKind = 115;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

// Kind 2: the offer window (window 18) of the start data's item; its first button runs the
// first chain, its second the second chain, either chain's end finishes the step.
class ShopOfferStep : public ScriptedStep {
 public:
  static constexpr int kKind = 2;
  static constexpr const char* kOnFirst = "onFirst";
  static constexpr const char* kOnSecond = "onSecond";
  // The window's second text: both rendered texts.
  static constexpr const char* kDetailsFormat = "{0}";
  std::string Text;
  std::string Text2;
  bool Flag = false;
  StepChain ChainA;
  StepChain ChainB;

  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  void Reset() override;
  const WindowRef& Window() const { return answer_.Window(); }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  TwoButtonAnswer answer_;
};

}  // namespace riposte
