/*
 * Drives the chain by passing control between RunNext, StartChild and OnChildFinished. A child's
 * completion advances Index and leads back to RunNext, which either starts the next child or, when
 * called from inside a child's Start, leaves that to the loop already running. Index, subscribed_
 * and advance_ carry the state between these calls.
 */
#include "quests/step_chain.h"

namespace riposte {

StepChain::~StepChain() { *alive_ = false; }

StepChain::Callback StepChain::Handler() { return Callback::Of(this, &StepChain::OnChildFinished); }

void StepChain::Add(ScriptedStepPtr step) {
  if (step) steps_.push_back(std::move(step));
}

void StepChain::RunNext(StepData data) {
  Raise(kStarted, data);
  Data = data;
  if (steps_.empty() || Index < 0 || Index >= static_cast<int>(steps_.size())) {
    Raise(kCompleted, data);
    return;
  }
  if (starting_) {
    // A child finished inside its own Start: the loop below starts the next one.
    advance_ = true;
    return;
  }
  StartChild(std::move(data));
}

void StepChain::StartChild(StepData data) {
  // This copy outlives the chain, so the flag can still be read after Start if a handler destroyed
  // the chain meanwhile.
  std::shared_ptr<bool> alive = alive_;
  starting_ = true;
  for (;;) {
    advance_ = false;
    ScriptedStep* child = steps_[static_cast<std::size_t>(Index)].get();
    subscribed_ = Index;
    // Subscribing comes before Start because the child may complete inside it.
    child->AddHandler(ScriptedStep::kCompleted, Handler());
    child->Start(data);
    if (!*alive) return;
    if (!advance_ || Index < 0 || Index >= static_cast<int>(steps_.size())) break;
    data = Data;
  }
  starting_ = false;
}

void StepChain::OnChildFinished(StepData data) {
  // Empty data from a child keeps what the chain already holds.
  if (data) Data = data;
  if (subscribed_ >= 0 && subscribed_ < static_cast<int>(steps_.size())) {
    steps_[static_cast<std::size_t>(subscribed_)]->RemoveHandler(ScriptedStep::kCompleted, Handler());
  }
  subscribed_ = -1;
  Index = Index + 1;
  if (Index < static_cast<int>(steps_.size())) {
    RunNext(Data);
  } else {
    Raise(kCompleted, Data);
  }
}

void StepChain::Reset() {
  if (subscribed_ >= 0 && subscribed_ < static_cast<int>(steps_.size())) {
    steps_[static_cast<std::size_t>(subscribed_)]->RemoveHandler(ScriptedStep::kCompleted, Handler());
  }
  // starting_ is left alone here: if a Reset happens inside a child's Start, the loop in
  // StartChild clears it on leaving.
  subscribed_ = -1;
  advance_ = false;
  Index = 0;
  for (auto& step : steps_) step->Reset();
}

}  // namespace riposte
