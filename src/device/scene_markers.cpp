/*
 * Publishes the values of one scene component through static accessors, and scrolls the texture
 * coordinates of a mesh. A SceneMarkers object becomes the current instance when it awakes, then
 * turns its named text parameters into marker positions that fill the horizontal limits and
 * points. The static getters and setters work on that instance, so it must have awoken before they
 * have any effect. UvScroller stands apart: Start finds its mesh and Update shifts the
 * coordinates.
 */
#include "device/internal/scene_markers.h"

#include <stdexcept>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace riposte {

using engine::Ref;

namespace {

// Empty until a SceneMarkers awakes; a later one to awake replaces the earlier.
Ref<SceneMarkers>& Current() {
  static Ref<SceneMarkers> instance;
  return instance;
}

// The first entry with the name wins: of two entries "a" with 3 and 5 the result is 3. An entry
// with an empty name is never found. A missing name gives 0, false, or an empty text or list,
// which a caller can't tell from a stored value of that kind.
template <class T>
T Lookup(const std::vector<SceneValue<T>>& entries, std::string_view name) {
  for (const auto& e : entries) {
    if (!e.name.empty() && e.name == name) return e.value;
  }
  return T{};
}

// The static values act on the instance; without one the getters read 0 and setters do nothing.
template <class F>
auto Read(F field) {
  const auto& m = Current();
  using T = std::decay_t<decltype((*m).*field)>;
  // The value is copied out, so changing a result doesn't change the instance.
  return m ? (*m).*field : T{};
}

template <class F, class V>
void Write(F field, const V& v) {
  if (auto& m = Current()) (*m).*field = v;
}

}  // namespace

int32_t SceneMarkers::GetInt(std::string_view name) const {
  return Lookup(int_parameters, name);
}
float SceneMarkers::GetFloat(std::string_view name) const {
  return Lookup(float_parameters, name);
}
std::string SceneMarkers::GetText(std::string_view name) const {
  return Lookup(text_parameters, name);
}
bool SceneMarkers::GetFlag(std::string_view name) const {
  return Lookup(flag_parameters, name);
}
std::vector<int32_t> SceneMarkers::GetIntList(std::string_view name) const {
  return Lookup(int_list_parameters, name);
}
std::vector<float> SceneMarkers::GetFloatList(std::string_view name) const {
  return Lookup(float_list_parameters, name);
}
std::vector<std::string> SceneMarkers::GetTextList(std::string_view name) const {
  return Lookup(text_list_parameters, name);
}
std::vector<bool> SceneMarkers::GetFlagList(std::string_view name) const {
  return Lookup(flag_list_parameters, name);
}

// The parameter holds the path of the marker, not its position. A marker that isn't found throws,
// so Awake ends there and the fields it would set afterwards keep their earlier values.
engine::Vector3 SceneMarkers::MarkerPosition(const char* parameter) const {
  const std::string path = GetText(parameter);
  auto marker = transform()->Find(path);
  if (!marker) {
    throw std::runtime_error("SceneMarkers on " + gameObject()->name() + ": no marker \"" + path +
                             "\" (" + parameter + ")");
  }
  return marker->position();
}

void SceneMarkers::Awake() {
  // Done before the early return and before a marker lookup can throw, so the static accessors
  // reach this object even with skip_markers.
  Current() = Ref<SceneMarkers>(this);
  if (skip_markers) return;
  // The limits and the current limits start out equal; the setters change each one separately.
  left_x = current_left_x = MarkerPosition(kLeftMarker).x;
  right_x = current_right_x = MarkerPosition(kRightMarker).x;
  // Limits of -4 and 10 give a center of 3. It is computed only here, so SetLeftX and SetRightX
  // don't move it.
  center_x = (right_x + left_x) * 0.5f;
  point_a = MarkerPosition(kPointAMarker);
  point_b = MarkerPosition(kPointBMarker);
  number1 = GetFloat(kNumber1);
  number2 = GetFloat(kNumber2);
}

Ref<SceneMarkers> SceneMarkers::Instance() {
  return Current();
}
bool SceneMarkers::HasInstance() {
  return static_cast<bool>(Current());
}
float SceneMarkers::LeftX() {
  return Read(&SceneMarkers::left_x);
}
void SceneMarkers::SetLeftX(float v) {
  Write(&SceneMarkers::left_x, v);
}
float SceneMarkers::RightX() {
  return Read(&SceneMarkers::right_x);
}
void SceneMarkers::SetRightX(float v) {
  Write(&SceneMarkers::right_x, v);
}
float SceneMarkers::CenterX() {
  return Read(&SceneMarkers::center_x);
}
void SceneMarkers::SetCenterX(float v) {
  Write(&SceneMarkers::center_x, v);
}
engine::Vector3 SceneMarkers::PointA() {
  return Read(&SceneMarkers::point_a);
}
void SceneMarkers::SetPointA(const engine::Vector3& v) {
  Write(&SceneMarkers::point_a, v);
}
engine::Vector3 SceneMarkers::PointB() {
  return Read(&SceneMarkers::point_b);
}
void SceneMarkers::SetPointB(const engine::Vector3& v) {
  Write(&SceneMarkers::point_b, v);
}
float SceneMarkers::PointBY() {
  return PointB().y;
}
float SceneMarkers::Number1() {
  return Read(&SceneMarkers::number1);
}
void SceneMarkers::SetNumber1(float v) {
  Write(&SceneMarkers::number1, v);
}
float SceneMarkers::CurrentRightX() {
  return Read(&SceneMarkers::current_right_x);
}
void SceneMarkers::SetCurrentRightX(float v) {
  Write(&SceneMarkers::current_right_x, v);
}
float SceneMarkers::CurrentLeftX() {
  return Read(&SceneMarkers::current_left_x);
}
void SceneMarkers::SetCurrentLeftX(float v) {
  Write(&SceneMarkers::current_left_x, v);
}
float SceneMarkers::Number2() {
  return Read(&SceneMarkers::number2);
}
void SceneMarkers::SetNumber2(float v) {
  Write(&SceneMarkers::number2, v);
}

void UvScroller::Start() {
  auto filter = GetComponent<engine::MeshFilter>();
  mesh = filter ? filter->sharedMesh() : nullptr;
  if (!mesh) {
    engine::Debug::LogError("UvScroller on " + gameObject()->name() +
                            ": no mesh filter with a mesh; the texture stays still");
  }
}

void UvScroller::Update() {
  if (!mesh) return;
  // Scaled by the frame time: a speed of 0.5 and a frame of 0.02 s shift the coordinates by 0.01.
  const engine::Vector2 step = speed * engine::Time::deltaTime();
  // This list is a copy, so it has to be set back on the mesh for the shift to show.
  std::vector<engine::Vector2> uv = mesh->uv();
  for (auto& c : uv) c += step;
  mesh->set_uv(std::move(uv));
}

}  // namespace riposte
