#pragma once
// The engine's 2-D colliders and queries, headless: no bodies and no simulation, only the shapes
// and the casts the game asks about (docs/engine.md, "2-D colliders and casts").
//
// Shapes live in the x-y plane of their object's transform: a circle's centre is the transform's
// point of `offset` and its radius is scaled by the larger of |scale.x| and |scale.y|; a box is
// centred the same way, turned with the transform about z and sized by |scale.x|, |scale.y|.
// Queries see colliders that are enabled on active objects, whose object's layer is in the mask.
// Geometry is float32; hits come nearest first, ties in creation order.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/vector2.h"

namespace engine {

class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  Vector2 offset() const { return offset_; }
  void set_offset(const Vector2& v) { offset_ = v; }
  bool isTrigger() const { return is_trigger_; }
  void set_isTrigger(bool v) { is_trigger_ = v; }

  // The shape's centre in world x-y.
  Vector2 worldCenter() const;
  // Whether the world point lies inside or on the shape.
  virtual bool OverlapPoint(Vector2 point) const = 0;

  // Every live collider in creation order (queries filter them).
  static const std::vector<Collider2D*>& all();

  // The cast of a circle of `radius` (0: a ray) from `origin` along the unit `direction`: the
  // first touch at a distance in [0, maxDistance], its point on the shape and the shape's
  // outward normal there. A start inside or touching gives distance 0, the normal against the
  // direction and the point at the origin.
  struct Touch {
    float distance;
    Vector2 point;
    Vector2 normal;
  };
  virtual bool Cast(Vector2 origin, float radius, Vector2 direction, float maxDistance, Touch& touch) const = 0;

 protected:
  Collider2D();

 private:
  Vector2 offset_;
  bool is_trigger_ = false;
};

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  float radius() const { return radius_; }
  void set_radius(float r) { radius_ = r < 0.0f ? 0.0f : r; }
  // The radius in world units.
  float worldRadius() const;

  bool OverlapPoint(Vector2 point) const override;
  bool Cast(Vector2 origin, float radius, Vector2 direction, float maxDistance, Touch& touch) const override;
  // "circle centre=(x, y) radius=r layer=n", plus " disabled".
  std::string DumpState() const override;

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  Vector2 size() const { return size_; }
  void set_size(const Vector2& s) { size_ = {s.x < 0.0f ? 0.0f : s.x, s.y < 0.0f ? 0.0f : s.y}; }

  bool OverlapPoint(Vector2 point) const override;
  bool Cast(Vector2 origin, float radius, Vector2 direction, float maxDistance, Touch& touch) const override;
  // "box centre=(x, y) size=(w, h) layer=n", plus " disabled".
  std::string DumpState() const override;

 private:
  // The box's frame in world x-y: unit axes and half extents along them.
  void Frame(Vector2& center, Vector2& axis_x, Vector2& axis_y, Vector2& half) const;
  Vector2 size_{1.0f, 1.0f};
};

struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vector2 point;
  Vector2 normal;
  Vector2 centroid;  // the cast shape's centre at the hit (the point itself for a ray)
  float distance = 0.0f;
  float fraction = 0.0f;  // distance / the cast's length (0 for an endless cast)
  Ref<Transform> transform() const;
  explicit operator bool() const { return static_cast<bool>(collider); }
};

// The engine's layer names: 32 layers, the built-in ones named, the rest set by the project.
class LayerMask {
 public:
  LayerMask() = default;
  LayerMask(int value) : value_(value) {}  // NOLINT: implicit like the engine's masks
  int value() const { return value_; }
  operator int() const { return value_; }  // NOLINT

  // -1 for an unknown or empty name.
  static int NameToLayer(std::string_view name);
  // "" for an unnamed layer or one outside 0..31.
  static std::string LayerToName(int layer);
  // The bits of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(const std::vector<std::string>& names);
  // The project's layer names (8..31); the built-in 0..7 cannot be renamed (false).
  static bool SetLayerName(int layer, std::string name);
  static void ResetForTests();

 private:
  int value_ = 0;
};

class Physics2D {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int AllLayers = -1;
  static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                              int layerMask = DefaultRaycastLayers);
  static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = kInfinity,
                                 int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                 float distance = kInfinity, int layerMask = DefaultRaycastLayers);
  // The first collider (creation order) containing the point.
  static Ref<Collider2D> OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
  static std::vector<Ref<Collider2D>> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);

  // Whether casts and points see trigger colliders (default true) and shapes they start in
  // (default true).
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool v);
  static bool queriesStartInColliders();
  static void set_queriesStartInColliders(bool v);
  static void ResetForTests();
};

}  // namespace engine
