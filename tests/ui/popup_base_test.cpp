#include "ui/popup_base.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/job_runner.h"
#include "support/engine_fixture.h"
#include "ui/fight_scene_loader.h"

namespace riposte {
namespace {

class PanelA : public PopupBase {
 public:
  PanelA() : PopupBase("a") {}
};
class PanelB : public PopupBase {
 public:
  PanelB() : PopupBase("b") {}
};

TEST(PopupBaseTest, FindsTheLivePopupByTypeAndByName) {
  auto a = std::make_shared<PanelA>();
  auto b = std::make_shared<PanelB>();
  PopupBase::Register(a);
  PopupBase::Register(b);
  PopupBase::Register(a);
  EXPECT_EQ(PopupBase::Find<PanelB>(), b);
  EXPECT_EQ(PopupBase::FindByName("a"), a);
  EXPECT_EQ(PopupBase::FindByName("c"), nullptr);
  b.reset();
  EXPECT_EQ(PopupBase::Find<PanelB>(), nullptr);  // gone popups are never found
  PopupBase::Unregister(a.get());
  EXPECT_EQ(PopupBase::Find<PanelA>(), nullptr);
  PopupBase::ClearForTests();
}

class FightSceneLoaderTest : public engine::testing::EngineTest {};

TEST_F(FightSceneLoaderTest, StepsRunInOrderAndWaitForTheScene) {
  Frame();
  std::vector<std::string> steps;
  bool sceneUp = false, transitionDone = false;
  FightSceneSteps s;
  s.prepare = [&] { steps.push_back("prepare"); };
  s.sceneReady = [&] { return sceneUp; };
  s.createController = [&] { steps.push_back("create"); };
  s.transitionDone = [&] { return transitionDone; };
  s.begin = [&] { steps.push_back("begin"); };
  FightSceneLoader::Start(s);
  Frames(3);
  EXPECT_EQ(steps, (std::vector<std::string>{"prepare"}));
  sceneUp = true;
  Frames(3);
  EXPECT_EQ(steps, (std::vector<std::string>{"prepare", "create"}));
  transitionDone = true;
  Frames(2);
  EXPECT_EQ(steps, (std::vector<std::string>{"prepare", "create", "begin"}));
}

}  // namespace
}  // namespace riposte
