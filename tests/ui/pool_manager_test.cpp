/*
 * Checks pooling of prefab instances at two levels: PoolManager, which keeps one pool per string
 * key and parks objects under a container, and the PrefabPool beneath it. The fixture registers a
 * small prefab, loads it and gives a private manager its own container, so most tests stay away
 * from the shared instances. Objects travel from Get() to Release() and back, and InstanceCount()
 * and IdleCount() tell created objects from parked ones. The last tests look at the shared manager
 * and the holder.
 */
#include "ui/pool_manager.h"

#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"
#include "ui/windows/ui_root.h"

namespace {

using riposte::PoolManager;
using riposte::PrefabPool;

class Cell : public engine::MonoBehaviour {};

class PoolTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Prefabs::Register("test/cell", "cell", [](engine::GameObject& root) { root.AddComponent<Cell>(); });
    prefab = engine::Resources::Load<engine::GameObject>("test/cell");
    container = engine::GameObject::Create("container")->transform();
    manager = std::make_unique<PoolManager>(container);
  }
  void TearDown() override {
    // The manager goes first, while the container and the parked objects still belong to a running
    // engine.
    manager.reset();
    EngineTest::TearDown();
  }
  engine::Ref<engine::GameObject> prefab;
  engine::Ref<engine::Transform> container;
  std::unique_ptr<PoolManager> manager;
};

TEST_F(PoolTest, AnEmptyPoolMakesOneObjectAndAReleasedOneComesBackWithScaleOne) {
  auto cell = manager->Get<Cell>(prefab, "cells");
  ASSERT_TRUE(cell);
  // A miss creates the object and hands it straight out, so it counts as an instance but not as
  // idle.
  EXPECT_EQ(manager->GetPool("cells").InstanceCount(), 1u);
  EXPECT_EQ(manager->GetPool("cells").IdleCount(), 0u);
  EXPECT_EQ(cell->transform()->parent(), container);

  // Scale and parent are both changed while the cell is in use. Release() has to bring back the
  // parent, and the scale is back at one after the next Get().
  cell->transform()->set_localScale(engine::Vector3(3.0f, 2.0f, 1.0f));
  auto other = engine::GameObject::Create("elsewhere");
  cell->transform()->SetParent(other->transform(), false);
  manager->Release(cell, "cells");
  EXPECT_EQ(cell->transform()->parent(), container);
  auto again = manager->Get<Cell>(prefab, "cells");
  EXPECT_EQ(again, cell);
  EXPECT_EQ(again->transform()->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(manager->GetPool("cells").InstanceCount(), 1u);
}

TEST_F(PoolTest, ReleasedObjectsComeBackLastInFirstOut) {
  auto a = manager->Get<Cell>(prefab, "k");
  auto b = manager->Get<Cell>(prefab, "k");
  manager->Release(a, "k");
  manager->Release(b, "k");
  // b was released last and comes back first.
  EXPECT_EQ(manager->Get<Cell>(prefab, "k"), b);
  EXPECT_EQ(manager->Get<Cell>(prefab, "k"), a);
}

TEST_F(PoolTest, SpawnTakesOnlyWhatTheIdleEntriesDoNotCover) {
  struct Case {
    int count;
    size_t instancesAfter;
    size_t idleAfter;
  };
  // One idle entry before each spawn: count 3 takes twice, the idle one and a new one.
  const Case cases[] = {{3, 2, 0}, {1, 1, 1}, {0, 1, 1}};
  for (const Case& c : cases) {
    // A fresh manager for each case keeps the counts of one from leaking into the next.
    PoolManager pools(container);
    auto cell = pools.Get<Cell>(prefab, "k");
    pools.Release(cell, "k");
    // Spawn() takes count minus idle objects and does not put them back. With one idle entry, 3
    // leads to two takes, leaving 2 instances and 0 idle; 1 and 0 need no take, so the idle entry
    // stays.
    pools.Spawn<Cell>(prefab, "k", c.count);
    EXPECT_EQ(pools.GetPool("k").InstanceCount(), c.instancesAfter) << c.count;
    EXPECT_EQ(pools.GetPool("k").IdleCount(), c.idleAfter) << c.count;
  }
}

TEST_F(PoolTest, ReturnStoresOnceAndNeverADestroyedObject) {
  PrefabPool pool;
  auto a = engine::GameObject::Create("a");
  auto b = engine::GameObject::Create("b");
  pool.Return(a, nullptr, container);  // an empty stack always stores
  EXPECT_EQ(pool.IdleCount(), 1u);
  pool.Return(a, nullptr, container);  // already idle
  EXPECT_EQ(pool.IdleCount(), 1u);
  pool.Return(b, nullptr, container);
  EXPECT_EQ(pool.IdleCount(), 2u);
  // Instances are recorded where the pool creates an object, so objects made elsewhere and
  // returned leave this count at 0.
  EXPECT_EQ(pool.InstanceCount(), 0u);  // returns do not record instances

  auto gone = engine::GameObject::Create("gone");
  engine::Object::DestroyImmediate(gone);
  PrefabPool empty;
  // A destroyed object and a null reference fail the same way, and the throw comes before anything
  // is stored.
  EXPECT_THROW(empty.Return(gone, nullptr, container), engine::NullReferenceException);
  EXPECT_THROW(empty.Return(nullptr, nullptr, container), engine::NullReferenceException);
  EXPECT_EQ(empty.IdleCount(), 0u);
  EXPECT_THROW(manager->Release(engine::Ref<Cell>(), "k"), engine::NullReferenceException);
}

TEST_F(PoolTest, AnIdleObjectDestroyedBehindThePoolIsNeverHandedOut) {
  auto a = manager->Get<Cell>(prefab, "k");
  manager->Release(a, "k");
  // The pool is not told about this and still holds the entry. Get() has to pass over it and
  // create a new cell, and as the dead one stays counted, InstanceCount() becomes 2.
  engine::Object::DestroyImmediate(a->gameObject());
  auto fresh = manager->Get<Cell>(prefab, "k");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(manager->GetPool("k").InstanceCount(), 2u);
}

TEST_F(PoolTest, PushReportsAKnownObjectButStacksItAgain) {
  PrefabPool pool;
  auto a = engine::GameObject::Create("a");
  EXPECT_TRUE(pool.Push(a, nullptr));
  EXPECT_TRUE(pool.Contains(a));
  // Unlike Return(), Push() does not refuse a duplicate. False means the object was known already,
  // yet the stack now holds it twice, so a caller who needs uniqueness must check the result or
  // use Contains() first.
  EXPECT_FALSE(pool.Push(a, nullptr));
  EXPECT_EQ(pool.IdleCount(), 2u);
}

TEST_F(PoolTest, ClearGivesFreshPoolsAndDestroysTheParkedObjects) {
  auto cell = manager->Get<Cell>(prefab, "k");
  manager->Release(cell, "k");
  manager->Clear();
  EXPECT_EQ(manager->PoolCount(), 0u);
  // GetPool() creates a pool for an unknown key, which is why PoolCount() is checked before this
  // call.
  PrefabPool& after = manager->GetPool("k");
  EXPECT_EQ(after.IdleCount(), 0u);
  EXPECT_EQ(after.InstanceCount(), 0u);
  // Destruction takes effect at the end of the frame, so the cell is tested after one has passed.
  Frame();
  EXPECT_FALSE(cell);
}

TEST_F(PoolTest, TheSharedManagerParksUnderAnInactiveStretchedContainer) {
  const engine::Ref<engine::Transform> root = riposte::UiRoot::Instance().transform();
  ASSERT_TRUE(root);
  PoolManager& shared = PoolManager::Instance();
  EXPECT_EQ(&PoolManager::Instance(), &shared);
  auto holder = shared.Container();
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->parent(), root);
  // The inactive container hides whatever is parked under it without switching the objects off one
  // by one.
  EXPECT_FALSE(holder->gameObject()->activeSelf());
  auto rect = engine::RefCast<engine::RectTransform>(holder);
  ASSERT_TRUE(rect);
  // Anchors from (0, 0) to (1, 1) tie the container to all four edges of the root.
  EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.0f, 0.0f));
  EXPECT_EQ(rect->anchorMax(), engine::Vector2(1.0f, 1.0f));
}

}  // namespace

namespace {

TEST_F(PoolTest, TheHolderIsOneAndKeepsOneHiddenRoot) {
  auto& first = riposte::PrefabPoolHolder::Instance();
  auto& second = riposte::PrefabPoolHolder::Instance();
  EXPECT_EQ(&first, &second);
  auto root = first.Root();
  ASSERT_TRUE(root);
  EXPECT_EQ(second.Root(), root);
  EXPECT_FALSE(root->gameObject()->activeSelf());  // pooled objects under it stay hidden
  EXPECT_EQ(&first.Pools(), &riposte::UiObjectPool::Instance());
}

}  // namespace
