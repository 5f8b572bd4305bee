#pragma once
// The camera component that draws its camera's picture upside down: a projection scale of
// (1, -1, 1) while the camera draws, with the face culling inverted for that time.
#include "core/internal/util/camera_projection_scale.h"

namespace riposte {

class CameraFlip : public CameraProjectionScale {
 public:
  CameraFlip() { scale = {1.0f, -1.0f, 1.0f}; }
  const char* TypeName() const override { return "CameraFlip"; }
};

}  // namespace riposte
