/*
 * Keeps one shared reference to the popup that woke last and drops it when that same popup is
 * destroyed.
 */
#include "ui/internal/widgets/notification_popup.h"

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
  // A newer popup may already hold the slot; an older one must not clear it.
  if (PopupSlot().get() == this) ClearInstance();
}

}  // namespace riposte
