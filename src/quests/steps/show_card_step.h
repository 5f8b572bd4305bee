#pragma once
// Step kind 71: shows the card and waits until it is closed, then finishes. Like kind 64 it
// skips the common start, so its completion carries no data.
#include <memory>

#include "quests/scripted_step.h"

namespace riposte {

class ShowCardStep : public ScriptedStep {
 public:
  static constexpr int kKind = 71;
  void Start(StepData data) override;
  // Forgets the card it waits for: a later close finishes nothing.
  void Reset() override;
  bool IsWaiting() const { return wait_ != nullptr; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void OnCardClosed();

  // The token of the current wait; the card's callback holds it weakly, so a card that closes
  // after a reset, a new start or the step's end does nothing.
  std::shared_ptr<int> wait_;
};

}  // namespace riposte
