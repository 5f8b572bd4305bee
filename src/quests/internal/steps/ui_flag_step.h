#pragma once
// Step kind 65: clears the interface manager's start-up flag, so a pending fight can resume at
// the next game entry, and finishes.
#include "quests/scripted_step.h"

namespace riposte {

class ClearUiManagerFlagStep : public ScriptedStep {
 public:
  static constexpr int kKind = 65;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

}  // namespace riposte
