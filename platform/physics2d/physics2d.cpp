/*
 * Answers ray casts, circle casts and point queries against circles and boxes by walking one
 * process-wide list of colliders, which their constructors and destructors keep up to date. A
 * query filters each collider by liveness, trigger setting and layer mask, then asks the shape
 * itself through a virtual call; casts sort the touches by distance afterwards. Casting a circle
 * is solved as casting a ray against the shape grown by the circle's radius. The same shared state
 * holds the query settings and the layer names, and nothing locks it, so it belongs to one thread
 * at a time.
 */
#include "platform/physics2d/physics2d.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/engine/test_resets.h"
#include "platform/engine/transform.h"

namespace engine {

namespace {

struct State {
  std::vector<Collider2D*> colliders;
  bool hit_triggers = true;
  bool start_in_colliders = true;
  std::array<std::string, 32> layer_names;
};

// Clears all 32 slots first, so names set by a project vanish on a reset. Slots 3, 6 and 7 stay
// unnamed, and SetLayerName refuses them like every slot below 8.
void DefaultNames(std::array<std::string, 32>& names) {
  names.fill({});
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
}

// Built on first use, so a collider constructed during static initialisation still finds the list
// ready. The first call also registers the test reset, once per process; that reset restores
// settings and layer names but leaves the collider list alone, since it mirrors objects that may
// still exist.
State& state() {
  static State s = [] {
    State init;
    DefaultNames(init.layer_names);
    return init;
  }();
  static const bool reset_added = [] {
    TestResets::Add("physics2d.settings", [] {
      Physics2D::ResetForTests();
      LayerMask::ResetForTests();
    });
    return true;
  }();
  (void)reset_added;
  return s;
}

Vector2 Xy(const Vector3& v) { return {v.x, v.y}; }

std::string Point(Vector2 v) { return "(" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ")"; }

// A collider without a game object is shown on layer 0, the same fallback that Visible uses for
// the mask.
std::string Tail(const Collider2D& c) {
  auto* go = c.game_object();
  std::string out = " layer=" + FormatInt(go ? go->layer() : 0);
  if (!c.enabled()) out += " disabled";
  if (c.isTrigger()) out += " trigger";
  return out;
}

// Entry of a ray into a box of half extents `e` around the origin (local frame); the entry axis
// (0 x, 1 y) and the outward sign of the face.
bool RayBox(Vector2 o, Vector2 d, Vector2 e, float& t_entry, int& axis, float& sign) {
  // Slab method: each axis gives the interval of t spent between its two faces, and the box is hit
  // where the intervals overlap. From (-3, 0) along (1, 0) into half extents (1, 1), x gives 2 to
  // 4 and y sets no limit, so the entry is t = 2 on axis 0 with sign -1.
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  axis = -1;
  for (int i = 0; i < 2; ++i) {
    const float oi = o[i];
    const float di = d[i];
    const float ei = e[i];
    // Parallel to this pair of faces, where dividing would give infinity or NaN: the ray either
    // runs outside them and misses, or this axis does not limit it.
    if (std::fabs(di) < 1e-12f) {
      if (std::fabs(oi) > ei) return false;
      continue;
    }
    float t1 = (-ei - oi) / di;
    float t2 = (ei - oi) / di;
    if (t1 > t2) std::swap(t1, t2);
    // Strictly greater, so a ray through an exact corner keeps the x face.
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = di > 0.0f ? -1.0f : 1.0f;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // The axis stays -1 only if both components were near zero; a negative tmax puts the box behind
  // the ray. An origin inside the box would give a negative entry, which BoxCollider2D::Cast rules
  // out beforehand.
  if (axis < 0 || tmax < 0.0f) return false;
  t_entry = tmin;
  return true;
}

// Entry of a ray into a circle; false when it misses or moves away.
bool RayCircle(Vector2 o, Vector2 d, Vector2 c, float r, float& t) {
  // Solves t*t + 2*b*t + cc = 0, which holds only for a unit direction. Starting 3 left of the
  // centre along (1, 0) with r = 1 gives b = -3, cc = 8, disc = 1 and t = 2.
  const Vector2 m{o.x - c.x, o.y - c.y};
  const float b = Vector2::Dot(m, d);
  const float cc = Vector2::Dot(m, m) - r * r;
  if (cc > 0.0f && b > 0.0f) return false;
  const float disc = b * b - cc;
  if (disc < 0.0f) return false;
  t = -b - std::sqrt(disc);
  if (t < 0.0f) t = 0.0f;
  return true;
}

// The filter shared by casts and point queries. The layer range is checked before the shift
// because shifting by a negative count or by 32 and more is undefined. With the default mask, bit
// 2 is clear, so layer 2 is skipped and layer 0 passes.
bool Visible(const Collider2D& c, int layerMask) {
  if (!c.alive() || !c.isActiveAndEnabled()) return false;
  if (c.isTrigger() && !state().hit_triggers) return false;
  auto* go = c.game_object();
  const int layer = go ? go->layer() : 0;
  if (layer < 0 || layer > 31) return false;
  return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

// The body of the four public casts. Every collider is tested even for first_only, because
// creation order says nothing about distance and the nearest is known only after sorting.
std::vector<RaycastHit2D> CastAll(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask,
                                  bool first_only) {
  std::vector<RaycastHit2D> hits;
  const float len = direction.magnitude();
  // Written as a negated comparison so that a NaN length is refused along with zero; an infinite
  // length cannot be normalised either.
  if (!(len > 0.0f) || !std::isfinite(len)) return hits;
  // The shapes need a unit direction, as their t is then a world distance: (3, 4) becomes (0.6,
  // 0.8).
  const Vector2 d{direction.x / len, direction.y / len};
  // A negative or NaN length becomes 0, which still finds shapes the cast starts in or touches.
  if (std::isnan(distance) || distance < 0.0f) distance = 0.0f;
  if (!(radius >= 0.0f)) radius = 0.0f;
  for (Collider2D* c : Collider2D::all()) {
    if (!Visible(*c, layerMask)) continue;
    Collider2D::Touch touch{};
    if (!c->Cast(origin, radius, d, distance, touch)) continue;
    // Exact comparison works because the shapes write a literal 0 for a start inside or touching.
    if (touch.distance == 0.0f && !state().start_in_colliders) continue;
    RaycastHit2D hit;
    hit.collider = c;
    hit.point = touch.point;
    hit.normal = touch.normal;
    hit.distance = touch.distance;
    hit.centroid = {origin.x + d.x * touch.distance, origin.y + d.y * touch.distance};
    // Guards against dividing by infinity or zero. A touch at 2 on a cast of length 8 gives 0.25.
    hit.fraction = std::isfinite(distance) && distance > 0.0f ? touch.distance / distance : 0.0f;
    hits.push_back(hit);
  }
  // Stability keeps equally distant hits in creation order, which decides the one Raycast returns.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  if (first_only && hits.size() > 1) hits.resize(1);
  return hits;
}

}  // namespace

// --- Collider2D ---

Collider2D::Collider2D() { state().colliders.push_back(this); }

// Takes the pointer out so that queries never meet a destroyed collider. Creating or destroying
// colliders while a query walks the list would invalidate its iterators.
Collider2D::~Collider2D() { std::erase(state().colliders, this); }

const std::vector<Collider2D*>& Collider2D::all() { return state().colliders; }

// Depth is dropped, so colliders at different z are tested in one plane. Without a game object the
// offset itself is the world position.
Vector2 Collider2D::worldCenter() const {
  auto* go = game_object();
  if (!go) return offset_;
  return Xy(go->transform()->TransformPoint(Vector3(offset_.x, offset_.y, 0.0f)));
}

// --- CircleCollider2D ---

float CircleCollider2D::worldRadius() const {
  auto* go = game_object();
  if (!go) return radius_;
  // Radius 0.5 under scale (2, -3) becomes 1.5: mirroring does not matter and the circle never
  // turns into an ellipse.
  const Vector3 s = go->transform()->lossyScale();
  return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 point) const {
  const Vector2 c = worldCenter();
  const float r = worldRadius();
  const Vector2 m{point.x - c.x, point.y - c.y};
  return Vector2::Dot(m, m) <= r * r;
}

bool CircleCollider2D::Cast(Vector2 origin, float radius, Vector2 direction, float maxDistance,
                            Touch& touch) const {
  const Vector2 c = worldCenter();
  const float own = worldRadius();
  const float sum = own + radius;
  const Vector2 m{origin.x - c.x, origin.y - c.y};
  if (Vector2::Dot(m, m) <= sum * sum) {
    touch = {0.0f, origin, {-direction.x, -direction.y}};
    return true;
  }
  float t = 0.0f;
  if (!RayCircle(origin, direction, c, sum, t) || t > maxDistance) return false;
  const Vector2 at{origin.x + direction.x * t, origin.y + direction.y * t};
  // The centre of the moving circle stops at the summed radii, while the contact lies on this
  // collider's own edge. With own 1, radius 0.5 and a cast along +x from (-5, 0) at a circle
  // around the origin, t is 3.5, the centre stops at (-1.5, 0) and the point is (-1, 0).
  Vector2 n{(at.x - c.x) / sum, (at.y - c.y) / sum};
  touch = {t, {c.x + n.x * own, c.y + n.y * own}, n};
  return true;
}

std::string CircleCollider2D::DumpState() const {
  return "circle centre=" + Point(worldCenter()) + " radius=" + FormatFloat(worldRadius()) + Tail(*this);
}

// --- BoxCollider2D ---

void BoxCollider2D::Frame(Vector2& center, Vector2& axis_x, Vector2& axis_y, Vector2& half) const {
  center = worldCenter();
  axis_x = {1.0f, 0.0f};
  axis_y = {0.0f, 1.0f};
  half = {size_.x * 0.5f, size_.y * 0.5f};
  auto* go = game_object();
  if (!go) return;
  auto t = go->transform();
  const Vector2 rx = Xy(t->right());
  const float len = rx.magnitude();
  // Only the x-y part of the right vector counts. It vanishes when the object is turned a quarter
  // about y, and then the world axes stay in use.
  if (len > 1e-6f) {
    axis_x = {rx.x / len, rx.y / len};
    // A quarter turn of axis_x, so the axes stay perpendicular whatever the transform does to its
    // own y axis.
    axis_y = {-axis_x.y, axis_x.x};
  }
  const Vector3 s = t->lossyScale();
  half = {half.x * std::fabs(s.x), half.y * std::fabs(s.y)};
}

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
  Vector2 c, ax, ay, h;
  Frame(c, ax, ay, h);
  const Vector2 m{point.x - c.x, point.y - c.y};
  return std::fabs(Vector2::Dot(m, ax)) <= h.x && std::fabs(Vector2::Dot(m, ay)) <= h.y;
}

// Works in the box's frame, where the box is axis aligned around the origin. The axes are unit and
// perpendicular, so a distance along the ray is the same there as in the world and only point and
// normal are turned back.
bool BoxCollider2D::Cast(Vector2 origin, float radius, Vector2 direction, float maxDistance, Touch& touch) const {
  Vector2 c, ax, ay, h;
  Frame(c, ax, ay, h);
  const Vector2 m{origin.x - c.x, origin.y - c.y};
  const Vector2 lo{Vector2::Dot(m, ax), Vector2::Dot(m, ay)};
  const Vector2 ld{Vector2::Dot(direction, ax), Vector2::Dot(direction, ay)};
  // Start inside or touching: the distance from the box is at most the radius.
  const float gx = std::max(std::fabs(lo.x) - h.x, 0.0f);
  const float gy = std::max(std::fabs(lo.y) - h.y, 0.0f);
  // gx and gy tell how far the start lies outside along each axis. With half extents (1, 1),
  // radius 0.5 and a start at (1.3, 1.3), 0.18 is below 0.25, so it touches the corner.
  if (gx * gx + gy * gy <= radius * radius) {
    touch = {0.0f, origin, {-direction.x, -direction.y}};
    return true;
  }
  // The swept shape is the box grown by the radius: two grown boxes and four corner circles.
  float best = std::numeric_limits<float>::infinity();
  Vector2 normal_local;
  Vector2 point_local;
  int axis = 0;
  float sign = 0.0f;
  float t = 0.0f;
  const std::array<Vector2, 2> grown{Vector2{h.x + radius, h.y}, Vector2{h.x, h.y + radius}};
  for (const Vector2& e : grown) {
    if (RayBox(lo, ld, e, t, axis, sign) && t < best) {
      best = t;
      normal_local = axis == 0 ? Vector2{sign, 0.0f} : Vector2{0.0f, sign};
      const Vector2 at{lo.x + ld.x * t, lo.y + ld.y * t};
      // The contact is put back on the real face, not the grown one; the other coordinate is where
      // the moving centre stopped.
      point_local = axis == 0 ? Vector2{sign * h.x, at.y} : Vector2{at.x, sign * h.y};
    }
  }
  // A plain ray has no rounded corners to meet, and a radius of 0 would divide by zero in the
  // normal.
  if (radius > 0.0f) {
    const std::array<Vector2, 4> corners{Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y},
                                         Vector2{-h.x, h.y}};
    for (const Vector2& k : corners) {
      if (RayCircle(lo, ld, k, radius, t) && t < best) {
        best = t;
        const Vector2 at{lo.x + ld.x * t, lo.y + ld.y * t};
        normal_local = {(at.x - k.x) / radius, (at.y - k.y) / radius};
        point_local = k;
      }
    }
  }
  if (!(best <= maxDistance)) return false;
  // A local (x, y) is ax * x + ay * y in the world; the point also needs the centre added, the
  // normal does not.
  const Vector2 n{ax.x * normal_local.x + ay.x * normal_local.y, ax.y * normal_local.x + ay.y * normal_local.y};
  const Vector2 p{c.x + ax.x * point_local.x + ay.x * point_local.y,
                  c.y + ax.y * point_local.x + ay.y * point_local.y};
  touch = {best, p, n};
  return true;
}

std::string BoxCollider2D::DumpState() const {
  Vector2 c, ax, ay, h;
  Frame(c, ax, ay, h);
  return "box centre=" + Point(c) + " size=" + Point({h.x * 2.0f, h.y * 2.0f}) + Tail(*this);
}

// --- hits and queries ---

Ref<Transform> RaycastHit2D::transform() const {
  return collider ? collider->transform() : Ref<Transform>();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  auto hits = CastAll(origin, 0.0f, direction, distance, layerMask, true);
  // A miss is a default hit, whose empty collider makes it test false.
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  return CastAll(origin, 0.0f, direction, distance, layerMask, false);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask) {
  auto hits = CastAll(origin, radius, direction, distance, layerMask, true);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   int layerMask) {
  return CastAll(origin, radius, direction, distance, layerMask, false);
}

// Creation order alone decides between overlapping colliders. The start-in-colliders setting has
// no part here, but the trigger setting applies through Visible.
Ref<Collider2D> Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  for (Collider2D* c : Collider2D::all()) {
    if (Visible(*c, layerMask) && c->OverlapPoint(point)) return c;
  }
  return nullptr;
}

std::vector<Ref<Collider2D>> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<Ref<Collider2D>> out;
  for (Collider2D* c : Collider2D::all()) {
    if (Visible(*c, layerMask) && c->OverlapPoint(point)) out.emplace_back(c);
  }
  return out;
}

bool Physics2D::queriesHitTriggers() { return state().hit_triggers; }
void Physics2D::set_queriesHitTriggers(bool v) { state().hit_triggers = v; }
bool Physics2D::queriesStartInColliders() { return state().start_in_colliders; }
void Physics2D::set_queriesStartInColliders(bool v) { state().start_in_colliders = v; }

void Physics2D::ResetForTests() {
  state().hit_triggers = true;
  state().start_in_colliders = true;
}

// --- layers ---

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& names = state().layer_names;
  for (int i = 0; i < 32; ++i) {
    if (names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return state().layer_names[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (auto n : names) {
    const int layer = NameToLayer(n);
    // The -1 of an unknown name must not reach the shift. "Default" and "UI" give bits 0 and 5, so
    // 33; layer 31 makes the returned int negative.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
  unsigned mask = 0;
  for (const auto& n : names) {
    const int layer = NameToLayer(n);
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

// Duplicate names are accepted, and NameToLayer then finds the lowest layer that has the name.
bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 8 || layer > 31) return false;
  state().layer_names[static_cast<std::size_t>(layer)] = std::move(name);
  return true;
}

void LayerMask::ResetForTests() { DefaultNames(state().layer_names); }

}  // namespace engine
