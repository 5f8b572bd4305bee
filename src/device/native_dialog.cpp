/*
 * Shows a native alert with named buttons and runs the handler of the one chosen. NativeDialog
 * holds the texts and handlers; its Show creates a NativePopup host object, which passes the texts
 * to the platform and receives the answer as a message carrying the button's name. That name
 * travels through OnComplete back to OnButton. RateDialog is a NativeDialog with preset buttons
 * whose actions can be set later. Buttons have to be added before Show, since the host gets its
 * own list of names.
 */
#include "device/native_dialog.h"

#include <algorithm>

#include "device/resources.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/native/native_alert.h"

namespace riposte {

using engine::Ref;

// --- NativeDialog ---

NativeDialog::NativeDialog(std::string title, std::string message)
    : title_(std::move(title)), message_(std::move(message)) {}

// A refused button only logs a warning and its handler is dropped. Names must be unique because
// the answer identifies a button by name alone.
void NativeDialog::AddButton(std::string name, ButtonHandler handler) {
  if (buttons_.size() >= kMaxButtons) {
    engine::Debug::LogWarning("NativeDialog: no more than three buttons; \"" + name +
                              "\" is not added");
    return;
  }
  auto same = [&name](const auto& b) { return b.first == name; };
  if (std::any_of(buttons_.begin(), buttons_.end(), same)) {
    engine::Debug::LogWarning("NativeDialog: the button \"" + name + "\" is already there");
    return;
  }
  // The native side splits the list at '|': such a name would show as several buttons.
  if (name.find('|') != std::string::npos) {
    engine::Debug::LogWarning("NativeDialog: a button name may not contain '|': \"" + name + "\"");
    return;
  }
  buttons_.emplace_back(std::move(name), std::move(handler));
}

void NativeDialog::SetCloseHandler(ButtonHandler handler) {
  close_handler_ = std::move(handler);
}

void NativeDialog::Show() {
  // The host's listener keeps the dialog alive until the answer; a dialog not held by a
  // shared_ptr is kept as a copy.
  std::shared_ptr<NativeDialog> self = weak_from_this().lock();
  // The copy has its own button list and handlers, so later changes to the original dialog don't
  // reach the one on screen.
  if (!self) self = std::make_shared<NativeDialog>(*this);
  std::vector<std::string> names;
  names.reserve(buttons_.size());
  for (const auto& [name, handler] : buttons_) names.push_back(name);
  Ref<NativePopup> host = NativePopup::Create(title_, message_, std::move(names));
  host->OnComplete().Add(host.get(), [self](const std::string& name) { self->OnButton(name); });
  host->Show();
}

void NativeDialog::OnButton(const std::string& name) {
  for (const auto& [button, handler] : buttons_) {
    if (button != name) continue;
    // A matching button ends the search even without a handler, so the close handler runs only
    // when no button bears the close name.
    if (handler) handler();
    return;
  }
  if (name == kCloseName && close_handler_) close_handler_();
}

// --- NativePopup ---

NativePopup::NativePopup() {
  RegisterMessage(kAnswerMethod, [this](const std::string& name) { OnPopUpCallBack(name); });
}

Ref<NativePopup> NativePopup::Create(std::string title, std::string message,
                                     std::vector<std::string> buttons) {
  Ref<NativePopup> popup = engine::GameObject::Create(kObjectName)->AddComponent<NativePopup>();
  popup->title_ = std::move(title);
  popup->message_ = std::move(message);
  popup->buttons_ = std::move(buttons);
  return popup;
}

// Names "A" and "B" give "A|B"; no buttons give an empty text.
std::string NativePopup::ButtonListText() const {
  std::string text;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (i) text += '|';
    text += buttons_[i];
  }
  return text;
}

void NativePopup::Show() {
  // The host has to outlive a scene change while the alert is open, or nobody would receive the
  // answer.
  engine::Object::DontDestroyOnLoad(gameObject());
  // The platform's alert draws its texts in the interface's font.
  native::NativeAlerts::Show(
      {title_, message_, ButtonListText(), device::Resources::Load<engine::Font>(device::Resources::kInterfaceFontPath)});
}

void NativePopup::OnPopUpCallBack(const std::string& name) {
  // One host serves one showing: it goes even when a handler fails.
  struct DestroyHost {
    Ref<engine::GameObject> host;
    ~DestroyHost() {
      if (host) engine::Object::Destroy(host);
    }
  } destroy{gameObject()};
  // Dismissed before the handlers run, so that a handler which shows another dialog doesn't have
  // its new alert dismissed here.
  NativeDismissAlert();
  on_complete_.Invoke(name);
}

// --- RateDialog ---

RateDialog::RateDialog(std::string title, std::string message, std::string first_label,
                       std::string second_label, std::string third_label)
    : NativeDialog(std::move(title), std::move(message)), actions_(std::make_shared<Actions>()) {
  // The handlers hold the shared actions instead of this, because Show may keep only a
  // NativeDialog copy while the RateDialog itself is gone.
  auto actions = actions_;
  // Buttons are listed in the order third, second, first. With equal labels the earlier one in
  // that order stays and the other is refused.
  AddButton(std::move(third_label), [actions] {
    if (actions->third) actions->third();
  });
  AddButton(std::move(second_label), [actions] {
    if (actions->second) actions->second();
  });
  AddButton(std::move(first_label), [actions] {
    NativeOpenRatingPage(actions->store_id.c_str());
    if (actions->rate) actions->rate();
  });
}

// Handlers look the action up when pressed, so setting it after construction, or even after Show,
// still takes effect. The same holds for the other setters.
RateDialog& RateDialog::SetSecondAction(Callback callback) {
  actions_->second = std::move(callback);
  return *this;
}

RateDialog& RateDialog::SetThirdAction(Callback callback) {
  actions_->third = std::move(callback);
  return *this;
}

RateDialog& RateDialog::SetRateAction(Callback callback) {
  actions_->rate = std::move(callback);
  return *this;
}

RateDialog& RateDialog::SetStoreId(std::string id) {
  actions_->store_id = std::move(id);
  return *this;
}

}  // namespace riposte
