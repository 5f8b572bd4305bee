#pragma once
// Steps that remove stored data: forget a downloaded content package (59) and delete a user
// (100).
#include <string>

#include "quests/scripted_step.h"

namespace riposte {

// Registers kinds 59 and 100.
void RegisterRemovalSteps();

// Skips the common start: no started event, no lock, no sound, and Data stays as it was.
class RemoveContentStep : public ScriptedStep {
 public:
  static constexpr int kKind = 59;
  std::string Name;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class DeleteUserStep : public ScriptedStep {
 public:
  static constexpr int kKind = 100;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

}  // namespace riposte
