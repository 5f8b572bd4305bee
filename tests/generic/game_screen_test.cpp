/*
 * Follows a screen through waking, opening, showing and destruction, using real scenes in the test
 * engine and fake services above the screen. Loading a registered scene creates a TestScreen,
 * whose base class talks to FakeServices through GenericHosts, while the screen's own hooks write
 * to the fixture's log. The tests compare the two records, calls for the services and log for the
 * hooks, and step frames by hand because showing and the developer report come some frames after
 * the load.
 */
#include "generic/game_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "generic/generic_hosts.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

using riposte::GameScreen;
using riposte::GenericHosts;
using riposte::ScreenServices;

// Records what the screen base asks of the layers above it.
class FakeServices : public ScreenServices, public riposte::ScreenReportService {
 public:
  bool CheckFirstScreen(int id) override {
    calls.push_back("check" + std::to_string(id));
    return startCheck;
  }
  // Kept in a field and not added to calls, so the expected call lists do not contain it.
  void SetCurrentScreenId(int id) override { currentId = id; }
  void ActivateView(riposte::GameScreenBase&) override { calls.push_back("activate"); }
  void ClearView() override { calls.push_back("clearView"); }
  std::any CurrentRequestArgs() override { return args; }
  void OnScreenOpened(riposte::GameScreenBase&) override { calls.push_back("opened"); }
  void OnScreenClosed(riposte::GameScreenBase&) override { calls.push_back("closed"); }
  void SetupCamera(engine::Component&) override { calls.push_back("camera"); }
  bool HasSceneTransition() override { return transition; }
  void PrepareScreen(int id) override { calls.push_back("prepare" + std::to_string(id)); }
  void ScreenShown(int id) override { calls.push_back("shown" + std::to_string(id)); }
  void AddKeyDown(const KeyHandler& h) override { keyHandlers.Add(h); }
  void RemoveKeyDown(const KeyHandler& h) override { keyHandlers.Remove(h); }
  bool IsDebugMode() override { return debug; }
  bool IsSecondSwitch() override { return second; }
  // Returns null when support is off, which stands for a game without a report service.
  ScreenReportService* SupportManager() override { return support ? this : nullptr; }
  bool ScreenReportEnabled() override { return reportEnabled; }

  bool SkipScreenReport() const override { return skip; }
  bool IsPanelVisible() const override { return panelVisible; }
  void TrySend(const std::string& r) override { calls.push_back("send:" + r); }
  void SetStatus(bool s, bool i) override {
    // The two digits are the arguments in order, so SetStatus(true, false) reads "status10".
    calls.push_back(std::string("status") + (s ? "1" : "0") + (i ? "1" : "0"));
  }
  void RestartStatusJob() override { calls.push_back("restartJob"); }

  bool startCheck = true, transition = false, debug = false, second = false, support = true;
  bool reportEnabled = true, skip = false, panelVisible = false;
  int currentId = -1;
  std::any args;
  std::vector<std::string> calls;
  // A real engine event, so tests can count the subscribed handlers and also raise a key.
  engine::Event<engine::KeyCode> keyHandlers;
};

// A screen that logs its hooks. The log pointer must be set before the screen opens, since Open
// writes through it unchecked; the vector belongs to the fixture and outlives the screen.
class TestScreen : public GameScreen<TestScreen> {
 public:
  int ScreenId() const override { return id; }
  int id = 2;
  bool showOnOpen = true;
  std::vector<std::string>* log = nullptr;
  bool activeWhenShown = false;

 protected:
  void Open(const std::any& args) override {
    // The arguments must hold a std::string, as any_cast throws on another type.
    log->push_back(args.has_value() ? "open:" + std::any_cast<std::string>(args) : "open");
    // With showOnOpen off the screen opens but never starts to show, which keeps show-related
    // calls out of tests about other steps.
    if (showOnOpen) BeginShow();
  }
  void OnShown() override {
    log->push_back("onShown");
    // Sampled inside the hook, because checking after the frames have run could not tell whether
    // the scene became active before or after OnShown.
    activeWhenShown = engine::SceneManager::GetActiveScene() == gameObject()->scene();
  }
  void OnShowCancelled() override { log->push_back("cancelled"); }
};

// A second screen class, used to show that Instance is kept per class and not shared by all
// screens.
class OtherScreen : public GameScreen<OtherScreen> {
 public:
  int ScreenId() const override { return 5; }

 protected:
  void Open(const std::any&) override {}
  void OnShown() override {}
  void OnShowCancelled() override {}
};

class GameScreenTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    services = std::make_shared<FakeServices>();
    // Has to be in place before a screen scene loads, as the screen calls the services while it
    // wakes.
    GenericHosts::Modify([this](GenericHosts& hosts) { hosts.screen = services; });
    // Holds no screen. Loading it in single mode is how the tests destroy the current one.
    engine::SceneManager::RegisterScene("other",
                                        [](engine::Scene) { engine::GameObject::Create("root"); });
  }
  void TearDown() override {
    GenericHosts::Modify([](GenericHosts& hosts) { hosts.screen = nullptr; });
    EngineTest::TearDown();
  }
  // Registers a screen scene whose screen gets `id` and the given setup before it wakes.
  void RegisterScreen(const std::string& name, int id, bool showOnOpen = true,
                      bool withFit = false) {
    engine::SceneManager::RegisterScene(name, [this, id, showOnOpen, withFit](engine::Scene) {
      auto go = engine::GameObject::Create("screen");
      auto screen = go->AddComponent<TestScreen>();
      screen->id = id;
      screen->showOnOpen = showOnOpen;
      screen->log = &log;
      if (withFit) screen->screenFit = go->transform();
    });
  }
  void Load(const std::string& name, engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
    // The load is requested here and the frame lets it take effect, so callers find the screen
    // awake on return.
    engine::SceneManager::LoadScene(name, mode);
    Frame();
  }

  std::shared_ptr<FakeServices> services;
  std::vector<std::string> log;
};

TEST_F(GameScreenTest, WakeRegistersOpensAndReports) {
  RegisterScreen("screen", 3, false, true);
  services->args = std::string("tab2");
  EXPECT_FALSE(TestScreen::Instance());
  Load("screen");
  ASSERT_TRUE(TestScreen::Instance());
  EXPECT_EQ(TestScreen::Instance()->ScreenId(), 3);
  EXPECT_EQ(services->currentId, 3);
  // The order is part of the contract: the start check comes first, then the view, then the opened
  // notice. "camera" appears because this screen was registered with a screenFit.
  EXPECT_EQ(services->calls, (std::vector<std::string>{"check3", "activate", "opened", "camera"}));
  EXPECT_EQ(log, (std::vector<std::string>{"open:tab2"}));
  EXPECT_FALSE(OtherScreen::Instance());  // one Instance per screen class

  services->calls.clear();
  Load("other");
  EXPECT_FALSE(TestScreen::Instance());
  // On the way out the view is cleared before the closed notice is sent.
  EXPECT_EQ(services->calls, (std::vector<std::string>{"clearView", "closed"}));
}

TEST_F(GameScreenTest, FailedStartCheckLeavesTheScreenUnregistered) {
  RegisterScreen("screen", 4);
  services->startCheck = false;
  Load("screen");
  // A refused check stops everything after it: no instance, no Open and no further service call.
  EXPECT_FALSE(TestScreen::Instance());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(services->calls, (std::vector<std::string>{"check4"}));
}

TEST_F(GameScreenTest, ScreenOneIsNotReportedToTheScreenManager) {
  RegisterScreen("transition", 1, false);
  Load("transition");
  // For id 1 the check and the view activation still happen, but "opened" is missing.
  EXPECT_EQ(services->calls, (std::vector<std::string>{"check1", "activate"}));
}

TEST_F(GameScreenTest, WithoutTransitionOnShownComesWithTheDelayedJob) {
  RegisterScreen("screen", 2);
  Load("screen");
  // BeginShow ran inside Open, so the screen counts as showing although OnShown waits for a later
  // frame.
  EXPECT_TRUE(TestScreen::Instance()->isShowing());
  EXPECT_EQ(log, (std::vector<std::string>{"open"}));
  const engine::Scene active = engine::SceneManager::GetActiveScene();
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"open", "onShown"}));
  EXPECT_EQ(engine::SceneManager::GetActiveScene(), active);
  // rfind with position 0 is a starts-with test; no call may begin with "prepare" when there is no
  // transition.
  for (const auto& c : services->calls) EXPECT_EQ(c.rfind("prepare", 0), std::string::npos);
}

TEST_F(GameScreenTest, WithTransitionTheNewestSceneBecomesActiveBeforeOnShown) {
  services->transition = true;
  RegisterScreen("screen", 6);
  Load("other");
  // Additive loading keeps "other" loaded and active, so the screen's scene has to be made active
  // by the show itself.
  Load("screen", engine::LoadSceneMode::Additive);
  const engine::Scene screenScene = TestScreen::Instance()->gameObject()->scene();
  EXPECT_NE(engine::SceneManager::GetActiveScene(), screenScene);
  Frames(5);
  ASSERT_EQ(log, (std::vector<std::string>{"open", "onShown"}));
  EXPECT_TRUE(TestScreen::Instance()->activeWhenShown);
  EXPECT_EQ(engine::SceneManager::GetActiveScene(), screenScene);
  const auto& calls = services->calls;
  const auto prepare = std::find(calls.begin(), calls.end(), "prepare6");
  ASSERT_NE(prepare, calls.end());
  // "shown6" must be the last call, after the preparation and after everything else the show
  // triggers.
  EXPECT_EQ(calls.back(), "shown6");
}

TEST_F(GameScreenTest, DestroyDuringTheShowCancelsIt) {
  struct Case {
    const char* what;
    bool show, ready;
    bool cancelled;
  };
  // Cancellation is due just between BeginShow and SetReady. Once ready, or if never shown,
  // destruction reports nothing, and in no case may OnShown follow.
  const Case cases[] = {{"after BeginShow, before SetReady", true, false, true},
                        {"after SetReady", true, true, false},
                        {"never shown", false, false, false}};
  for (const Case& c : cases) {
    log.clear();
    // Adding the case text gives each round its own scene name.
    RegisterScreen(std::string("screen_") + c.what, 2, c.show);
    Load(std::string("screen_") + c.what);
    if (c.ready) TestScreen::Instance()->SetReady();
    Load("other");  // before the delayed show runs
    EXPECT_EQ(std::count(log.begin(), log.end(), "cancelled"), c.cancelled ? 1 : 0) << c.what;
    EXPECT_EQ(std::count(log.begin(), log.end(), "onShown"), 0) << c.what;
    Frames(3);  // the delayed job finds the screen gone
    EXPECT_EQ(std::count(log.begin(), log.end(), "onShown"), 0) << c.what;
  }
}

TEST_F(GameScreenTest, DeveloperSwitchesOffMeanNoKeyHandlerAndNoReport) {
  RegisterScreen("screen", 2);
  Load("screen");
  Frames(3);
  EXPECT_TRUE(services->keyHandlers.empty());
  EXPECT_FALSE(TestScreen::Instance()->reportChecked());
  for (const auto& c : services->calls) EXPECT_EQ(c.rfind("send", 0), std::string::npos);
}

TEST_F(GameScreenTest, DebugKeyHandlerIsSubscribedOncePerScreenAndLeavesWithIt) {
  services->debug = true;
  RegisterScreen("screen", 2);
  for (int round = 0; round < 3; ++round) {
    Load("screen");
    // Each load destroys the previous screen and wakes a new one. A count of 1 after every round
    // shows that the old handler left; otherwise it would grow to 3.
    EXPECT_EQ(services->keyHandlers.Count(), 1u);
    services->keyHandlers.Invoke(engine::KeyCode::Tab);
  }
  Load("other");
  EXPECT_TRUE(services->keyHandlers.empty());
}

TEST_F(GameScreenTest, DeveloperReportCheck) {
  struct Case {
    const char* what;
    int id;
    bool support, skip, enabled, panel, second;
    std::vector<std::string> expected;
  };
  // Columns after the id are support, skip, enabled, panel and second. Only the first row sends a
  // report and restarts the job; skipped or disabled reports change the status at most.
  const std::vector<Case> cases = {
      {"reported",
       2,
       true,
       false,
       true,
       false,
       false,
       {"send:Screen 2 opened", "status10", "restartJob"}},
      {"not a reported id", 5, true, false, true, false, false, {}},
      {"no support service", 3, false, false, true, false, false, {}},
      {"skipped", 4, true, true, true, false, true, {"status11"}},
      {"reports disabled, panel shown", 6, true, false, false, true, false, {}},
      {"reports disabled", 6, true, false, false, false, false, {"status01"}},
  };
  for (const Case& c : cases) {
    services->debug = true;
    services->support = c.support;
    services->skip = c.skip;
    services->reportEnabled = c.enabled;
    services->panelVisible = c.panel;
    services->second = c.second;
    RegisterScreen(std::string("screen_") + c.what, c.id, false);
    Load(std::string("screen_") + c.what);
    // Drops the calls made by closing the previous screen and opening this one, so that just the
    // report check is compared.
    services->calls.clear();
    Frames(3);  // checked once, not every frame
    EXPECT_EQ(services->calls, c.expected) << c.what;
  }
}

}  // namespace
