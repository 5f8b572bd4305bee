#pragma once
// Position, rotation and scale of a game object, and its place in the object tree.
//
// Every game object has exactly one Transform, its first component. UI objects carry a
// subclass (RectTransform) instead: GameObject::CreateWith<RectTransform>() or
// AddComponent<RectTransform>() swaps it in, keeping parent, children and local values.
// World values are computed from the parent chain on every read; nothing is cached.
//
// Change notices:
//   - hasChanged turns true on every change of this transform's local values, its parent or
//     its place among its siblings, and of any of its parents' (its world values move with
//     them). Only code sets it back to false. A new transform starts with it true.
//   - Layout dirty mark: layoutDirty() turns true on a change of the local values, of the
//     parent, and on the parent when its list of children changes (child added, removed,
//     moved, activated or deactivated). A layout pass (the canvas) reads it and clears it
//     with ClearLayoutDirty(); layoutVersion() grows with every mark, so a pass can skip its
//     walk when nothing was marked since the last one. MarkLayoutDirty() marks by hand (a
//     RectTransform's own values).
//   - MonoBehaviour::OnTransformParentChanged goes to the behaviours of the moved object and
//     its descendants, OnTransformChildrenChanged to those of the parent whose children
//     changed (a child added, removed, destroyed or moved to another sibling index); both
//     only to awakened behaviours of objects that are not being destroyed.
//   - While an object is being activated, deactivated or destroyed, changing its parent, or
//     making it the parent of another object, is refused with the engine's error.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/matrix4x4.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/vector3.h"

namespace engine {

class RectTransform;

enum class Space { World = 0, Self = 1 };

class Transform : public Component {
 public:
  Transform() = default;

  // --- tree ---
  Ref<Transform> parent() const { return parent_; }
  void set_parent(const Ref<Transform>& parent) { SetParent(parent, true); }
  // Moves this object under `parent` (null: to the root of its scene), as the last child.
  // worldPositionStays keeps the world position, rotation and (approximately) scale.
  // Active-in-hierarchy follows the new parent, with OnEnable/OnDisable as needed.
  void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Null when the index is out of range (the engine throws; we log an error).
  Ref<Transform> GetChild(int index) const;
  // Among the parent's children, or among the scene's roots for a root object.
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // "a/b/c": child "a" by name, its child "b" ...; inactive children included.
  Ref<Transform> Find(std::string_view path) const;
  Ref<Transform> FindChild(std::string_view path) const { return Find(path); }
  Ref<Transform> root() const;
  // True for this transform itself and for any descendant of `parent`.
  bool IsChildOf(const Ref<Transform>& parent) const;
  // Every child becomes a root, keeping its world values.
  void DetachChildren();

  // --- change notices ---
  bool hasChanged() const { return has_changed_; }
  void set_hasChanged(bool value) { has_changed_ = value; }
  bool layoutDirty() const { return layout_dirty_; }
  void MarkLayoutDirty();
  void ClearLayoutDirty() { layout_dirty_ = false; }
  static std::uint64_t layoutVersion();

  // --- local values ---
  Vector3 localPosition() const { return local_position_; }
  void set_localPosition(const Vector3& v) {
    local_position_ = v;
    ValuesChanged();
  }
  Quaternion localRotation() const { return local_rotation_; }
  void set_localRotation(const Quaternion& q) {
    local_rotation_ = q;
    ValuesChanged();
  }
  Vector3 localEulerAngles() const { return local_rotation_.eulerAngles(); }
  void set_localEulerAngles(const Vector3& e) { set_localRotation(Quaternion::Euler(e)); }
  Vector3 localScale() const { return local_scale_; }
  void set_localScale(const Vector3& v) {
    local_scale_ = v;
    ValuesChanged();
  }

  // --- world values ---
  Vector3 position() const;
  void set_position(const Vector3& v);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
  // Product of the local scales up the chain (exact without rotated, non-uniform parents).
  Vector3 lossyScale() const;
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  // Rotation only.
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const;
  // Rotation and scale, no translation.
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Translate(float x, float y, float z, Space relativeTo = Space::Self) {
    Translate(Vector3(x, y, z), relativeTo);
  }
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(float x, float y, float z, Space relativeTo = Space::Self) {
    Rotate(Vector3(x, y, z), relativeTo);
  }
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Ref<Transform>& target, const Vector3& worldUp = Vector3::up());

  // Raw tree access for engine code.
  Transform* parent_ptr() const { return parent_; }
  // This transform as a rectangle, or null: the cast a rectangle's walk up its parents makes
  // at every level, without a dynamic_cast each.
  virtual const RectTransform* AsRectTransform() const { return nullptr; }
  Transform* child_at(int index) const { return children_[static_cast<size_t>(index)]; }

 protected:
  // Called after the parent changed (RectTransform recomputes its layout here);
  // worldPositionStays is SetParent's argument.
  virtual void OnParentChanged(bool worldPositionStays) { (void)worldPositionStays; }
  // Called on the new transform when it replaces `old` on its object.
  virtual void CopyFrom(const Transform& old);

 private:
  friend class GameObject;
  friend struct detail::Lifecycle;

  // hasChanged for this subtree, and the layout mark on this transform.
  void ValuesChanged();
  // A world point (or direction, without the translations) into `t`'s local space.
  static Vector3 InverseFromRoot(const Transform* t, const Vector3& p, bool point);

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  bool has_changed_ = true;
  bool layout_dirty_ = true;
  Vector3 local_position_ = Vector3::zero();
  Quaternion local_rotation_ = Quaternion::identity();
  Vector3 local_scale_ = Vector3::one();
};

}  // namespace engine

// Game objects and the component templates.
#include "platform/engine/game_object.h"
