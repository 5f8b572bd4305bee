/*
 * Drives a scene transition frame by frame against a fake fight host and checks when its overlay
 * opens and closes. A test sets the source and destination, starts the transition, advances frames
 * and then reports the screen as shown. For a plain scene change that report closes the overlay. A
 * fight, here destination 5, also goes through the host, whose recorded calls show the order of
 * its steps. Source, destination and host are static, so they are set again before each start.
 */
#include "ui/windows/scene_transition.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

// The fight's side of the sequence, recording what it is asked.
class FakeFightEntry : public FightEntryHost {
 public:
  // Steps in the order they were asked for. FightSceneExists adds nothing, nor does a refused
  // versus panel, so expected lists leave both out.
  std::vector<std::string> calls;
  bool hasSetup = true;
  Intro intro;
  bool sceneExists = true;
  bool withVersus = true;
  std::function<void()> versusFirst, versusSecond;

  // heldInstead is filled even when a setup exists; the test without a setup looks for its text in
  // the error log.
  bool TakeSetup(std::string& heldInstead) override {
    calls.push_back("take");
    heldInstead = "a window argument";
    return hasSetup;
  }
  Intro PrepareFight() override {
    calls.push_back("prepare");
    return intro;
  }
  bool FightSceneExists() override { return sceneExists; }
  void CreateFight() override { calls.push_back("create"); }
  void BeginFight() override { calls.push_back("begin"); }
  void PlayFightMusic() override { calls.push_back("music"); }
  // A refusal returns before anything is stored. Otherwise both callbacks wait here until a test
  // fires them, so the test decides how long the panel lasts.
  bool ShowVersusPanel(engine::RectTransform*, bool, int, std::function<void()> first,
                       std::function<void()> second) override {
    if (!withVersus) return false;
    calls.push_back("versus");
    versusFirst = std::move(first);
    versusSecond = std::move(second);
    return true;
  }
};

class SceneTransitionTest : public engine::testing::EngineTest {
 protected:
  // The scenes must be registered before scene 2 is loaded. The transition object has to outlive
  // that scene, since tests still query it after the scene is unloaded.
  void SetUp() override {
    EngineTest::SetUp();
    for (int i = 0; i <= 5; ++i) {
      engine::SceneManager::RegisterScene("scene" + std::to_string(i), i, [i](engine::Scene) {
        engine::GameObject::Create("root" + std::to_string(i));
      });
    }
    engine::SceneManager::LoadScene(2);
    Frame();
    auto go = engine::GameObject::Create("Transition");
    auto first = engine::GameObject::Create("First", go->transform());
    auto second = engine::GameObject::Create("Second", go->transform());
    transition = go->AddComponent<SceneTransition>();
    transition->SetOverlays(first, second);
    host = std::make_shared<FakeFightEntry>();
    FightEntryHost::Install(host);
  }
  bool OverlayOn() { return transition->gameObject()->activeSelf(); }

  engine::Ref<SceneTransition> transition;
  std::shared_ptr<FakeFightEntry> host;
};

// The choice rests on the declared source, not on what is loaded: source 0 shows the first overlay
// although scene 2 is the one loaded. Closing the overlay ends a pass and leaves the same object
// ready for the next.
TEST_F(SceneTransitionTest, TheFirstOverlayIsForTheStartSceneOnly) {
  for (int from : {0, 3}) {
    SceneTransition::SetFromScene(from);
    SceneTransition::SetToScene(4);
    transition->StartTransition();
    EXPECT_EQ(transition->firstOverlay()->activeSelf(), from == 0) << from;
    EXPECT_EQ(transition->secondOverlay()->activeSelf(), from != 0) << from;
    Frames(5);
    transition->OnScreenShown(4);
    EXPECT_FALSE(OverlayOn());
  }
}

TEST_F(SceneTransitionTest, ASceneTransitionLoadsAdditivelyAndUnloadsTheOthers) {
  SceneTransition::SetFromScene(2);
  SceneTransition::SetToScene(3);
  transition->StartTransition();
  EXPECT_TRUE(SceneTransition::IsRunning());
  transition->StartTransition();  // refused while running
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "already running"));
  Frames(6);
  EXPECT_FALSE(SceneTransition::IsRunning());
  EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
  EXPECT_EQ(engine::SceneManager::GetSceneAt(0).buildIndex(), 3);
  EXPECT_TRUE(OverlayOn());  // until the screen says it is shown
}

// The first callback creates the fight while the overlay still covers it; the second closes the
// overlay and begins the fight. OnScreenShown alone is not enough here.
TEST_F(SceneTransitionTest, AFightKeepsTheOverlayUntilTheVersusPanelHasFinished) {
  host->intro.opponentCount = 1;
  SceneTransition::SetFromScene(2);
  SceneTransition::SetToScene(5);
  transition->StartTransition();
  Frames(6);
  transition->OnScreenShown(5);
  Frames(2);
  EXPECT_TRUE(OverlayOn());
  EXPECT_EQ(host->calls, (std::vector<std::string>{"take", "prepare", "music", "versus"}));
  host->versusFirst();
  Frames(2);
  EXPECT_EQ(host->calls.back(), "create");
  EXPECT_TRUE(OverlayOn());
  host->versusSecond();
  Frames(2);
  EXPECT_FALSE(OverlayOn());
  EXPECT_EQ(host->calls.back(), "begin");
  EXPECT_FALSE(SceneTransition::IsRunning());
}

// With no panel to wait for, creation comes before the music. With a panel the music starts first
// and creation waits for the first callback.
TEST_F(SceneTransitionTest, WithoutPanelsTheFightStartsOnceLoadedAndShownWithItsMusic) {
  host->intro.entryCount = 1;
  host->intro.showVersus = false;
  SceneTransition::SetFromScene(2);
  SceneTransition::SetToScene(5);
  transition->StartTransition();
  Frames(6);
  transition->OnScreenShown(5);
  Frames(2);
  EXPECT_EQ(host->calls, (std::vector<std::string>{"take", "prepare", "create", "music", "begin"}));
  EXPECT_FALSE(OverlayOn());
}

TEST_F(SceneTransitionTest, AFightWithoutASetUpClosesTheOverlayAndGoesBack) {
  host->hasSetup = false;
  SceneTransition::SetFromScene(2);
  SceneTransition::SetToScene(5);
  transition->StartTransition();
  Frames(4);
  EXPECT_FALSE(OverlayOn());
  EXPECT_FALSE(SceneTransition::IsRunning());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "a window argument"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 2);
}

TEST_F(SceneTransitionTest, AFightThatNeverComesUpTimesOutBackToTheSource) {
  host->intro.showVersus = false;
  host->sceneExists = false;
  SceneTransition::SetFromScene(2);
  SceneTransition::SetToScene(5);
  transition->StartTransition();
  Frames(4);
  transition->OnScreenShown(5);
  // Turns the timeout into frames at 60 to the second, plus ten so that the checks fall after the
  // limit.
  Frames(static_cast<int>(SceneTransition::kFightWaitTimeout * 60) + 10);
  EXPECT_FALSE(OverlayOn());
  EXPECT_FALSE(SceneTransition::IsRunning());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "in time"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 2);
}

TEST_F(SceneTransitionTest, TheLoadingArtFollowsTheLanguage) {
  EXPECT_EQ(SceneTransition::LanguageSuffix("ru"), "_ru");
  EXPECT_EQ(SceneTransition::LanguageSuffix("xx"), "");
}

}  // namespace
}  // namespace riposte
