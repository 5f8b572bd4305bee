/*
 * Checks the life of a popup, from being found by type or name through showing, hiding and cloning
 * to its release, and then the step order of the fight scene loader. PanelA writes its hooks into
 * a log, so their order can be compared as one list. Popups enter a static registry that the
 * lookups read, and the fixture clears it after each test. Shown() is raised at the end of a frame
 * and not inside Show(), so the tests pass a frame before they count listeners.
 */
#include "ui/popup_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"

#include "foundation/job_runner.h"
#include "support/engine_fixture.h"
#include "ui/internal/fight_scene_loader.h"

namespace riposte {
namespace {

class PanelA : public PopupBase {
 public:
  std::vector<std::string>* log = nullptr;
  void OnFirstShow() override { Note("first"); }
  void OnShown() override { Note("shown"); }
  void OnHidden() override { Note("hidden"); }
  void OnRelease() override { Note("release"); }

 private:
  void Note(const char* what) {
    // The log is optional because several tests, and the prefab used for cloning, create a PanelA
    // without one.
    if (log) log->push_back(what);
  }
};
class PanelB : public PopupBase {};

class PopupBaseTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // The registry is static, so a popup left in it could be found by the next test.
    PopupBase::ClearForTests();
    EngineTest::TearDown();
  }
  template <class T>
  engine::Ref<T> Make(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }
};

TEST_F(PopupBaseTest, FindsTheLivePopupByTypeAndByName) {
  auto a = Make<PanelA>("a");
  auto b = Make<PanelB>("b");
  EXPECT_EQ(PopupBase::Find<PanelB>(), b);
  EXPECT_EQ(PopupBase::FindByName("a"), a);
  EXPECT_EQ(PopupBase::FindByName("c"), nullptr);
  // Lookup depends on the popup having been awake, not on it being visible now. Destroying it is
  // what ends the lookup.
  a->gameObject()->SetActive(false);
  EXPECT_EQ(PopupBase::FindByName("a"), a);  // inactive but awake once
  engine::Object::DestroyImmediate(b->gameObject());
  EXPECT_EQ(PopupBase::Find<PanelB>(), nullptr);  // gone popups are never found
  EXPECT_EQ(PopupBase::FindByName("b"), nullptr);
}

TEST_F(PopupBaseTest, ShowingTwiceRunsTheFirstShowHookOnceAndRaisesAtEachFramesEnd) {
  Frame();
  std::vector<std::string> log;
  auto a = Make<PanelA>("a");
  a->log = &log;
  int shown = 0;
  // The cast picks the overload that takes an engine object; a bare nullptr could be ambiguous.
  auto handler = PopupBase::Shown().Add(static_cast<const engine::Object*>(nullptr),
                                        [&](const engine::Ref<PopupBase>& p) {
                                          EXPECT_EQ(p, a);
                                          ++shown;
                                        });
  a->Show();
  EXPECT_EQ(shown, 0);  // never inside Show
  Frame();
  EXPECT_EQ(shown, 1);
  // The popup is still shown at this point. OnShown() and the event run again all the same, but
  // OnFirstShow() does not.
  a->Show();
  Frame();
  EXPECT_EQ(shown, 2);
  a->Hide();
  EXPECT_FALSE(a->IsShown());
  // Destroying the popup is what adds "release" at the end of the log.
  engine::Object::DestroyImmediate(a->gameObject());
  EXPECT_EQ(log, (std::vector<std::string>{"first", "shown", "shown", "hidden", "release"}));
  (void)handler;
}

TEST_F(PopupBaseTest, AListenerAddedAfterTheShowIsNotCalledForIt) {
  Frame();
  auto a = Make<PanelA>("a");
  a->Show();
  int late = 0;
  // The listener arrives between Show() and the end of that frame. It must miss this show, so the
  // listeners are settled when Show() is called, although they are run later.
  PopupBase::Shown().Add(static_cast<const engine::Object*>(nullptr), [&](const engine::Ref<PopupBase>&) { ++late; });
  Frame();
  EXPECT_EQ(late, 0);
  a->Show();
  Frame();
  EXPECT_EQ(late, 1);
}

TEST_F(PopupBaseTest, CloneUnderKeepsTheCopyInactiveUnderTheParentWithScaleOne) {
  engine::Prefabs::Register("test/popup", "Panel", [](engine::GameObject& root) {
    root.AddComponent<PanelA>();
    // The template's scale of 2 differs from one on purpose, so the check below proves that the
    // copy's scale is reset.
    root.transform()->set_localScale(engine::Vector3(2.0f, 2.0f, 2.0f));
  });
  auto tmpl = engine::Resources::Load<engine::GameObject>("test/popup");
  ASSERT_TRUE(tmpl);
  auto parent = engine::GameObject::Create("parent");
  auto copy = PopupBase::CloneUnder(tmpl->GetComponent<PopupBase>(), parent->transform().get(), false);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->gameObject()->name(), "Panel");
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_FALSE(copy->IsShown());
  EXPECT_EQ(copy->transform()->localScale(), engine::Vector3::one());
  // The registry size is taken after the first clone, so the comparison shows that a null template
  // registers nothing.
  const int before = static_cast<int>(PopupBase::Registry().size());
  EXPECT_EQ(PopupBase::CloneUnder(nullptr, parent->transform().get(), true), nullptr);
  EXPECT_EQ(static_cast<int>(PopupBase::Registry().size()), before);
}

class FightSceneLoaderTest : public engine::testing::EngineTest {};

TEST_F(FightSceneLoaderTest, StepsRunInOrderAndWaitForTheScene) {
  Frame();
  std::vector<std::string> steps;
  bool sceneUp = false, transitionDone = false;
  FightSceneSteps s;
  // The steps capture local variables by reference, so the loader must have finished before this
  // test returns.
  s.prepare = [&] { steps.push_back("prepare"); };
  s.sceneReady = [&] { return sceneUp; };
  s.createController = [&] { steps.push_back("create"); };
  s.transitionDone = [&] { return transitionDone; };
  s.begin = [&] { steps.push_back("begin"); };
  FightSceneLoader::Start(s);
  // Several frames pass with sceneReady still false. The loader asks again later instead of giving
  // up or moving on, and prepare is not repeated.
  Frames(3);
  EXPECT_EQ(steps, (std::vector<std::string>{"prepare"}));
  sceneUp = true;
  // The scene is up but the transition is not done, so the loader stops a second time, between
  // create and begin.
  Frames(3);
  EXPECT_EQ(steps, (std::vector<std::string>{"prepare", "create"}));
  transitionDone = true;
  Frames(2);
  EXPECT_EQ(steps, (std::vector<std::string>{"prepare", "create", "begin"}));
}

}  // namespace
}  // namespace riposte
