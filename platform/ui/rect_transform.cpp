/*
 * Computes rectangles from anchors, pivot and size delta on demand, and stores only the local
 * position they lead to. Because that position depends on the parent's rect, each change goes
 * through Reflow, which re-places this rect from its anchored position, descends into the affected
 * children and then tells the UI behaviours. placed_reference_ ties it together: it is the anchor
 * point the stored local position was computed against, so the anchored position can still be
 * recovered after the parent has changed. The utility functions at the end convert between screen,
 * world and local points.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>
#include <optional>
#include <vector>

#include "platform/engine/cached_cast.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text_format.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {

namespace {
// The factor is separate per axis and not clamped, so a pivot outside 0..1 extrapolates.
Vector2 Lerp2(const Vector2& a, const Vector2& b, const Vector2& t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

Rect RectTransform::ParentRect() const {
  if (const Transform* parent = parent_ptr()) {
    if (const RectTransform* p = parent->AsRectTransform()) return p->rect();
  }
  return Rect();
}

Vector2 RectTransform::AnchorReference() const { return ReferenceIn(ParentRect()); }

// For a parent rect from (-100, -50) sized (200, 100), anchors 0..1 and pivot 0.25 on both axes,
// this gives (-50, -25).
Vector2 RectTransform::ReferenceIn(const Rect& p) const {
  return p.min() + Vector2::Scale(p.size(), Lerp2(anchor_min_, anchor_max_, pivot_));
}

// Recomputed on each call, up through the rect parents. With a parent 200 wide, anchors 0..1 and a
// size delta of -20 the width is 180, and pivot 0.5 puts xMin at -90.
Rect RectTransform::rect() const {
  const Rect p = ParentRect();
  const Vector2 size = Vector2::Scale(p.size(), anchor_max_ - anchor_min_) + size_delta_;
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 local = localPosition();
  // Subtracts the reference used at the last placement, not the current one. After the parent
  // resizes, this still returns the old anchored position, which is what Reflow needs to preserve.
  return Vector2(local.x, local.y) - placed_reference_;
}

void RectTransform::set_anchoredPosition(const Vector2& v) {
  const Vector3 local = localPosition();
  // Refreshed before the early return, so that the reference is current even when the resulting
  // position happens to equal the old one.
  placed_reference_ = AnchorReference();
  const Vector2 xy = placed_reference_ + v;
  if (xy.x == local.x && xy.y == local.y) return;
  set_localPosition(Vector3(xy.x, xy.y, local.z));
  NotifyDimensionsChanged();
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Vector2 a = anchoredPosition();
  return Vector3(a.x, a.y, localPosition().z);
}

void RectTransform::set_anchoredPosition3D(const Vector3& v) {
  // The z goes in first, because set_anchoredPosition rereads the local position and carries its z
  // over.
  const Vector3 local = localPosition();
  set_localPosition(Vector3(local.x, local.y, v.z));
  set_anchoredPosition(Vector2(v.x, v.y));
}

// The size formula of rect() for a given parent size. Reflow uses it to learn how large a child
// was before the parent changed.
Vector2 RectTransform::SizeIn(const Vector2& parent_size) const {
  return Vector2::Scale(parent_size, anchor_max_ - anchor_min_) + size_delta_;
}

// Works top down for placement, but behaviours are notified after the recursion, so a child's
// behaviours hear of the change before its parent's. Callers pass the anchored position and the
// old size as they were before the change.
void RectTransform::Reflow(const Vector2& anchored, const std::optional<Vector2>& old_size, bool moved_above) {
  placed_reference_ = AnchorReference();
  const Vector3 local = localPosition();
  const Vector3 placed(placed_reference_.x + anchored.x, placed_reference_.y + anchored.y, local.z);
  const bool moved = moved_above || placed.x != local.x || placed.y != local.y;
  // The children's anchored positions, taken before they are re-placed. When this rect stays
  // where it is in the world, a child whose anchor reference and size both stay keeps its place
  // and everything below it: it is left alone, so a grown list does not walk all of its rows.
  struct Kid {
    RectTransform* rect;
    Vector2 anchored;
    std::optional<Vector2> old_size;
  };
  std::vector<Kid> kids;
  const int count = childCount();
  if (count > 0) {
    const Rect now = rect();
    const Vector2 new_size = now.size();
    // An unknown old size counts as changed, so children with stretched anchors are then
    // re-placed.
    const bool same_size = old_size && old_size->Equals(new_size);
    for (int i = 0; i < count; ++i) {
      auto* c = CachedDowncast<RectTransform>(child_at(i));
      if (!c) continue;
      std::optional<Vector2> kid_old;
      if (old_size) kid_old = c->SizeIn(*old_size);
      if (same_size || c->anchor_min_.Equals(c->anchor_max_)) {
        // Example: a list with pivot y 1 grows from 100 to 200. A child anchored to the top has
        // its reference at -100 + 100 = 0 before and -200 + 200 = 0 after, so it is skipped with
        // its subtree.
        if (!moved && c->ReferenceIn(now).Equals(c->placed_reference_)) continue;
        if (!kid_old) kid_old = c->SizeIn(new_size);  // collapsed anchors: the size is its own
      }
      kids.push_back({c, c->anchoredPosition(), kid_old});
    }
  }
  if (placed.x != local.x || placed.y != local.y) {
    set_localPosition(placed);
  } else {
    // Resized in place: the objects below keep their world place, only this one changed.
    set_hasChanged(true);
  }
  MarkLayoutDirty();
  // Passing `moved` down makes each rect below re-place itself even when its local values are
  // unchanged, since its world position did change.
  for (auto& kid : kids) kid.rect->Reflow(kid.anchored, kid.old_size, moved);
  NotifyDimensionsChanged();
}

void RectTransform::NotifyDimensionsChanged() {
  GameObject* go = game_object();
  if (!go) return;
  // Iterates over a copy, so a callback that adds or removes components does not disturb this
  // loop.
  const std::vector<Component*> components = go->components();
  for (Component* c : components) {
    if (auto* b = CachedCast<UIBehaviour>(c); b && b->alive())
      b->OnRectTransformDimensionsChange();
  }
}

void RectTransform::set_anchorMin(const Vector2& v) {
  if (v.Equals(anchor_min_)) return;
  // The old size must be read before the field is assigned, because rect() works from the live
  // fields. The other setters keep the same order. The size delta is not compensated: with a
  // parent 400 wide, anchors at 0.5 and delta 100, moving the minimum anchor to 0 widens the rect
  // from 100 to 300.
  const Vector2 before = rect().size();
  const Vector2 a = anchoredPosition();
  anchor_min_ = v;
  Reflow(a, before, false);
}

void RectTransform::set_anchorMax(const Vector2& v) {
  if (v.Equals(anchor_max_)) return;
  const Vector2 before = rect().size();
  const Vector2 a = anchoredPosition();
  anchor_max_ = v;
  Reflow(a, before, false);
}

// The anchored position is kept, so the rectangle shifts around it: with collapsed anchors and
// width 100, going from pivot 0.5 to 0 turns a span of -50..50 into 0..100. The size stays the
// same, but children may still move because rect().min does.
void RectTransform::set_pivot(const Vector2& v) {
  if (v.Equals(pivot_)) return;
  const Vector2 before = rect().size();
  const Vector2 a = anchoredPosition();
  pivot_ = v;
  Reflow(a, before, false);
}

void RectTransform::set_sizeDelta(const Vector2& v) {
  if (v.Equals(size_delta_)) return;
  const Vector2 before = rect().size();
  const Vector2 a = anchoredPosition();
  size_delta_ = v;
  Reflow(a, before, false);
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - Vector2::Scale(size_delta_, pivot_);
}

// Moves the lower-left corner while the upper-right one stays. With position 0, size 100 and pivot
// 0.5 the offsets are -50 and 50; setting -30 gives offset 20, position 10 and size 80, hence -30
// and 50.
void RectTransform::set_offsetMin(const Vector2& v) {
  const Vector2 before = rect().size();
  const Vector2 offset = v - offsetMin();
  const Vector2 a = anchoredPosition() + Vector2::Scale(offset, Vector2::one() - pivot_);
  size_delta_ -= offset;
  Reflow(a, before, false);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(size_delta_, Vector2::one() - pivot_);
}

// The mirror case: the size grows by the offset and the position moves by the pivot's share of it,
// which leaves offsetMin alone. From -50 and 50, setting 70 gives position 10 and size 120.
void RectTransform::set_offsetMax(const Vector2& v) {
  const Vector2 before = rect().size();
  const Vector2 offset = v - offsetMax();
  const Vector2 a = anchoredPosition() + Vector2::Scale(offset, pivot_);
  size_delta_ += offset;
  Reflow(a, before, false);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0),
          Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  for (Vector3& c : corners) c = TransformPoint(c);
  return corners;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  const auto c = GetWorldCorners();
  for (int i = 0; i < 4; ++i) corners[i] = c[static_cast<size_t>(i)];
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  const auto c = GetLocalCorners();
  for (int i = 0; i < 4; ++i) corners[i] = c[static_cast<size_t>(i)];
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const Rect p = ParentRect();
  Vector2 delta = size_delta_;
  // Solves the size formula for the delta, which may come out negative: size 300 in a parent 400
  // wide with anchors 0..1 needs -100.
  delta[i] = size - p.size()[i] * (anchor_max_[i] - anchor_min_[i]);
  set_sizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const Vector2 before = rect().size();
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float anchor = end ? 1.0f : 0.0f;
  Vector2 a = anchoredPosition();
  anchor_min_[axis] = anchor;
  anchor_max_[axis] = anchor;
  size_delta_[axis] = size;
  // The position is measured from the pivot, so the pivot's distance to the chosen edge is added
  // to the inset. For Right with inset 10, size 100 and pivot 0.5 it is -10 - 50 = -60, which puts
  // the right edge at -10. The fields are written directly so that one Reflow covers them all.
  a[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  Reflow(a, before, false);
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
  if (worldPositionStays) {
    // The world position stayed: the anchored position follows from it.
    placed_reference_ = AnchorReference();
    NotifyDimensionsChanged();
  } else {
    const Vector3 local = localPosition();
    // placed_reference_ still belongs to the old parent here, so the subtraction yields the
    // anchored position to keep. The old parent's size is not known any more, hence nullopt, and
    // `true` re-places the whole rect subtree.
    Reflow(Vector2(local.x, local.y) - placed_reference_, std::nullopt, true);
  }
  if (GameObject* go = game_object()) {
    const std::vector<Component*> components = go->components();
    for (Component* c : components) {
      if (auto* b = CachedCast<UIBehaviour>(c); b && b->alive()) b->OnUIParentChanged();
    }
  }
}

void RectTransform::CopyFrom(const Transform& old) {
  Transform::CopyFrom(old);
  if (auto* r = dynamic_cast<const RectTransform*>(&old)) {
    anchor_min_ = r->anchor_min_;
    anchor_max_ = r->anchor_max_;
    pivot_ = r->pivot_;
    size_delta_ = r->size_delta_;
    placed_reference_ = r->placed_reference_;
  } else {
    // With a zero reference the anchored position reads as the copied local x and y until the next
    // placement.
    placed_reference_ = Vector2::zero();
  }
}

std::string RectTransform::DumpState() const {
  return "rect=" + rect().ToString() + " at=" + anchoredPosition().ToString();
}

// --- RectTransformUtility ---

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* cam,
                                                              Vector3& worldPoint) {
  (void)cam;
  // A usable value is written before the first failure exit, so callers get the screen point at z
  // 0 along with false.
  worldPoint = Vector3(screenPoint.x, screenPoint.y, 0.0f);
  if (!rect) return false;
  // A ray along +z from the screen point against the rectangle's plane.
  const Vector3 normal = rect->rotation() * Vector3::back();
  const Vector3 origin(screenPoint.x, screenPoint.y, -1.0e6f);
  const Vector3 dir = Vector3::forward();
  // The cosine between the ray and the plane's normal, up to sign. Near zero the plane is edge-on
  // and the division below would blow up.
  const float denom = Vector3::Dot(dir, normal);
  if (std::fabs(denom) < 1e-6f) return false;
  // For an unrotated rect at z 5 the normal is (0, 0, -1), both products are negative and t is
  // 1000005, so the hit lands at z 5.
  const float t = Vector3::Dot(rect->position() - origin, normal) / denom;
  worldPoint = origin + dir * t;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* cam,
                                                              Vector2& localPoint) {
  localPoint = Vector2::zero();
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
  const Vector3 local = rect->InverseTransformPoint(world);
  localPoint = Vector2(local.x, local.y);
  return true;
}

// The test is made in the rect's local space, so rotated and scaled rects work too. A null or
// edge-on rect contains nothing.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        const Vector2& screenPoint,
                                                        const Camera* cam) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
  const Rect r = rect->rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint) {
  (void)cam;
  return Vector2(worldPoint.x, worldPoint.y);
}

Vector2 RectTransformUtility::PixelAdjustPoint(const Vector2& point,
                                               const Transform* elementTransform) {
  if (!elementTransform) return point;
  const Vector3 world = elementTransform->TransformPoint(Vector3(point.x, point.y, 0));
  // Rounding happens in world units, which are screen pixels here, and the result is taken back to
  // local space. For an unscaled element at x 10.3, local 0 becomes 10 in the world and -0.3
  // locally.
  const Vector3 rounded(std::round(world.x), std::round(world.y), world.z);
  const Vector3 back = elementTransform->InverseTransformPoint(rounded);
  return Vector2(back.x, back.y);
}

Rect RectTransformUtility::PixelAdjustRect(const RectTransform* rect) {
  if (!rect) return Rect();
  return rect->rect();
}

}  // namespace engine
