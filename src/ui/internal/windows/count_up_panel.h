#pragma once
// Two numbers that count up together from 0 to their values; the finished event comes once at
// the end, or at once when a label is missing.
#include <cstdint>
#include <memory>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

namespace riposte {

class CountUpPanel : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> firstLabel;
  engine::Ref<engine::Text> secondLabel;
  float countSeconds = 1.0f;
  engine::Event<> Finished;

  void Play(std::int64_t first, std::int64_t second);
  bool Counting() const { return tween_ != nullptr; }
  void OnDestroy() override;

 private:
  void Show(float progress);
  std::int64_t first_ = 0;
  std::int64_t second_ = 0;
  std::shared_ptr<engine::tween::Tweener> tween_;
};

}  // namespace riposte
