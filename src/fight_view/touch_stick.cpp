/*
 * Turns pointer presses, drags and releases into sector codes and drives the stick's images. Start
 * registers the instance and has Configure derive the angles and radii, which the pointer methods
 * then rely on. A press is accepted by distance from the centre, and its id stays in
 * activePointers_ until it is released; drags of other ids are ignored. The area factor and the
 * marker switch are shared statics, while the current direction belongs to the stick. Update only
 * animates the marker and the hint.
 */
#include "fight_view/touch_stick.h"

#include <algorithm>
#include <cmath>

#include "base/switch_flags.h"
#include "foundation/log.h"
#include "platform/engine/mathf.h"
#include "platform/ui/rect_transform.h"

namespace riposte {
namespace {

TouchStick*& CurrentStick() {
  static TouchStick* stick = nullptr;
  return stick;
}

float& AreaFactor() {
  static float factor = 1.0f;
  return factor;
}

bool& MarkerShown() {
  static bool shown = false;
  return shown;
}

constexpr float kTouchStickPi = 3.1415927f;

}  // namespace

TouchStick* TouchStick::Instance() { return CurrentStick(); }
float TouchStick::ClampStraightAngle(float x) { return std::clamp(x, 0.0f, 90.0f); }
float TouchStick::ClampAreaFactor(float x) { return std::clamp(x, 0.9f, 5.0f); }
// Returns the value stored after clamping, so 7 gives 5.
float TouchStick::SetTouchAreaFactor(float x) { return AreaFactor() = ClampAreaFactor(x); }
float TouchStick::GetTouchAreaFactor() { return AreaFactor(); }
bool TouchStick::GetShowTouchMarker() { return MarkerShown(); }
void TouchStick::SetShowTouchMarker(bool on) { MarkerShown() = on; }

void TouchStick::SetShown(const engine::Ref<engine::Image>& image, bool shown) {
  if (image) image->gameObject()->SetActive(shown);
}

// Overwrites radii set earlier through the setters. An active base 200 wide gives an area radius
// and knob travel of 100 and a dead zone of 50; without a base they are all 0. Straight and
// diagonal widths add up to 90 degrees, one quarter of the circle.
void TouchStick::Configure(float straightAngle, float innerFactor) {
  const float a = ClampStraightAngle(straightAngle);
  diagonalWidthDegrees_ = 90.0f - a;
  straightWidthRadians_ = a * kTouchStickPi / 180.0f;
  diagonalWidthRadians_ = diagonalWidthDegrees_ * kTouchStickPi / 180.0f;
  halfStraightCos_ = std::cos(straightWidthRadians_ / 2.0f);
  halfStraightSin_ = std::sin(straightWidthRadians_ / 2.0f);
  diagonalTan_ = std::tan(diagonalWidthRadians_);
  float w = 0.0f;
  if (activeBase) {
    if (auto* r = dynamic_cast<engine::RectTransform*>(activeBase->transform().get())) w = r->rect().width / 2.0f;
  }
  SetAreaRadius(w);
  knobTravel_ = w;
  SetDeadZoneRadius(w / 2.0f);
  SetRelativeRadius(w * innerFactor);
}

void TouchStick::Start() {
  if (CurrentStick() != nullptr && CurrentStick() != this) Log::Error("TouchStick: a second stick takes over");
  CurrentStick() = this;
  MarkerShown() = false;
  if (touchMarker) {
    // Kept once as the base for Update, which multiplies it by the factor each time; scaling the
    // current value instead would compound.
    markerScale_ = touchMarker->transform()->localScale();
    touchMarker->set_color({0.0f, 0.0f, 0.0f, 0.0f});
  }
  SetTouchAreaFactor(SwitchFlags::GetStickAreaFactor());
  Configure(SwitchFlags::GetStickCardinalAngle(), SwitchFlags::GetStickInnerFactor());
  SetShown(activeBase, false);
  ShowActive(false);
  if (hint) {
    engine::Color c = hint->color();
    c.a = 0.0f;
    hint->set_color(c);
    hint->gameObject()->SetActive(hintShown_);
  }
}

void TouchStick::OnDestroy() {
  // An older stick destroyed after a newer one has started must not clear the newer registration.
  if (CurrentStick() == this) CurrentStick() = nullptr;
}

// Turns the point back by half the straight width, so that each quadrant holds one whole diagonal
// sector followed by one whole straight one. With a straight width of 30, a point at 45 degrees
// lands at 30, within the 60 degree diagonal, and gives 2; straight up lands at 75 and gives 1.
int32_t TouchStick::GetDirection(float x, float y) const {
  if (x * x + y * y < deadZoneSq_) return 0;
  const float c = halfStraightCos_;
  const float s = halfStraightSin_;
  const float u = x * c + y * s;
  const float v = y * c - x * s;
  int32_t q = 0;
  float p = 0.0f, r = 0.0f;
  if (u >= 0.0f && v >= 0.0f) {
    q = 0, p = std::fabs(u), r = std::fabs(v);
  } else if (u >= 0.0f) {
    q = 1, p = std::fabs(v), r = std::fabs(u);
  } else if (v < 0.0f) {
    q = 2, p = std::fabs(u), r = std::fabs(v);
  } else {
    q = 3, p = std::fabs(v), r = std::fabs(u);
  }
  // A straight width of 0 makes the diagonal a full quarter turn, whose tangent is unusable, so
  // that case skips the comparison.
  const bool diagonal = diagonalWidthDegrees_ == 90.0f || r <= p * diagonalTan_;
  return 2 * q + 1 + (diagonal ? 1 : 0);
}

void TouchStick::SetKnob(float x, float y) {
  const float d = std::sqrt(x * x + y * y);
  // Shortens the offset but keeps its direction: (60, 80) with a travel of 50 becomes (30, 40).
  if (d > knobTravel_ && d > 0.0f) {
    x = x / d * knobTravel_;
    y = y / d * knobTravel_;
  }
  if (knob) knob->transform()->set_localPosition({x, y, 0.0f});
}

void TouchStick::ShowSector(int32_t sector) {
  if (!activePointers_.empty()) return;
  if (sector < 1 || sector > 8) {
    SetKnob(0.0f, 0.0f);
    ShowActive(false);
    return;
  }
  // Sector 1 is up, the others clockwise from it an eighth of a turn apart.
  constexpr float kEighth = 0.7853982f;
  const float angle = static_cast<float>(sector - 1) * kEighth;
  // Sine goes to x and cosine to y because the angle runs clockwise from up: sector 3 is a quarter
  // turn, which puts the knob fully right.
  SetKnob(std::sin(angle) * knobTravel_, std::cos(angle) * knobTravel_);
  ShowActive(true);
}

void TouchStick::ShowActive(bool a) {
  SetShown(idleKnob, !a);
  SetShown(knob, a);
  SetShown(idleBase, !a);
  SetShown(activeBase, a);
}

void TouchStick::ShowHintIfSet() {
  if (hint) hint->gameObject()->SetActive(hintShown_);
}

// Drops the pointers without invoking Released, so listeners hear nothing of it.
void TouchStick::Reset() {
  pointerStarts_.clear();
  activePointers_.clear();
  direction_ = 0;
  SetKnob(0.0f, 0.0f);
  ShowActive(false);
  ShowHintIfSet();
}

void TouchStick::SetHintShown(bool shown) {
  // Repeating the same state must not restart the pulse.
  if (shown == hintShown_) return;
  hintShown_ = shown;
  ShowHintIfSet();
  hintAlpha_ = 0;
  hintRising_ = true;
}

engine::Vector2 TouchStick::LocalPoint(const engine::PointerEventData& e) const {
  engine::Vector2 local{0.0f, 0.0f};
  auto* rect = dynamic_cast<engine::RectTransform*>(transform().get());
  if (rect == nullptr ||
      !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, e.position, nullptr, local)) {
    // A failed conversion counts as the stick centre.
    return {0.0f, 0.0f};
  }
  return local;
}

void TouchStick::OnPointerDown(engine::PointerEventData& e) { PointerDownAt(e.pointerId, LocalPoint(e)); }
void TouchStick::OnDrag(engine::PointerEventData& e) { DragAt(e.pointerId, LocalPoint(e)); }
void TouchStick::OnPointerUp(engine::PointerEventData& e) { PointerUp(e.pointerId); }

void TouchStick::PointerDownAt(int id, engine::Vector2 p) {
  // Forgets an earlier press with the same id, so an id is never listed twice and a rejected press
  // leaves none behind.
  pointerStarts_.erase(id);
  activePointers_.erase(std::remove(activePointers_.begin(), activePointers_.end(), id), activePointers_.end());
  const float d2 = p.x * p.x + p.y * p.y;
  const float factor = AreaFactor();
  // Squares are compared to avoid a root: radius 100 with factor 1.5 accepts up to 150.
  if (d2 > areaSq_ * factor * factor) return;
  activePointers_.push_back(id);
  engine::Vector2 knobAt{0.0f, 0.0f};
  // A press near the centre becomes the origin for its drags and starts neutral. One further out
  // is measured from the stick centre and gives a direction at once.
  if (d2 <= relativeSq_) {
    pointerStarts_[id] = p;
    direction_ = 0;
  } else {
    direction_ = GetDirection(p.x, p.y);
    knobAt = p;
  }
  SetKnob(knobAt.x, knobAt.y);
  SetShown(idleBase, false);
  SetShown(activeBase, true);
  SetShown(hint, false);
  ShowActive(true);
  Pressed.Invoke(ControlEvent(direction_));
}

void TouchStick::DragAt(int id, engine::Vector2 p) {
  if (std::find(activePointers_.begin(), activePointers_.end(), id) == activePointers_.end()) return;
  auto start = pointerStarts_.find(id);
  if (start != pointerStarts_.end()) p = {p.x - start->second.x, p.y - start->second.y};
  ShowActive(true);
  SetKnob(p.x, p.y);
  const int32_t n = GetDirection(p.x, p.y);
  // The old code is released before the new one is held, including code 0 on leaving neutral. Held
  // follows on every drag, changed or not.
  if (n != direction_) Released.Invoke(ControlEvent(direction_));
  direction_ = n;
  Held.Invoke(ControlEvent(n));
}

void TouchStick::PointerUp(int id) {
  activePointers_.erase(std::remove(activePointers_.begin(), activePointers_.end(), id), activePointers_.end());
  pointerStarts_.erase(id);
  if (activePointers_.empty()) ShowActive(false);
  ShowHintIfSet();
  // Sent before the reset so that the event still carries the last direction.
  Released.Invoke(ControlEvent(direction_));
  direction_ = 0;
}

void TouchStick::Update() {
  if (touchMarker) {
    touchMarker->set_color(MarkerShown() ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    const float f = AreaFactor();
    touchMarker->transform()->set_localScale({markerScale_.x * f, markerScale_.y * f, markerScale_.z * f});
  }
  if (!hint) return;
  engine::Color c = hint->color();
  c.a = static_cast<float>(hintAlpha_) / 255.0f;
  hint->set_color(c);
  // The alpha runs between 0 and 250. Reaching an end takes one more update to turn round, and
  // that update also trims any overshoot from a step that doesn't divide 250.
  if (hintRising_) {
    if (hintAlpha_ < 250) {
      hintAlpha_ += hintAlphaStep_;
    } else {
      hintRising_ = false;
      if (hintAlpha_ > 250) hintAlpha_ = 250;
    }
  } else {
    if (hintAlpha_ > 0) {
      hintAlpha_ -= hintAlphaStep_;
    } else {
      hintRising_ = true;
      if (hintAlpha_ < 0) hintAlpha_ = 0;
    }
  }
}

}  // namespace riposte
