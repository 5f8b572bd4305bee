/*
 * Counts two labels up from 0 to their final numbers with one shared progress tween, then raises
 * Finished.
 */
#include "ui/internal/windows/count_up_panel.h"

#include <cmath>

#include "platform/engine/number_format.h"
#include "platform/tween/dotween.h"

namespace riposte {

void CountUpPanel::Play(std::int64_t first, std::int64_t second) {
  if (tween_) tween_->Kill();
  tween_ = nullptr;
  first_ = first;
  second_ = second;
  // Without both labels there is nothing to count, but Finished still fires so that a listener is
  // not left waiting.
  if (!firstLabel || !secondLabel) {
    Finished.Invoke();
    return;
  }
  Show(0.0f);
  // Shared by the getter and the setter, so the progress outlives this call.
  auto progress = std::make_shared<float>(0.0f);
  const engine::Ref<CountUpPanel> self(this);
  tween_ = engine::tween::DOTween::To([progress] { return *progress; },
                                      [self, progress](float value) {
                                        *progress = value;
                                        if (self) self->Show(value);
                                      },
                                      1.0f, countSeconds);
  tween_->OnComplete([self] {
    if (!self) return;
    self->tween_ = nullptr;
    // Sets the exact end values before listeners run.
    self->Show(1.0f);
    self->Finished.Invoke();
  });
  tween_->SetTarget(engine::Ref<engine::Object>(this));
}

void CountUpPanel::Show(float progress) {
  const auto at = [progress](std::int64_t value) {
    // Rounds to the nearest whole number: 250 at progress 0.5 shows 125.
    return static_cast<std::int64_t>(std::llround(static_cast<double>(value) * static_cast<double>(progress)));
  };
  if (firstLabel) firstLabel->set_text(engine::FormatInt(at(first_)));
  if (secondLabel) secondLabel->set_text(engine::FormatInt(at(second_)));
}

void CountUpPanel::OnDestroy() {
  if (tween_) tween_->Kill();
  tween_ = nullptr;
}

}  // namespace riposte
