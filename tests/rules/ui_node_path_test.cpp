/*
 * Resolves dotted paths such as "hub.menu.play" against a small object tree, once as a bare node
 * and once as a component on that node. The tree hangs under two roots with the same name, both
 * handed to UiTargetRegistry before the lookups. That registry is static state, so the fixture
 * empties it after each test.
 */
#include "rules/ui_node_path.h"

#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class Target : public engine::MonoBehaviour {};

class UiNodePathTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // Roots left in the registry would still be there when the next test looks up a path.
    UiTargetRegistry::ClearForTests();
    EngineTest::TearDown();
  }
};

TEST_F(UiNodePathTest, PathsResolveFromTheFirstRegisteredRootDownByChildName) {
  auto hub = engine::GameObject::Create("hub");
  auto twin = engine::GameObject::Create("hub");  // a later root of the same name is not used
  auto menu = engine::GameObject::Create("menu", hub->transform());
  auto play = engine::GameObject::Create("play", menu->transform());
  auto target = play->AddComponent<Target>();
  engine::GameObject::Create("menu", twin->transform())->AddComponent<Target>();
  // "solo" exists under the second hub alone, so "hub.solo" failing shows that a missing child
  // does not send the search on to the later root.
  engine::GameObject::Create("solo", twin->transform())->AddComponent<Target>();
  UiTargetRegistry::Register(hub);
  UiTargetRegistry::Register(twin);
  struct Case {
    const char* path;
    bool found;
  };
  // An empty segment fails the whole path instead of being skipped, wherever it stands: first, in
  // the middle or last.
  const Case cases[] = {
      {"", false},          {"hub", true},          {"hub.menu.play", true}, {"hub.menu.stop", false},
      {"hub..play", false}, {"hub.menu.play.", false}, {".hub", false},       {"shop.menu", false},
      {"hub.solo", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<bool>(UiNodePath::Find(c.path)), c.found) << c.path;
  }
  EXPECT_EQ(UiNodePath::FindComponent<Target>("hub.menu.play"), target);
  // The node resolves but has no Target.
  EXPECT_FALSE(UiNodePath::FindComponent<Target>("hub.menu"));
  EXPECT_FALSE(UiNodePath::FindComponent<Target>("hub.menu.missing"));
}

}  // namespace
}  // namespace riposte
