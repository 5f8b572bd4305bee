/*
 * Covers vibration from the curve shapes, through a single run on a device, to presets read from
 * XML and the hooks that GamepadInput plays through. A run multiplies the amplitude by the curve's
 * value as time passes and sets the motor to zero when its duration is over. The preset tests use
 * static state, and the last test joins the parts by setting a level and calling VibrateAll on an
 * attached device.
 */
#include "core/input/vibration_curves.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/core_hosts.h"
#include "data/vibration_presets.h"
#include "platform/controllers/input_manager.h"
#include "platform/engine/debug.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

namespace kit = engine::controllers;

TEST(VibrationCurvesTest, TheTwoCurvesAtTheirKeys) {
  struct Case {
    int curve;
    float t;
    float value;
  };
  // Curve 0 falls from 1 to 0.2 and so never reaches silence by itself. Curve 1 holds full
  // strength until 0.35 and then falls to 0.
  const Case cases[] = {{0, 0.0f, 1.0f}, {0, 1.0f, 0.2f}, {1, 0.0f, 1.0f}, {1, 0.35f, 1.0f}, {1, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    ASSERT_NE(VibrationCurves::Find(c.curve), nullptr);
    EXPECT_NEAR(VibrationCurves::Find(c.curve)->Evaluate(c.t), c.value, 1e-5f) << c.curve << " at " << c.t;
  }
  EXPECT_LT(VibrationCurves::Find(1)->Evaluate(0.7f), 1.0f) << "drops after the hold";
  EXPECT_EQ(VibrationCurves::Find(2), nullptr);
  // The valid indexes are 0 and 1; a number on either side gives null and not a default curve.
  EXPECT_EQ(VibrationCurves::Find(-1), nullptr);
}

TEST(VibrationCurvesTest, ARunFollowsTheCurveUpToItsDurationAndStopsTheFrameAfter) {
  auto pad = std::make_shared<kit::InputDevice>("pad");
  // In order: duration, amplitude, device value and curve index.
  VibrationParams params{1.0f, 0.5f, 250.0f, 1};
  VibrationCurves::Run run(params, pad, VibrationCurves::Find(1));
  EXPECT_TRUE(run.Step(0.0f));
  EXPECT_FLOAT_EQ(pad->VibrationValue(), 250.0f) << "stored before the first intensity";
  // Amplitude 0.5 times the curve's starting value of 1.
  EXPECT_FLOAT_EQ(pad->LeftMotor(), 0.5f);
  EXPECT_TRUE(run.Step(0.35f));
  EXPECT_NEAR(pad->LeftMotor(), 0.5f, 1e-5f);
  // The steps add up: 0 + 0.35 + 0.65 reaches exactly 1.0, the duration.
  EXPECT_TRUE(run.Step(0.65f)) << "elapsed equal to the duration still plays";
  EXPECT_NEAR(run.LastValue(), 0.0f, 1e-5f);
  EXPECT_FALSE(run.Step(0.01f));
  // The step past the end must write the zero itself, since a motor keeps the last value it was
  // given.
  EXPECT_EQ(pad->LeftMotor(), 0.0f);
  EXPECT_FALSE(run.Step(0.01f)) << "ended for good";
  // No duration: nothing touches the device.
  auto other = std::make_shared<kit::InputDevice>("other");
  VibrationCurves::Run none({0.0f, 1.0f, 9.0f, 0}, other, VibrationCurves::Find(0));
  EXPECT_FALSE(none.Step(0.0f));
  EXPECT_EQ(other->VibrationValue(), 0.0f);
  EXPECT_EQ(other->LeftMotor(), 0.0f);
}

TEST(VibrationPresetsTest, PresetsReadTheirAttributesWithDefaultsAndCurvesByExactName) {
  // Must exist before Load, or the error about the unknown curve name would be missed.
  engine::LogCapture log;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<vibration><light/><medium duration="0.4" amplitude="x" curve="HoldThenDrop"/>
      <test curve="holdthendrop" deviceValue="7"/></vibration>)"));
  // Takes the root element, not the document. The children light, medium and test become the
  // first, second and third preset.
  VibrationPresets::Load(doc.first_child());
  const VibrationPreset& light = VibrationPresets::First();
  EXPECT_EQ(light.Duration, 1.0f);
  EXPECT_EQ(light.Amplitude, 1.0f);
  EXPECT_EQ(light.DeviceValue, 500.0f);
  EXPECT_EQ(light.Curve, VibrationCurve::Fade);
  EXPECT_EQ(VibrationPresets::Second().Duration, 0.4f);
  EXPECT_EQ(VibrationPresets::Second().Amplitude, 1.0f) << "not a number: the default";
  EXPECT_EQ(VibrationPresets::Second().Curve, VibrationCurve::HoldThenDrop);
  EXPECT_EQ(VibrationPresets::Third().Curve, VibrationCurve::Fade) << "case-sensitive";
  // An unknown curve name falls back to Fade and is also reported, so a typing error in the data
  // can be found.
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "holdthendrop"));
  for (auto [level, factor] : {std::pair{0, 0.0f}, std::pair{3, 1.0f}, std::pair{1, 0.33333334f}}) {
    VibrationPresets::SetLevel(level);
    // The factor is the level divided by 3: level 1 gives 0.3333, level 3 gives 1.
    EXPECT_FLOAT_EQ(VibrationPresets::LevelFactor(), factor) << level;
  }
  // The presets and the level are static and would otherwise carry over into later tests.
  VibrationPresets::ResetForTests();
}

class InstalledVibrationTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gamepad_ = GamepadInput::Instance();
    Frame();
    // VibrateAll reaches the curves through these hooks, so they have to be in place before a test
    // plays anything.
    CoreHosts::Modify([](CoreHosts& hosts) { hosts.vibration = VibrationCurves::Hooks(); });
  }
  engine::Ref<GamepadInput> gamepad_;
};

TEST_F(InstalledVibrationTest, TheLevelScalesTheAmplitudeAndTheRunEndsByItself) {
  auto pad = std::make_shared<kit::InputDevice>("pad");
  kit::InputManager::AttachDevice(pad);
  VibrationPresets::SetLevel(0);
  gamepad_->VibrateAll({0.2f, 0.9f, 500.0f, 1});
  Frame();
  EXPECT_EQ(pad->LeftMotor(), 0.0f) << "level 0 plays nothing";
  VibrationPresets::SetLevel(3);
  gamepad_->VibrateAll({0.2f, 0.9f, 500.0f, 1});
  // No frame has run since the call. The amplitude is 0.9 times the factor 1 of level 3.
  EXPECT_NEAR(pad->LeftMotor(), 0.9f, 1e-5f) << "the first frame of the run plays at once";
  EXPECT_EQ(pad->VibrationValue(), 500.0f);
  // The run ends within its duration of unscaled frames (bounded: never waits on the clock).
  bool stopped = false;
  // The cap of 200 frames turns a run that never stops into a failed check and not a hanging test.
  for (int frame = 0; frame < 200 && !stopped; ++frame) {
    Frame();
    stopped = pad->LeftMotor() == 0.0f;
  }
  EXPECT_TRUE(stopped);
  EXPECT_EQ(GamepadInput::GetVibrationHooks().test_preset().curve, 0) << "zero presets before the configuration";
}

}  // namespace
}  // namespace riposte
