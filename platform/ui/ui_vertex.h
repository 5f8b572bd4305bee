#pragma once
// One vertex of a UI mesh.
#include "platform/engine/color.h"
#include "platform/engine/vector3.h"
#include "platform/engine/vector4.h"

namespace engine {

struct UIVertex {
  Vector3 position = Vector3::zero();
  Vector3 normal = Vector3::back();
  Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
  Color32 color{255, 255, 255, 255};
  Vector4 uv0 = Vector4::zero();
  Vector4 uv1 = Vector4::zero();
  Vector4 uv2 = Vector4::zero();
  Vector4 uv3 = Vector4::zero();

  // The default vertex: origin, white, normal (0, 0, -1), tangent (1, 0, 0, -1).
  static UIVertex simpleVert() { return UIVertex(); }
};

}  // namespace engine
