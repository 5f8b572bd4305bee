/*
 * Checks which camera counts as main and how points map between screen, viewport and world. The
 * fixture fixes the screen at 1024 x 768, an aspect of 4/3, and the expected coordinates are
 * worked out from that. Screen points carry pixels in x and y and the depth in front of the camera
 * in z. The later tests cover values that are normally computed, such as the matrices and the
 * aspect, and how a set value holds until its reset.
 */
#include "platform/engine/camera.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_settings.h"
#include "platform/engine/game_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

class CameraTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::EngineSettings::Current().screen_width = 1024;
    engine::EngineSettings::Current().screen_height = 768;
  }
  // The tag is set before the camera is added, and a camera made with main false is listed but is
  // never a candidate for main.
  Ref<Camera> Make(const char* name, bool main = true) {
    Ref<GameObject> go = GameObject::Create(name);
    if (main) go->set_tag("MainCamera");
    return go->AddComponent<Camera>();
  }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
  EXPECT_TRUE(Camera::main() == nullptr);
  Ref<Camera> untagged = Make("side", false);
  Ref<Camera> first = Make("first");
  Ref<Camera> second = Make("second");
  EXPECT_TRUE(Camera::main() == first);
  // Nothing is told to choose again: disabling the component or deactivating its object is enough
  // for the next call of main to pass it over.
  first->set_enabled(false);
  EXPECT_TRUE(Camera::main() == second);
  second->gameObject()->SetActive(false);
  EXPECT_TRUE(Camera::main() == nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 1);  // only the untagged one is left usable
  EXPECT_TRUE(Camera::current() == nullptr);
}

TEST_F(CameraTest, ADestroyedCameraIsNoLongerMainOrListed) {
  Ref<Camera> first = Make("first");
  Ref<Camera> second = Make("second");
  engine::Object::DestroyImmediate(first->gameObject());
  EXPECT_TRUE(Camera::main() == second);
  // The game object lives on without its camera, so removal must work for the component as well as
  // for the whole object above.
  engine::Object::DestroyImmediate(second);  // the component alone
  EXPECT_TRUE(Camera::main() == nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 0);
  Ref<Camera> third = Make("third");
  EXPECT_TRUE(Camera::main() == third);
}

TEST_F(CameraTest, OrthographicScreenAndWorldPointsMapBothWays) {
  Ref<Camera> cam = Make("cam");
  cam->set_orthographic(true);
  cam->set_orthographicSize(5);
  cam->transform()->set_position({2, 1, -10});
  // The screen centre is the camera's x and y; the bottom-left corner is size x aspect away.
  ExpectNear(cam->ScreenToWorldPoint({512, 384, 10}), {2, 1, 0});
  // The half height is 5, so the half width is 5 x 4/3 = 6.667, which puts the left edge at 2 -
  // 6.667 = -4.667 and the bottom at 1 - 5 = -4.
  float half_width = 5.0f * 1024.0f / 768.0f;
  ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {2 - half_width, -4, 0});
  // The top right corner, with depth 3 - (-10) = 13.
  ExpectNear(cam->WorldToScreenPoint({2 + half_width, 6, 3}), {1024, 768, 13});
  // A point's depth is its distance in front of the camera along the view axis.
  for (Vector3 p : {Vector3(0, 0, 0), Vector3(-3.5f, 2.25f, 40), Vector3(7, -4, 999)}) {
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
  }
}

TEST_F(CameraTest, PerspectiveRoundTripsAndTheEyeAtDepthZero) {
  Ref<Camera> cam = Make("cam");
  cam->transform()->set_position({0, 0, -10});
  // The turn takes the view axis off the world z axis, so a mapping that ignored rotation would
  // fail the round trip.
  cam->transform()->set_rotation(Quaternion::Euler(0, 30, 0));
  for (Vector3 p : {Vector3(0, 0, 5), Vector3(3, -2, 20), Vector3(-1, 4, 2)}) {
    Vector3 screen = cam->WorldToScreenPoint(p);
    ExpectNear(cam->ScreenToWorldPoint(screen), p, 2e-3f);
  }
  // Depth 0 is the camera itself, whatever the pixel.
  ExpectNear(cam->ScreenToWorldPoint({100, 700, 0}), {0, 0, -10});
  // Along the view axis, the centre pixel at depth d is d in front.
  Vector3 ahead = cam->transform()->position() + cam->transform()->forward() * 7.0f;
  ExpectNear(cam->ScreenToWorldPoint({512, 384, 7}), ahead);
}

TEST_F(CameraTest, SetMatricesRuleUntilReset) {
  Ref<Camera> cam = Make("cam");
  cam->set_orthographic(true);
  engine::Matrix4x4 computed = cam->projectionMatrix();
  // x and y are scaled by 2 and z is left alone, so depths stay as they were.
  engine::Matrix4x4 scaled = computed * engine::Matrix4x4::Scale({2, 2, 1});
  cam->set_projectionMatrix(scaled);
  cam->set_orthographicSize(50);  // ignored while a matrix is set
  EXPECT_TRUE(cam->projectionMatrix() == scaled);
  // Doubling the projection's scale halves the world distance from the centre.
  ExpectNear(cam->ScreenToWorldPoint({1024, 384, 10}), {2.5f * 1024.0f / 768.0f, 0, 10});
  cam->ResetProjectionMatrix();
  // The size of 50 given earlier was stored, and it takes effect once the set matrix is gone.
  EXPECT_FLOAT_EQ(cam->projectionMatrix().m11, 1.0f / 50.0f);

  engine::Matrix4x4 view = engine::Matrix4x4::Translate({0, -3, 0});
  cam->set_worldToCameraMatrix(view);
  // Moving the transform must not change the view while a matrix is set; the new position counts
  // after the reset.
  cam->transform()->set_position({100, 100, 100});
  EXPECT_TRUE(cam->worldToCameraMatrix() == view);
  cam->ResetWorldToCameraMatrix();
  // The point lies 5 in front of the camera and comes out as z = -5, because view space looks
  // along negative z.
  ExpectNear(cam->worldToCameraMatrix().MultiplyPoint3x4({100, 100, 105}), {0, 0, -5});
}

TEST_F(CameraTest, ViewportRectAndDefaults) {
  Ref<Camera> cam = Make("cam");
  EXPECT_FALSE(cam->orthographic());
  EXPECT_EQ(cam->cullingMask(), -1);
  EXPECT_FLOAT_EQ(cam->aspect(), 1024.0f / 768.0f);
  // The right half of the screen: 512 pixels wide at full height, so the computed aspect falls
  // from 4/3 to 2/3.
  cam->set_rect({0.5f, 0, 0.5f, 1});
  EXPECT_EQ(cam->pixelWidth(), 512);
  EXPECT_FLOAT_EQ(cam->aspect(), 512.0f / 768.0f);
  // Viewport coordinates are relative to the camera's own rectangle: (768 - 512) / 512 = 0.5.
  ExpectNear(cam->ScreenToViewportPoint({768, 384, 1}), {0.5f, 0.5f, 1});
  cam->set_aspect(2);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->aspect(), 512.0f / 768.0f);
}

}  // namespace
