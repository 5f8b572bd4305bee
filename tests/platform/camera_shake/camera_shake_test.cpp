#include "platform/camera_shake/camera_shake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "tests/support/engine_fixture.h"

namespace engine::camera_shake {
namespace {

class CameraShakeTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();  // the first frame's own delta is behind us
    camera_ = GameObject::Create("Main Camera");
    camera_->AddComponent<Camera>();
    camera_->transform()->set_localPosition(rest_);
    shaker_ = camera_->AddComponent<CameraShaker>();
  }

  // The camera's local positions over `frames` frames after a shake of magnitude 2 and fade-out
  // 0.5 s from a shaker seeded with `seed`.
  std::vector<Vector3> Run(std::uint32_t seed, int frames) {
    shaker_->SetSeed(seed);
    shaker_->ShakeOnce(2.0f, 4.0f, 0.0f, 0.5f);
    std::vector<Vector3> out;
    for (int i = 0; i < frames; ++i) {
      Frame();
      out.push_back(camera_->transform()->localPosition());
    }
    return out;
  }

  const Vector3 rest_{1.0f, 2.0f, -10.0f};
  Ref<GameObject> camera_;
  Ref<CameraShaker> shaker_;
};

bool Same(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!a[i].Equals(b[i])) return false;
  }
  return true;
}

TEST_F(CameraShakeTest, AShakeFadesOutToRestAndRepeatsFromTheSameSeed) {
  const auto first = Run(7, 40);
  // It moved while it ran, and within its magnitude times the position influence.
  bool moved = false;
  for (int i = 0; i < 29; ++i) {
    const Vector3 d = first[static_cast<std::size_t>(i)] - rest_;
    moved = moved || !d.Equals(Vector3::zero());
    EXPECT_LE(std::fabs(d.x), 2.0f * 0.15f + 1e-6f);
  }
  EXPECT_TRUE(moved);
  // 0.5 s is 30 frames: from then on exactly at rest, and the shake is gone.
  for (std::size_t i = 29; i < first.size(); ++i) EXPECT_TRUE(first[i].Equals(rest_)) << i;
  EXPECT_TRUE(shaker_->ShakeInstances().empty());
  EXPECT_TRUE(camera_->transform()->localRotation().Equals(Quaternion::identity()));

  const auto again = Run(7, 40);
  EXPECT_TRUE(Same(first, again));
  EXPECT_FALSE(Same(first, Run(8, 40)));
}

TEST_F(CameraShakeTest, SustainedShakeFadesInHoldsAndEndsOnStartFadeOut) {
  auto shake = shaker_->StartShake(1.0f, 2.0f, 0.25f);
  EXPECT_EQ(shake->CurrentState(), CameraShakeState::FadingIn);
  Frames(15);
  EXPECT_EQ(shake->CurrentState(), CameraShakeState::Sustained);
  Frames(120);  // holds for as long as nobody fades it out
  EXPECT_EQ(shake->CurrentState(), CameraShakeState::Sustained);
  EXPECT_EQ(shake->NormalizedFadeTime(), 1.0f);
  EXPECT_NE(shaker_->DumpState().find("shakes=1 [magnitude=1 roughness=2 fade=1 Sustained]"), std::string::npos);
  shake->StartFadeOut(0.0f);
  Frame();
  EXPECT_TRUE(shaker_->ShakeInstances().empty());
  EXPECT_TRUE(camera_->transform()->localPosition().Equals(rest_));
  EXPECT_EQ(shaker_->DumpState(), "shakes=0");
}

TEST_F(CameraShakeTest, OffsetsRideOnTopOfOtherMovesAndStopWhenDisabled) {
  shaker_->StartShake(2.0f, 3.0f, 0.0f);
  Frame();
  // The game moves the camera between steps: the shake keeps riding on the new place.
  const Vector3 moved{5.0f, 0.0f, -10.0f};
  camera_->transform()->set_localPosition(moved + shaker_->positionOffset());
  Frame();
  const Vector3 d = camera_->transform()->localPosition() - moved;
  EXPECT_NEAR(d.x, shaker_->positionOffset().x, 1e-5f);
  EXPECT_LE(std::fabs(d.x), 0.3f + 1e-5f);
  // Disabled: back to rest, the shake kept for later.
  shaker_->set_enabled(false);
  EXPECT_NEAR(camera_->transform()->localPosition().x, moved.x, 1e-5f);
  EXPECT_EQ(shaker_->ShakeInstances().size(), 1u);
  EXPECT_EQ(CameraShaker::Instance().get(), shaker_.get());
  Object::DestroyImmediate(camera_);
  EXPECT_FALSE(CameraShaker::Instance());
  Frame();  // a frame without the shaker is harmless
}

TEST_F(CameraShakeTest, OneOffShakeWithFadeInRisesThenFalls) {
  auto shake = shaker_->ShakeOnce(1.0f, 1.0f, 0.1f, 0.2f);
  std::vector<float> fades;
  for (int i = 0; i < 20; ++i) {
    Frame();
    fades.push_back(shake->NormalizedFadeTime());
  }
  EXPECT_FLOAT_EQ(fades[5], 1.0f);  // 0.1 s in
  EXPECT_GT(fades[4], fades[0]);
  EXPECT_LT(fades[10], 1.0f);
  EXPECT_EQ(fades[18], 0.0f);  // in by 0.1 s and out 0.2 s later
  EXPECT_TRUE(shaker_->ShakeInstances().empty());
}

}  // namespace
}  // namespace engine::camera_shake
