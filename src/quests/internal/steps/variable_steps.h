#pragma once
// Steps that change one value and finish inside their own start: a script variable in one of
// three scopes (8), the item-upgrade switch (12), a named profile entry (40), a text rendered
// for its side effects only (42), the profile timer cleared (48), a registry recipe disabled
// (68), a log line (102) and a feature hint marked shown (110).
#include <optional>
#include <string>

#include "quests/steps/profile_progress_steps.h"

namespace riposte {

// Registers kinds 8, 12, 40, 42, 48, 68, 102 and 110.
void RegisterVariableSteps();

class SetVariableStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 8;
  // The `scope` words of scopes 0, 1 and 2.
  static constexpr const char* kScopeProfile = "profile";
  static constexpr const char* kScopeTemporary = "temporary";
  static constexpr const char* kScopeStage = "stage";
  std::string Name;
  std::string Value;
  int Scope = 0;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

class EnableItemUpgradesStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 12;

 protected:
  void Act() override;
};

class ProfileAttributeStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 40;
  std::string Name;
  std::string Value;
  void Load(const pugi::xml_node& element) override;
  // The saved profile keeps the name as an element name; anything else would not load again.
  static bool IsElementName(const std::string& name);

 protected:
  void Act() override;
};

class ExpandTextStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 42;
  std::optional<std::string> First;
  std::optional<std::string> Second;
  std::optional<std::string> Third;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

class ClearProfileValueStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 48;

 protected:
  void Act() override;
};

class DisableRegistryEntryStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 68;
  std::string Name;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

class LogInfoStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 102;
  static constexpr const char* kPrefix = "Script: ";
  std::string Name;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

// Finishes first: a listener of the finish sees the hint marked and the hub not yet updated.
class MarkHintShownStep : public ScriptedStep {
 public:
  static constexpr int kKind = 110;
  std::string Value;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

}  // namespace riposte
