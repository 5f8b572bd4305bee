/*
 * Takes FightScene through creating a controller, Begin, frame updates and Exit, and through the
 * cases where the controller, the set-up or the presenter is missing. CreateController hands back
 * a plain pointer to the controller that the scene then updates. The tests follow its tick count
 * and the static FightController::Current to see when it runs and when it is gone.
 */
#include "fight_view/fight_scene.h"

#include <gtest/gtest.h>

#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "platform/engine/game_object.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

using testing::MakeLoadout;
using testing::MakeSetup;

class FightSceneTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto root = engine::GameObject::Create("FightScene");
    scene = root->AddComponent<FightScene>();
  }
  void TearDown() override {
    // Popup state is shared between tests. Without this, a presenter made in one test could be
    // found by the test that expects none.
    PopupBase::ClearForTests();
    EngineTest::TearDown();
  }

  testing::ScopedFightHosts hosts;
  engine::Ref<FightScene> scene;
};

TEST_F(FightSceneTest, WithoutAControllerTheSceneIdles) {
  EXPECT_EQ(scene->ScreenId(), 5);
  Frames(2);
  scene->Begin();
  scene->Exit();
  EXPECT_TRUE(scene->isReady());
  EXPECT_EQ(scene->GetController(), nullptr);
}

TEST_F(FightSceneTest, CreatesTheControllerWithTheRegisteredPresenter) {
  // The presenter is never passed to the scene, only created under its popup name, so it has to
  // exist before CreateController.
  auto presenter = engine::GameObject::Create(FightScreenPresenter::kPopupName)->AddComponent<FightScreenPresenter>();
  FightController* c = scene->CreateController(MakeSetup(1), MakeLoadout(true), {MakeLoadout(false)});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(scene->GetPresenter(), presenter);
  EXPECT_EQ(c->GetPresenter().get(), static_cast<FightPresenter*>(presenter.get()));
  // Creating the controller runs no update. Begin brings the count to 1 and the next frame to 2.
  EXPECT_EQ(c->GetTickCount(), 0);
  scene->Begin();
  EXPECT_EQ(c->GetTickCount(), 1);  // exactly one update of its own
  Frame();
  EXPECT_EQ(c->GetTickCount(), 2);
  scene->Exit();
  EXPECT_EQ(FightController::Current(), nullptr);
}

TEST_F(FightSceneTest, WithoutAPendingSetUpTheHubIsShownAndNoControllerMade) {
  std::vector<int> asked;
  ScreenManager::Instance().ShowRequested.Add(
      engine::Delegate<void(const ScreenState&)>([&](const ScreenState& state) { asked.push_back(state.current); }));
  engine::LogCapture log;
  EXPECT_EQ(scene->CreateController(nullptr, MakeLoadout(true), {MakeLoadout(false)}), nullptr);
  EXPECT_EQ(scene->GetController(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "no fight set-up"));
  EXPECT_EQ(asked, std::vector<int>{ScreenIds::kHub});
  Frame();
  // Dropping the instance also drops the handler above, which refers to the local list and must
  // not outlive it.
  ScreenManager::ResetInstance();
}

TEST_F(FightSceneTest, AMissingPresenterIsLoggedAndTheFightStillStarts) {
  engine::LogCapture log;
  FightController* c = scene->CreateController(MakeSetup(1), MakeLoadout(true), {MakeLoadout(false)});
  ASSERT_NE(c, nullptr);
  // The fight has a controller but a null presenter, so the controller has to cope without one up
  // to Exit.
  EXPECT_EQ(c->GetPresenter(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "presenter"));
  scene->Exit();
}

}  // namespace
}  // namespace riposte
