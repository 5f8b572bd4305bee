#include "generic/object_util.h"

#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "tests/support/engine_fixture.h"

namespace {

using riposte::ObjectUtil;

class Counting : public engine::MonoBehaviour {
 public:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  int enables = 0;
  int disables = 0;
};

class ObjectUtilTest : public engine::testing::EngineTest {};

TEST_F(ObjectUtilTest, DestroyAndDeactivateHidesNowAndDestroysAtFrameEnd) {
  auto object = engine::GameObject::Create("doomed");
  ObjectUtil::DestroyAndDeactivate(object);
  // Same frame: still alive, already inactive.
  ASSERT_TRUE(object);
  EXPECT_FALSE(object->activeSelf());
  Frame();
  EXPECT_FALSE(object);
}

TEST_F(ObjectUtilTest, DestroyOwnerObjectTakesTheWholeObject) {
  auto object = engine::GameObject::Create("owner");
  auto part = object->AddComponent<Counting>();
  ObjectUtil::DestroyOwnerObject(part);
  EXPECT_FALSE(object->activeSelf());
  Frame();
  EXPECT_FALSE(object);
  EXPECT_FALSE(part);
}

TEST_F(ObjectUtilTest, SetActiveIfChangedSkipsUnchangedObjects) {
  auto object = engine::GameObject::Create("toggled");
  auto part = object->AddComponent<Counting>();
  const int enables = part->enables;
  ObjectUtil::SetActiveIfChanged(object, true);
  EXPECT_EQ(part->enables, enables);
  EXPECT_EQ(part->disables, 0);
  ObjectUtil::SetActiveIfChanged(object, false);
  EXPECT_EQ(part->disables, 1);
  ObjectUtil::SetActiveIfChanged(object, false);
  EXPECT_EQ(part->disables, 1);
  ObjectUtil::SetActiveIfChanged(object, true);
  EXPECT_EQ(part->enables, enables + 1);
}

TEST_F(ObjectUtilTest, NullObjectsAreIgnored) {
  auto bystander = engine::GameObject::Create("bystander");
  auto part = bystander->AddComponent<Counting>();
  ObjectUtil::DestroyAndDeactivate(nullptr);
  ObjectUtil::SetActiveIfChanged(nullptr, true);
  ObjectUtil::DestroyOwnerObject(static_cast<const engine::Component*>(nullptr));
  ObjectUtil::Destroy(static_cast<engine::Object*>(nullptr));
  Frame();
  // A null target touches nothing else.
  EXPECT_TRUE(bystander);
  EXPECT_TRUE(bystander->activeSelf());
  EXPECT_TRUE(part);
  EXPECT_EQ(part->disables, 0);
}

}  // namespace
