#pragma once
// The transform of UI objects: a rectangle placed by anchors in its parent's rectangle.
//
// Rules (docs/engine.md, "UI rectangles"):
// - The parent rectangle P is the parent's rect when the parent is a RectTransform, else a
//   zero rectangle at the origin.
// - size = P.size * (anchorMax - anchorMin) + sizeDelta
// - rect = (-pivot * size, size), in the object's own local space.
// - localPosition.xy = P.min + P.size * Lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// - anchoredPosition and sizeDelta are kept when anchors, pivot or the parent's rectangle
//   change, and when the parent changes without keeping the world position.
#include <array>
#include <optional>

#include "platform/engine/rect.h"
#include "platform/engine/transform.h"
#include "platform/engine/vector2.h"

namespace engine {

class Camera;

class RectTransform : public Transform {
 public:
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform() = default;
  const RectTransform* AsRectTransform() const override { return this; }

  Vector2 anchorMin() const { return anchor_min_; }
  void set_anchorMin(const Vector2& v);
  Vector2 anchorMax() const { return anchor_max_; }
  void set_anchorMax(const Vector2& v);
  Vector2 pivot() const { return pivot_; }
  void set_pivot(const Vector2& v);
  Vector2 sizeDelta() const { return size_delta_; }
  void set_sizeDelta(const Vector2& v);
  // The pivot's position relative to the anchor reference point.
  Vector2 anchoredPosition() const;
  void set_anchoredPosition(const Vector2& v);
  // anchoredPosition with the local z.
  Vector3 anchoredPosition3D() const;
  void set_anchoredPosition3D(const Vector3& v);
  // Lower-left corner relative to the lower-left anchor; upper-right likewise.
  Vector2 offsetMin() const;
  void set_offsetMin(const Vector2& v);
  Vector2 offsetMax() const;
  void set_offsetMax(const Vector2& v);

  // The rectangle in local space.
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  void GetWorldCorners(Vector3 corners[4]) const;
  void GetLocalCorners(Vector3 corners[4]) const;

  // Sets sizeDelta so that rect has `size` along the axis with the current anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the edge to the parent edge, `inset` from it, with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Nothing is cached, so this only exists for callers.
  void ForceUpdateRectTransforms() {}

  // The parent rectangle the anchors refer to (zero for a non-rect or no parent).
  Rect ParentRect() const;

  std::string DumpState() const override;

 protected:
  void OnParentChanged(bool worldPositionStays) override;
  void CopyFrom(const Transform& old) override;

 private:
  friend class RectTransformChange;
  Vector2 AnchorReference() const;
  // The anchor reference point and the size within a parent rectangle of that place and size.
  Vector2 ReferenceIn(const Rect& parent) const;
  Vector2 SizeIn(const Vector2& parent_size) const;
  // Re-places this rectangle after anchors, pivot, size or the parent rect changed,
  // keeping anchoredPosition; tells the object's UI behaviours and re-places the children
  // whose place or size moved with it (all of them once this rect moved in the world, as their
  // behaviours hear of world moves this way). old_size: this rect's size before the change (none
  // when not known: every child whose size follows the parent's is re-placed); moved_above: a
  // parent moved in the world.
  void Reflow(const Vector2& anchored, const std::optional<Vector2>& old_size, bool moved_above);
  void NotifyDimensionsChanged();

  Vector2 anchor_min_{0.5f, 0.5f};
  Vector2 anchor_max_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 size_delta_{100.0f, 100.0f};
  // The anchor reference point the local position was last placed against.
  Vector2 placed_reference_{0.0f, 0.0f};
};

class RectTransformUtility {
 public:
  // Cameras are not modelled for canvases yet: every canvas renders as a screen overlay,
  // where world x and y are screen pixels. The camera argument is accepted and ignored.
  // The screen point is projected on the rectangle's plane; false when the plane is
  // edge-on.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                 const Vector2& screenPoint, const Camera* cam,
                                                 Vector2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                 const Vector2& screenPoint, const Camera* cam,
                                                 Vector3& worldPoint);
  // Inside the rect, edges included.
  static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                           const Camera* cam = nullptr);
  static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint);
  // Rounds a point to whole pixels of the screen.
  static Vector2 PixelAdjustPoint(const Vector2& point, const Transform* elementTransform);
  // The rect's corners in screen space, rounded to whole pixels.
  static Rect PixelAdjustRect(const RectTransform* rect);
};

}  // namespace engine
