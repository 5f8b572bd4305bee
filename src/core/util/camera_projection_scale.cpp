/*
 * Scales the projection matrix of the camera found through GetComponent, if there is one.
 */
#include "core/internal/util/camera_projection_scale.h"

#include "platform/engine/matrix4x4.h"

namespace riposte {

void CameraProjectionScale::ApplyProjection() {
  const engine::Ref<engine::Camera> camera = GetComponent<engine::Camera>();
  if (!camera) return;
  camera->ResetWorldToCameraMatrix();
  // Without this reset, repeated calls would multiply the scale again.
  camera->ResetProjectionMatrix();
  camera->set_projectionMatrix(camera->projectionMatrix() * engine::Matrix4x4::Scale(scale));
}

}  // namespace riposte
