#include "fight_view/fighter_showcase.h"

#include <gtest/gtest.h>

#include "device/build_config.h"
#include "hud_test_support.h"
#include "platform/engine/camera.h"
#include "platform/engine/debug.h"
#include "platform/engine/input.h"

namespace riposte {
namespace {

using engine::Ref;

class FighterShowcaseTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    showcase = UiObject("Showcase")->AddComponent<FighterShowcase>();
  }
  void TearDown() override {
    BuildConfig::SetDebugMode(false);
    engine::Input::ResetForTests();
    HudTest::TearDown();
  }
  static Ref<engine::Camera> MainCamera(float x) {
    auto go = engine::GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    go->transform()->set_position({x, 0.0f, -10.0f});
    auto camera = go->AddComponent<engine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(5.0f);
    return camera;
  }
  Ref<FighterShowcase> showcase;
};

TEST_F(FighterShowcaseTest, ACameraCentredOnItGivesSymmetricLimits) {
  MainCamera(0.0f);
  showcase->Init(0.0f, 0.0f);
  showcase->ShowLoadout(std::make_shared<FighterLoadout>(), 3, "list");
  ASSERT_TRUE(showcase->GetFighter());
  EXPECT_LT(showcase->LeftLimit(), 0.0f);
  EXPECT_FLOAT_EQ(showcase->LeftLimit(), -showcase->RightLimit());
  EXPECT_EQ(showcase->GetFightState(), 3);
  EXPECT_EQ(showcase->GetFighter()->fightState, 3);
  EXPECT_EQ(showcase->GetLoadout()->auxInt, FighterShowcase::ContextCode("list"));
  EXPECT_FALSE(showcase->GetLoadout()->autoControl) << "no control moves it";
}

TEST_F(FighterShowcaseTest, WithoutACameraTheFighterKeepsItsLimitsAndItIsSaidOnce) {
  engine::LogCapture log;
  showcase->Init(0.0f, 0.0f);
  showcase->ShowLoadout(std::make_shared<FighterLoadout>(), 0, "hub");
  showcase->ShowLoadout(std::make_shared<FighterLoadout>(), 0, "hub");
  EXPECT_EQ(showcase->LeftLimit(), 0.0f);
  EXPECT_EQ(showcase->RightLimit(), 0.0f);
  std::size_t said = 0;
  for (const auto& entry : log.entries()) said += entry.message.find("no main camera") != std::string::npos;
  EXPECT_EQ(said, 1u);
}

TEST_F(FighterShowcaseTest, AFighterWithoutAMoveKeepsTheDisplayHidden) {
  showcase->Init(0.0f, 0.0f);
  showcase->ShowLoadout(std::make_shared<FighterLoadout>(), 0, "hub");
  EXPECT_TRUE(showcase->IsStarted());
  showcase->Step();
  EXPECT_FALSE(showcase->IsDisplayShown());
  ASSERT_TRUE(showcase->GetDisplay());
  EXPECT_FALSE(showcase->GetDisplay()->GetRoot()->activeSelf());
}

TEST_F(FighterShowcaseTest, ContextTextsGiveTheirCodesAndOthersZero) {
  const std::pair<const char*, int> cases[] = {{"hub", 2},  {"list", 1},    {"shop", 3},  {"step", 6}, {"profile", 6},
                                               {"clan", 8}, {"raid", 8},    {"preview", 9}, {"", 0},   {"elsewhere", 0}};
  for (const auto& [text, code] : cases) EXPECT_EQ(FighterShowcase::ContextCode(text), code) << text;
}

TEST_F(FighterShowcaseTest, TheStepKeysAreTheDevelopersOnly) {
  showcase->Init(0.0f, 0.0f);
  showcase->ShowLoadout(std::make_shared<FighterLoadout>(), 0, "hub");
  // A player's Minus changes nothing.
  engine::InputDriver::TapKey(engine::KeyCode::Minus);
  Frames(1);
  EXPECT_TRUE(showcase->autoStep);
  BuildConfig::SetDebugMode(true);
  for (int i = 0; i < 2; ++i) {
    engine::InputDriver::TapKey(engine::KeyCode::Minus);
    Frames(1);
  }
  EXPECT_TRUE(showcase->autoStep) << "twice: as it was";
  engine::InputDriver::TapKey(engine::KeyCode::Minus);
  Frames(1);
  EXPECT_FALSE(showcase->autoStep);
  // Stopped, Equals steps once a press: one step more.
  ASSERT_TRUE(showcase->GetFighter());
  const int before = showcase->StepCount();
  Frames(2);
  EXPECT_EQ(showcase->StepCount(), before) << "stopped: no step";
  engine::InputDriver::TapKey(engine::KeyCode::Equals);
  Frames(2);
  EXPECT_EQ(showcase->StepCount(), before + 1);
}

TEST_F(FighterShowcaseTest, ClearReleasesEveryFighter) {
  showcase->Init(0.0f, 0.0f);
  showcase->ShowLoadout(std::make_shared<FighterLoadout>(), 0, "hub");
  EXPECT_EQ(showcase->Fighters().size(), 1u);
  showcase->Clear();
  EXPECT_TRUE(showcase->Fighters().empty());
  EXPECT_FALSE(showcase->GetFighter());
  EXPECT_FALSE(showcase->IsStarted());
}

}  // namespace
}  // namespace riposte
