#pragma once
// Steps that change saved state or the runtime and finish inside their own start: kind 13
// switches the profile's second switch on, 22 queues a stage by name, 46 runs a product
// operation, 53 sets a named timer, 56 removes a screen note, 74 only finishes, 87 sets the
// tutorial text, 103 sets values in an owned item's saved parts, 114 picks the first-category
// content entry with the smallest number.
#include <string>

#include "quests/scripted_step.h"

namespace riposte {

// Registers kinds 13, 22, 46, 53, 56, 74, 87, 103 and 114.
void RegisterProfileItemSteps();

class EnableSecondSwitchStep : public ScriptedStep {
 public:
  static constexpr int kKind = 13;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class StartScriptStep : public ScriptedStep {
 public:
  static constexpr int kKind = 22;
  std::string Name;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class ProductActionStep : public ScriptedStep {
 public:
  static constexpr int kKind = 46;
  // The `action` words of operations 1, 2 and 3; any other word is operation 0.
  static constexpr const char* kActionWords[3] = {"grant", "buy", "upgrade"};
  std::string Name;
  int Operation = 0;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class SetTimerStep : public ScriptedStep {
 public:
  static constexpr int kKind = 53;
  std::string Name;
  std::string Value;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class RemoveScreenNoteStep : public ScriptedStep {
 public:
  static constexpr int kKind = 56;
  std::string Name;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class FinishAtOnceStep : public ScriptedStep {
 public:
  static constexpr int kKind = 74;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class SetTutorialTextStep : public ScriptedStep {
 public:
  static constexpr int kKind = 87;
  std::string Value;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class SetItemPartValueStep : public ScriptedStep {
 public:
  static constexpr int kKind = 103;
  // The parts element of an owned item, its children's value element and attribute, the word
  // that takes every part and the keyword for the registry value of the player's level.
  static constexpr const char* kPartsElement = "parts";
  static constexpr const char* kValueElement = "value";
  static constexpr const char* kValueAttribute = "value";
  static constexpr const char* kEveryPart = "*";
  static constexpr const char* kLevelValue = "@level";
  std::string ItemId;
  std::string Part;
  std::string Value;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class SelectContentEntryStep : public ScriptedStep {
 public:
  static constexpr int kKind = 114;
  // The first of the three card categories.
  static constexpr const char* kFirstCategory = "card1";
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

}  // namespace riposte
