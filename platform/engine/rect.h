#pragma once
// The engine's 2D rectangle (x, y, width, height; floats) and RectOffset (int margins).
#include <iosfwd>
#include <string>

#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_)
      : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(const Vector2& position, const Vector2& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect zero() { return {}; }
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  void Set(float new_x, float new_y, float new_width, float new_height) {
    x = new_x;
    y = new_y;
    width = new_width;
    height = new_height;
  }

  // Setting a min edge keeps the opposite edge where it is; setting a max edge keeps the min.
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return width + x; }
  constexpr float yMax() const { return height + y; }
  void set_xMin(float v) {
    float old_max = xMax();
    x = v;
    width = old_max - x;
  }
  void set_yMin(float v) {
    float old_max = yMax();
    y = v;
    height = old_max - y;
  }
  void set_xMax(float v) { width = v - x; }
  void set_yMax(float v) { height = v - y; }

  constexpr Vector2 position() const { return {x, y}; }
  void set_position(const Vector2& v) {
    x = v.x;
    y = v.y;
  }
  constexpr Vector2 size() const { return {width, height}; }
  void set_size(const Vector2& v) {
    width = v.x;
    height = v.y;
  }
  // Moving the centre keeps the size.
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  void set_center(const Vector2& v) {
    x = v.x - width / 2.0f;
    y = v.y - height / 2.0f;
  }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  void set_min(const Vector2& v) {
    set_xMin(v.x);
    set_yMin(v.y);
  }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  void set_max(const Vector2& v) {
    set_xMax(v.x);
    set_yMax(v.y);
  }

  // Min edges inside, max edges outside.
  constexpr bool Contains(const Vector2& point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
  }
  constexpr bool Contains(const Vector3& point) const {
    return Contains(Vector2(point.x, point.y));
  }
  // allowInverse also accepts rectangles with a negative width or height.
  bool Contains(const Vector3& point, bool allowInverse) const;
  // Edges that only touch do not overlap.
  constexpr bool Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
           other.yMin() < yMax();
  }
  bool Overlaps(const Rect& other, bool allowInverse) const;

  // Point at normalized coordinates (each clamped to 0..1) and back.
  static Vector2 NormalizedToPoint(const Rect& rect, const Vector2& normalized);
  static Vector2 PointToNormalized(const Rect& rect, const Vector2& point);

  // "(x:0.00, y:0.00, width:0.00, height:0.00)"
  std::string ToString() const;

  // Exact, like the engine.
  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  constexpr RectOffset() = default;
  constexpr RectOffset(int left_, int right_, int top_, int bottom_)
      : left(left_), right(right_), top(top_), bottom(bottom_) {}

  constexpr int horizontal() const { return left + right; }
  constexpr int vertical() const { return top + bottom; }

  // Grows the rectangle by the offsets.
  Rect Add(const Rect& rect) const {
    return {rect.x - left, rect.y - top, rect.width + horizontal(), rect.height + vertical()};
  }
  // Shrinks the rectangle by the offsets.
  Rect Remove(const Rect& rect) const {
    return {rect.x + left, rect.y + top, rect.width - horizontal(), rect.height - vertical()};
  }

  // "RectOffset (l:0 r:0 t:0 b:0)"
  std::string ToString() const;

  friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

// Prints ToString(), so test failures show the value.
std::ostream& operator<<(std::ostream& os, const Rect& v);
std::ostream& operator<<(std::ostream& os, const RectOffset& v);

}  // namespace engine
