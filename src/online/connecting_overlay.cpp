#include "online/connecting_overlay.h"

#include "core/screens/screen_manager.h"
#include "online/online_session.h"
#include "online/online_texts.h"
#include "platform/engine/color.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

engine::Ref<ConnectingOverlay>& Slot() {
  static engine::Ref<ConnectingOverlay> overlay;
  return overlay;
}

// The overlay without a prefab: a full-screen root with a label and a button.
engine::Ref<engine::GameObject> BuildPlainOverlay() {
  auto root = engine::GameObject::CreateWith<engine::RectTransform>(ConnectingOverlay::kObjectName);
  auto overlay = root->AddComponent<ConnectingOverlay>();
  auto labelObject = engine::GameObject::CreateWith<engine::RectTransform>("Label", root->transform());
  auto label = labelObject->AddComponent<engine::Text>();
  auto buttonObject = engine::GameObject::CreateWith<engine::RectTransform>("Cancel", root->transform());
  buttonObject->AddComponent<engine::Image>();
  auto button = buttonObject->AddComponent<engine::Button>();
  auto captionObject = engine::GameObject::CreateWith<engine::RectTransform>("Caption", buttonObject->transform());
  auto caption = captionObject->AddComponent<engine::Text>();
  overlay->SetParts(label, button, caption);
  return root;
}

engine::Ref<ConnectingOverlay> Make() {
  engine::Ref<engine::GameObject> object;
  if (auto prefab = engine::Resources::Load<engine::GameObject>(ConnectingOverlay::kPrefabPath)) {
    object = engine::Object::Instantiate(prefab);
  }
  if (!object) object = BuildPlainOverlay();
  object->set_name(ConnectingOverlay::kObjectName);
  engine::Object::DontDestroyOnLoad(object);
  auto overlay = object->GetComponent<ConnectingOverlay>();
  if (!overlay) overlay = object->AddComponent<ConnectingOverlay>();
  return overlay;
}

void SetBlocker(bool on) {
  if (ScreenManager* manager = ScreenManager::Existing()) manager->SetOnlineBlocker(on);
}

}  // namespace

engine::Ref<ConnectingOverlay> ConnectingOverlay::Existing() { return Slot(); }

void ConnectingOverlay::Show(int mode) {
  SetBlocker(true);
  if (!Slot()) Slot() = Make();
  engine::Ref<ConnectingOverlay> overlay = Slot();
  overlay->transform()->SetAsLastSibling();
  overlay->text_ = Localization::Get(online_texts::kConnecting);
  if (overlay->label_) {
    overlay->label_->set_color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    overlay->label_->set_text(overlay->text_);
  }
  if (overlay->cancel_) {
    overlay->cancel_->gameObject()->SetActive(mode != 0);
    overlay->cancel_->onClick().RemoveAllListeners();
    if (mode != 0) {
      overlay->cancel_->onClick().AddListener(overlay.get(), &ConnectingOverlay::OnCancel);
      if (overlay->cancelLabel_) overlay->cancelLabel_->set_text(Localization::Get(online_texts::kConnectingCancel));
    }
  }
  overlay->gameObject()->SetActive(true);
}

void ConnectingOverlay::Hide() {
  SetBlocker(false);
  if (Slot()) Slot()->gameObject()->SetActive(false);
}

bool ConnectingOverlay::IsShown() const { return gameObject() && gameObject()->activeSelf(); }

bool ConnectingOverlay::CancelShown() const { return cancel_ && cancel_->gameObject()->activeSelf(); }

void ConnectingOverlay::OnCancel() {
  OnlineClient::Instance()->Stop();
  Hide();
}

void ConnectingOverlay::SetParts(const engine::Ref<engine::Text>& label, const engine::Ref<engine::Button>& cancel,
                                 const engine::Ref<engine::Text>& cancelLabel) {
  label_ = label;
  cancel_ = cancel;
  cancelLabel_ = cancelLabel;
}

void ConnectingOverlay::OnDestroy() {
  if (Slot().get() == this) Slot() = nullptr;
}

std::string ConnectingOverlay::DumpState() const {
  std::string out = IsShown() ? "overlay=shown" : "overlay=hidden";
  out += CancelShown() ? " cancel=shown" : " cancel=hidden";
  if (!text_.empty()) out += " text=\"" + text_ + "\"";
  return out;
}

}  // namespace riposte
