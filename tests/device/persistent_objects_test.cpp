// The registry of game objects kept across scene loads.
#include "device/persistent_objects.h"

#include <gtest/gtest.h>

#include "platform/engine/scene_manager.h"
#include "tests/device/asset_fixture.h"

namespace riposte::testing {
namespace {

using engine::GameObject;

class PersistentObjectsTest : public AssetTest {};

// The flag chooses the place: true puts the object below the registry's root. Only the first call
// for an object counts, so the later false neither moves it nor adds to the count.
TEST_F(PersistentObjectsTest, KeepRenamesOnceAndKeepsThePlaceOfTheFirstCall) {
  auto cache = GameObject::Create("Cache");
  PersistentObjects::Keep(cache, true);
  EXPECT_EQ(cache->name(), "_Cache");
  auto registry = PersistentObjects::Instance();
  EXPECT_EQ(cache->transform()->parent(), registry->root());
  PersistentObjects::Keep(cache, false);  // no move, no second prefix
  EXPECT_EQ(cache->name(), "_Cache");
  EXPECT_EQ(cache->transform()->parent(), registry->root());
  EXPECT_EQ(registry->KeptCount(), 1u);

  // The prefix is added only where the name does not already start with an underscore, so "_Named"
  // stays as it is and an empty name becomes "_".
  auto named = GameObject::Create("_Named");
  PersistentObjects::Keep(named, false);
  EXPECT_EQ(named->name(), "_Named");
  auto empty = GameObject::Create("");
  PersistentObjects::Keep(empty, false);
  EXPECT_EQ(empty->name(), "_");
}

TEST_F(PersistentObjectsTest, KeptObjectsSurviveASceneLoad) {
  engine::SceneManager::RegisterScene("a", [](engine::Scene) {});
  engine::SceneManager::RegisterScene("b", [](engine::Scene) {});
  // Scene "a" is loaded first so that the three objects belong to it and loading "b" would remove
  // them.
  engine::SceneManager::LoadScene("a");
  Frame();
  auto root_kept = GameObject::Create("Root");
  auto child_kept = GameObject::Create("Child");
  auto lost = GameObject::Create("Lost");
  PersistentObjects::Keep(root_kept, false);
  PersistentObjects::Keep(child_kept, true);
  engine::SceneManager::LoadScene("b");
  Frames(2);
  // A handle tests false once its object is destroyed, so these lines check the objects
  // themselves.
  EXPECT_TRUE(root_kept);
  EXPECT_TRUE(child_kept);
  EXPECT_FALSE(lost);
}

TEST_F(PersistentObjectsTest, DestroyOnlyKeptObjectsAndDestroyAllStartsAfresh) {
  auto kept = GameObject::Create("Kept");
  auto other = GameObject::Create("Other");
  PersistentObjects::Keep(kept, false);
  // An object that was not handed to Keep is left alone.
  PersistentObjects::Destroy(other);
  PersistentObjects::Destroy(kept);
  Frame();
  EXPECT_TRUE(other);
  EXPECT_FALSE(kept);

  auto a = GameObject::Create("A");
  PersistentObjects::Keep(a, true);
  auto host = PersistentObjects::Instance()->gameObject();
  // The registry's own host goes along with the kept objects; the next Keep creates a new one
  // whose count starts again, hence 1 below.
  PersistentObjects::DestroyAll();
  Frame();
  EXPECT_FALSE(a);
  EXPECT_FALSE(host);
  auto b = GameObject::Create("B");
  PersistentObjects::Keep(b, false);
  EXPECT_NE(PersistentObjects::Instance()->gameObject(), host);
  EXPECT_EQ(PersistentObjects::Instance()->KeptCount(), 1u);
}

TEST_F(PersistentObjectsTest, ChangedRunsEveryListenerThroughFailures) {
  int calls = 0;
  PersistentObjects::add_Changed(engine::Event<>::Handler([&] { ++calls; }));
  PersistentObjects::add_Changed(
      engine::Event<>::Handler([] { throw std::runtime_error("boom"); }));
  // Held in a variable because removal needs the same handler that was added.
  auto third = engine::Event<>::Handler([&] { calls += 10; });
  PersistentObjects::add_Changed(third);
  PersistentObjects::RaiseChanged();
  // 1 from the first listener and 10 from the third: the exception thrown between them is logged
  // and does not stop the round.
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(log().Count(engine::LogType::Exception), 1u);
  PersistentObjects::remove_Changed(third);
  PersistentObjects::RaiseChanged();
  // With the third listener removed, only the first adds to the count: 11 + 1 = 12.
  EXPECT_EQ(calls, 12);
}

}  // namespace
}  // namespace riposte::testing
