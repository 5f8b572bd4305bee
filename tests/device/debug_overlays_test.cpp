#include "device/internal/debug_overlays.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/application.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/gui.h"
#include "platform/engine/input.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

using engine::GUI;
using engine::GuiDrawn;

class DebugOverlaysTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MessageOverlay::ResetForTests();
    engine::Screen::SetResolution(2048, 1536, false);
  }
  void TearDown() override {
    MessageOverlay::ResetForTests();
    EngineTest::TearDown();
  }
  static engine::Touch EndedAt(float x, float y) {
    engine::Touch t;
    t.set_position({x, y});
    t.set_phase(engine::TouchPhase::Ended);
    return t;
  }
};

TEST_F(DebugOverlaysTest, TwoShowsKeepOneHostAndTheSecondMessage) {
  MessageOverlay::Show("first", false);
  const auto host = MessageOverlay::Host();
  MessageOverlay::Show("second", true);
  EXPECT_EQ(MessageOverlay::Host(), host);
  EXPECT_EQ(MessageOverlay::Message(), "second");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(DebugOverlaysTest, DrawsDimmedLargeTextAndTheButtonOnTop) {
  MessageOverlay::Show("Hello", false);
  Frame();
  EXPECT_EQ(MessageOverlay::FontSize(), 51);
  const auto& drawn = GUI::drawn();
  const auto texture = std::find_if(drawn.begin(), drawn.end(),
                                    [](const GuiDrawn& d) { return d.kind == GuiDrawn::Kind::Texture; });
  ASSERT_NE(texture, drawn.end());
  EXPECT_EQ(texture->rect, engine::Rect(0, 0, 2048, 1536));
  EXPECT_EQ(texture->color, engine::Color(0, 0, 0, 0.8f));
  EXPECT_EQ(texture->depth, MessageOverlay::kDepth);
  EXPECT_EQ(GUI::Texts(GuiDrawn::Kind::Label), std::vector<std::string>{"<size=51>Hello</size>"});
  const auto button = std::find_if(drawn.begin(), drawn.end(),
                                   [](const GuiDrawn& d) { return d.kind == GuiDrawn::Kind::Button; });
  ASSERT_NE(button, drawn.end());
  EXPECT_FLOAT_EQ(button->rect.xMin(), 204.8f);
  EXPECT_FLOAT_EQ(button->rect.xMax(), 1843.2f);
  EXPECT_FLOAT_EQ(button->rect.yMin(), 1152.0f);
  EXPECT_FLOAT_EQ(button->rect.yMax(), 1344.0f);
  EXPECT_EQ(GUI::skin().label.alignment, engine::TextAnchor::UpperLeft);  // restored
}

TEST_F(DebugOverlaysTest, TheButtonResumesAtExactlyOneOrQuits) {
  engine::Time::set_timeScale(0.37f);
  MessageOverlay::Show("m", false);
  Frame();
  GUI::PressButton(MessageOverlay::kButtonCaption);
  Frames(2);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(MessageOverlay::Host());
  EXPECT_FALSE(engine::Application::quitRequested());

  MessageOverlay::Show("again", true);
  EXPECT_TRUE(MessageOverlay::Host());  // a new host after the old one went
  Frame();
  GUI::PressButton(MessageOverlay::kButtonCaption);
  Frames(2);
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(MessageOverlay::Host());
}

TEST_F(DebugOverlaysTest, ATouchClosesOnlyWhenItEndsInsideTheButton) {
  MessageOverlay::Show("m", false);
  Frame();
  // Touches have y up: the button's GUI rows 1152..1344 are touch y 384..192.
  engine::InputDriver::AddTouch(EndedAt(1000.0f, 100.0f));
  Frame();
  EXPECT_TRUE(MessageOverlay::Host());
  engine::InputDriver::ClearTouches();
  engine::InputDriver::AddTouch(EndedAt(1000.0f, 300.0f));
  Frames(2);
  EXPECT_FALSE(MessageOverlay::Host());
}

TEST_F(DebugOverlaysTest, TheGamepadPanelShowsFiveColumnsWithNothingConnected) {
  engine::GameObject::Create("panel")->AddComponent<GamepadStatePanel>();
  Frame();
  const auto labels = GUI::Texts(GuiDrawn::Kind::Label);
  EXPECT_EQ(labels.size(), 6u * GamepadStatePanel::kRows);
  int headers = 0, falses = 0;
  for (const auto& l : labels) {
    headers += l.starts_with("Joystick ") ? 1 : 0;
    falses += l == "False" ? 1 : 0;
  }
  EXPECT_EQ(headers, 5);
  EXPECT_EQ(falses, 5 * 14);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "0"), 10);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), engine::Vector2::zero().ToString()), 15);
}

}  // namespace
}  // namespace riposte
