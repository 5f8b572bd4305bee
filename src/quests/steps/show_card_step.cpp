#include "quests/steps/show_card_step.h"

#include <utility>

namespace riposte {

void ShowCardStep::Start(StepData) {
  // No common start: no started event, lock or sound, and the data is not kept.
  auto token = std::make_shared<int>(0);
  wait_ = token;
  std::weak_ptr<int> weak = token;
  StepHooks::Current().ShowCard([this, weak = std::move(weak)] {
    // Only the step owns the token, so a live token means a live step still waiting.
    if (weak.expired()) return;
    OnCardClosed();
  });
}

void ShowCardStep::OnCardClosed() {
  wait_.reset();
  Finish();
}

void ShowCardStep::Reset() { wait_.reset(); }

}  // namespace riposte
