#include "app/pointer_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runner_options.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/screen.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"

namespace riposte::app {
namespace {

std::vector<std::string>* g_events = nullptr;

class Target : public engine::MonoBehaviour,
               public engine::IPointerClickHandler,
               public engine::IDragHandler {
 public:
  void OnPointerClick(engine::PointerEventData&) override {
    g_events->push_back(name() + ":click");
  }
  void OnDrag(engine::PointerEventData& d) override {
    g_events->push_back(name() + ":drag " + d.position.ToString());
  }
};

class PointerScriptTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_events = &events_;
    engine::Screen::SetResolution(1024, 768, true);
    auto canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto button =
        engine::GameObject::CreateWith<engine::RectTransform>("Button", canvas->transform());
    button->AddComponent<engine::Image>();  // 100 x 100 at the centre
    button->AddComponent<Target>();
  }
  void TearDown() override {
    g_events = nullptr;
    EngineTest::TearDown();
  }
  std::vector<std::string> events_;
};

TEST_F(PointerScriptTest, ClicksAtPointsAndOnObjectsAndDrags) {
  std::string error;
  const char* argv[] = {"riposte",           "--click",    "512,384@1",       "--click",
                        "10,10@3",           "--click-on", "Canvas/Button@5", "--drag",
                        "500,380,540,380@7", "--click-on", "Nowhere@9"};
  auto options = ParseRunnerOptions(11, argv, error);
  ASSERT_TRUE(options) << error;
  ASSERT_EQ(options->pointer_actions.size(), 5u);
  PointerScript script(options->pointer_actions);
  Frames(16);
  // The miss at 10,10 reaches nothing; the drag starts at the 10-pixel threshold, and as the
  // dragged object handles clicks too, its release still clicks.
  EXPECT_EQ(events_,
            (std::vector<std::string>{"Button:click", "Button:click", "Button:drag (510.0, 380.0)",
                                      "Button:drag (520.0, 380.0)", "Button:drag (530.0, 380.0)",
                                      "Button:drag (540.0, 380.0)", "Button:click"}));
  EXPECT_EQ(log().Count(engine::LogType::Warning), 1u);  // the missing object
}

// Keys are held over their frames, on the count the gestures use: down from the frame after
// N, up again after M; a tap is one frame; the same key held twice in a row stays down and is
// pressed again (two presses, as two --key options ask).
TEST_F(PointerScriptTest, KeysAreHeldFromTheirFirstFrameToTheirLast) {
  using K = engine::KeyCode;
  const std::vector<KeyAction> keys = {{static_cast<int>(K::RightArrow), 2, 4},
                                       {static_cast<int>(K::Space), 3, 3},
                                       {static_cast<int>(K::A), 1, 2},
                                       {static_cast<int>(K::A), 3, 3}};
  std::vector<std::string> seen;
  {
    PointerScript script({}, keys);
    for (int frame = 1; frame <= 6; ++frame) {
      Frames(1);
      std::string held;
      for (K k : {K::RightArrow, K::Space, K::A}) held += engine::Input::GetKey(k) ? "1" : "0";
      seen.push_back(held + (engine::Input::GetKeyDown(K::A) ? "v" : ""));
    }
    // The run ends with the arrow still held: it is let go.
    PointerScript held({}, {{static_cast<int>(K::RightArrow), 0, 20}});
    Frames(1);
    ASSERT_TRUE(engine::Input::GetKey(K::RightArrow));
  }
  Frames(1);
  EXPECT_FALSE(engine::Input::GetKey(K::RightArrow));
  EXPECT_EQ(seen, (std::vector<std::string>{"000", "001v", "101", "111v", "100", "000"}));
}

TEST(PointerOptionsTest, RejectsMalformedGestures) {
  const char* bad[] = {"1,2", "1,2@x", "1@3", "1,2,3@3", "a,b@1", "@4"};
  for (const char* b : bad) {
    std::string error;
    const char* argv[] = {"riposte", "--click", b};
    EXPECT_FALSE(ParseRunnerOptions(3, argv, error)) << b;
    EXPECT_NE(error.find("--click"), std::string::npos) << error;
  }
  std::string error;
  const char* argv[] = {"riposte", "--drag", "1,2,3@4"};
  EXPECT_FALSE(ParseRunnerOptions(3, argv, error));
}

}  // namespace
}  // namespace riposte::app
