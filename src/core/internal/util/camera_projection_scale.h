#pragma once
// Scales the projection of the camera on its object while the camera draws, and inverts the
// face culling for that time: a negative component mirrors the picture and with it every face's
// winding, which the inverted culling makes up for. Set `scale` where the component is placed;
// (1, -1, 1) turns the picture upside down.
#include "platform/engine/behaviour.h"
#include "platform/engine/camera.h"
#include "platform/engine/vector3.h"

namespace riposte {

class CameraProjectionScale : public engine::MonoBehaviour, public engine::CameraRenderSteps {
 public:
  const char* TypeName() const override { return "CameraProjectionScale"; }

  engine::Vector3 scale{1.0f, 1.0f, 1.0f};

  // On the camera of this object: both matrices back to what its settings give, then the
  // projection times the scaling matrix. Nothing without a camera.
  void ApplyProjection();
  static void BeginInvertCulling() { engine::GL::set_invertCulling(true); }
  static void EndInvertCulling() { engine::GL::set_invertCulling(false); }

  void OnPreCull() override { ApplyProjection(); }
  void OnPreRender() override { BeginInvertCulling(); }
  void OnPostRender() override { EndInvertCulling(); }
};

}  // namespace riposte
