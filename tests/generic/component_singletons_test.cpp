/*
 * Checks two kinds of singleton component and a behaviour that forwards to an event map. One kind
 * creates its object on first access, while the other only searches for one that has been placed
 * and logs what it finds wrong. Their instances are held in static state, so each test starts by
 * resetting them. Destroyed objects are checked after a frame has run.
 */
#include "generic/internal/component_singletons.h"

#include <gtest/gtest.h>

#include "generic/event_map_behaviour.h"
#include "log_probe.h"
#include "platform/engine/game_object.h"
#include "tests/support/engine_fixture.h"

namespace {

using riposte::AutoSingleton;
using riposte::SceneSingleton;

// Each class passes itself as the template argument, which gives it instance state of its own.
class Created : public AutoSingleton<Created> {};
class Found : public AutoSingleton<Found> {};
class Placed : public SceneSingleton<Placed> {};

class ComponentSingletonsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Created::ResetForTests();
    Found::ResetForTests();
    Placed::set_Instance(nullptr);
  }
};

TEST_F(ComponentSingletonsTest, AutoSingletonCreatesOnceAndEndsWithItsObject) {
  // Asking whether the instance is missing must not create it.
  EXPECT_TRUE(Created::IsMissing());
  engine::Ref<Created> first = Created::Instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObject()->name(), "Created");
  EXPECT_EQ(Created::Instance(), first);
  EXPECT_EQ(engine::Object::FindObjectsOfType<Created>().size(), 1u);
  EXPECT_TRUE(Created::HasInstance());

  engine::Object::Destroy(first->gameObject());
  // Destroy takes effect only when the frame runs. After that, Instance returns null and does not
  // create a replacement.
  Frame();
  EXPECT_FALSE(Created::Instance());
  EXPECT_TRUE(engine::Object::FindObjectsOfType<Created>().empty());
}

TEST_F(ComponentSingletonsTest, AutoSingletonFindsOneInTheSceneAndSurvivesAStrayCopy) {
  auto host = engine::GameObject::Create("placed");
  engine::Ref<Found> placed = host->AddComponent<Found>();
  EXPECT_EQ(Found::Instance(), placed);
  auto stray = engine::GameObject::Create("stray");
  stray->AddComponent<Found>();
  // Destroying the second copy must not clear the instance, which still belongs to the first.
  engine::Object::Destroy(stray);
  Frame();
  EXPECT_EQ(Found::Instance(), placed);
}

TEST_F(ComponentSingletonsTest, SceneSingletonFindsAndReports) {
  riposte::testing::LogProbe probe;
  // With none in the scene the search logs one error and leaves the instance null.
  Placed::FindInstance();
  EXPECT_EQ(probe.Errors(), 1);
  EXPECT_FALSE(Placed::Instance());

  auto a = engine::GameObject::Create("a")->AddComponent<Placed>();
  engine::GameObject::Create("b")->AddComponent<Placed>();
  // Two candidates exist: the first one created is taken, and the surplus gives one warning.
  Placed::FindInstance();
  EXPECT_EQ(Placed::Instance(), a);
  EXPECT_EQ(probe.Warnings(), 1);
  EXPECT_NE(probe.Text().find("Placed"), std::string::npos);

  Placed::FindInstance();  // already set: no search, no log
  EXPECT_EQ(probe.Warnings(), 1);

  engine::Object::Destroy(a->gameObject());
  Frame();
  EXPECT_FALSE(riposte::GameSingleton<Placed>::Instance());  // never creates
}

class Panel : public riposte::EventMapBehaviour<int> {};

TEST_F(ComponentSingletonsTest, EventMapBehaviourForwardsToItsMap) {
  auto panel = engine::GameObject::Create("panel")->AddComponent<Panel>();
  int got = 0;
  Panel::Callback cb(panel.get(), [&got](int v) { got = v; });
  EXPECT_EQ(panel->AddHandler(0, cb), 1);
  EXPECT_EQ(panel->Raise(0, 4), 0);
  EXPECT_EQ(got, 4);
  EXPECT_EQ(panel->RemoveHandler(0, cb), 0);
  // Raise returned 0 while a handler was there to run and returns 1 once it has been removed.
  EXPECT_EQ(panel->Raise(0, 5), 1);
  EXPECT_EQ(panel->RemoveKey(0), 1);
  EXPECT_EQ(panel->ClearHandlers(), 0);
}

}  // namespace
