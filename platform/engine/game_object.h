#pragma once
// Game objects: named, activatable holders of components, arranged in a tree by their
// transforms, and living in a scene.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"

namespace engine {

namespace detail {
struct SceneData;
struct Lifecycle;
struct PrefabSource;
}  // namespace detail

class GameObject final : public Object {
 public:
  ~GameObject() override;

  // A new active root object in the active scene (while a scene is being built: in that
  // scene). Its Transform is of type TransformT (RectTransform for UI objects).
  static Ref<GameObject> Create(std::string name = "New Game Object");
  // A new object under `parent` (identity local transform), in the parent's scene. Inside
  // a prefab or scene builder, this is how children are made.
  static Ref<GameObject> Create(std::string name, const Ref<Transform>& parent);
  template <class TransformT>
  static Ref<GameObject> CreateWith(std::string name, const Ref<Transform>& parent = nullptr) {
    static_assert(std::is_base_of_v<Transform, TransformT>);
    return Make(
        std::move(name), parent.get(),
        +[]() -> std::unique_ptr<Transform> { return std::make_unique<TransformT>(); });
  }

  bool activeSelf() const { return active_self_; }
  // Active itself, all its parents active, and in a loaded scene (templates and objects
  // still being built are never active in hierarchy).
  bool activeInHierarchy() const;
  void SetActive(bool value);

  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  Scene scene() const;
  Ref<Transform> transform() const { return transform_; }
  Transform* transform_ptr() const { return transform_; }
  // A prefab template (a loaded asset, in no scene).
  bool isTemplate() const { return template_; }
  // From the start of its destruction (its own or a parent's) until its references turn null:
  // its hierarchy can no longer change, so an OnDestroy leaves such objects where they are.
  bool isBeingDestroyed() const { return destroying_; }

  // Adds a component. When the object is active in hierarchy, the component's Awake and
  // OnEnable run inside the call. Refused (error log, null) while the object is being
  // destroyed, for example from an OnDisable or OnDestroy of its subtree. A Transform subtype replaces the object's transform
  // (keeping its parent, children and local values), as the engine does for RectTransform.
  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args);

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  // This object first, then its children depth-first; only active objects unless asked.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its parents; only active objects unless asked.
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const;

  // Grows whenever any object gains or loses a component, is made, destroyed, moved to
  // another parent or reordered among its siblings: a list gathered by GetComponentsInChildren
  // stays the same while this does not change.
  static std::uint64_t hierarchyVersion();
  // Grows with hierarchyVersion and whenever a rect transform's values change, an object is
  // activated or deactivated, a behaviour is enabled or disabled, or the interface marks a
  // change of what a pointer may hit (MarkInterfaceChanged: a graphic, a canvas): what lies
  // under a screen point stays the same while this does not change.
  static std::uint64_t interfaceVersion();
  static void MarkInterfaceChanged();

  // Components in order (the Transform first), for engine code.
  const std::vector<Component*>& components() const { return components_; }

  // Active objects only: a name, or a path "a/b/c" of names down the tree ("/a/b": a is
  // a root). Searches the loaded scenes in order, each tree depth-first.
  static Ref<GameObject> Find(std::string_view name);
  static Ref<GameObject> FindWithTag(std::string_view tag);
  static Ref<GameObject> FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
  static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

  // Calls `method` on every behaviour of this object that registered it (enabled or not).
  // Inactive objects receive nothing. Without a receiver, logs an error unless told not
  // to. Returns whether some handler ran.
  bool SendMessage(std::string_view method, const std::string& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);

 private:
  friend struct detail::Lifecycle;
  friend class Transform;
  friend class Object;
  friend class SceneManager;
  friend class Prefabs;

  using TransformFactory = std::unique_ptr<Transform> (*)();
  GameObject(std::string name, bool is_template);
  // A root in the target scene (parent null), or a child of `parent`.
  static Ref<GameObject> Make(std::string name, Transform* parent, TransformFactory factory);
  // In no scene: a prefab template, or a copy being built (inactive until placed).
  static GameObject* MakeDetached(std::string name, bool is_template);
  void Attach(std::unique_ptr<Component> component);
  // True (with an error log) while the object is being destroyed: nothing is added then.
  bool RefuseAdd() const;
  void ReplaceTransform(std::unique_ptr<Transform> transform);
  // Searches treat a template as live, so a prefab can be inspected before copying.
  bool ActiveForSearch() const;
  template <class T>
  static void CollectInChildren(const GameObject* go, bool include_inactive,
                                std::vector<Ref<T>>& out, bool first_only);

  bool active_self_ = true;
  bool template_ = false;
  bool destroying_ = false;
  bool activating_ = false;
  int layer_ = 0;
  std::string tag_ = "Untagged";
  detail::SceneData* scene_ = nullptr;  // null for templates and objects being built
  Transform* transform_ = nullptr;
  std::vector<Component*> components_;
  std::shared_ptr<detail::PrefabSource> prefab_;  // the builder this object came from
};

// --- templates ---

template <class T, class... Args>
Ref<T> GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
  if (RefuseAdd()) return nullptr;
  if constexpr (std::is_base_of_v<Transform, T>) {
    if (auto* same = dynamic_cast<T*>(transform_)) return Ref<T>(same);
  }
  std::unique_ptr<T> component;
  {
    // Components of a template are parts of the asset.
    std::unique_ptr<detail::AssetScope> scope;
    if (template_) scope = std::make_unique<detail::AssetScope>();
    component = std::make_unique<T>(std::forward<Args>(args)...);
  }
  Ref<T> ref(component.get());
  if constexpr (std::is_base_of_v<Transform, T>) {
    ReplaceTransform(std::move(component));
  } else {
    Attach(std::move(component));  // Awake and OnEnable run here when active
  }
  return ref;
}

template <class T>
Ref<T> GameObject::GetComponent() const {
  for (Component* c : components_) {
    if (auto* t = dynamic_cast<T*>(c); t && c->alive()) return Ref<T>(t);
  }
  return nullptr;
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
  std::vector<Ref<T>> out;
  for (Component* c : components_) {
    if (auto* t = dynamic_cast<T*>(c); t && c->alive()) out.emplace_back(t);
  }
  return out;
}

template <class T>
void GameObject::CollectInChildren(const GameObject* go, bool include_inactive,
                                   std::vector<Ref<T>>& out, bool first_only) {
  if (!include_inactive && !go->ActiveForSearch()) return;
  for (Component* c : go->components_) {
    if (auto* t = dynamic_cast<T*>(c); t && c->alive()) {
      out.emplace_back(t);
      if (first_only) return;
    }
  }
  for (int i = 0; i < go->transform_->childCount(); ++i) {
    CollectInChildren<T>(go->transform_->child_at(i)->game_object(), include_inactive, out,
                         first_only);
    if (first_only && !out.empty()) return;
  }
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<Ref<T>> out;
  CollectInChildren<T>(this, includeInactive, out, true);
  return out.empty() ? Ref<T>() : out.front();
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<T>> out;
  CollectInChildren<T>(this, includeInactive, out, false);
  return out;
}

template <class T>
Ref<T> GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent_ptr()) {
    const GameObject* go = t->game_object();
    if (!includeInactive && !go->ActiveForSearch()) continue;
    if (auto found = go->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<Ref<T>> out;
  for (const Transform* t = transform_; t; t = t->parent_ptr()) {
    const GameObject* go = t->game_object();
    if (!includeInactive && !go->ActiveForSearch()) continue;
    for (auto& c : go->GetComponents<T>()) out.push_back(std::move(c));
  }
  return out;
}

// The components of type T under an object, inactive ones included, in the order
// GetComponentsInChildren(true) gives them; gathered anew only when the object asked for
// differs or the hierarchy changed since the last call, so a reader that asks every frame
// walks the tree only after a change. Destroyed entries read null until the next gathering.
template <class T>
class KeptComponentsInChildren {
 public:
  const std::vector<Ref<T>>& Get(const Ref<GameObject>& root) {
    const std::uint64_t version = GameObject::hierarchyVersion();
    if (!kept_ || root.get() != root_ || version != version_) {
      list_.clear();
      if (root) list_ = root->GetComponentsInChildren<T>(true);
      root_ = root.get();
      version_ = version;
      kept_ = true;
    }
    return list_;
  }
  // True when the next Get gathers anew (what a caller derived from the list is stale).
  bool Stale(const Ref<GameObject>& root) const {
    return !kept_ || root.get() != root_ || GameObject::hierarchyVersion() != version_;
  }

 private:
  const GameObject* root_ = nullptr;
  std::uint64_t version_ = 0;
  bool kept_ = false;
  std::vector<Ref<T>> list_;
};

template <class T>
Ref<T> Component::GetComponent() const {
  return game_object_ ? game_object_->GetComponent<T>() : Ref<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
  return game_object_ ? game_object_->GetComponents<T>() : std::vector<Ref<T>>{};
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return game_object_ ? game_object_->GetComponentInChildren<T>(includeInactive) : Ref<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
  return game_object_ ? game_object_->GetComponentsInChildren<T>(includeInactive)
                      : std::vector<Ref<T>>{};
}
template <class T>
Ref<T> Component::GetComponentInParent(bool includeInactive) const {
  return game_object_ ? game_object_->GetComponentInParent<T>(includeInactive) : Ref<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInParent(bool includeInactive) const {
  return game_object_ ? game_object_->GetComponentsInParent<T>(includeInactive)
                      : std::vector<Ref<T>>{};
}

namespace detail {
// Index of `component` among its object's components, or -1.
int ComponentIndex(const Component* component);
}  // namespace detail

template <class T>
requires std::is_base_of_v<Component, T> Ref<T> Object::Instantiate(const Ref<T>& original) {
  if (!original) {
    Instantiate(Ref<GameObject>());  // logs the null original
    return nullptr;
  }
  int index = detail::ComponentIndex(original.get());
  auto copy = Instantiate(Ref<GameObject>(original->game_object()));
  if (!copy || index < 0 || index >= static_cast<int>(copy->components().size())) return nullptr;
  return Ref<T>(dynamic_cast<T*>(copy->components()[index]));
}

template <class T>
requires std::is_base_of_v<Component, T> Ref<T> Object::Instantiate(const Ref<T>& original,
                                                                    const Ref<Transform>& parent,
                                                                    bool worldPositionStays) {
  if (!original) {
    Instantiate(Ref<GameObject>(), parent, worldPositionStays);  // logs the null original
    return nullptr;
  }
  int index = detail::ComponentIndex(original.get());
  auto copy = Instantiate(Ref<GameObject>(original->game_object()), parent, worldPositionStays);
  if (!copy || index < 0 || index >= static_cast<int>(copy->components().size())) return nullptr;
  return Ref<T>(dynamic_cast<T*>(copy->components()[index]));
}

// A loaded asset as T: a component type is looked up on the asset's game object (prefabs).
template <class T>
Ref<T> AssetAs(const Ref<Object>& obj) {
  if constexpr (std::is_base_of_v<Component, T>) {
    if (auto go = RefCast<GameObject>(obj)) return go->template GetComponent<T>();
  }
  return RefCast<T>(obj);
}

}  // namespace engine
