// Sprite sheets of the built-in data set, by folder key and sheet name, and the reference
// counts that let textures go one per call.
#include "device/internal/sprite_cache.h"

#include <gtest/gtest.h>

#include "tests/device/asset_fixture.h"

namespace riposte::testing {
namespace {

class SpriteCacheTest : public AssetTest {
 protected:
  void SetUp() override {
    AssetTest::SetUp();
    ResourceSettings::Load();
  }
};

TEST_F(SpriteCacheTest, SpritesByNameExactlyElseTheFallback) {
  auto sword = SpriteCache::GetSprite("sheets", "icons", "sword");
  ASSERT_TRUE(sword);
  EXPECT_EQ(sword->name(), "sword");
  EXPECT_FLOAT_EQ(sword->rect().width, 32.0f);
  // Names are matched by case, and a miss gives the shared fallback sprite rather than null.
  EXPECT_EQ(SpriteCache::GetSprite("sheets", "icons", "Sword"),
            device::Resources::GetFallbackSprite());
  EXPECT_EQ(SpriteCache::GetSprite("ui/sheets/icons", "coin")->name(), "coin");  // path form
  // The resource call returns the very same sprite object, not a second copy.
  EXPECT_EQ(device::Resources::GetSheetSprite("sheets", "icons", "sword"), sword);
}

TEST_F(SpriteCacheTest, TwoSheetsOfOneFolderDoNotCollide) {
  // Both sheets live in one folder, so the cache key must include the sheet name; by folder alone
  // the second lookup would get the icons.
  EXPECT_EQ(SpriteCache::GetSprite("sheets", "icons", "shield")->name(), "shield");
  EXPECT_EQ(SpriteCache::GetSprite("sheets", "badges", "silver")->name(), "silver");
  EXPECT_TRUE(SpriteCache::IsCached("sheets", "icons"));
  EXPECT_TRUE(SpriteCache::IsCached("sheets", "badges"));
  EXPECT_EQ(SpriteCache::GetSprites("sheets", "badges").size(), 2u);
}

TEST_F(SpriteCacheTest, EmptySheetsAreNotRemembered) {
  EXPECT_TRUE(SpriteCache::GetSprites("sheets", "nothing").empty());
  // An empty result leaves no entry behind, so a miss is not mistaken for a loaded sheet.
  EXPECT_FALSE(SpriteCache::IsCached("sheets", "nothing"));
}

TEST_F(SpriteCacheTest, CountsQueueAndRelease) {
  auto texture = SpriteCache::GetSprites("sheets", "icons").front()->texture();
  engine::Ref<engine::Object> obj = texture;
  // -1 means the object was never counted, which differs from 0, counted and fully released.
  // Releasing at -1 must not queue anything.
  EXPECT_EQ(SpriteCache::GetRefCount(obj), -1);
  SpriteCache::Release(obj);  // never counted: nothing
  EXPECT_EQ(SpriteCache::QueuedCount(), 0u);

  SpriteCache::AddRef(obj);
  SpriteCache::AddRef(obj);
  SpriteCache::Release(obj);
  // Two references and one release leave 1, so the texture is not queued yet.
  EXPECT_EQ(SpriteCache::GetRefCount(obj), 1);
  EXPECT_EQ(SpriteCache::QueuedCount(), 0u);
  SpriteCache::Release(obj);
  EXPECT_EQ(SpriteCache::GetRefCount(obj), 0);
  EXPECT_EQ(SpriteCache::QueuedCount(), 1u);

  // A texture wanted again while it waits must leave the queue, or the next unload would destroy
  // it in use.
  SpriteCache::AddRef(obj);  // taken out of the queue again
  EXPECT_EQ(SpriteCache::GetRefCount(obj), 1);
  SpriteCache::UnloadNext();
  // The queue is empty, so the unload above leaves the texture alive.
  EXPECT_TRUE(texture);
  EXPECT_EQ(SpriteCache::GetRefCount(nullptr), -1);
}

TEST_F(SpriteCacheTest, UnloadNextDropsTheTexturesSheet) {
  auto before = SpriteCache::GetSprite("sheets", "icons", "sword");
  auto texture = before->texture();
  engine::Ref<engine::Object> obj = texture;
  SpriteCache::AddRef(obj);
  SpriteCache::Release(obj);
  // Destroys the one queued texture and forgets its sheet with it; cached sprites would otherwise
  // keep pointing at a dead texture.
  SpriteCache::UnloadNext();
  EXPECT_FALSE(texture);
  EXPECT_EQ(SpriteCache::QueuedCount(), 0u);
  EXPECT_FALSE(SpriteCache::IsCached("sheets", "icons"));
  // The sheet is loaded afresh, so the new sprite has a live texture that differs from the
  // destroyed one.
  auto after = SpriteCache::GetSprite("sheets", "icons", "sword");
  ASSERT_TRUE(after);
  EXPECT_TRUE(after->texture());
  EXPECT_NE(after->texture(), texture);
  SpriteCache::UnloadNext();  // empty queue: nothing
}

TEST_F(SpriteCacheTest, SpriteFromTexture) {
  EXPECT_FALSE(SpriteCache::SpriteFromTexture(nullptr));
  auto texture = engine::Object::New<engine::Texture2D>("t", 40, 20);
  auto sprite = SpriteCache::SpriteFromTexture(texture);
  EXPECT_FLOAT_EQ(sprite->rect().width, 40.0f);
  EXPECT_FLOAT_EQ(sprite->rect().height, 20.0f);
  // The sprite covers the whole texture and its pivot is the centre in pixels: 20 / 2 = 10.
  EXPECT_FLOAT_EQ(sprite->pivot().y, 10.0f);
}

}  // namespace
}  // namespace riposte::testing
