/*
 * Keeps one shared object holding a ready-made icon for each control code that has a template, in
 * both looks. EnsureInstance registers the prefab if needed, copies it and stores the copy in the
 * static slot behind Current, which OnDestroy empties again. Getting the instance does not fill
 * the lists: Refresh does, and the getters only read what it left there.
 */
#include "ui/internal/widgets/control_icon_pool.h"

#include "generic/type_codes.h"
#include "platform/engine/object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/rect_transform.h"

namespace riposte {
namespace {

engine::Ref<ControlIconPool>& Current() {
  static engine::Ref<ControlIconPool> instance;
  return instance;
}

void BuildPool(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  auto alternate = engine::GameObject::CreateWith<engine::RectTransform>("Alternate", root.transform());
  auto normal = engine::GameObject::CreateWith<engine::RectTransform>("Normal", root.transform());
  auto pool = root.AddComponent<ControlIconPool>();
  pool->alternateParent = alternate->transform();
  pool->normalParent = normal->transform();
}

}  // namespace

void ControlIconPool::RegisterPrefab() {
  ControlIconTemplates::Register();
  engine::Prefabs::Register(kPrefabPath, kObjectName, BuildPool);
}

// Null when the prefab cannot be loaded or copied; the slot then stays empty, so the next call
// tries again.
engine::Ref<ControlIconPool> ControlIconPool::Instance() {
  EnsureInstance();
  return Current();
}

bool ControlIconPool::Exists() { return static_cast<bool>(Current()); }

void ControlIconPool::EnsureInstance() {
  if (Current()) return;
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) RegisterPrefab();
  auto prefab = engine::Resources::Load<engine::GameObject>(kPrefabPath);
  if (!prefab) return;
  auto copy = engine::Object::Instantiate(prefab);
  if (!copy) return;
  copy->set_name(kObjectName);
  // The pool outlives scene changes, so the icons need not be rebuilt for each scene.
  engine::Object::DontDestroyOnLoad(copy);
  Current() = copy->GetComponent<ControlIconPool>();
}

void ControlIconPool::ResetForTests() {
  if (Current()) engine::Object::DestroyImmediate(Current()->gameObject());
  // Cleared here as well, so the reset does not depend on OnDestroy having run.
  Current() = nullptr;
}

void ControlIconPool::OnDestroy() {
  // Another pool's destruction must not empty the slot of the current one.
  if (Current().get() == this) Current() = nullptr;
}

const std::vector<engine::Ref<ControlIcon>>* ControlIconPool::GetList(int32_t state) const {
  if (state == 1) return &alternate_;
  if (state == 0) return &normal_;
  return nullptr;
}

std::optional<ControlIconPool::Objects> ControlIconPool::GetIconObjects(int32_t state) const {
  const auto* list = GetList(state);
  if (list == nullptr) return std::nullopt;
  Objects out;
  out.reserve(list->size());
  for (const auto& icon : *list) {
    if (icon) out.push_back(icon->gameObject());
  }
  return out;
}

// Results follow the order of the codes, and a code without an icon is skipped, so positions may
// not match the input. A code given twice yields the same object twice. Nullopt means an unknown
// state, an empty list means no match.
std::optional<ControlIconPool::Objects> ControlIconPool::GetIconObjectsForCodes(
    int32_t state, const std::vector<int32_t>& codes) const {
  const auto* list = GetList(state);
  if (list == nullptr) return std::nullopt;
  Objects out;
  for (int32_t code : codes) {
    for (const auto& icon : *list) {
      if (icon && icon->Code() == code) {
        out.push_back(icon->gameObject());
        break;
      }
    }
  }
  return out;
}

void ControlIconPool::Refresh() {
  Fill(1, alternateParent, alternate_);
  Fill(0, normalParent, normal_);
}

void ControlIconPool::Fill(int32_t state, const engine::Ref<engine::Transform>& parent,
                           std::vector<engine::Ref<ControlIcon>>& list) {
  // The old icons go first, so objects handed out by the getters before a Refresh must not be
  // kept.
  for (const auto& icon : list) {
    if (icon) engine::Object::Destroy(icon->gameObject());
  }
  list.clear();
  for (int code : TypeCodes::AllCodes()) {
    engine::Ref<ControlIcon> icon = ControlIcon::Create(code, state);
    if (!icon) continue;
    if (parent) icon->transform()->SetParent(parent, false);
    list.push_back(icon);
  }
}

}  // namespace riposte
