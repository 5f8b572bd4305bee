#pragma once
// Runs a list of steps one after another: started (key 0) before every child, completed (key 1)
// after the last. Children that finish inside their own Start are run by a loop, not by nested
// calls, so a long run of them keeps the stack flat; the events keep their order. Main thread.
#include <cstddef>
#include <memory>
#include <vector>

#include "quests/scripted_step.h"

namespace riposte {

class StepChain : public EventMap<StepData> {
 public:
  static constexpr int kStarted = 0;
  static constexpr int kCompleted = 1;

  StepChain() = default;
  ~StepChain() override;

  int Index = 0;
  StepData Data;

  void Add(ScriptedStepPtr step);
  void Trim() { steps_.shrink_to_fit(); }
  // Starts the child at Index. At or past the end (a run again without a reset) it raises
  // started, then completed, and starts nothing.
  void RunNext(StepData data);
  void OnChildFinished(StepData data);
  // Index 0, the running child's subscription dropped, every child reset. No event.
  void Reset();

  std::size_t Count() const { return steps_.size(); }
  ScriptedStep* StepAt(std::size_t i) const { return i < steps_.size() ? steps_[i].get() : nullptr; }
  const std::vector<ScriptedStepPtr>& Steps() const { return steps_; }

 private:
  Callback Handler();
  void StartChild(StepData data);

  std::vector<ScriptedStepPtr> steps_;
  // The child whose completion is subscribed, or -1.
  int subscribed_ = -1;
  // Set while the start loop runs; a child finishing inside Start only marks advance_.
  bool starting_ = false;
  bool advance_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace riposte
