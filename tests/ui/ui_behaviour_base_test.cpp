/*
 * Adds small panel components to game objects and looks them up by type and by name in a registry
 * they all share. The lookups succeed before any frame has run, so a panel is registered when it
 * is added, while its Setup waits for the start.
 */
#include "ui/ui_behaviour_base.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using riposte::UiBehaviourBase;
using riposte::UiLookup;

class PanelA : public UiBehaviourBase {
 public:
  void Setup() override {
    UiBehaviourBase::Setup();
    ++setups;
  }
  int setups = 0;
};
class PanelB : public UiBehaviourBase {};
class PanelA2 : public PanelA {};

class UiBehaviourBaseTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // The registry is static, so panels left in it could be found by the next test.
    UiBehaviourBase::ClearRegistryForTests();
    EngineTest::TearDown();
  }
  template <class T>
  engine::Ref<T> Make(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }
};

TEST_F(UiBehaviourBaseTest, FindGivesTheFirstRegisteredOfTheTypeSubclassesIncluded) {
  auto b = Make<PanelB>("b");
  // The subclass instance is made before the plain one, so it is the first match for PanelA. Once
  // it is destroyed, the search moves on to the next.
  auto a2 = Make<PanelA2>("a2");
  auto a = Make<PanelA>("a");
  EXPECT_EQ(UiBehaviourBase::Find<PanelA>(), engine::Ref<PanelA>(a2.get()));
  EXPECT_EQ(UiLookup::Find<PanelB>(), b);
  engine::Object::DestroyImmediate(a2->gameObject());
  EXPECT_EQ(UiBehaviourBase::Find<PanelA>(), a);
}

TEST_F(UiBehaviourBaseTest, FindByNameIsNullForAWrongTypeOrAnUnknownName) {
  auto a = Make<PanelA>("shop");
  Make<PanelB>("shop");
  struct Case {
    const char* name;
    bool asA;
    bool found;
  };
  // "Shop" finds nothing because names are compared with case.
  const Case cases[] = {{"shop", true, true}, {"Shop", true, false}, {"none", true, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<bool>(UiLookup::FindByName<PanelA>(c.name)), c.found) << c.name;
  }
  // The first of the name is a PanelA: no PanelB is given even though one has the name.
  EXPECT_FALSE(UiLookup::FindByName<PanelB>("shop"));
  EXPECT_EQ(UiBehaviourBase::FindByName("shop").get(), a.get());
}

TEST_F(UiBehaviourBaseTest, SetupRunsOnceWhenTheComponentStarts) {
  auto a = Make<PanelA>("a");
  EXPECT_EQ(a->setups, 0);
  // The second frame would reveal a Setup that ran again.
  Frames(2);
  EXPECT_EQ(a->setups, 1);
}

}  // namespace
