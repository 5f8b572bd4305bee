/*
 * Checks that a component on a camera's object scales the projection before culling, turns the
 * culling side while the camera draws and turns it back afterwards. The tests call the camera's
 * pre-cull, pre-render and post-render steps by hand, in the order of a real frame, and compare
 * with a projection matrix saved beforehand.
 */
#include "core/internal/util/camera_projection_scale.h"
#include "core/internal/util/camera_flip.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class CameraProjectionScaleTest : public engine::testing::EngineTest {};

TEST_F(CameraProjectionScaleTest, TheScaleMultipliesTheSettingsProjectionOnceAndCullingTurnsForTheDrawingOnly) {
  auto go = engine::GameObject::Create("Camera");
  auto camera = go->AddComponent<engine::Camera>();
  camera->set_orthographic(true);
  // Taken before the component exists and before any matrix is set by hand, so it is the
  // projection that the camera's settings give.
  const engine::Matrix4x4 plain = camera->projectionMatrix();
  auto flip = go->AddComponent<CameraProjectionScale>();
  flip->scale = {1.0f, -1.0f, 1.0f};

  // A projection or view matrix someone left set goes back to the settings' first.
  camera->set_projectionMatrix(engine::Matrix4x4::Scale({3.0f, 3.0f, 3.0f}));
  camera->set_worldToCameraMatrix(engine::Matrix4x4::Scale({2.0f, 2.0f, 2.0f}));
  // Two rounds are needed to see compounding: multiplying the previous result by -1 again would
  // bring m11 back to its plain value in the second.
  for (int frame = 0; frame < 2; ++frame) {
    camera->RunPreCull();
    const engine::Matrix4x4 p = camera->projectionMatrix();
    EXPECT_FLOAT_EQ(p.m00, plain.m00) << frame;
    EXPECT_FLOAT_EQ(p.m11, -plain.m11) << frame << ": mirrored, not compounded";
    EXPECT_FLOAT_EQ(p.m22, plain.m22) << frame;
    camera->RunPreRender();
    // Mirroring one axis reverses the winding of triangles, so without the turned culling the
    // wrong faces would be dropped.
    EXPECT_TRUE(engine::GL::invertCulling());
    camera->RunPostRender();
    EXPECT_FALSE(engine::GL::invertCulling());
  }
  go->transform()->set_position({0, 0, -10});
  // The scale matrix set by hand above has 0 in m23, so -10 can come only from the moved
  // transform.
  EXPECT_FLOAT_EQ(camera->worldToCameraMatrix().m23, -10.0f) << "the view follows the transform again";

  // Without a camera on its object the component changes nothing.
  auto alone = engine::GameObject::Create("Alone")->AddComponent<CameraProjectionScale>();
  // Called directly, as this object has no camera whose steps would trigger it.
  alone->ApplyProjection();
  EXPECT_FLOAT_EQ(camera->projectionMatrix().m11, -plain.m11);
}

// The flip is the same scale made upside down from the start.
TEST_F(CameraProjectionScaleTest, TheFlipMirrorsTheProjectionVerticallyAsItIsMade) {
  auto go = engine::GameObject::Create("Camera");
  auto camera = go->AddComponent<engine::Camera>();
  const engine::Matrix4x4 plain = camera->projectionMatrix();
  auto flip = go->AddComponent<CameraFlip>();
  EXPECT_EQ(flip->scale, engine::Vector3(1.0f, -1.0f, 1.0f));
  camera->RunPreCull();
  EXPECT_FLOAT_EQ(camera->projectionMatrix().m11, -plain.m11);
  EXPECT_FLOAT_EQ(camera->projectionMatrix().m00, plain.m00);
}

}  // namespace
}  // namespace riposte
