/*
 * Keeps a single overlay object in a static slot and switches it on and off. The first Show makes
 * it from the prefab; later ones reuse it and set the text, the cancel button and the draw order
 * again. Show and Hide also switch the screen manager's input blocker, so every Show needs a Hide,
 * which the cancel button calls itself after stopping the client. Destroying the object empties
 * the slot, and the next Show makes another.
 */
#include "online/connecting_overlay.h"

#include "ui/prefab_kit.h"
#include "core/screens/screen_manager.h"
#include "foundation/log.h"
#include "online/online_session.h"
#include "online/online_texts.h"
#include "platform/engine/color.h"
#include "platform/engine/object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_palette.h"

namespace riposte {
namespace {

// The slot is allocated once and never freed, so it can still be used while static objects are
// destroyed at exit.
engine::Ref<ConnectingOverlay>& Slot() {
  static auto* overlay = new engine::Ref<ConnectingOverlay>();
  return *overlay;
}

using prefab_kit::Stretched;

engine::Ref<LabelAlias> ConnectingOverlayLabel(const engine::Ref<engine::GameObject>& object,
                                               int size) {
  auto label = object->AddComponent<LabelAlias>();
  label->SetBaseFontSize(size);
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  label->set_color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  // The label lets presses through to what lies behind it, which for the caption is the button's
  // plate.
  label->set_raycastTarget(false);
  return label;
}

void Build(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  auto canvas = root.AddComponent<engine::Canvas>();
  canvas->set_renderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->set_sortingOrder(ConnectingOverlay::kSortingOrder);
  auto overlay = root.AddComponent<ConnectingOverlay>();
  // The dimmed screen takes every press, so nothing under it reacts while the game connects.
  auto backdrop = Stretched("Backdrop", root, {0.0f, 0.0f}, {1.0f, 1.0f});
  auto dim = backdrop->AddComponent<engine::Image>();
  dim->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  dim->set_raycastTarget(true);
  auto panel = Stretched("Panel", root, {0.3f, 0.34f}, {0.7f, 0.66f});
  panel->AddComponent<engine::Image>()->set_color(UiPalette::PanelColor());
  overlay->label =
      ConnectingOverlayLabel(Stretched("Label", *panel, {0.05f, 0.5f}, {0.95f, 0.9f}), 34);
  auto button = Stretched("Cancel", *panel, {0.3f, 0.12f}, {0.7f, 0.38f});
  auto plate = button->AddComponent<engine::Image>();
  // The windows' button green, darkened so its light caption reads on the dimmed screen.
  const engine::Color green = UiPalette::ButtonColor();
  // Only the colour channels are scaled, so a green of 0.5 becomes 0.35; the alpha is fixed at 1
  // to keep the plate opaque.
  plate->set_color(engine::Color(green.r * 0.7f, green.g * 0.7f, green.b * 0.7f, 1.0f));
  overlay->cancel = button->AddComponent<WindowButton>();
  overlay->cancel->set_targetGraphic(plate);
  overlay->cancel->caption =
      ConnectingOverlayLabel(Stretched("Caption", *button, {0.05f, 0.0f}, {0.95f, 1.0f}), 28);
}

engine::Ref<ConnectingOverlay> Make() {
  ConnectingOverlay::EnsurePrefab();
  engine::Ref<engine::GameObject> object;
  if (auto prefab = engine::Resources::Load<engine::GameObject>(ConnectingOverlay::kPrefabPath)) {
    object = engine::Object::Instantiate(prefab);
  }
  // The fallback object is bare: it gets the component below but no label or button, which is why
  // Show tests both before using them.
  if (!object) {
    Log::Error("The connecting overlay's prefab could not be made");
    object = engine::GameObject::CreateWith<engine::RectTransform>(ConnectingOverlay::kObjectName);
  }
  object->set_name(ConnectingOverlay::kObjectName);
  // The overlay outlives scene changes, as connecting may span one.
  engine::Object::DontDestroyOnLoad(object);
  auto overlay = object->GetComponent<ConnectingOverlay>();
  // A prefab registered by other code under this path may come without the component.
  if (!overlay) overlay = object->AddComponent<ConnectingOverlay>();
  return overlay;
}

void SetBlocker(bool on) {
  // Without a screen manager there is nothing to block, and none is created for it.
  if (ScreenManager* manager = ScreenManager::Existing()) manager->SetOnlineBlocker(on);
}

}  // namespace

void ConnectingOverlay::EnsurePrefab() {
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) engine::Prefabs::Register(kPrefabPath, kObjectName, Build);
}

engine::Ref<ConnectingOverlay> ConnectingOverlay::Existing() { return Slot(); }

void ConnectingOverlay::Show(int mode) {
  SetBlocker(true);
  if (!Slot()) Slot() = Make();
  engine::Ref<ConnectingOverlay> overlay = Slot();
  // The last sibling is drawn over the others under the same parent.
  overlay->transform()->SetAsLastSibling();
  if (overlay->label) overlay->label->SetAlias(online_texts::kConnecting);
  if (overlay->cancel) {
    overlay->cancel->gameObject()->SetActive(mode != 0);
    // The object is reused, so listeners from an earlier Show are cleared; otherwise two Shows
    // would make one press cancel twice.
    overlay->cancel->onClick().RemoveAllListeners();
    if (mode != 0) {
      overlay->cancel->SetStyle(kCancelStyle);
      overlay->cancel->SetCaption(online_texts::kConnectingCancel, true);
      overlay->cancel->onClick().AddListener(overlay.get(), &ConnectingOverlay::OnCancel);
    }
  }
  overlay->gameObject()->SetActive(true);
}

void ConnectingOverlay::Hide() {
  SetBlocker(false);
  // Only deactivated, so the slot keeps the object for the next Show. The blocker above is
  // released even when no overlay was made.
  if (Slot()) Slot()->gameObject()->SetActive(false);
}

bool ConnectingOverlay::IsShown() const { return gameObject() && gameObject()->activeSelf(); }

// Reads the button's own flag, not its parent's: after a Show in mode 1 and a Hide, the dump reads
// overlay=hidden cancel=shown.
bool ConnectingOverlay::CancelShown() const { return cancel && cancel->gameObject()->activeSelf(); }

std::string ConnectingOverlay::text() const { return label ? label->GetText() : std::string(); }

void ConnectingOverlay::OnCancel() {
  Log::Info("Connecting cancelled by the player");
  OnlineClient::Instance()->Stop();
  Hide();
}

void ConnectingOverlay::OnDestroy() {
  // An overlay that is not the one in the slot leaves the slot alone when it is destroyed.
  if (Slot().get() == this) Slot() = nullptr;
}

std::string ConnectingOverlay::DumpState() const {
  std::string out = IsShown() ? "overlay=shown" : "overlay=hidden";
  out += CancelShown() ? " cancel=shown" : " cancel=hidden";
  return out;
}

}  // namespace riposte
