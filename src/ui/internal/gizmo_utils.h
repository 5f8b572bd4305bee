#pragma once
// Debug drawing with the engine's gizmo lines in the plane z = 0 (circles and ellipses as 24
// segments, rectangles and boxes), and value helpers for input axes (dead zones), cameras
// (culling) and colours (a step toward another).
#include <array>

#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect.h"
#include "platform/engine/vector2.h"

namespace riposte {

class GizmoUtils {
 public:
  // The unit circle in steps of 15 degrees from (0, 1) clockwise back to (0, 1), four decimals.
  static const std::array<engine::Vector2, 25>& CirclePoints();

  static void DrawCircle(const engine::Vector2& centre, float radius);
  static void DrawCircle(const engine::Vector2& centre, float radius, const engine::Color& colour);
  static void DrawEllipse(const engine::Vector2& centre, const engine::Vector2& size);
  static void DrawEllipse(const engine::Vector2& centre, const engine::Vector2& size, const engine::Color& colour);
  static void DrawRect(const engine::Rect& rect);
  static void DrawRect(const engine::Rect& rect, const engine::Color& colour);
  static void DrawBox(float x, float y, float width, float height);
  static void DrawBox(float x, float y, float width, float height, const engine::Color& colour);

  // The object's layer is not in the current camera's culling mask; false without a camera.
  static bool IsCulled(const engine::GameObject& object);
  // Each channel moved toward the other colour's by at most the step.
  static engine::Color ColorStep(const engine::Color& from, const engine::Color& to, float step);
  // 0 up to the inner bound, 1 from the outer, linear between, with the value's sign.
  static float AxisDeadZone(float value, float inner, float outer);
  // The stick's direction scaled by the dead zone of its length; a zero stick stays zero.
  static engine::Vector2 StickDeadZone(const engine::Vector2& stick, float inner, float outer);
  static engine::Vector2 StickDeadZone(float x, float y, float inner, float outer) {
    return StickDeadZone(engine::Vector2(x, y), inner, outer);
  }
};

}  // namespace riposte
