/*
 * Opens, closes and drags a panel by changing one component of its rectangle's size. Tweens, drags
 * and immediate jumps all go through SetSize, which fades the backdrop, works out the state and
 * raises the events. SetUp must run while the rectangle still has its open size, because it
 * records that size before collapsing the panel.
 */
#include "ui/widgets/pull_down_panel.h"

#include <cmath>

#include "core/sound/sound_cues.h"
#include "platform/engine/number_format.h"
#include "platform/tween/dotween.h"

namespace riposte {

namespace tw = engine::tween;

engine::RectTransform* PullDownPanel::Rect() const {
  return dynamic_cast<engine::RectTransform*>(transform().get());
}

void PullDownPanel::SetUp(int axis) {
  axis_ = axis;
  open_size_ = GetSize();
  auto_collapse_ = true;
  dragging_ = false;
  // Starting from moving makes the collapse below count as a change, so set-up itself raises
  // ExpandedChanged(false) and Closed.
  state_ = kMoving;
  // The backdrop's alpha at set-up is what it shows fully open; a backdrop at alpha 0 stays
  // at 0 instead of dividing by it.
  alpha_divisor_ = 0.0f;
  if (fadeGraphic) {
    const float alpha = fadeGraphic->color().a;
    // UpdateFade divides by this to get the alpha back. A backdrop at 0.5 gives 510; fully open is
    // then 255 / 510 = 0.5, and half open 0.25.
    if (alpha > 0.0f) alpha_divisor_ = 255.0f / alpha;
  }
  expanded_ = false;
  AnimateTo(0.0f, 0.0f);
}

float PullDownPanel::GetSize() const {
  auto* rect = Rect();
  if (!rect) return 0.0f;
  return axis_ == kVertical ? rect->sizeDelta().y : rect->sizeDelta().x;
}

void PullDownPanel::SetSize(float x) {
  if (x < 0.0f) x = 0.0f;
  if (auto* rect = Rect()) {
    const engine::Vector2 size = rect->sizeDelta();
    rect->set_sizeDelta(axis_ == kVertical ? engine::Vector2(size.x, x) : engine::Vector2(x, size.y));
  }
  UpdateFade();
  if (x == 0.0f) {
    if (state_ != kCollapsed) {
      state_ = kCollapsed;
      ExpandedChanged.Invoke(false);
      Closed.Invoke();
    }
  } else if (std::fabs(x) != std::fabs(open_size_)) {
    state_ = kMoving;
  } else if (state_ != kExpanded) {
    // The state is stored before the events go out, so a listener that reads it sees the new
    // value.
    state_ = kExpanded;
    ExpandedChanged.Invoke(true);
    Opened.Invoke();
  }
  StateChanged.Invoke(state_);
}

void PullDownPanel::UpdateFade() {
  if (!fadeGraphic) return;
  float alpha = 0.0f;
  // An open size of 0 or a backdrop that started invisible keeps the backdrop invisible.
  if (open_size_ != 0.0f && alpha_divisor_ != 0.0f) {
    alpha = std::fabs(GetSize() / open_size_) * 255.0f / alpha_divisor_;
  }
  engine::Color colour = fadeGraphic->color();
  colour.a = alpha;
  fadeGraphic->set_color(colour);
  const bool on = alpha > 0.0f;
  if (fadeGraphic->enabled() != on) fadeGraphic->set_enabled(on);
}

void PullDownPanel::KillTween() {
  if (tween_) tween_->Kill();
  tween_.reset();
}

void PullDownPanel::AnimateTo(float target, float duration) {
  KillTween();
  // Zero duration also comes from OnEndDrag when the panel already rests at its end.
  if (duration <= 0.0f) {
    SetSize(target);
    return;
  }
  engine::Ref<PullDownPanel> self(this);
  // Both callbacks test the reference, so a step after the panel is gone changes nothing.
  tween_ = tw::DOTween::To([self] { return self ? self->GetSize() : 0.0f; },
                           [self](float v) {
                             if (self) self->SetSize(v);
                           },
                           target, duration);
  tween_->SetTarget(self);
}

void PullDownPanel::Expand(float duration) {
  expanded_ = true;
  AnimateTo(open_size_, duration);
}

void PullDownPanel::Collapse(float duration) {
  expanded_ = false;
  AnimateTo(0.0f, duration);
}

void PullDownPanel::Toggle() {
  // The flag changes when a slide starts, not when it ends, so toggling halfway sends the panel
  // back.
  if (expanded_) {
    Collapse(kToggleSeconds);
  } else {
    Expand(kToggleSeconds);
  }
  SoundCues::Play5(1.0f);
}

void PullDownPanel::RequestClose() {
  if (auto_collapse_) Collapse(kToggleSeconds);
}

engine::Vector2 PullDownPanel::LocalPoint(const engine::PointerEventData& data) const {
  engine::Vector2 local = engine::Vector2::zero();
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(Rect(), data.position, data.pressEventCamera(), local);
  return local;
}

void PullDownPanel::OnBeginDrag(engine::PointerEventData& data) {
  anchor_ = LocalPoint(data);
  dragging_ = true;
  // A running slide would otherwise keep setting the size against the finger.
  KillTween();
  DragStarted.Invoke();
}

void PullDownPanel::OnDrag(engine::PointerEventData& data) {
  const engine::Vector2 point = LocalPoint(data);
  if (!dragging_) return;
  // Local y falls as the finger moves down, so a pull of 20 down adds 20 to a vertical panel.
  float size = GetSize() + (axis_ == kVertical ? anchor_.y - point.y : anchor_.x - point.x);
  if (size > open_size_) size = open_size_;
  SetSize(size);
  // Each event measures from the last point, even when the size was capped, so overshoot is not
  // carried over.
  anchor_ = point;
}

void PullDownPanel::OnEndDrag(engine::PointerEventData& data) {
  (void)data;
  dragging_ = false;
  const float size = GetSize();
  // Distance from the end the panel was last sent to. With an open size of 300 and 10 percent the
  // threshold is 30: a closed panel pulled to 40 opens, and an open one pushed to 280 springs
  // back.
  const float moved = expanded_ ? open_size_ - size : size;
  const float threshold = open_size_ * snapThresholdPercent / 100.0f;
  const bool beyond = moved > threshold;
  const bool open = expanded_ ? !beyond : beyond;
  // Must come before the divisions by the open size below.
  if (open_size_ == 0.0f) {
    AnimateTo(0.0f, 0.0f);
    return;
  }
  if (open) {
    expanded_ = true;
    // The time shrinks with the distance left: from 40 of 300 it is 260 / 300 * 0.3 = 0.26 s.
    AnimateTo(open_size_, (open_size_ - size) / open_size_ * kToggleSeconds);
  } else {
    expanded_ = false;
    AnimateTo(0.0f, size / open_size_ * kToggleSeconds);
  }
}

void PullDownPanel::OnDisable() { KillTween(); }
void PullDownPanel::OnDestroy() { KillTween(); }

std::string PullDownPanel::DumpState() const {
  return "state=" + engine::FormatInt(state_) + (expanded_ ? " expanded" : "") +
         " size=" + engine::FormatNumber(GetSize(), "F1") + "/" + engine::FormatNumber(open_size_, "F1");
}

}  // namespace riposte
