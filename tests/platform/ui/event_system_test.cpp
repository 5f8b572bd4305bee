#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/input.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

std::vector<std::string>* g_log = nullptr;

// Records every pointer event it gets as "name:event".
class Recorder : public MonoBehaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
 public:
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData& d) override { Add("click" + std::to_string(d.clickCount)); }
  void Add(const std::string& e) {
    if (g_log) g_log->push_back(name() + ":" + e);
  }
};

class DragRecorder : public MonoBehaviour,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
 public:
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnInitializePotentialDrag(PointerEventData&) override { Add("init"); }
  void OnBeginDrag(PointerEventData&) override { Add("begin"); }
  void OnDrag(PointerEventData& d) override { Add("drag " + d.delta.ToString()); }
  void OnEndDrag(PointerEventData&) override { Add("end"); }
  void OnScroll(PointerEventData& d) override { Add("scroll " + d.scrollDelta.ToString()); }
  void Add(const std::string& e) {
    if (g_log) g_log->push_back(e);
  }
};

class Thrower : public MonoBehaviour, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { throw std::runtime_error("boom"); }
};

class EventSystemTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    g_log = &log_;
    auto es_go = GameObject::Create("EventSystem");
    events_ = es_go->AddComponent<EventSystem>();
  }
  void TearDown() override {
    g_log = nullptr;
    UiTest::TearDown();
  }
  // An image at (x, y) (lower-left corner, screen pixels) of the given size.
  Ref<Image> Box(const std::string& name, const Ref<Transform>& parent, float x, float y, float w,
                 float h) {
    auto rt = MakeRect(name, parent, {0, 0}, {0, 0}, {w, h});
    rt->set_pivot({0, 0});
    rt->set_position({x, y, 0});
    return rt->gameObject()->AddComponent<Image>();
  }
  void Click(Vector2 p) {
    PointerSimulator::Click(p, [this] { Frame(); });
  }
  std::vector<std::string> log_;
  Ref<EventSystem> events_;
};

TEST_F(EventSystemTest, AClickReachesTheTopMostRaycastTargetOnly) {
  auto below = Box("below", canvasRect(), 100, 100, 200, 200);
  auto above = Box("above", canvasRect(), 150, 150, 200, 200);  // later sibling: drawn on top
  below->gameObject()->AddComponent<Recorder>();
  above->gameObject()->AddComponent<Recorder>();
  Frame();

  Click({200, 200});
  EXPECT_EQ(log_,
            (std::vector<std::string>{"above:enter", "above:down", "above:up", "above:click1"}));
  auto hits = EventSystem::RaycastAllAt({200, 200});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject, above->gameObject());
  EXPECT_EQ(hits[1].gameObject, below->gameObject());
  EXPECT_GT(hits[0].depth, hits[1].depth);

  // Not a raycast target: the click goes to the one below.
  log_.clear();
  above->set_raycastTarget(false);
  Click({200, 200});
  EXPECT_EQ(log_, (std::vector<std::string>{"above:exit", "below:enter", "below:down", "below:up",
                                            "below:click1"}));

  // Outside both: nothing.
  log_.clear();
  Click({50, 50});
  EXPECT_EQ(log_, (std::vector<std::string>{"below:exit"}));
}

// Canvases of one sorting order lie by their place, never by when they were made or enabled: a
// persistent canvas (a UI root kept across scenes) over the scene's, a later root of a scene over
// an earlier one, and a higher order over both.
TEST_F(EventSystemTest, CanvasesOfOneOrderLieByTheirPlaceNotByWhenTheyCameUp) {
  const auto rootCanvas = [this](const std::string& name) {
    auto go = GameObject::CreateWith<RectTransform>(name);
    auto canvas = go->AddComponent<Canvas>();
    Box(name + "Box", RefCast<RectTransform>(go->transform()), 100, 100, 200, 200);
    return canvas;
  };
  Box("SceneBox", canvasRect(), 100, 100, 200, 200);
  auto kept = rootCanvas("Kept");
  Object::DontDestroyOnLoad(kept->gameObject());
  auto later = rootCanvas("Later");
  const auto top = [this] {
    Frame();
    const auto hits = EventSystem::RaycastAllAt({200, 200});
    std::string names;
    for (const auto& hit : hits) names += (names.empty() ? "" : " ") + hit.gameObject->name();
    return names;
  };
  const std::string expected = "KeptBox LaterBox SceneBox";
  EXPECT_EQ(top(), expected);
  // Enabled again, each comes last to the engine's list; none moves.
  for (const auto& canvas : {kept, later, canvas_}) {
    canvas->set_enabled(false);
    Frame();
    canvas->set_enabled(true);
    EXPECT_EQ(top(), expected) << canvas->gameObject()->name() << " enabled again";
  }
  // The order decides before the place.
  canvas_->set_sortingOrder(1);
  EXPECT_EQ(top(), "SceneBox KeptBox LaterBox");
}

// A pointer that stays over an interface that stays raycasts nothing; each change that can move
// what lies under it is seen in the frame after it, and hover follows.
TEST_F(EventSystemTest, AStillPointerOverAStillInterfaceRaycastsOnlyAfterAChange) {
  auto button = Box("button", canvasRect(), 100, 100, 200, 200);
  button->gameObject()->AddComponent<Recorder>();
  auto cover = Box("cover", canvasRect(), 150, 150, 100, 100);
  cover->gameObject()->AddComponent<Recorder>();
  cover->gameObject()->SetActive(false);
  PointerSimulator::MoveTo({200, 200}, [this] { Frame(); });
  ASSERT_EQ(log_, (std::vector<std::string>{"button:enter"}));
  auto still = [&](int frames) {
    const std::uint64_t before = events_->raycasts();
    for (int i = 0; i < frames; ++i) Frame();
    return events_->raycasts() - before;
  };
  EXPECT_EQ(still(10), 0u) << "nothing moved, nothing changed";

  struct Change {
    const char* what;
    std::function<void()> apply;
    std::vector<std::string> heard;  // the hover events of the frame after it
  };
  const Change changes[] = {
      {"a cover shown over the pointer", [&] { cover->gameObject()->SetActive(true); },
       {"button:exit", "cover:enter"}},
      {"the cover no raycast target", [&] { cover->set_raycastTarget(false); }, {"cover:exit", "button:enter"}},
      {"the cover a target again", [&] { cover->set_raycastTarget(true); }, {"button:exit", "cover:enter"}},
      {"the cover moved away", [&] { cover->rectTransform()->set_position({600, 600, 0}); },
       {"cover:exit", "button:enter"}},
      {"the button switched off", [&] { button->set_enabled(false); }, {"button:exit"}},
      {"the button on again", [&] { button->set_enabled(true); }, {"button:enter"}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    log_.clear();
    change.apply();
    EXPECT_EQ(still(1), 1u);
    EXPECT_EQ(log_, change.heard);
    EXPECT_EQ(still(5), 0u) << "after the change, still again";
  }
  // A move and a press each raycast once; a frame after them nothing.
  EXPECT_EQ([&] {
    const std::uint64_t before = events_->raycasts();
    PointerSimulator::MoveTo({210, 210}, [this] { Frame(); });
    PointerSimulator::Press({210, 210}, [this] { Frame(); });
    return events_->raycasts() - before;
  }(), 2u);
  EXPECT_EQ(still(3), 0u);
  PointerSimulator::Release([this] { Frame(); });
}

TEST_F(EventSystemTest, CanvasGroupsDecideWhetherRaycastsPass) {
  auto button = Box("button", canvasRect(), 100, 100, 100, 100);
  button->gameObject()->AddComponent<Recorder>();
  // A full-screen blocker in a panel with a canvas group, above the button.
  auto panel = MakeRect("panel", canvasRect(), {0, 0}, {1, 1}, {0, 0});
  auto group = panel->gameObject()->AddComponent<CanvasGroup>();
  auto blocker = Box("blocker", panel, 0, 0, 1024, 768);
  blocker->gameObject()->AddComponent<Recorder>();
  Frame();

  Click({150, 150});
  EXPECT_EQ(log_.back(), "blocker:click1");
  EXPECT_TRUE(std::none_of(log_.begin(), log_.end(),
                           [](const std::string& e) { return e.rfind("button", 0) == 0; }));

  log_.clear();
  group->set_blocksRaycasts(false);
  Click({150, 150});
  EXPECT_EQ(log_.back(), "button:click1");

  // A nested group that ignores its parents decides alone.
  log_.clear();
  auto inner = blocker->gameObject()->AddComponent<CanvasGroup>();
  inner->set_ignoreParentGroups(true);
  Click({150, 150});
  EXPECT_EQ(log_.back(), "blocker:click1");
}

TEST_F(EventSystemTest, MasksHideWhatLiesOutsideThem) {
  struct Case {
    bool rect_mask;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    auto view = Box(c.rect_mask ? "view2" : "view", canvasRect(), 0, 0, 100, 100);
    view->set_raycastTarget(false);
    if (c.rect_mask)
      view->gameObject()->AddComponent<RectMask2D>();
    else
      view->gameObject()->AddComponent<Mask>();
    auto item = Box("item", view->transform(), 50, 50, 200, 200);
    EXPECT_FALSE(EventSystem::RaycastAllAt({60, 60}).empty());
    EXPECT_TRUE(EventSystem::RaycastAllAt({150, 150}).empty())
        << c.rect_mask;  // on the item, outside the mask
    view->gameObject()->SetActive(false);
  }
}

TEST_F(EventSystemTest, ClickHandlersAboveTheHitObjectTakeThePress) {
  auto button = Box("button", canvasRect(), 100, 100, 100, 100);
  button->gameObject()->AddComponent<Recorder>();
  auto icon = Box("icon", button->transform(), 120, 120, 20, 20);  // no handler of its own
  Frame();
  Click({125, 125});
  EXPECT_EQ(log_, (std::vector<std::string>{"button:enter", "button:down", "button:up",
                                            "button:click1"}));
  // A second click soon after counts up.
  log_.clear();
  Click({125, 125});
  EXPECT_EQ(log_.back(), "button:click2");
  // Releasing elsewhere is no click.
  log_.clear();
  PointerSimulator::Press({125, 125}, [this] { Frame(); });
  PointerSimulator::MoveTo({500, 500}, [this] { Frame(); });
  PointerSimulator::Release([this] { Frame(); });
  // Hover follows the mouse while it is held; the press still gets its up.
  EXPECT_EQ(log_, (std::vector<std::string>{"button:down", "button:exit", "button:up"}));
}

// A press that nothing takes is told once; one on a handler, or on a plain picture inside it,
// is not; a picture without a handler of its own or above it does not take a press.
TEST_F(EventSystemTest, APressNothingTakesIsToldOnce) {
  auto button = Box("button", canvasRect(), 100, 100, 100, 100);
  button->gameObject()->AddComponent<Recorder>();
  Box("icon", button->transform(), 120, 120, 20, 20);
  Box("picture", canvasRect(), 400, 400, 100, 100);
  Frame();
  int untaken = 0;
  auto handler = EventSystem::UntakenPress().Add(this, [&untaken] { ++untaken; });
  for (const Vector2 at : {Vector2{150, 150}, Vector2{125, 125}}) {
    Click(at);
    EXPECT_EQ(untaken, 0);
  }
  Click({450, 450});
  EXPECT_EQ(untaken, 1);
  Click({700, 50});
  EXPECT_EQ(untaken, 2);
  EventSystem::UntakenPress().Remove(handler);
}

TEST_F(EventSystemTest, DragsStartAtTheThresholdAndCancelAPressBelow) {
  auto area = Box("area", canvasRect(), 0, 0, 400, 400);
  area->gameObject()->AddComponent<DragRecorder>();
  auto button = Box("button", area->transform(), 200, 200, 100, 100);
  button->gameObject()->AddComponent<Recorder>();
  Frame();
  PointerSimulator::Drag({100, 100}, {140, 100}, 4, [this] { Frame(); });
  // 10 px per step: the first move reaches the 10 px threshold. The dragged object handles
  // the click as well, so its press survives the drag.
  EXPECT_EQ(log_,
            (std::vector<std::string>{"init", "begin", "drag (10.0, 0.0)", "drag (10.0, 0.0)",
                                      "drag (10.0, 0.0)", "drag (10.0, 0.0)", "click", "end"}));
  // A drag that starts on a button inside the dragged area takes the press from the button.
  log_.clear();
  PointerSimulator::Drag({250, 250}, {250, 280}, 2, [this] { Frame(); });
  EXPECT_EQ(log_,
            (std::vector<std::string>{"button:enter", "button:down", "init", "begin", "button:up",
                                      "drag (0.0, 15.0)", "drag (0.0, 15.0)", "end"}));
  log_.clear();
  PointerSimulator::Drag({100, 100}, {105, 100}, 1, [this] { Frame(); });  // under the threshold
  EXPECT_EQ(log_, (std::vector<std::string>{"button:exit", "init", "click"}));
  log_.clear();
  InputDriver::SetMousePosition(100, 100);
  InputDriver::AddScroll(0, -2);
  Frame();
  EXPECT_EQ(log_, (std::vector<std::string>{"scroll (0.0, -2.0)"}));
}

TEST_F(EventSystemTest, OneTouchDrivesThePointer) {
  auto button = Box("button", canvasRect(), 100, 100, 100, 100);
  button->gameObject()->AddComponent<Recorder>();
  Frame();
  InputDriver::AddTouch(Touch(0, {150, 150}, TouchPhase::Began));
  Frame();
  InputDriver::ClearTouches();
  InputDriver::AddTouch(Touch(0, {150, 150}, TouchPhase::Ended));
  Frame();
  InputDriver::ClearTouches();
  EXPECT_EQ(log_, (std::vector<std::string>{"button:enter", "button:down", "button:up",
                                            "button:click1", "button:exit"}));
}

TEST_F(EventSystemTest, HandlersThatThrowAreLoggedAndOthersStillRun) {
  auto button = Box("button", canvasRect(), 100, 100, 100, 100);
  button->gameObject()->AddComponent<Thrower>();
  button->gameObject()->AddComponent<Recorder>();
  Frame();
  EXPECT_TRUE(PointerSimulator::ClickObject(button->gameObject(), [this] { Frame(); }));
  EXPECT_EQ(log_.back(), "button:click1");
  EXPECT_EQ(log().Count(LogType::Exception), 1u);

  // Disabled handlers and inactive objects get nothing; ExecuteEvents says so.
  button->gameObject()->GetComponent<Recorder>()->set_enabled(false);
  button->gameObject()->GetComponent<Thrower>()->set_enabled(false);
  PointerEventData data(events_.get());
  EXPECT_FALSE(
      ExecuteEvents::Execute(button->gameObject(), data, ExecuteEvents::pointerClickHandler));
  EXPECT_EQ(EventSystem::current(), events_);
}

// A press that leaves the screen: its click switches the event system's object off.
class SystemSwitcher : public MonoBehaviour, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override {
    if (system) system->gameObject()->SetActive(false);
  }
  Ref<EventSystem> system;
};

TEST_F(EventSystemTest, AClickThatSwitchesTheSystemOffEndsItsDispatchCleanly) {
  auto button = Box("button", canvasRect(), 100, 100, 100, 100);
  button->gameObject()->AddComponent<SystemSwitcher>()->system = events_;
  button->gameObject()->AddComponent<Recorder>();
  Frame();
  Click({150, 150});
  // Let go with the system (once), and the click's other handlers still run.
  EXPECT_EQ(log_, (std::vector<std::string>{"button:enter", "button:down", "button:up", "button:exit",
                                            "button:click1"}));
  // Back on, it takes presses again.
  events_->gameObject()->SetActive(true);
  log_.clear();
  Click({150, 150});
  EXPECT_EQ(log_.back(), "button:click1");
}

// Notes in its Update how many events were logged by then.
class Watcher : public MonoBehaviour {
 public:
  void Update() override { seen.push_back(g_log ? g_log->size() : 0); }
  std::vector<size_t> seen;
};

TEST_F(EventSystemTest, PointerEventsComeBeforeOtherUpdatesOfTheFrame) {
  auto button = Box("button", canvasRect(), 100, 100, 100, 100);
  button->gameObject()->AddComponent<Recorder>();
  // Made before the event system that becomes current, so only the execution order puts it last.
  auto watcher = GameObject::Create("watcher")->AddComponent<Watcher>();
  auto later = GameObject::Create("EventSystem2")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::current(), later);
  Frame();
  watcher->seen.clear();
  Click({150, 150});
  // Press frame: enter and down already logged; release frame: up and click too.
  EXPECT_EQ(watcher->seen, (std::vector<size_t>{2, 4}));
}

}  // namespace
}  // namespace engine::testing
