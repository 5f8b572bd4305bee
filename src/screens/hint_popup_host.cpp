/*
 * Keeps one hint and at most one hide timer: ShowHint cancels the old timer before it starts
 * another, and Update ends a hint early.
 */
#include "screens/hint_popup_host.h"

#include "platform/engine/input.h"
#include "platform/ui/event_system.h"

namespace riposte {

void HintPopupHost::ShowHint(const engine::Ref<engine::GameObject>& target, bool stayOpen) {
  // The same target again skips Hide, so the popup stays up and its timer restarts.
  if (target_ && target_ != target) Hide();
  if (hide_) {
    StopCoroutine(hide_);
    hide_ = {};
  }
  target_ = target;
  if (popup) popup->SetActive(true);
  if (!stayOpen) hide_ = StartCoroutine(HideLater());
}

void HintPopupHost::Hide() {
  if (hide_) {
    StopCoroutine(hide_);
    hide_ = {};
  }
  if (popup) popup->SetActive(false);
  target_ = nullptr;
}

engine::Routine HintPopupHost::HideLater() {
  co_yield engine::WaitForSeconds{hideDelay};
  if (popup) popup->SetActive(false);
  target_ = nullptr;
  // Clears the finished routine's handle, so IsHidePending turns false.
  hide_ = {};
}

void HintPopupHost::Update() {
  if (!target_) return;
  if (!engine::Input::anyKeyDown() && engine::Input::touchCount() == 0) return;
  engine::Ref<engine::EventSystem> events = engine::EventSystem::current();
  const engine::Ref<engine::GameObject> selected = events ? events->currentSelectedGameObject() : nullptr;
  if (selected != target_) Hide();
}

}  // namespace riposte
