/*
 * Holds the current notification popup in one shared slot and moves a layout container at a fixed
 * interval.
 */
#include "ui/internal/widgets/small_components.h"

#include "platform/engine/time.h"

namespace riposte {
namespace {

engine::Ref<NotificationPopup>& PopupSlot() {
  static engine::Ref<NotificationPopup> popup;
  return popup;
}

}  // namespace

void NotificationPopup::SetInstance(const engine::Ref<NotificationPopup>& popup) { PopupSlot() = popup; }
void NotificationPopup::ClearInstance() { PopupSlot() = nullptr; }
engine::Ref<NotificationPopup> NotificationPopup::get_Instance() { return PopupSlot(); }

void NotificationPopup::Awake() { SetInstance(engine::Ref<NotificationPopup>(this)); }

void NotificationPopup::OnDestroy() {
  // A newer popup may have taken the slot, and destroying the older one must not clear it.
  if (PopupSlot().get() == this) ClearInstance();
}

void LayoutContainerDemo::Update() {
  if (repeatSeconds <= 0.0f) return;
  waited_ += engine::Time::deltaTime();
  // Catches up after a long frame: 2.5 s waited at a 1 s interval gives two moves and carries 0.5
  // s over.
  while (waited_ >= repeatSeconds) {
    waited_ -= repeatSeconds;
    if (!container) continue;
    container->MoveToIndex(targetIndex, easeKind, moveSeconds);
    ++moves_;
  }
}

}  // namespace riposte
