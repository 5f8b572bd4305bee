/*
 * Runs OnGUI callbacks through whole frames and checks what the pass recorded and which behaviours
 * it called. Small behaviours draw controls; a test calls Frame() and then reads GUI::drawn() or
 * the state the callbacks left behind. Presses are queued between frames and answered by the
 * matching control in the next pass, so the tests that press draw one frame first. The later tests
 * log the calls themselves, to pin down their order and what happens when a callback changes
 * objects in the middle of a pass.
 */
#include "platform/engine/gui.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using Kind = GuiDrawn::Kind;

// Draws a label and two buttons with the same caption; counts presses.
class Panel : public MonoBehaviour {
 public:
  int depth = 0;
  int first_presses = 0;
  int second_presses = 0;
  bool toggle = false;
  void OnGUI() override {
    GUI::set_depth(depth);
    GUI::Label(Rect(0, 0, 100, 20), "title");
    if (GUI::Button(Rect(0, 30, 100, 20), "OK")) ++first_presses;
    // The enabled state applies to the controls that follow, so it must be set back below, or the
    // second "OK" and the toggle would be recorded as disabled too.
    GUI::set_enabled(false);
    GUI::Button(Rect(0, 60, 100, 20), "Off");
    GUI::set_enabled(true);
    if (GUI::Button(Rect(0, 90, 100, 20), "OK")) ++second_presses;
    // Toggle keeps no state of its own: it returns the new value, which has to be stored for the
    // next pass.
    toggle = GUI::Toggle(Rect(0, 120, 100, 20), toggle, "sound");
  }
};

class Thrower : public MonoBehaviour {
 public:
  void OnGUI() override {
    // Drawn before the throw, so a test can see that what a failing callback already recorded is
    // kept.
    GUI::Label(Rect(0, 0, 1, 1), "before");
    throw std::runtime_error("broken panel");
  }
};

class Layout : public MonoBehaviour {
 public:
  // Far beyond any content, so that clamping shows in the value.
  Vector2 scroll{0, 1e30f};
  void OnGUI() override {
    GUILayout::BeginArea(Rect(0, 20, 400, 300));
    GUILayout::BeginHorizontal();
    // Takes no width here: the test finds the next label at the area's left edge.
    GUILayout::FlexibleSpace();
    GUILayout::BeginVertical();
    GUILayout::Label("cap", {GUILayout::Width(80)});
    GUILayout::Label("row");
    GUILayout::EndVertical();
    GUILayout::Space(45);
    GUILayout::Label("abc");
    GUILayout::EndHorizontal();
    scroll = GUILayout::BeginScrollView(scroll, {GUILayout::Height(50)});
    for (int i = 0; i < 5; ++i) GUILayout::Label("line");
    GUILayout::EndScrollView();
    GUILayout::EndArea();
  }
};

class GuiTest : public engine::testing::EngineTest {};

TEST_F(GuiTest, PassesRecordDrawsAndPressesReachOneButtonOnce) {
  Ref<Panel> panel = GameObject::Create("panel")->AddComponent<Panel>();
  Frame();
  EXPECT_EQ(GUI::Texts(Kind::Button), (std::vector<std::string>{"OK", "Off", "OK"}));
  ASSERT_EQ(GUI::drawn().size(), 5u);
  EXPECT_FALSE(GUI::drawn()[2].enabled);

  // The index counts buttons with this caption from zero, so 1 is the second "OK".
  GUI::PressButton("OK", 1);
  Frame();
  EXPECT_EQ(panel->first_presses, 0);
  EXPECT_EQ(panel->second_presses, 1);
  Frame();  // a press lasts one pass
  EXPECT_EQ(panel->second_presses, 1);

  GUI::PressButton("Off");              // disabled: no press
  EXPECT_TRUE(GUI::PressAt({50, 40}));  // inside the first "OK"
  // Inside the toggle, which spans y from 120 to 140.
  EXPECT_TRUE(GUI::PressAt({50, 125}));
  EXPECT_FALSE(GUI::PressAt({500, 500}));
  Frame();
  EXPECT_EQ(panel->first_presses, 1);
  EXPECT_TRUE(panel->toggle);

  panel->set_enabled(false);
  Frame();
  // The record covers the last pass alone, so a pass without callbacks leaves it empty.
  EXPECT_TRUE(GUI::drawn().empty());
}

TEST_F(GuiTest, APressAtAPointGoesToTheLowestDepth) {
  Ref<Panel> back = GameObject::Create("back")->AddComponent<Panel>();
  Ref<Panel> front = GameObject::Create("front")->AddComponent<Panel>();
  back->depth = 10;
  // Both panels draw the same rectangles, so depth alone has to decide which "OK" gets the press
  // at y 35.
  front->depth = -100000;
  Frame();
  GUI::PressAt({50, 35});
  Frame();
  EXPECT_EQ(front->first_presses, 1);
  EXPECT_EQ(back->first_presses, 0);
}

TEST_F(GuiTest, AThrowingCallbackIsLoggedAndTheRestDraw) {
  GameObject::Create("bad")->AddComponent<Thrower>();
  GameObject::Create("good")->AddComponent<Panel>();
  Frame();
  EXPECT_TRUE(log().Contains(LogType::Exception, "broken panel"));
  EXPECT_EQ(GUI::Texts(Kind::Label), (std::vector<std::string>{"before", "title"}));
}

TEST_F(GuiTest, LayoutPlacesGroupsSpaceAndClampsScrollViews) {
  Ref<Layout> layout = GameObject::Create("layout")->AddComponent<Layout>();
  Frame();
  std::vector<GuiDrawn> labels;
  for (const GuiDrawn& d : GUI::drawn()) labels.push_back(d);
  // Three labels in the row and five in the scroll view; groups, spaces and the view itself add no
  // entry.
  ASSERT_EQ(labels.size(), 8u);
  // The vertical group starts at the area's corner; its second label is one row and a gap down.
  EXPECT_TRUE(labels[0].rect == Rect(0, 20, 80, 20));
  EXPECT_EQ(labels[1].rect.y, 44.0f);
  // The group is as wide as its widest control; then 45 of space and the control's gap.
  EXPECT_EQ(labels[2].rect.x, 80 + 45 + 4.0f);
  // A label's width is 8 plus 7 for each character: 29 for "abc".
  EXPECT_EQ(labels[2].rect.width, 8 + 7 * 3.0f);
  // Unclamped before the view's content is known; then clamped to content - view.
  EXPECT_EQ(layout->scroll.y, 1e30f);
  Frame();
  // Five rows of 20 and four gaps of 4 make 116, so a view 50 high scrolls to 66 at most.
  float content = 5 * 20 + 4 * 4.0f;
  EXPECT_EQ(layout->scroll.y, content - 50);
  EXPECT_EQ(layout->scroll.x, 0.0f);
}

TEST_F(GuiTest, SkinStylesAreRecordedWithTheirAlignment) {
  class Styled : public MonoBehaviour {
   public:
    void OnGUI() override {
      TextAnchor old = GUI::skin().label.alignment;
      GUI::skin().label.alignment = TextAnchor::UpperCenter;
      GUI::Label(Rect(0, 0, 10, 10), "centred");
      // The skin outlasts the call, so the old value is put back. Each label records the alignment
      // in force when it was drawn, not the one at the end of the pass.
      GUI::skin().label.alignment = old;
      GUI::Label(Rect(0, 0, 10, 10), "left");
    }
  };
  GameObject::Create("s")->AddComponent<Styled>();
  Frame();
  EXPECT_EQ(GUI::drawn()[0].alignment, TextAnchor::UpperCenter);
  EXPECT_EQ(GUI::drawn()[1].alignment, TextAnchor::UpperLeft);
}

}  // namespace

// --- which behaviours a pass calls, and in what order ---

// Logs its name from OnGUI and runs the step a test gives it.
class Drawer : public MonoBehaviour {
 public:
  // Must be set before the first pass, as OnGUI uses it unchecked; Drawers::Make does so.
  std::vector<std::string>* log = nullptr;
  std::function<void()> step;
  void OnGUI() override {
    log->push_back(name());
    // The exchange empties the member first, so a step runs once. The callable then lives in a
    // temporary, which keeps it valid even when the step destroys this object.
    if (step) std::exchange(step, nullptr)();
  }
};

class Silent : public MonoBehaviour {};

// Each Drawer made here points at this log, so a Drawers must stay in place and outlive the passes
// its drawers take part in.
struct Drawers {
  std::function<void()> frame;
  std::vector<std::string> log;
  std::vector<Ref<Drawer>> made;
  Ref<Drawer> Make(const std::string& name) {
    Ref<Drawer> d = GameObject::Create(name)->AddComponent<Drawer>();
    d->log = &log;
    made.push_back(d);
    return d;
  }
  std::vector<std::string> Pass() {
    log.clear();
    frame();
    return log;
  }
};

using Names = std::vector<std::string>;

TEST_F(GuiTest, PassesRunInCreationOrderWhateverTheEnableOrder) {
  Drawers d{[this] { Frame(); }};
  Ref<Drawer> a = d.Make("a");
  Ref<Drawer> b = d.Make("b");
  Ref<Drawer> c = d.Make("c");
  for (auto& x : {a, b, c}) x->set_enabled(false);
  EXPECT_EQ(d.Pass(), Names{});
  c->set_enabled(true);
  // Enabling b while its object is inactive is not enough for a call. Once the object is active
  // again, b returns to its place between a and c.
  b->gameObject()->SetActive(false);
  b->set_enabled(true);
  a->set_enabled(true);
  EXPECT_EQ(d.Pass(), (Names{"a", "c"}));
  b->gameObject()->SetActive(true);
  EXPECT_EQ(d.Pass(), (Names{"a", "b", "c"}));
  a->set_enabled(false);
  a->set_enabled(true);
  EXPECT_EQ(d.Pass(), (Names{"a", "b", "c"}));
}

TEST_F(GuiTest, ChangesDuringAPassFollowTheEngineRules) {
  struct Case {
    const char* what;
    // Runs inside the first drawer's OnGUI, before the pass has reached the second.
    std::function<void(Drawers&, Ref<Drawer>& second)> step;
    Names this_pass;
    Names next_pass;
  };
  const std::vector<Case> cases = {
      {"disable a later one", [](Drawers&, Ref<Drawer>& s) { s->set_enabled(false); }, {"first"},
       {"first"}},
      {"deactivate a later one", [](Drawers&, Ref<Drawer>& s) { s->gameObject()->SetActive(false); },
       {"first"}, {"first"}},
      {"destroy a later one at once",
       [](Drawers&, Ref<Drawer>& s) { Object::DestroyImmediate(s->gameObject()); }, {"first"},
       {"first"}},
      // Destroy waits for the end of the frame: the object still draws in this pass.
      {"destroy a later one", [](Drawers&, Ref<Drawer>& s) { Object::Destroy(s->gameObject()); },
       {"first", "second"}, {"first"}},
      {"make a new one", [](Drawers& d, Ref<Drawer>&) { d.Make("new"); }, {"first", "second"},
       {"first", "second", "new"}},
      {"destroy itself at once",
       [](Drawers&, Ref<Drawer>&) {
         // Found by name because a step is handed just the second drawer. The clean-up after each
         // case ensures that this is the current "first".
         Object::DestroyImmediate(GameObject::Find("first"));
       },
       {"first", "second"}, {"second"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawers d{[this] { Frame(); }};
    Ref<Drawer> first = d.Make("first");
    Ref<Drawer> second = d.Make("second");
    first->step = [&] { c.step(d, second); };
    EXPECT_EQ(d.Pass(), c.this_pass);
    EXPECT_EQ(d.Pass(), c.next_pass);
    for (const Ref<Drawer>& x : d.made) {
      // Survivors must go before d does, since they write to its log; references to objects
      // already destroyed test false.
      if (x) Object::DestroyImmediate(x->gameObject());
    }
  }
}

TEST_F(GuiTest, OnlyDrawingBehavioursStayInThePass) {
  // Counts are compared with this start value, so behaviours already in the list do not matter.
  const size_t before = detail::GuiBehaviours().size();
  Drawers d{[this] { Frame(); }};
  Ref<Drawer> drawer = d.Make("drawer");
  std::vector<Ref<Silent>> silent;
  for (int i = 0; i < 20; ++i) silent.push_back(GameObject::Create("s")->AddComponent<Silent>());
  EXPECT_EQ(d.Pass(), Names{"drawer"});
  EXPECT_EQ(detail::GuiBehaviours().size(), before + 1);
  // Re-enabled, a silent one is not taken back.
  silent[3]->set_enabled(false);
  silent[3]->set_enabled(true);
  EXPECT_EQ(detail::GuiBehaviours().size(), before + 1);
  Object::DestroyImmediate(drawer->gameObject());
  // Destroying the drawer takes it off the list at once, before another pass runs.
  EXPECT_EQ(detail::GuiBehaviours().size(), before);
  EXPECT_EQ(d.Pass(), Names{});
}
