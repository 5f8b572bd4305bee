/*
 * Shows one hint icon per key and lets controller keys press the button. The configured actions
 * feed two collections: keys_, mapped to the kind of the followed device and drawn as icons, and
 * key_set_, the control codes that incoming key events are tested against. A key down that
 * satisfies the chord sets pressed_; the matching release clears it and simulates a click.
 * Handlers and the device subscription are set up on enable and dropped on disable, while Update
 * compares the hints with keys_ and with the icon style.
 */
#include "ui/internal/widgets/control_hint_button.h"

#include <algorithm>

#include "core/input/gamepad_kinds.h"
#include "core/input/handler_registry.h"
#include "core/input/input_device_watcher.h"
#include "generic/type_codes.h"
#include "platform/engine/number_format.h"
#include "ui/internal/widgets/ui_interaction.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

// The hosts' (`UiHosts::hintKeys`).
const ControlHintButton::KeyQuery& ControlHintButtonQuery() {
  return UiHosts::Current().hintKeys;
}

// A query supplied by the host replaces the registry entirely. With neither of them the answer is
// false for down and for up alike, so a false for one must not be read as a true for the other.
bool KeyIs(int key, int device, bool down) {
  if (ControlHintButtonQuery()) return ControlHintButtonQuery()(key, device, down);
  engine::Ref<HandlerRegistry> registry = HandlerRegistry::Instance();
  if (!registry) return false;
  return down ? registry->IsPressed(key, device) : registry->IsReleased(key, device);
}

}  // namespace

void ControlHintButton::SetIconStyle(int32_t style) {
  if (style == IconStyle) return;
  IconStyle = style;
  for (const auto& hint : hints_) {
    if (hint) hint->SetIconIndex(style);
  }
}

void ControlHintButton::SetPriority(int32_t priority) {
  if (priority == Priority) return;
  Priority = priority;
  // The priority is handed over when a handler is added, so a new value needs a fresh
  // registration.
  if (Usable() && !keys_.empty()) RegisterHandlers();
  UpdateDeviceSubscription();
}

void ControlHintButton::SetDeviceIndex(int32_t index) {
  if (index == DeviceIndex) return;
  DeviceIndex = index;
  UpdateDeviceSubscription();
  RebuildHints();
}

void ControlHintButton::Awake() {
  UiElement::Awake();
  set_firstOption(true);
  if (!HintParent) HintParent = transform();
  hints_ = GetComponentsInChildren<ControlHint>(true);
  // The unmapped actions serve as keys until OnDeviceChanged replaces them with the device's own.
  keys_.assign(Actions.begin(), Actions.end());
  if (HintsMismatch()) UpdateDeviceSubscription();
}

void ControlHintButton::OnEnable() {
  UiElement::OnEnable();
  // The set is filled before the handlers are added, because Passes turns away every key that is
  // not in it.
  BuildKeySet();
  RegisterHandlers();
  UpdateDeviceSubscription();
  RebuildHints();
}

void ControlHintButton::OnDisable() {
  UiElement::OnDisable();
  UnregisterHandlers();
  InputDeviceWatcher::DeviceChanged().Remove(this, &ControlHintButton::OnDeviceChanged);
}

void ControlHintButton::Update() {
  UiElement::Update();
  if (HintsMismatch()) {
    BuildKeySet();
    UpdateDeviceSubscription();
  }
  const bool styleDiffers = std::any_of(hints_.begin(), hints_.end(), [this](const auto& hint) {
    return hint && hint->GetIconIndex() != IconStyle;
  });
  if (styleDiffers) {
    for (const auto& hint : hints_) {
      if (hint) hint->SetIconIndex(IconStyle);
    }
  }
}

// Compares position by position, so the same keys in another order also count as a mismatch. Keys
// {4, 7} against hints with codes {4, 9} differ at index 1; two empty lists match.
bool ControlHintButton::HintsMismatch() const {
  if (keys_.size() != hints_.size()) return true;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (!hints_[i] || hints_[i]->GetKeyCode() != keys_[i]) return true;
  }
  return false;
}

void ControlHintButton::BuildKeySet() {
  key_set_.clear();
  for (int32_t action : Actions) {
    if (TypeCodes::IsKnown(action)) key_set_.insert(TypeCodes::ToControlCode(action));
  }
}

void ControlHintButton::UnregisterHandlers() {
  engine::Ref<HandlerRegistry> registry = HandlerRegistry::Instance();
  if (!registry) return;
  registry->GetTable1().Remove(HandlerRegistry::CommandHandler::Of(this, &ControlHintButton::OnControllerKeyDown));
  registry->GetTable2().Remove(HandlerRegistry::CommandHandler::Of(this, &ControlHintButton::OnControllerKeyUp));
}

void ControlHintButton::RegisterHandlers() {
  UnregisterHandlers();
  if (!Usable() || keys_.empty()) return;
  engine::Ref<HandlerRegistry> registry = HandlerRegistry::Instance();
  if (!registry) return;
  registry->GetTable1().Add(HandlerRegistry::CommandHandler::Of(this, &ControlHintButton::OnControllerKeyDown), Priority);
  registry->GetTable2().Add(HandlerRegistry::CommandHandler::Of(this, &ControlHintButton::OnControllerKeyUp), Priority);
}

// Removes the old subscription first, so repeated calls do not stack handlers. The current record
// is then fed through the same handler as later changes, which maps the keys without waiting for
// the next event.
void ControlHintButton::UpdateDeviceSubscription() {
  InputDeviceWatcher::DeviceChanged().Remove(this, &ControlHintButton::OnDeviceChanged);
  if (!Usable() || DeviceIndex == -1) return;
  InputDeviceWatcher::Watch();
  InputDeviceWatcher::DeviceChanged().Add(this, &ControlHintButton::OnDeviceChanged);
  const GamepadDeviceRecord device = GamepadKinds::GetDevice(DeviceIndex);
  OnDeviceChanged(DeviceIndex, device.name, device.kind);
}

// Maps from Actions and not from the previous keys_, so going from one device kind to another
// never maps twice. key_set_ is left alone: the codes that press the button do not depend on the
// device kind.
void ControlHintButton::OnDeviceChanged(int deviceIndex, std::string deviceName, int deviceKind) {
  if (DeviceIndex == -1 || DeviceIndex != deviceIndex) return;
  device_name_ = std::move(deviceName);
  device_kind_ = deviceKind;
  std::vector<int> mapped;
  GamepadKinds::MapKeys(deviceKind, std::vector<int>(Actions.begin(), Actions.end()), mapped);
  keys_.assign(mapped.begin(), mapped.end());
  if (HintsMismatch()) RebuildHints();
}

void ControlHintButton::RebuildHints() {
  if (!hints_.empty()) {
    for (const auto& hint : hints_) {
      if (!hint) continue;
      // Switched off first, so the old hint is already hidden if its destruction takes effect
      // later.
      hint->gameObject()->SetActive(false);
      engine::Object::Destroy(hint->gameObject());
    }
    hints_.clear();
  }
  set_interactable(true);
  for (int32_t key : keys_) {
    engine::Ref<ControlHint> hint = ControlHint::Create(key, IconStyle);
    if (!hint) continue;
    hint->gameObject()->set_name(GamepadKinds::GlyphName(key));
    hint->transform()->SetParent(HintParent, false);
    // Starts from true and can only fall: for keys that are known, unknown, known, the value goes
    // true, false, false. Hints with a special code are not counted.
    if (!TypeCodes::IsSpecial(hint->GetKeyCode())) set_interactable(interactable() && TypeCodes::IsKnown(key));
    hints_.push_back(hint);
  }
}

bool ControlHintButton::Passes(int deviceIndex, int key) const {
  if (!interactable()) return false;
  if (!key_set_.count(key)) return false;
  if (MarkerFlag::IsSelectableBlocked(this)) return false;
  if (DeviceIndex != -1 && DeviceIndex != deviceIndex) return false;
  return true;
}

// With RequireAll every key must be down, otherwise one is enough. The empty case is handled first
// because all_of is true for an empty range.
bool ControlHintButton::ChordDown() const {
  if (key_set_.empty()) return false;
  const auto down = [this](int32_t key) { return KeyIs(key, DeviceIndex, true); };
  return RequireAll ? std::all_of(key_set_.begin(), key_set_.end(), down)
                    : std::any_of(key_set_.begin(), key_set_.end(), down);
}

// Mirrors ChordDown: a full chord ends as soon as one of its keys is released, while alternatives
// end when all of them report released.
bool ControlHintButton::ChordReleased() const {
  if (key_set_.empty()) return false;
  const auto up = [this](int32_t key) { return KeyIs(key, DeviceIndex, false); };
  return RequireAll ? std::any_of(key_set_.begin(), key_set_.end(), up)
                    : std::all_of(key_set_.begin(), key_set_.end(), up);
}

void ControlHintButton::OnControllerKeyDown(int, int deviceIndex, int key) {
  if (!Passes(deviceIndex, key) || pressed_) return;
  if (!ChordDown()) return;
  pressed_ = true;
  ShowPressed();
}

void ControlHintButton::OnControllerKeyUp(int, int deviceIndex, int key) {
  if (!Passes(deviceIndex, key) || !pressed_) return;
  if (!ChordReleased()) return;
  // Cleared before the click, so whatever the click sets off finds the button already released.
  pressed_ = false;
  ShowNormal();
  UiInteraction::SimulateClick(this);
}

std::string ControlHintButton::DumpState() const {
  std::string out = UiElement::DumpState() + " keys=";
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (i) out += ",";
    out += GamepadKinds::GlyphName(keys_[i]);
  }
  out += pressed_ ? " pressed" : "";
  return out;
}

}  // namespace riposte
