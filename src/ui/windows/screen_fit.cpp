/*
 * Watches the parent's size each frame and, when it changes enough, recomputes the side bars, the
 * siblings' insets and the camera background. The static helpers hold the arithmetic and can be
 * used without an instance. Listeners of the shared event run last in a refit, so they already see
 * the new layout and the stored colour.
 */
#include "ui/windows/screen_fit.h"

#include <cmath>

#include "generic/object_util.h"
#include "platform/engine/camera.h"
#include "platform/engine/mathf.h"
#include "platform/engine/number_format.h"
#include "platform/engine/screen.h"
#include "platform/ui/graphic.h"

namespace riposte {
namespace {

engine::Color& StoredBackground() {
  static engine::Color colour{0.0f, 0.0f, 0.0f, 1.0f};
  return colour;
}

engine::RectTransform* AsRect(const engine::Ref<engine::Transform>& t) {
  return dynamic_cast<engine::RectTransform*>(t.get());
}

}  // namespace

bool ScreenFit::IsWiderThan16x9() {
  // Both sides are converted first, since an integer division would drop the fraction. 1920x1080
  // is not wider, 2340x1080 (about 2.17) is.
  return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()) > kRatio16x9;
}

float ScreenFit::ClampWidth(float width, float height) {
  // The height sets the limit: 2400 by 1080 is cut to 1920, while 1600 by 1080 comes back
  // unchanged.
  if (width / height <= kRatio16x9) return width;
  return height * kRatio16x9;
}

float ScreenFit::Margin(const engine::RectTransform* rect) {
  if (!rect) return 0.0f;
  const float extra = rect->sizeDelta().x - kReferenceWidth;
  if (extra <= 0.0f) return 0.0f;
  // A width of 3000 has about 269.3 extra; half is 134.67, floored to 134, plus one gives 135.
  return std::floor(extra / 2.0f) + 1.0f;
}

void ScreenFit::Inset(engine::RectTransform* rect, float margin) {
  if (!rect) return;
  // Horizontal offsets are replaced, not added to, so repeated refits do not pile up; the vertical
  // ones are kept.
  rect->set_offsetMin(engine::Vector2(margin, rect->offsetMin().y));
  rect->set_offsetMax(engine::Vector2(-margin, rect->offsetMax().y));
}

void ScreenFit::Apply(engine::RectTransform* rect) {
  if (!rect || !IsWiderThan16x9()) return;
  engine::RectTransform* root = AsRect(rect->root());
  if (!root) return;
  Inset(rect, Margin(root));
}

engine::Event<>& ScreenFit::Changed() {
  static engine::Event<> event;
  return event;
}

engine::Color ScreenFit::BackgroundColor() { return StoredBackground(); }

engine::RectTransform* ScreenFit::ParentRect() const { return AsRect(transform()->parent()); }

void ScreenFit::SetupCamera() {
  if (!IsWiderThan16x9()) {
    if (left_bar_) ObjectUtil::SetActiveIfChanged(left_bar_, false);
    if (right_bar_) ObjectUtil::SetActiveIfChanged(right_bar_, false);
    return;
  }
  if (left_bar_) left_bar_->SetActive(true);
  if (right_bar_) right_bar_->SetActive(true);
  if (auto camera = engine::Camera::main()) {
    // Black stands in when there is no left bar or it has no graphic.
    engine::Color colour{0.0f, 0.0f, 0.0f, 1.0f};
    if (left_bar_) {
      if (auto graphic = left_bar_->GetComponent<engine::Graphic>()) colour = graphic->color();
    }
    StoredBackground() = colour;
    camera->set_backgroundColor(colour);
  }
  engine::RectTransform* parent = ParentRect();
  const float parentWidth = parent ? parent->sizeDelta().x : 0.0f;
  const float excess = (parentWidth - kReferenceWidth) / 2.0f;
  auto place = [excess](const engine::Ref<engine::GameObject>& bar, float x) {
    if (!bar) return;
    auto* rect = AsRect(bar->transform());
    if (!rect) return;
    engine::Vector3 p = rect->localPosition();
    p.x = x;
    rect->set_localPosition(p);
    // The ratio can be wide while the parent is missing or no wider than the reference; the bars
    // then keep their width.
    if (excess > 0.0f) rect->set_sizeDelta(engine::Vector2(excess + kExtraBarWidth, rect->sizeDelta().y));
  };
  place(left_bar_, -kBarX);
  place(right_bar_, kBarX);
  if (parent) {
    const float margin = Margin(parent);
    for (int i = 0; i < parent->childCount(); ++i) {
      auto child = parent->GetChild(i);
      if (!child || child.get() == transform().get()) continue;
      if (auto* rect = AsRect(child)) Inset(rect, margin);
    }
  }
  Changed().Invoke();
}

void ScreenFit::Start() {
  // Only records the size, so a refit waits for a later change or a direct call.
  if (engine::RectTransform* parent = ParentRect()) last_size_ = parent->rect().size();
  transform()->SetAsLastSibling();
}

void ScreenFit::Update() {
  if (engine::RectTransform* parent = ParentRect()) {
    const engine::Vector2 size = parent->rect().size();
    const engine::Vector2 d(size.x - last_size_.x, size.y - last_size_.y);
    // Smaller changes leave the recorded size alone and so add up: two steps of 0.06 in one
    // direction refit on the second.
    if (std::sqrt(d.x * d.x + d.y * d.y) > kChangeThreshold) {
      last_size_ = size;
      refit_pending_ = true;
    }
  }
  if (refit_pending_) {
    refit_pending_ = false;
    SetupCamera();
  }
  // Repeated each frame because siblings added later would otherwise be drawn over it.
  transform()->SetAsLastSibling();
}

std::string ScreenFit::DumpState() const {
  const bool shown = left_bar_ && left_bar_->activeSelf();
  return std::string("bars=") + (shown ? "shown" : "hidden");
}

void ScreenFit::ResetForTests() {
  Changed().Clear();
  StoredBackground() = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
}

}  // namespace riposte
