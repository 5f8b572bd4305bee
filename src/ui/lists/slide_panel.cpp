/*
 * Slides a panel with one tween sequence at a time. Show and Hide check the present state, Move
 * replaces the running sequence, and Finish sets the exact end place and raises the event. Being
 * shown or hidden is read from the anchored y and the tween, so SetY changes those answers too.
 * The snaps, StopTween, disabling and destroying end a move without raising Shown or Hidden.
 */
#include "ui/lists/slide_panel.h"

#include <cmath>

#include "platform/tween/dotween.h"

namespace riposte {

SlidePanel::SlidePanel() {
  Shown.Add(engine::Delegate<void()>([] {}));
  Hidden.Add(engine::Delegate<void()>([] {}));
}

void SlidePanel::Bind(const engine::Ref<engine::Component>& listPanel, const engine::Ref<engine::Component>& content) {
  list_panel_ = listPanel;
  target_ = content ? content->GetComponent<engine::RectTransform>() : engine::Ref<engine::RectTransform>();
}

float SlidePanel::GetY() const { return target_ ? target_->anchoredPosition().y : 0.0f; }

void SlidePanel::SetY(float y) {
  if (!target_) return;
  auto at = target_->anchoredPosition();
  at.y = y;
  target_->set_anchoredPosition(at);
}

bool SlidePanel::IsTweening() const { return sequence_ && sequence_->IsPlaying(); }
bool SlidePanel::IsShown() const { return GetY() <= kShownY + kNear && !IsTweening(); }
bool SlidePanel::IsHidden() const { return GetY() >= kHiddenY - kNear && !IsTweening(); }

float SlidePanel::DurationTo(float y) const {
  // The full 1200 units take 0.5 s and 300 units take 0.125 s; 120 units give 0.05 s, which counts
  // as at once.
  const float d = std::fabs(GetY() - y) / kHiddenY * kFullDuration;
  return d <= kMinDuration ? 0.0f : d;
}

void SlidePanel::Kill() {
  if (sequence_) sequence_->Kill();
  sequence_.reset();
}

bool SlidePanel::Show() {
  if (!IsHidden() && !IsHiding()) return false;
  return Move(1, kShownY);
}

bool SlidePanel::Hide() {
  if (!IsShown() && !IsShowing()) return false;
  return Move(0, kHiddenY);
}

bool SlidePanel::Move(int direction, float targetY) {
  Kill();
  direction_ = direction;
  sequence_ = engine::tween::DOTween::Sequence();
  const float d = DurationTo(targetY);
  // Here the event is raised before Show or Hide returns, so listeners run inside that call.
  if (d == 0.0f) {
    Finish(direction);
    return true;
  }
  engine::Ref<SlidePanel> self(this);
  sequence_->Append(engine::tween::DOTween::To([self] { return self ? self->GetY() : 0.0f; },
                                               [self](float y) {
                                                 if (self) self->SetY(y);
                                               },
                                               targetY, d));
  sequence_->AppendCallback([self, direction] {
    if (self) self->Finish(direction);
  });
  return true;
}

void SlidePanel::Finish(int direction) {
  // Killing first makes IsTweening false, so a listener sees the panel at rest and can start the
  // opposite move at once.
  Kill();
  if (direction == 1) {
    SetY(kShownY);
    Shown.Invoke();
  } else {
    SetY(kHiddenY);
    Hidden.Invoke();
  }
}

void SlidePanel::SnapShown() {
  Kill();
  SetY(kShownY);
}

void SlidePanel::SnapHidden() {
  Kill();
  SetY(kHiddenY);
}

void SlidePanel::StopTween() { Kill(); }

void SlidePanel::OnDisable() { Kill(); }
void SlidePanel::OnDestroy() { Kill(); }

}  // namespace riposte
