/*
 * Keeps one overlay in a shared slot and lets input areas work beneath it. Instance fills the
 * slot, OnDestroy empties it, and the queries only read it. While the overlay is shown, the base
 * area's Update polls the pointer and turns it into press, drag, release and cancel calls, with
 * pressed_ marking a press that began inside. The derived areas translate those calls into element
 * looks or event system handlers on their own object.
 */
#include "ui/widgets/ui_overlay.h"

#include <algorithm>
#include <array>

#include "core/input/touch_input.h"
#include "platform/engine/input.h"
#include "platform/engine/resources.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/ui_element.h"
#include "ui/internal/widgets/ui_interaction.h"

namespace riposte {
namespace {

engine::Ref<UiOverlay>& UiOverlaySlot() {
  static engine::Ref<UiOverlay> instance;
  return instance;
}

engine::PointerEventData MakeEvent(const engine::Vector2& p, bool dragging) {
  auto system = engine::EventSystem::current();
  engine::PointerEventData data(system.get());
  data.button = engine::PointerEventData::InputButton::Left;
  data.position = p;
  data.dragging = dragging;
  return data;
}

}  // namespace

engine::Ref<UiOverlay> UiOverlay::Existing() {
  return UiOverlaySlot();
}

bool UiOverlay::IsShownNow() {
  auto overlay = Existing();
  return overlay && overlay->IsShown();
}

engine::Ref<UiOverlay> UiOverlay::Instance() {
  if (UiOverlaySlot()) return UiOverlaySlot();
  engine::Ref<engine::GameObject> object;
  if (auto prefab = engine::Resources::Load<engine::GameObject>(kPrefabPath)) {
    object = engine::Object::Instantiate(prefab);
  }
  if (!object) object = engine::GameObject::Create(kObjectName);
  object->set_name(kObjectName);
  // The overlay outlives scene changes, so the slot keeps pointing at a live object.
  engine::Object::DontDestroyOnLoad(object);
  auto overlay = object->GetComponent<UiOverlay>();
  // Covers both the empty object and a prefab that lacks the component.
  if (!overlay) overlay = object->AddComponent<UiOverlay>();
  UiOverlaySlot() = overlay;
  return overlay;
}

void UiOverlay::Awake() {
  // Matches shown_, which starts false; SetShown(false) would return early and hide nothing.
  if (content_) content_->SetActive(false);
}

void UiOverlay::OnDestroy() {
  // Only the overlay in the slot clears it, so destroying another one does not drop the current
  // one.
  if (UiOverlaySlot().get() == this) UiOverlaySlot() = nullptr;
}

void UiOverlay::SetShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  if (content_) content_->SetActive(shown);
}

std::string UiOverlay::DumpState() const { return shown_ ? "overlay=shown" : "overlay=hidden"; }

// Tests the upright box around the four corners, edges included; for a rotated rectangle that box
// is larger than the rectangle itself.
bool OverlayInputArea::Contains(const engine::Vector2& p) const {
  auto rect = engine::RefCast<engine::RectTransform>(transform());
  if (!rect) return false;
  std::array<engine::Vector3, 4> corners{};
  rect->GetWorldCorners(corners.data());
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const auto& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
}

void OverlayInputArea::Update() {
  if (!UiOverlay::IsShownNow() || !enabled_) return;
  // The frame of the button's release still counts as active, otherwise the cancel below would
  // swallow the release.
  const bool mouseActive = engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonUp(0) ||
                           engine::Input::GetMouseButton(0);
  // A lost pointer or a second finger ends the press.
  if (pressed_ && (!mouseActive || engine::Input::touchCount() >= 2)) {
    pressed_ = false;
    OnAreaCancel();
    return;
  }
  const engine::Vector3 m = engine::Input::mousePosition();
  const engine::Vector2 p(m.x, m.y);
  if (TouchInput::PointerPressed(0)) {
    if (Contains(p)) {
      OnAreaPress(p);
      pressed_ = true;
    }
    return;
  }
  if (!pressed_) return;
  // A release outside leaves pressed_ set; on the next frame the mouse is no longer active and the
  // check above sends the cancel.
  if (TouchInput::PointerReleased(0)) {
    if (Contains(p)) {
      OnAreaRelease(p);
      pressed_ = false;
    }
    return;
  }
  if (TouchInput::PointerHeld(0)) {
    if (Contains(p)) {
      OnAreaDrag(p);
    } else {
      // Leaving the rectangle ends the press for good: coming back in needs a new press.
      pressed_ = false;
      OnAreaCancel();
    }
  }
}

// The cancel goes out even when nothing was pressed, so an override of OnAreaCancel has to cope
// with that.
void OverlayInputArea::OnDisable() {
  pressed_ = false;
  OnAreaCancel();
}

void OverlayButtonArea::OnAreaPress(const engine::Vector2&) {
  if (auto element = gameObject()->GetComponent<UiElement>()) element->ShowPressedState(false);
}

void OverlayButtonArea::OnAreaRelease(const engine::Vector2&) {
  UiInteraction::SimulateClick(this);
  // Restores the look only after the click has been handled.
  OnAreaCancel();
}

void OverlayButtonArea::OnAreaCancel() {
  if (auto element = gameObject()->GetComponent<UiElement>()) element->RestoreState();
}

void OverlayClickArea::OnAreaRelease(const engine::Vector2& p) {
  auto data = MakeEvent(p, false);
  engine::ExecuteEvents::Execute(gameObject(), data, engine::ExecuteEvents::pointerClickHandler);
  OnAreaCancel();
}

void OverlayDragArea::OnAreaPress(const engine::Vector2& p) {
  auto data = MakeEvent(p, true);
  // The drag begins with the press itself, without waiting for movement, so later moves can go
  // straight to the drag handler.
  engine::ExecuteEvents::Execute(gameObject(), data, engine::ExecuteEvents::initializePotentialDrag);
  engine::ExecuteEvents::Execute(gameObject(), data, engine::ExecuteEvents::beginDragHandler);
}

void OverlayDragArea::OnAreaDrag(const engine::Vector2& p) {
  auto data = MakeEvent(p, true);
  engine::ExecuteEvents::Execute(gameObject(), data, engine::ExecuteEvents::dragHandler);
}

void OverlayDragArea::OnAreaRelease(const engine::Vector2& p) {
  auto data = MakeEvent(p, false);
  engine::ExecuteEvents::Execute(gameObject(), data, engine::ExecuteEvents::endDragHandler);
}

// Ends the drag at the current pointer position, so a drag that was begun also gets its end when
// the press is cancelled.
void OverlayDragArea::OnAreaCancel() {
  const engine::Vector3 m = engine::Input::mousePosition();
  OnAreaRelease(engine::Vector2(m.x, m.y));
}

// Needs no cancel afterwards, since this area changes no look on press.
void OverlayTapArea::OnAreaRelease(const engine::Vector2&) { UiInteraction::SimulateClick(this); }

}  // namespace riposte
