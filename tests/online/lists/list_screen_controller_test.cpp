// The list screen's composite as built for screen 4: row clicks scroll the list (time by the
// indexes stepped), the slide's completions come out as Opened and Closed in order, and the
// switch pair under a busy list screen and on later pages.
#include "online/lists/list_screen_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/config/tier_values.h"
#include "core/sound/sound_cues.h"
#include "core/sound/sound_facade.h"
#include "foundation/job_runner.h"
#include "online/lists/list_screen_builder.h"
#include "online/internal/lists/switch_button_pair.h"
#include "platform/engine/game_object.h"
#include "tests/online/lists/map_fixture.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

using testing::MakeMap;

class ListScreenControllerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PresentationTuning::Reset();
    PresentationTuning::GetGroup1() = {0, 5, 0, {"ready"}};
    screen_ = ListScreenBuilder::Build();
    controller_ = screen_->controller;
    // The screen shows itself with the game data's maps (none here); the test's maps follow.
    Frames(3);
    ASSERT_TRUE(controller_->gameObject()->activeSelf());
    controller_->listPanel->AddMaps({MakeMap("one", {{"tower", "a"}}), MakeMap("two", {{"tower", "ready", true, 2}}),
                                     MakeMap("three", {{"bonus", "a"}}), MakeMap("four", {{"arena", "a"}})});
    controller_->RebuildRow();
    controller_->SnapOpen();
    controller_->Opened.Add(engine::Delegate<void()>(this, [this] { events_.push_back("opened"); }));
    controller_->Closed.Add(engine::Delegate<void()>(this, [this] {
      events_.push_back(controller_->listPanel->gameObject()->activeSelf() ? "closed(list shown)" : "closed");
    }));
    Frame();
  }
  void TearDown() override {
    PresentationTuning::Reset();
    EngineTest::TearDown();
  }
  static int Selects() {
    int n = 0;
    for (const auto& e : SoundFacade::RecentList()) n += e.first == SoundCues::kSelect ? 1 : 0;
    return n;
  }

  engine::Ref<ListScreen> screen_;
  engine::Ref<FixedListScreenController> controller_;
  std::vector<std::string> events_;
};

TEST_F(ListScreenControllerTest, ScrollTimeFollowsTheIndexesStepped) {
  EXPECT_EQ(controller_->Count(), 4);
  EXPECT_EQ(controller_->itemRow->Buttons().size(), 4u);
  struct Case {
    int to;
    float seconds;
  };
  // From the row's selected index 0: 20 frames a step, at most 50.
  const Case cases[] = {{0, 0.0f}, {1, 20.0f / 60.0f}, {2, 40.0f / 60.0f}, {3, 50.0f / 60.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(controller_->ScrollSeconds(c.to), c.seconds) << c.to;
}

TEST_F(ListScreenControllerTest, OutOfRangeSelectionsDoNothingAndTheSelectedOneStillSounds) {
  controller_->SelectIndex(-1);
  controller_->SelectIndex(4);
  EXPECT_EQ(Selects(), 0);
  EXPECT_EQ(controller_->CurrentIndex(), 0);
  // The already selected map: scrolled at once, with the sound.
  controller_->SelectIndex(0);
  EXPECT_EQ(Selects(), 1);
  // A row click scrolls there; the highlighted node of that map is picked.
  controller_->ViewAt(1)->SetSelected(nullptr);
  engine::PointerEventData click;
  controller_->itemRow->Buttons()[1]->OnPointerClick(click);
  Frames(30);
  EXPECT_EQ(controller_->CurrentIndex(), 1);
  EXPECT_EQ(controller_->ViewAt(1)->Selected()->GetId(), "ready");
  EXPECT_EQ(Selects(), 2);
}

// The delayed sound plays once after its delay; a call while it is pending adds none, and a
// routine stopped early leaves the flag set (no later sound plays).
TEST_F(ListScreenControllerTest, TheDelayedSoundPlaysOnceAfterItsDelay) {
  auto sparkles = [] {
    int n = 0;
    for (const auto& e : SoundFacade::RecentList()) n += e.first == SoundCues::kSparkle ? 1 : 0;
    return n;
  };
  controller_->soundDelay = 0.5f;
  controller_->PlaySoundSoon();
  EXPECT_TRUE(controller_->soundPending);
  Frames(20);
  controller_->PlaySoundSoon();
  EXPECT_EQ(sparkles(), 0);
  Frames(20);
  EXPECT_EQ(sparkles(), 1);
  EXPECT_FALSE(controller_->soundPending);

  auto runner = JobRunner::Instance();
  controller_->soundPending = true;
  const engine::Routine early = runner->Start(controller_->SoundAfterDelay());
  Frames(5);
  runner->Stop(early);
  Frames(40);
  EXPECT_EQ(sparkles(), 1);
  EXPECT_TRUE(controller_->soundPending);
  controller_->PlaySoundSoon();
  Frames(40);
  EXPECT_EQ(sparkles(), 1);
}

TEST_F(ListScreenControllerTest, OpenAndCloseReportInOrder) {
  EXPECT_FALSE(controller_->Open());  // already open: nothing changes
  EXPECT_TRUE(controller_->listPanel->Scroller()->DragEnabled());
  ASSERT_TRUE(controller_->Close());
  EXPECT_FALSE(controller_->listPanel->Scroller()->DragEnabled());
  Frames(40);
  // Closed is raised while the list is still shown; then the list is hidden.
  EXPECT_EQ(events_, (std::vector<std::string>{"closed(list shown)"}));
  EXPECT_FALSE(controller_->listPanel->gameObject()->activeSelf());
  EXPECT_TRUE(controller_->IsClosed());
  ASSERT_TRUE(controller_->Open());
  Frames(40);
  EXPECT_EQ(events_.back(), "opened");
  EXPECT_TRUE(controller_->IsOpen());
  EXPECT_TRUE(controller_->listPanel->Scroller()->DragEnabled());
}

class BusyListScreen : public ListScreen {
 public:
  bool IsBusy() const override { return busy; }
  bool busy = true;
};

TEST_F(ListScreenControllerTest, SwitchClicksWaitForAnIdleScreenAndSwitchTheStateTheirButtonLeaves) {
  auto pair = screen_->switchPair;
  // The pair alone: the screen, which answers its choices, goes.
  engine::Object::DestroyImmediate(screen_->gameObject());
  pair->gameObject()->SetActive(true);
  Frame();  // Start: the state follows the raid availability (none offline)
  EXPECT_EQ(pair->State(), 0);
  EXPECT_FALSE(pair->BackButton()->gameObject()->activeSelf());
  EXPECT_TRUE(pair->GoOnlineButton()->gameObject()->activeSelf());
  std::vector<std::string> clicks;
  pair->Clicked.Add(engine::Delegate<void()>(this, [&] { clicks.push_back("clicked"); }));
  pair->GoOnlineChosen.Add(engine::Delegate<void()>(this, [&] { clicks.push_back("online"); }));
  pair->BackToOfflineChosen.Add(engine::Delegate<void()>(this, [&] { clicks.push_back("offline"); }));
  pair->PreviousPageChosen.Add(engine::Delegate<void()>(this, [&] { clicks.push_back("previous"); }));

  auto busy = engine::GameObject::Create("Busy")->AddComponent<BusyListScreen>();
  pair->OnGoOnlineClick();
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(pair->State(), 0);
  engine::Object::DestroyImmediate(busy->gameObject());

  // Each button is shown in one state and its click leaves it for the other.
  pair->OnGoOnlineClick();
  EXPECT_EQ(pair->State(), 1);
  EXPECT_TRUE(pair->BackButton()->gameObject()->activeSelf());
  EXPECT_FALSE(pair->GoOnlineButton()->gameObject()->activeSelf());
  pair->SetBackPages(true);
  pair->OnBackClick();
  EXPECT_EQ(pair->State(), 1) << "back on a later page steps a page and stays online";
  pair->SetBackPages(false);
  pair->OnBackClick();
  EXPECT_EQ(pair->State(), 0);
  EXPECT_EQ(clicks, (std::vector<std::string>{"online", "clicked", "previous", "clicked", "offline", "clicked"}));
}

}  // namespace
}  // namespace riposte
