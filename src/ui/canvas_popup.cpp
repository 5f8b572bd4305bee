/*
 * Shows alerts by refilling a single view instead of building one per alert. The host loads the
 * view on demand, then hides, fills and shows it, in that order, because the setters ignore calls
 * while the shown flag is on. A showing ends through a slot's listener or through Close, and both
 * hide the view before calling out, so the called handler is free to start another showing.
 */
#include "ui/canvas_popup.h"

#include "foundation/log.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

void CanvasPopupView::Hide() {
  shown_ = false;
  if (root) root->SetActive(false);
  // Slots go inactive here and SetButtons activates the ones it fills, so one button shown after
  // three leaves the other two hidden.
  for (const Slot& slot : slots) {
    if (slot.button) slot.button->gameObject()->SetActive(false);
  }
}

void CanvasPopupView::Show() {
  shown_ = true;
  if (root) root->SetActive(true);
}

void CanvasPopupView::SetTitle(const std::string& text) {
  if (shown_) return;
  if (title) title->set_text(text);
}

void CanvasPopupView::SetMessage(const std::string& text) {
  if (shown_) return;
  if (message) message->set_text(text);
}

void CanvasPopupView::ClearSlotListeners() {
  for (const Slot& slot : slots) {
    if (slot.button) slot.button->onClick().RemoveAllListeners();
  }
}

void CanvasPopupView::SetButtons(const ButtonList& buttons, Handler closeHandler) {
  if (shown_) return;
  // Replaced even by an empty handler, so one left from an earlier showing cannot run for this
  // one.
  close_handler_ = std::move(closeHandler);
  // With three slots, five entries fill three and one entry fills one.
  const std::size_t count = std::min(buttons.size(), slots.size());
  for (std::size_t i = 0; i < count; ++i) {
    const Slot& slot = slots[i];
    if (!slot.button) continue;
    if (slot.label) slot.label->set_text(buttons[i].first);
    // The slot is reused, so the listener of its previous showing has to go before the new one is
    // added.
    slot.button->onClick().RemoveAllListeners();
    engine::Ref<CanvasPopupView> self(this);
    Handler handler = buttons[i].second;
    slot.button->onClick().AddListener([self, handler] {
      // The press ends this showing before the handler runs: a handler that shows the next
      // pop-up must not see it hidden again.
      if (self) {
        // Clearing every slot, not just the pressed one, means one showing runs at most one button
        // handler.
        self->ClearSlotListeners();
        self->Hide();
      }
      if (handler) handler();
    });
    slot.button->gameObject()->SetActive(true);
  }
}

void CanvasPopupView::Close() {
  if (!close_handler_) return;
  Handler handler = std::move(close_handler_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly. This happens
  // before the handler runs, because the handler may show another pop-up and store a new close
  // handler that must survive.
  close_handler_ = nullptr;
  Hide();
  handler();
}

void CanvasPopupView::RegisterPrefab() {
  if (engine::Prefabs::IsRegistered(kPrefabPath)) return;
  engine::Prefabs::Register(kPrefabPath, "CanvasPopup", [](engine::GameObject& host) {
    auto view = host.AddComponent<CanvasPopupView>();
    auto panel = engine::GameObject::CreateWith<engine::RectTransform>("Panel", host.transform());
    panel->AddComponent<engine::Image>();
    view->root = panel;
    view->title = engine::GameObject::CreateWith<engine::RectTransform>("Title", panel->transform())
                      ->AddComponent<engine::Text>();
    view->message = engine::GameObject::CreateWith<engine::RectTransform>("Message", panel->transform())
                        ->AddComponent<engine::Text>();
    for (int i = 0; i < static_cast<int>(NativeDialog::kMaxButtons); ++i) {
      auto slotObject =
          engine::GameObject::CreateWith<engine::RectTransform>("Button" + std::to_string(i), panel->transform());
      slotObject->AddComponent<engine::Image>();
      Slot slot;
      slot.button = slotObject->AddComponent<engine::Button>();
      slot.label = engine::GameObject::CreateWith<engine::RectTransform>("Label", slotObject->transform())
                       ->AddComponent<engine::Text>();
      // The order of insertion decides which entry a slot draws: "Button0" takes the first.
      view->slots.push_back(slot);
    }
  });
}

void CanvasPopup::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void CanvasPopup::Start() { EnsureView(); }

// Called from both Start and Show, whichever comes first; once the view exists, later calls return
// at once.
bool CanvasPopup::EnsureView() {
  if (view_) return true;
  if (load_tried_) return false;
  // Set before loading, so a failed load is not repeated and its error is not logged again.
  load_tried_ = true;
  auto prefab = engine::Resources::Load<engine::GameObject>(CanvasPopupView::kPrefabPath);
  if (!prefab) {
    Log::Error(std::string("CanvasPopup: no pop-up prefab at ") + CanvasPopupView::kPrefabPath);
    return false;
  }
  auto copy = engine::Object::Instantiate(prefab, engine::Ref<engine::Transform>(transform()), false);
  if (copy) view_ = copy->GetComponent<CanvasPopupView>();
  if (!view_) {
    Log::Error("CanvasPopup: the pop-up prefab has no view");
    return false;
  }
  // A fresh copy may have its objects active, so it is hidden before anything is drawn with it.
  view_->Hide();
  return true;
}

void CanvasPopup::Show(const std::string& title, const std::string& message, const ButtonList& buttons,
                       Handler closeHandler) {
  if (!EnsureView()) return;
  view_->Hide();
  view_->SetTitle(title);
  view_->SetMessage(message);
  view_->SetButtons(buttons, std::move(closeHandler));
  view_->Show();
}

}  // namespace riposte
