#pragma once
// The layout container's demonstration, which moves its list to an entry over and over.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "ui/lists/layout_container.h"

namespace riposte {

// Every repeat interval, moves its container to the target entry with its ease and time.
class LayoutContainerDemo : public engine::MonoBehaviour {
 public:
  engine::Ref<LayoutContainer> container;
  int32_t targetIndex = 0;
  int32_t easeKind = 8;
  float moveSeconds = 0.7f;
  float repeatSeconds = 0.5f;

  void Update() override {
    if (repeatSeconds <= 0.0f) return;
    waited_ += engine::Time::deltaTime();
    while (waited_ >= repeatSeconds) {
      waited_ -= repeatSeconds;
      if (!container) continue;
      container->MoveToIndex(targetIndex, easeKind, moveSeconds);
      ++moves_;
    }
  }
  int32_t Moves() const { return moves_; }

 private:
  float waited_ = 0.0f;
  int32_t moves_ = 0;
};

}  // namespace riposte
