#pragma once
// One component of a transform's position, angles, anchored position, size or scale changed
// without touching the others; screen-space rectangle tests; clearing a container. Each helper
// reads the engine property, changes the one component and writes the whole value back.
#include <vector>

#include "platform/engine/rect.h"
#include "platform/engine/transform.h"
#include "platform/engine/vector3.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

class TransformExtensions {
 public:
  using Corners = std::vector<engine::Vector3>;

  static void AddLocalEulerX(engine::Transform& t, float v);
  static void AddLocalEulerY(engine::Transform& t, float v);
  static void AddLocalEulerZ(engine::Transform& t, float v);
  static void SetLocalEulerX(engine::Transform& t, float v);
  static void SetLocalEulerY(engine::Transform& t, float v);
  static void SetLocalEulerZ(engine::Transform& t, float v);
  static void SetLocalPosition(engine::Transform& t, float x, float y, float z);
  static void SetLocalPositionX(engine::Transform& t, float v);
  static void SetLocalPositionY(engine::Transform& t, float v);
  static void SetLocalPositionZ(engine::Transform& t, float v);
  static void AddLocalPositionX(engine::Transform& t, float v);
  static void AddLocalPositionY(engine::Transform& t, float v);
  static void AddLocalPositionZ(engine::Transform& t, float v);
  static void SetPositionX(engine::Transform& t, float v);
  static void SetPositionY(engine::Transform& t, float v);
  static void SetPositionZ(engine::Transform& t, float v);
  static void SetAnchoredX(engine::RectTransform& t, float v);
  static void SetAnchoredY(engine::RectTransform& t, float v);
  static void SetAnchoredZ(engine::RectTransform& t, float v);
  static void SetSizeDeltaX(engine::RectTransform& t, float v);
  static void SetSizeDeltaY(engine::RectTransform& t, float v);
  static void SetUniformScale(engine::Transform& t, float k);
  static engine::Vector3 GetLocalScale(const engine::Transform& t) { return t.localScale(); }
  // The world scale, divided by the local scale of the nearest canvas above (or on) t.
  static engine::Vector3 GetRelativeScale(const engine::Transform& t);
  static void SetScaledLocalPosition(engine::Transform& t, float x, float y, float z);
  static void SetScaledLocalScale(engine::Transform& t, float x, float y, float z);

  // Corners go into the buffer when it holds at least 4 entries, else into a buffer of our own.
  static engine::Rect GetWorldRect(const engine::RectTransform& t, Corners* corners);
  // xMin <= x < xMax and yMin <= y < yMax.
  static bool WorldRectContains(const engine::RectTransform& t, Corners* corners, float x, float y);
  // Strict on all four sides: a shared edge is no overlap.
  static bool WorldRectsOverlap(const engine::RectTransform& a, const engine::RectTransform& b,
                                Corners* corners);
  static bool WorldRectOverlaps(const engine::RectTransform& t, Corners* corners, float x, float y,
                                float width, float height);
  static void MatchRect(engine::RectTransform& target, const engine::RectTransform& source);
  // Every child present at the call: deactivated, destroyed at the frame's end, detached.
  static void DestroyChildren(engine::Transform& t);
};

}  // namespace riposte
