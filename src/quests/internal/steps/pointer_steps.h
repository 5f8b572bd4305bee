#pragma once
// The steps of guided play that point at an element and wait for its press: kind 77 attaches
// the pointer to a named element and finishes, 78 takes it away, 83 dims the screen, marks a
// button and waits for its press, 85 makes an element unusable, 118 points at the raid boss
// panel's button until either of its actions happens, 97 waits for an upgrade that is confirmed
// and paid. A path that names nothing is
// logged and the step finishes without touching pointer, overlay or marker.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "quests/scripted_step.h"

namespace riposte {

// Registers kinds 77, 78, 83, 85, 97 and 118.
void RegisterPointerSteps();

class AttachPointerStep : public ScriptedStep {
 public:
  static constexpr int kKind = 77;
  std::string Path;
  float OffsetX = 0.0f;
  float OffsetY = 0.0f;
  float Rotation = 0.0f;

  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class HidePointerStep : public ScriptedStep {
 public:
  static constexpr int kKind = 78;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class ClickTargetStep : public ScriptedStep {
 public:
  static constexpr int kKind = 83;
  std::string Path;
  std::string ShowPointer;
  std::string Highlight;
  std::string X;
  std::string Y;
  std::string Angle;
  std::string BlockActions;
  // Words shown beside the pointer (a language alias), when the pointer is shown.
  std::string Text;

  ~ClickTargetStep() override;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  bool IsWaiting() const { return static_cast<bool>(target_); }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void OnClick();
  void StopListening();

  engine::Ref<engine::Button> target_;
  engine::Button::ButtonClickedEvent::ListenerId listener_ = 0;
  bool pointerShown_ = false;
  bool highlighted_ = false;
  bool blocked_ = false;
  // Held only by the step; the click listener holds it weakly, so a click after the step is
  // gone does nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class DisableUiObjectStep : public ScriptedStep {
 public:
  static constexpr int kKind = 85;
  std::string Path;

  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class UpgradeTutorialStep : public ScriptedStep {
 public:
  static constexpr int kKind = 97;
  // The confirmation window's texts (localisation keys).
  static constexpr const char* kTitle = "tutorial_upgrade_title";
  static constexpr const char* kMessage = "tutorial_upgrade_text";
  static constexpr const char* kEntryTitle = "tutorial_upgrade_entry";
  static constexpr const char* kEntryText = "tutorial_upgrade_entry_text";
  static constexpr const char* kCaption = "tutorial_upgrade_ok";

  ~UpgradeTutorialStep() override;
  void Start(StepData data) override;
  bool IsWaiting() const { return view_ != nullptr; }
  bool Upgraded() const { return upgraded_; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void OnClick();
  void OnAnswer(std::optional<int> result);
  void SetMarkers(bool on);
  void StopListening();

  std::shared_ptr<UpgradeTutorialView> view_;
  engine::Ref<engine::Button> button_;
  engine::Button::ButtonClickedEvent::ListenerId listener_ = 0;
  bool upgraded_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class PointerEventStep : public ScriptedStep {
 public:
  static constexpr int kKind = 118;
  float X = 245.0f;
  float Y = 0.0f;
  float Angle = 90.0f;

  ~PointerEventStep() override;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  bool IsWaiting() const { return panel_ != nullptr; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void OnAction();
  void StopListening();

  std::shared_ptr<RaidBossPanelView> panel_;
  engine::Ref<engine::Button> button_;
  int handler_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace riposte
