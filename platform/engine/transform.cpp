/*
 * Keeps the transform tree and converts between local and world space. Only local position,
 * rotation and scale are stored; world values are worked out by walking the parent chain at each
 * call, so a moved parent needs no update of its children's values. Changes to the tree go through
 * Lifecycle or the sibling lists, and ValuesChanged then flags the subtree and advances the layout
 * counter.
 */
#include "platform/engine/transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "platform/engine/world.h"

namespace engine {

using detail::Lifecycle;
using detail::World;

namespace {
// Component-wise a / b, with 0 where b is 0 (a collapsed axis has no inverse).
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
  return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f,
          b.z != 0.0f ? a.z / b.z : 0.0f};
}

// One counter shared by all transforms: a reader that saved an earlier value can tell that some
// transform was marked since, but not which one.
std::uint64_t layout_version = 0;
}  // namespace

// --- change notices ---

void Transform::MarkLayoutDirty() {
  layout_dirty_ = true;
  ++layout_version;
  if (AsRectTransform()) GameObject::MarkInterfaceChanged();
}

std::uint64_t Transform::layoutVersion() {
  return layout_version;
}

void Transform::ValuesChanged() {
  MarkLayoutDirty();
  // Called for every move of every object: the subtree is walked without a list of its own.
  // A rect transform below moves with it: what a pointer hits may change.
  struct Mark {
    static bool Subtree(Transform* t) {
      t->has_changed_ = true;
      bool rect = false;
      // The recursive call must come first: with rect on the left, the || would skip the remaining
      // children once one rect transform was found, and their has_changed_ would stay unset.
      for (Transform* child : t->children_) rect = Subtree(child) || rect;
      return rect || t->AsRectTransform();
    }
  };
  if (Mark::Subtree(this)) GameObject::MarkInterfaceChanged();
}

// --- tree ---

void Transform::SetParent(const Ref<Transform>& parent, bool worldPositionStays) {
  Transform* p = parent.get();
  GameObject* go = game_object();
  if (!go) return;
  // Setting the same parent again does nothing at all: no values change and no notices are sent.
  if (p == parent_) return;
  // Attaching below itself would close a loop in the parent chain, and the walks up parent_ would
  // never end.
  if (p && (p == this || p->IsChildOf(this))) {
    detail::LogError(
        fmt::format("Cannot make '{}' a child of its own descendant '{}'.", name(), p->name()),
        this);
    return;
  }
  // An object on its way in or out is left where it is, so it either lives or ends whole.
  if (!Lifecycle::HierarchyChangeAllowed(go, p ? p->game_object() : nullptr)) return;
  Vector3 world_position;
  Quaternion world_rotation;
  Vector3 world_scale;
  // Taken before the object is detached, because these values are computed through the parent it
  // is about to leave.
  if (worldPositionStays) {
    world_position = position();
    world_rotation = rotation();
    world_scale = lossyScale();
  }
  // The active state and the old parent are also saved before the move, for the notices at the
  // end.
  const bool was = go->activeInHierarchy();
  const Ref<Transform> old_parent = parent_;
  detail::SceneData* scene = go->scene_;
  Lifecycle::Detach(go);
  if (p) {
    Lifecycle::AttachTo(go, p, nullptr);
  } else {
    // To the root of its own scene; a part of a template stays a loose template object.
    if (!scene && !go->template_) scene = World::Get().TargetScene();
    Lifecycle::AttachTo(go, nullptr, scene);
  }
  if (worldPositionStays) {
    if (p) {
      local_position_ = p->InverseTransformPoint(world_position);
      // A world rotation is parent * local, so the local one is the parent's inverse * world. The
      // new parent is not below this object, so its own world values are unaffected by the move.
      local_rotation_ = Quaternion::Inverse(p->rotation()) * world_rotation;
      // A world scale of 6 under a parent scale of 2 becomes 3 locally; an axis the parent has
      // collapsed to 0 gets 0.
      local_scale_ = SafeDivide(world_scale, p->lossyScale());
    } else {
      local_position_ = world_position;
      local_rotation_ = world_rotation;
      local_scale_ = world_scale;
    }
  }
  // The local values are final from here on, so the hooks and notices below see the object in its
  // new place.
  ValuesChanged();
  OnParentChanged(worldPositionStays);
  Lifecycle::ActivationChanged(go, was);
  Lifecycle::NotifyParentChanged(go);
  if (old_parent) Lifecycle::NotifyChildrenChanged(old_parent.get());
  if (parent) Lifecycle::NotifyChildrenChanged(parent.get());
}

Ref<Transform> Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    detail::LogError("Transform child out of bounds", this);
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

// A root's index is its place in its scene's list; a root that belongs to no scene gives 0.
int Transform::GetSiblingIndex() const {
  if (parent_) {
    // From the end: a long list's rows are asked as they are appended.
    const auto& siblings = parent_->children_;
    auto it = std::find(siblings.rbegin(), siblings.rend(), this);
    // Turns the reverse position back into a forward index: in a list of four, the last item has
    // rend - it = 4, giving 3.
    return it == siblings.rend() ? static_cast<int>(siblings.size())
                                 : static_cast<int>(siblings.rend() - it) - 1;
  }
  GameObject* go = game_object();
  if (go && go->scene_) {
    auto& roots = go->scene_->roots;
    auto it = std::find(roots.begin(), roots.end(), go);
    if (it != roots.end()) return static_cast<int>(it - roots.begin());
  }
  return 0;
}

namespace {
template <class T>
void MoveInList(std::vector<T>& list, T item, int index) {
  auto found = std::find(list.rbegin(), list.rend(), item);
  if (found == list.rend()) return;
  // The base() of a reverse iterator points one past its item, so it is advanced once to land on
  // the item itself.
  const auto it = std::next(found).base();
  if (it - list.begin() == std::clamp(index, 0, static_cast<int>(list.size()) - 1)) return;  // in place already
  list.erase(it);
  // The index is the item's final place, counted after its removal. Moving A to 2 in A B C D
  // leaves B C D and then gives B C A D. The list is now one shorter, so an index equal to its
  // size appends.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
  const int before = GetSiblingIndex();
  if (parent_) {
    MoveInList(parent_->children_, this, index);
  } else if (GameObject* go = game_object(); go && go->scene_) {
    MoveInList(go->scene_->roots, go, index);
  }
  // An index that clamps to the current place ends here, without a new hierarchy version or any
  // notice.
  if (GetSiblingIndex() == before) return;
  ++World::Get().hierarchy_version;
  ValuesChanged();
  if (parent_) Lifecycle::NotifyChildrenChanged(parent_);
}

void Transform::SetAsLastSibling() {
  // Relies on the clamp in MoveInList to turn a huge index into the last place.
  SetSiblingIndex(1 << 30);
}

// Follows names downward one level per part and returns null when a part has no match. The first
// child with the name is taken and there is no going back: if two children are called "a" and only
// the second holds "b", "a/b" is not found.
Ref<Transform> Transform::Find(std::string_view path) const {
  const Transform* t = this;
  size_t start = 0;
  while (start <= path.size() && t) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    start = end + 1;
    // Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this transform.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* child : t->children_) {
      if (child->name() == part) {
        next = child;
        break;
      }
    }
    t = next;
  }
  return const_cast<Transform*>(t);
}

Ref<Transform> Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// Counts a transform as a child of itself, and looks at all ancestors, not just the direct parent.
// Null gives false.
bool Transform::IsChildOf(const Ref<Transform>& parent) const {
  const Transform* target = parent.get();
  if (!target) return false;
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == target) return true;
  }
  return false;
}

void Transform::DetachChildren() {
  // A copy, because each SetParent below takes a child out of children_ while the loop runs.
  const std::vector<Transform*> children = children_;
  for (Transform* child : children) child->SetParent(nullptr, true);
}

// Takes over the local values and the changed flag only; the parent and children stay as they are,
// and ValuesChanged is not called.
void Transform::CopyFrom(const Transform& old) {
  local_position_ = old.local_position_;
  local_rotation_ = old.local_rotation_;
  local_scale_ = old.local_scale_;
  has_changed_ = old.has_changed_;
}

// --- world values ---

Vector3 Transform::TransformPoint(const Vector3& p) const {
  Vector3 v = p;
  for (const Transform* t = this; t; t = t->parent_) {
    // Scale, then rotate, then move, one level at a time up to the root. Unrotated, x = 1 under a
    // scale of 2 and a position of 5 becomes 7.
    v = t->local_rotation_ * Vector3::Scale(t->local_scale_, v) + t->local_position_;
  }
  return v;
}

// The root's step first, down to `t`'s own, without gathering the chain.
Vector3 Transform::InverseFromRoot(const Transform* t, const Vector3& p, bool point) {
  const Vector3 v = t->parent_ ? InverseFromRoot(t->parent_, p, point) : p;
  // Undoes the level's steps in reverse order: (7 - 5) / 2 gives 1 again. Vectors skip the move,
  // as they have no position. An axis scaled by 0 yields 0, so the original value cannot be
  // recovered there.
  return SafeDivide(Quaternion::Inverse(t->local_rotation_) * (point ? v - t->local_position_ : v),
                    t->local_scale_);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return InverseFromRoot(this, p, true);
}

Vector3 Transform::TransformVector(const Vector3& d) const {
  Vector3 v = d;
  for (const Transform* t = this; t; t = t->parent_) {
    v = t->local_rotation_ * Vector3::Scale(t->local_scale_, v);
  }
  return v;
}

Vector3 Transform::InverseTransformVector(const Vector3& d) const {
  return InverseFromRoot(this, d, false);
}

// Undoes rotation only, so unlike InverseTransformVector the scales along the chain do not affect
// the result.
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(local_position_) : local_position_;
}

void Transform::set_position(const Vector3& v) {
  set_localPosition(parent_ ? parent_->InverseTransformPoint(v) : v);
}

Quaternion Transform::rotation() const {
  Quaternion q = local_rotation_;
  // Each ancestor multiplies from the left, since its rotation applies after those below it.
  for (const Transform* t = parent_; t; t = t->parent_) q = t->local_rotation_ * q;
  return q;
}

void Transform::set_rotation(const Quaternion& q) {
  set_localRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

// A product per axis that ignores rotations between levels. A child turned 90 degrees about z
// under a scale of (2, 1, 1) reports (2, 1, 1), although it is stretched along its own y axis.
Vector3 Transform::lossyScale() const {
  Vector3 s = local_scale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(t->local_scale_, s);
  return s;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 m = Matrix4x4::TRS(local_position_, local_rotation_, local_scale_);
  // Parents go on the left, so the matrix applies the same steps in the same order as
  // TransformPoint.
  for (const Transform* t = parent_; t; t = t->parent_) {
    m = Matrix4x4::TRS(t->local_position_, t->local_rotation_, t->local_scale_) * m;
  }
  return m;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  return localToWorldMatrix().inverse();
}

// For any space but World the translation is first turned by TransformDirection; either way it is
// added to the world position, so parent scales do not stretch the distance.
void Transform::Translate(const Vector3& translation, Space relativeTo) {
  if (relativeTo == Space::World)
    set_position(position() + translation);
  else
    set_position(position() + TransformDirection(translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  const Quaternion delta = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes; multiplying the world rotation on
  // the left turns about the world's.
  if (relativeTo == Space::Self)
    set_localRotation(local_rotation_ * delta);
  else
    set_rotation(delta * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  const Quaternion delta = Quaternion::AngleAxis(angle, axis);
  if (relativeTo == Space::Self)
    set_localRotation(local_rotation_ * delta);
  else
    set_rotation(delta * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 forward = worldPosition - position();
  // A target at this very position gives no direction to look in, so the rotation is kept.
  if (forward.sqrMagnitude() == 0.0f) return;
  set_rotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::LookAt(const Ref<Transform>& target, const Vector3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

}  // namespace engine
