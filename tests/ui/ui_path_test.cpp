// Dotted paths over the named elements: the first registered top-level element of the first
// part's name, then active named children; any empty or unknown part resolves to nothing.
#include "ui/widgets/ui_path.h"

#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class Target : public engine::MonoBehaviour {};

class UiPathTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    TopLevelNamedElements::ResetForTests();
    EngineTest::TearDown();
  }
  engine::Ref<engine::GameObject> Named(const char* name, engine::Ref<engine::GameObject> parent = nullptr) {
    auto go = parent ? engine::GameObject::Create(name, parent->transform()) : engine::GameObject::Create(name);
    go->SetActive(false);
    go->AddComponent<NamedElement>()->SetName(name);
    go->SetActive(true);
    return go;
  }
};

TEST_F(UiPathTest, PathsResolveFromTheFirstRegisteredRootDownByChildName) {
  auto hub = Named("hub");
  auto twin = Named("hub");  // a later root of the same name is not used
  auto menu = Named("menu", hub);
  auto play = Named("play", menu);
  auto target = play->AddComponent<Target>();
  Named("menu", twin)->AddComponent<Target>();
  Named("solo", twin)->AddComponent<Target>();
  struct Case {
    const char* path;
    bool found;
  };
  const Case cases[] = {
      {"", false},          {"hub", true},             {"hub.menu.play", true}, {"hub.menu.stop", false},
      {"hub..play", false}, {"hub.menu.play.", false}, {".hub", false},         {"shop.menu", false},
      {"hub.solo", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<bool>(UiPath::Find(c.path)), c.found) << c.path;
  }
  EXPECT_EQ(UiPath::FindComponent<Target>("hub.menu.play"), target);
  EXPECT_FALSE(UiPath::FindComponent<Target>("hub.menu"));
  // An inactive child is not found.
  play->SetActive(false);
  EXPECT_FALSE(UiPath::Find("hub.menu.play"));
}

TEST_F(UiPathTest, ADottedOrEmptyNameRegistersWithAnErrorAndNoPathReachesIt) {
  auto dotted = Named("shop.menu");
  Named("", dotted);
  EXPECT_EQ(log().Count(engine::LogType::Error), 2u);
  EXPECT_EQ(UiTargetRegistry::TopLevel().size(), 1u);
  EXPECT_FALSE(UiTargetRegistry::FindByPath("shop.menu"));
  EXPECT_FALSE(UiTargetRegistry::FindByPath("shop"));
  auto a = Named("a");
  auto c = Named("c", Named("b", a));
  EXPECT_EQ(UiTargetRegistry::FindByPath("a.b.c"), c->GetComponent<NamedElement>());
  EXPECT_FALSE(UiTargetRegistry::FindByPath("x.b.c"));
}

}  // namespace
}  // namespace riposte
