#include "ui/widgets/control_hint.h"

#include "core/input/gamepad_kinds.h"
#include "foundation/log.h"
#include "generic/type_codes.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/rect_transform.h"
#include "platform/engine/resources.h"

namespace riposte {

void ControlHint::SetIconIndex(int32_t index) {
  if (index == iconIndex) return;
  iconIndex = index;
  if (icon) icon->SetPath(IconPath());
}

std::string ControlHint::IconPath() const {
  return std::string(kIconFolder) + GamepadKinds::GlyphName(keyCode) + "_" + engine::FormatInt(iconIndex);
}

bool ControlHint::IsSpecialKey(const ControlHint& hint) { return TypeCodes::IsSpecial(hint.keyCode); }

engine::Ref<ControlHint> ControlHint::Create(int32_t keyCode, int32_t iconStyle) {
  const std::string name = GamepadKinds::GlyphName(keyCode);
  engine::Ref<engine::GameObject> prefab;
  if (!name.empty()) prefab = engine::Resources::Load<engine::GameObject>(std::string(kPrefabFolder) + name);
  if (!prefab) {
    Log::Error("Control hint: no prefab for key " + (name.empty() ? engine::FormatInt(keyCode) : name));
    return nullptr;
  }
  engine::Ref<engine::GameObject> copy = engine::Object::Instantiate(prefab);
  if (!copy) return nullptr;
  copy->set_name(prefab->name());
  engine::Ref<ControlHint> hint = copy->GetComponent<ControlHint>();
  if (!hint) {
    Log::Error("Control hint: the prefab of " + name + " has no hint");
    engine::Object::Destroy(copy);
    return nullptr;
  }
  hint->keyCode = keyCode;
  hint->iconIndex = iconStyle;
  if (hint->icon) hint->icon->SetPath(hint->IconPath());
  return hint;
}

void ControlHint::RegisterPrefabs() {
  for (int code : TypeCodes::GetAll()) {
    const std::string name = GamepadKinds::GlyphName(code);
    if (name.empty()) continue;
    engine::Prefabs::Register(std::string(kPrefabFolder) + name, name, [code](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      auto hint = root.AddComponent<ControlHint>();
      hint->keyCode = code;
      auto icon = engine::GameObject::CreateWith<engine::RectTransform>("Icon", root.transform());
      hint->icon = icon->AddComponent<ResolutionImage>();
    });
  }
}

std::string ControlHint::DumpState() const {
  return "key=" + GamepadKinds::GlyphName(keyCode) + " style=" + engine::FormatInt(iconIndex);
}

}  // namespace riposte
