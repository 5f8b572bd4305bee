#pragma once
// Kind 3: the pre-fight window of a fight set-up. It opens window 19 for the first opponent of
// the set-up whose record has a window object and runs the yes chain on the window's first
// action button, the no chain on its second; it finishes when the chosen chain completes, at
// once when no opponent has a window object.
#include <string>

#include "platform/engine/object.h"
#include "quests/steps/branch_steps.h"
#include "ui/windows/window_manager.h"

namespace riposte {

// Registers kind 3.
void RegisterWindowSteps();

class InfoWindowStep : public BranchingStep {
 public:
  static constexpr int kKind = 3;
  std::string Key;
  std::string Count;
  std::string Flag;

  ~InfoWindowStep() override;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  const WindowRef& Window() const { return window_; }

 private:
  void OnButton(bool first);
  void StopListening();

  WindowRef window_;
  EventMap<int>::Callback firstHandler_;
  EventMap<int>::Callback secondHandler_;
  bool chosen_ = false;
};

}  // namespace riposte
