#pragma once
// Components a scene carries: SceneMarkers reads named child markers and numbers into values
// the rest of the scene asks for (bounds, their midpoint, two points, two numbers), and
// UvScroller drifts the texture of its object's mesh. Main thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/mesh.h"
#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"

namespace riposte {

// A named parameter entry of the scene's lists.
struct SceneParameter {
  static constexpr const char* kDefaultName = "Parameter";
  SceneParameter() = default;
  explicit SceneParameter(std::string n) : name(std::move(n)) {}
  std::string name = kDefaultName;
};

template <class T>
struct SceneValue : SceneParameter {
  SceneValue() = default;
  SceneValue(std::string n, T v) : SceneParameter(std::move(n)), value(std::move(v)) {}
  T value{};
};

using SceneIntParameter = SceneValue<int32_t>;
using SceneFloatParameter = SceneValue<float>;
using SceneTextParameter = SceneValue<std::string>;
using SceneFlagParameter = SceneValue<bool>;
using SceneIntListParameter = SceneValue<std::vector<int32_t>>;
using SceneFloatListParameter = SceneValue<std::vector<float>>;
using SceneTextListParameter = SceneValue<std::vector<std::string>>;
using SceneFlagListParameter = SceneValue<std::vector<bool>>;

class SceneMarkers : public engine::MonoBehaviour {
 public:
  // The text parameters naming the marker children, and the number parameters read at wake.
  static constexpr const char* kLeftMarker = "LeftMarker";
  static constexpr const char* kRightMarker = "RightMarker";
  static constexpr const char* kPointAMarker = "PointAMarker";
  static constexpr const char* kPointBMarker = "PointBMarker";
  static constexpr const char* kNumber1 = "Number1";
  static constexpr const char* kNumber2 = "Number2";

  // Set in the scene.
  std::vector<SceneIntParameter> int_parameters;
  std::vector<SceneFloatParameter> float_parameters;
  std::vector<SceneTextParameter> text_parameters;
  std::vector<SceneFlagParameter> flag_parameters;
  std::vector<SceneIntListParameter> int_list_parameters;
  std::vector<SceneFloatListParameter> float_list_parameters;
  std::vector<SceneTextListParameter> text_list_parameters;
  std::vector<SceneFlagListParameter> flag_list_parameters;
  bool skip_markers = false;

  // Read at wake.
  float left_x = 0.0f;
  float right_x = 0.0f;
  float center_x = 0.0f;
  engine::Vector3 point_a;
  engine::Vector3 point_b;
  float number1 = 0.0f;
  float current_right_x = 0.0f;
  float current_left_x = 0.0f;
  float number2 = 0.0f;

  // The first entry of the name (entries without a name are skipped); else the default.
  int32_t GetInt(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  std::string GetText(std::string_view name) const;
  bool GetFlag(std::string_view name) const;
  std::vector<int32_t> GetIntList(std::string_view name) const;
  std::vector<float> GetFloatList(std::string_view name) const;
  std::vector<std::string> GetTextList(std::string_view name) const;
  std::vector<bool> GetFlagList(std::string_view name) const;

  // The markers that woke last.
  static engine::Ref<SceneMarkers> Instance();
  static bool HasInstance();
  static float LeftX();
  static void SetLeftX(float v);
  static float RightX();
  static void SetRightX(float v);
  static float CenterX();
  static void SetCenterX(float v);
  static engine::Vector3 PointA();
  static void SetPointA(const engine::Vector3& v);
  static engine::Vector3 PointB();
  static void SetPointB(const engine::Vector3& v);
  static float PointBY();
  static float Number1();
  static void SetNumber1(float v);
  static float CurrentRightX();
  static void SetCurrentRightX(float v);
  static float CurrentLeftX();
  static void SetCurrentLeftX(float v);
  static float Number2();
  static void SetNumber2(float v);

  // A marker name that finds no child throws: the engine logs it, later values stay 0.
  void Awake() override;

 private:
  engine::Vector3 MarkerPosition(const char* parameter) const;
};

// Drifts the first texture-coordinate channel of its object's shared mesh by speed units per
// second of scaled game time; every object sharing the mesh drifts with it. Without a mesh
// filter it logs one error at start and moves nothing.
class UvScroller : public engine::MonoBehaviour {
 public:
  engine::Vector2 speed{0.1f, 0.0f};
  engine::Ref<engine::Mesh> mesh;

  void Start() override;
  void Update() override;
};

// The name scenes of the second set use.
using TextureScroller = UvScroller;

}  // namespace riposte
