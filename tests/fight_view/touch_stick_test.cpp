/*
 * Checks how a touch stick turns pointer positions into direction codes and into Pressed, Held and
 * Released events. Pointers go down, drag and come up by id, and drags count only for one that
 * went down inside the touch area. The fixture logs each event as a letter and a code in a single
 * list, so tests can compare the order across all three events.
 */
#include "fight_view/touch_stick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hud_test_support.h"

namespace riposte {
namespace {

constexpr float kW = 100.0f;  // half the active base's width

class StickTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    auto root = UiObject("Stick");
    auto image = [&](const char* name, float size) {
      auto go = UiObject(name, root->transform());
      dynamic_cast<engine::RectTransform*>(go->transform().get())->set_sizeDelta({size, size});
      return go->AddComponent<engine::Image>();
    };
    stick = root->AddComponent<TouchStick>();
    // The images are wired before the first Frame, so that Start finds them in place.
    stick->idleBase = image("IdleBase", 2 * kW);
    stick->activeBase = image("ActiveBase", 2 * kW);
    stick->idleKnob = image("IdleKnob", 40.0f);
    stick->knob = image("Knob", 40.0f);
    stick->hint = image("Hint", 2 * kW);
    stick->touchMarker = image("Marker", 2 * kW);
    Frame();  // Start
    stick->Configure(30.0f, 0.5f);
    // The factor is static and outlives a stick; without this, a value set by one test would carry
    // over to the next.
    TouchStick::SetTouchAreaFactor(1.0f);
    stick->Pressed.Add(engine::Delegate<void(const ControlEvent&)>(
        [this](const ControlEvent& e) { events.push_back("P" + std::to_string(e.code)); }));
    stick->Held.Add(engine::Delegate<void(const ControlEvent&)>(
        [this](const ControlEvent& e) { events.push_back("H" + std::to_string(e.code)); }));
    stick->Released.Add(engine::Delegate<void(const ControlEvent&)>(
        [this](const ControlEvent& e) { events.push_back("R" + std::to_string(e.code)); }));
  }
  // Angles run counter-clockwise with y up: At(90, 100) is about (0, 100).
  static engine::Vector2 At(float degrees, float distance) {
    const float a = degrees * 3.1415927f / 180.0f;
    return {distance * std::cos(a), distance * std::sin(a)};
  }
  int DirectionAt(float degrees) const {
    const engine::Vector2 p = At(degrees, kW);
    return stick->GetDirection(p.x, p.y);
  }

  engine::Ref<TouchStick> stick;
  std::vector<std::string> events;
};

TEST_F(StickTest, SectorsOfAThirtyDegreeStraightWidth) {
  EXPECT_EQ(TouchStick::Instance(), stick.get());
  // A straight sector reaches 15 degrees to either side of its axis and a diagonal takes the 60
  // between: 76 is 14 away from up and gives 1, while 74 is 16 away and gives 2. Codes run
  // clockwise from up, odd for straight and even for diagonal, with 0 as neutral.
  struct Case {
    float degrees;
    int code;
  };
  // Angles from the positive x axis: 90 is up.
  for (const Case& c : {Case{90, 1}, Case{76, 1}, Case{104, 1}, Case{74, 2}, Case{106, 8}, Case{0, 3}, Case{-45, 4},
                        Case{-90, 5}, Case{-135, 6}, Case{180, 7}, Case{135, 8}}) {
    EXPECT_EQ(DirectionAt(c.degrees), c.code) << c.degrees;
  }
  EXPECT_EQ(stick->GetDirection(kW * 0.49f, 0.0f), 0);
}

TEST_F(StickTest, StraightWidthsAtTheLimits) {
  // At 0 the straight sectors vanish, so even an exact axis reads as a diagonal. At 90 they meet
  // and leave no room for diagonals.
  stick->Configure(0.0f, 0.5f);
  for (float d : {90.0f, 0.0f, -90.0f, 180.0f}) EXPECT_EQ(DirectionAt(d) % 2, 0) << d;
  stick->Configure(90.0f, 0.5f);
  for (float d : {30.0f, 60.0f, 100.0f, -30.0f, -150.0f}) EXPECT_EQ(DirectionAt(d) % 2, 1) << d;
}

TEST_F(StickTest, AbsoluteAndRelativeStarts) {
  // 0.6 w lies outside the inner radius of 0.5 w: the touch point's own sector.
  stick->PointerDownAt(1, {0.0f, 0.6f * kW});
  EXPECT_EQ(events, (std::vector<std::string>{"P1"}));
  stick->PointerUp(1);
  events.clear();
  stick->Configure(30.0f, 0.7f);
  stick->PointerDownAt(2, {0.0f, 0.6f * kW});
  EXPECT_EQ(stick->GetCurrentDirection(), 0);
  EXPECT_FLOAT_EQ(stick->knob->transform()->localPosition().y, 0.0f);
  // The touch began inside 0.7 w, so movement counts from the touch point: 0.9 w is only 0.3 w
  // away and stays neutral, while 1.2 w is 0.6 w away and reads as up.
  stick->DragAt(2, {0.0f, 0.9f * kW});
  EXPECT_EQ(stick->GetCurrentDirection(), 0);
  stick->DragAt(2, {0.0f, 1.2f * kW});
  EXPECT_EQ(stick->GetCurrentDirection(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"P0", "H0", "R0", "H1"}));
}

TEST_F(StickTest, DragsReleaseTheOldCodeOnlyWhenItChanges) {
  const engine::Vector2 right = At(0, kW), downRight = At(-45, kW);
  stick->PointerDownAt(1, right);
  stick->DragAt(1, downRight);
  // Still within the down-right sector, which spans -15 to -75 degrees, so Held repeats with no
  // release before it.
  stick->DragAt(1, At(-40, kW));
  stick->PointerUp(1);
  EXPECT_EQ(events, (std::vector<std::string>{"P3", "R3", "H4", "H4", "R4"}));
  EXPECT_EQ(stick->GetCurrentDirection(), 0);
  EXPECT_TRUE(stick->idleKnob->gameObject()->activeSelf());
}

TEST_F(StickTest, TheTouchAreaAndItsFactor) {
  stick->PointerDownAt(1, {1.01f * kW, 0.0f});
  EXPECT_TRUE(events.empty());
  stick->DragAt(1, {0.0f, kW});
  EXPECT_TRUE(events.empty());  // not tracked
  // Lifting a pointer that was not followed still raises Released, with the current code 0.
  stick->PointerUp(1);
  EXPECT_EQ(events, (std::vector<std::string>{"R0"}));
  TouchStick::SetTouchAreaFactor(1.5f);
  stick->PointerDownAt(2, {1.01f * kW, 0.0f});
  EXPECT_EQ(events.back(), "P3");
  // The setter returns the factor it kept, which is held between 0.9 and 5.
  EXPECT_FLOAT_EQ(TouchStick::SetTouchAreaFactor(7.0f), 5.0f);
  EXPECT_FLOAT_EQ(TouchStick::SetTouchAreaFactor(0.5f), 0.9f);
}

TEST_F(StickTest, TheHintPulsesInTwentyFiveFrames) {
  stick->SetHintShown(true);
  EXPECT_TRUE(stick->hint->gameObject()->activeSelf());
  // Alpha climbs by 250 / 25 = 10 a frame. The bound on frames ends the loop if the pulse stalls.
  int frames = 0;
  while (stick->GetHintAlpha() < 250 && frames < 100) Frame(), ++frames;
  EXPECT_EQ(frames, 25);
  // One frame is spent at the top: alpha stays at 250 and only the direction turns.
  Frame();
  EXPECT_EQ(stick->GetHintAlpha(), 250);
  EXPECT_FALSE(stick->IsHintRising());
  while (stick->GetHintAlpha() > 0 && frames < 200) Frame(), ++frames;
  EXPECT_EQ(stick->GetHintAlpha(), 0);
  stick->SetHintShown(false);
  EXPECT_FALSE(stick->hint->gameObject()->activeSelf());
}

TEST_F(StickTest, ResetReturnsToIdleWithoutEvents) {
  stick->PointerDownAt(1, At(90, kW));
  events.clear();
  stick->Reset();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(stick->GetCurrentDirection(), 0);
  EXPECT_TRUE(stick->idleBase->gameObject()->activeSelf());
  // Reset also forgets the pointer, so a finger that is still down no longer drags the stick.
  stick->DragAt(1, At(0, kW));
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace riposte
