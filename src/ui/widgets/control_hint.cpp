/*
 * Shows the icons of a set of input codes, optionally beside a button, and carries input both
 * ways. Presses and releases reported by the handler registry switch the hint between pressed and
 * normal and raise its events, while a click on the button injects the codes into the same
 * registry. The configured list stays in codes, which the press tests read; device_codes_ is the
 * list that icons are built from, remapped when the codes or the device kind are set. The hint
 * listens to the registry from OnEnable until OnDisable.
 */
#include "ui/widgets/control_hint.h"

#include <algorithm>

#include "core/input/gamepad_kinds.h"
#include "core/input/handler_registry.h"
#include "generic/type_codes.h"
#include "platform/engine/number_format.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/control_hint_group.h"

namespace riposte {
namespace {

bool ActionIs(const ControlHint::ActionQuery& query, int action, bool down) {
  // An installed query replaces the registry entirely. With neither, an action counts as neither
  // pressed nor released.
  if (query) return query(action, down);
  engine::Ref<HandlerRegistry> registry = HandlerRegistry::Instance();
  if (!registry) return false;
  return down ? registry->IsPressed(action, -1) : registry->IsReleased(action, -1);
}

bool IsFirstChild(const engine::Ref<engine::Transform>& t) {
  return t && t->parent() && t->GetSiblingIndex() == 0;
}

// New icons are added behind the existing children, so a part that stood first is moved to the
// front again and one that stood anywhere else goes to the end.
void PutBack(const engine::Ref<engine::Transform>& t, bool wasFirst) {
  if (!t || !t->parent()) return;
  if (wasFirst) {
    t->SetAsFirstSibling();
  } else {
    t->SetAsLastSibling();
  }
}

// Each code as the kind shows it; a code the kind lacks goes.
std::vector<int32_t> MapCodes(int32_t kind, const std::vector<int32_t>& codes) {
  std::vector<int32_t> out;
  for (int32_t code : codes) {
    const int to = GamepadKinds::RemapForKind(kind, code);
    if (to != ButtonGlyph::kNone) out.push_back(to);
  }
  return out;
}

}  // namespace

std::string ControlHint::IdName(int32_t value) { return kIdPrefix + engine::FormatInt(value); }

void ControlHint::SetEnabled(bool value) {
  isEnabled = value;
  // Also drops a press in progress, without raising the released event.
  ResetVisual();
}

void ControlHint::SetId(int32_t value) {
  if (value == id) return;
  id = value;
  const std::string name = IdName(id);
  if (pathNode) pathNode->SetName(name);
  if (auto own = gameObject()) own->set_name(kObjectPrefix + name);
}

void ControlHint::SetDeviceKind(int32_t kind) {
  if (kind == device_kind_) return;
  device_kind_ = kind;
  // Mapped from codes and not from the previous device_codes_, so a code that one kind lacks comes
  // back when the kind changes again.
  device_codes_ = MapCodes(kind, codes);
  RebuildIcons();
}

void ControlHint::SetCodes(std::vector<int32_t> value) {
  codes = std::move(value);
  device_codes_ = MapCodes(device_kind_, codes);
  RebuildIcons();
}

void ControlHint::SetIconIndex(int32_t index) {
  if (index == iconIndex) return;
  iconIndex = index;
  // Existing icons switch in place; icons built later receive the index through
  // ControlIcon::Create.
  for (const auto& icon : icons_) {
    if (icon) icon->SetState(index);
  }
}

bool ControlHint::IsSpecialKey(const ControlHint& hint) { return TypeCodes::IsSpecial(hint.GetKeyCode()); }

engine::Ref<ControlHint> ControlHint::Create(int32_t keyCode, int32_t iconStyle) {
  // Made before the object, so a code without an icon leaves no empty hint behind.
  engine::Ref<ControlIcon> icon = ControlIcon::Create(keyCode, iconStyle);
  if (!icon) return nullptr;
  auto object = engine::GameObject::CreateWith<engine::RectTransform>(
      kObjectPrefix + GamepadKinds::GlyphName(keyCode));
  // Inactive while it is filled, so that Awake and OnEnable run at the activation below, when the
  // codes are set and the icon is already a child for OnEnable to collect.
  object->SetActive(false);
  // As large as its icon, so a row of hints lays out by their glyphs.
  auto iconRect = engine::RefCast<engine::RectTransform>(icon->transform());
  if (iconRect) engine::RefCast<engine::RectTransform>(object->transform())->set_sizeDelta(iconRect->sizeDelta());
  auto hint = object->AddComponent<ControlHint>();
  hint->codes = {keyCode};
  hint->iconIndex = iconStyle;
  hint->iconParent = object->transform();
  icon->transform()->SetParent(object->transform(), false);
  object->SetActive(true);
  return hint;
}

bool ControlHint::IsBlocked() const { return button && MarkerFlag::IsBlocked(button->gameObject().get()); }

bool ControlHint::HasCode(int32_t code) const {
  return std::find(device_codes_.begin(), device_codes_.end(), code) != device_codes_.end();
}

bool ControlHint::HasAnyCode(const std::vector<int32_t>& list) const {
  return std::any_of(list.begin(), list.end(), [this](int32_t code) { return HasCode(code); });
}

int32_t ControlHint::OwnDevice() const {
  engine::Ref<ControlHintGroup> group = GetComponentInParent<ControlHintGroup>(true);
  // The value -1 means no group: DeviceAccepted then takes input from every device, and Click
  // sends as device 0.
  return group ? group->GetDeviceIndex() : -1;
}

void ControlHint::Awake() {
  if (button && !click_wired_) {
    button->onClick().AddListener(this, &ControlHint::Click);
    click_wired_ = true;
  }
}

void ControlHint::OnEnable() {
  // Icons already placed under the object, inactive ones included, are taken over here, so
  // RebuildIcons can destroy them later.
  icons_ = GetComponentsInChildren<ControlIcon>(true);
  device_codes_.assign(codes.begin(), codes.end());
  ResetVisual();
  engine::Ref<HandlerRegistry> registry = HandlerRegistry::Instance();
  if (!registry) return;
  const auto down = HandlerRegistry::CommandHandler::Of(this, &ControlHint::OnActionPressed);
  const auto up = HandlerRegistry::CommandHandler::Of(this, &ControlHint::OnActionReleased);
  // Removing first keeps one registration per table, so a single press is not handled twice.
  registry->GetTable1().Remove(down);
  registry->GetTable2().Remove(up);
  registry->GetTable1().Add(down, InputPriority::kNormal);
  registry->GetTable2().Add(up, InputPriority::kNormal);
}

void ControlHint::OnDisable() {
  // A press held at this moment ends silently, with no released event.
  pressed_ = false;
  engine::Ref<HandlerRegistry> registry = HandlerRegistry::Instance();
  if (!registry) return;
  registry->GetTable1().Remove(HandlerRegistry::CommandHandler::Of(this, &ControlHint::OnActionPressed));
  registry->GetTable2().Remove(HandlerRegistry::CommandHandler::Of(this, &ControlHint::OnActionReleased));
}

void ControlHint::Transition(engine::Selectable::SelectionState state) {
  if (button) button->ShowState(state, false);
}

void ControlHint::ResetVisual() {
  pressed_ = false;
  Transition(engine::Selectable::SelectionState::Normal);
  if (button) button->set_interactable(isEnabled);
}

bool ControlHint::ReceivesTouches() const {
  engine::Ref<engine::Graphic> target = button ? button->targetGraphic() : nullptr;
  // A hint without a button or target graphic counts as receiving touches, so plain hints still
  // react to input.
  return !target || target->raycastTarget();
}

void ControlHint::RebuildIcons() {
  // Noted before anything is destroyed or added, because the rebuild changes the sibling order
  // these tests read.
  const bool labelFirst = label && IsFirstChild(label->transform());
  const bool extraFirst = extra && IsFirstChild(extra->transform());
  if (!icons_.empty()) {
    for (const auto& icon : icons_) {
      if (icon) engine::Object::Destroy(icon->gameObject());
    }
    icons_.clear();
  }
  engine::Ref<engine::Graphic> target = button ? button->targetGraphic() : nullptr;
  // Starts as true because the loop can only turn it off: a single non-special code that is not
  // known disables touches for the whole hint, and ReceivesTouches then makes both press tests
  // fail.
  if (target) target->set_raycastTarget(true);
  engine::Ref<engine::Transform> parent = iconParent ? iconParent : transform();
  for (int32_t code : device_codes_) {
    engine::Ref<ControlIcon> icon = ControlIcon::Create(code, iconIndex);
    // A code without an icon is skipped before the touch test, so it has no say in it.
    if (!icon) continue;
    icon->gameObject()->set_name(GamepadKinds::GlyphName(code));
    icon->transform()->SetParent(parent, false);
    if (target && !TypeCodes::IsSpecial(code)) {
      target->set_raycastTarget(target->raycastTarget() && TypeCodes::IsKnown(code));
    }
    icons_.push_back(icon);
  }
  // Label before extra matters: when they share the icons' parent and neither was first, the order
  // ends as icons, label, extra.
  if (label) PutBack(label->transform(), labelFirst);
  if (extra) PutBack(extra->transform(), extraFirst);
}

void ControlHint::Click() {
  if (codes.empty()) return;
  const int device = std::max(OwnDevice(), 0);
  engine::Ref<HandlerRegistry> registry = HandlerRegistry::Instance();
  if (!registry) return;
  // Our own handlers see these actions as pressed while they run.
  raising_ = true;
  if (allCodes) {
    // A copy, because handlers run during the injection and may call SetCodes, which would
    // invalidate the loop.
    const std::vector<int32_t> list = codes;
    // Every code goes down before one comes up. For codes A and B the order is press A, press B,
    // release A, release B, so the combination is held complete for a moment.
    for (int32_t code : list) {
      if (!TypeCodes::IsSpecial(code)) registry->InjectPress(code, device);
    }
    for (int32_t code : list) {
      if (!TypeCodes::IsSpecial(code)) registry->InjectRelease(code, device);
    }
  } else {
    const int32_t first = codes.front();
    registry->InjectPress(first, device);
    registry->InjectRelease(first, device);
  }
  raising_ = false;
}

bool ControlHint::DeviceAccepted(int device) const {
  const int32_t own = OwnDevice();
  return own == -1 || own == device;
}

bool ControlHint::CodesPressed() const {
  if (!ReceivesTouches()) return false;
  // During our own click the registry or query is not asked. The touch test above still applies.
  if (raising_) return true;
  std::vector<int> actions;
  for (int32_t code : codes) {
    if (!TypeCodes::IsSpecial(code)) actions.push_back(TypeCodes::ToControlCode(code));
  }
  const auto down = [this](int action) { return ActionIs(actionQuery, action, true); };
  // With two codes, allCodes needs both down, while otherwise either one is enough.
  return allCodes ? std::all_of(actions.begin(), actions.end(), down)
                  : std::any_of(actions.begin(), actions.end(), down);
}

bool ControlHint::CodesReleased() const {
  if (!ReceivesTouches()) return false;
  if (raising_) return true;
  std::vector<int> actions;
  for (int32_t code : codes) {
    if (!TypeCodes::IsSpecial(code)) actions.push_back(TypeCodes::ToControlCode(code));
  }
  const auto up = [this](int action) { return ActionIs(actionQuery, action, false); };
  // The opposite of the press test: a combination ends as soon as one code is up, while
  // alternatives end only when all of them are up.
  return allCodes ? std::any_of(actions.begin(), actions.end(), up)
                  : std::all_of(actions.begin(), actions.end(), up);
}

void ControlHint::OnActionPressed(int, int device, int) {
  // The reported action is ignored and the hint's whole set is tested again. The pressed_ check
  // raises the event once per press, even if further codes go down meanwhile.
  if (!isEnabled || !DeviceAccepted(device) || pressed_) return;
  if (!CodesPressed()) return;
  pressed_ = true;
  Transition(engine::Selectable::SelectionState::Pressed);
  pressed_event_.Invoke();
}

void ControlHint::OnActionReleased(int, int device, int) {
  if (!isEnabled || !DeviceAccepted(device) || !pressed_) return;
  if (!CodesReleased()) return;
  // Cleared before the event, so a listener already sees the hint as released.
  pressed_ = false;
  Transition(engine::Selectable::SelectionState::Normal);
  released_event_.Invoke();
}

std::string ControlHint::DumpState() const {
  std::string out = "id=" + IdName(id) + " codes=";
  // Reads device_codes_, so the output can differ from the configured codes.
  for (std::size_t i = 0; i < device_codes_.size(); ++i) {
    if (i) out += ",";
    out += GamepadKinds::GlyphName(device_codes_[i]);
  }
  out += " state=" + engine::FormatInt(iconIndex);
  if (!isEnabled) out += " disabled";
  if (pressed_) out += " pressed";
  return out;
}

}  // namespace riposte
