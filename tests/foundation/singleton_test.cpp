/*
 * Checks how a shared component is found or made on demand. The first request builds a named host
 * in the persistent scene, repeated requests return that same one, a request after its destruction
 * builds another, and a component already alive is taken before a host is made.
 */
#include "foundation/internal/singleton.h"

#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class Host : public engine::MonoBehaviour {
 public:
  static constexpr const char* kHostName = "Host";
};

class SingletonTest : public engine::testing::EngineTest {};

TEST_F(SingletonTest, CreatesOneNamedHostThatOutlivesTheScene) {
  auto first = Singleton<Host>::Instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObject()->name(), "Host");
  EXPECT_EQ(first->gameObject()->scene().name(), "DontDestroyOnLoad");
  EXPECT_TRUE(Singleton<Host>::Instance() == first);
  engine::Object::Destroy(first->gameObject());
  // The frame has to run after Destroy, so that the next request no longer finds the old host.
  Frame();
  auto second = Singleton<Host>::Instance();
  ASSERT_TRUE(second);
  EXPECT_FALSE(second == first);
}

TEST_F(SingletonTest, FindsALiveComponentFirst) {
  auto placed = engine::GameObject::Create("placed")->AddComponent<Host>();
  EXPECT_TRUE(Singleton<Host>::Instance() == placed);
}

}  // namespace
}  // namespace riposte
