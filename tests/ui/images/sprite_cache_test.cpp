// The interface's sprite cache: keys ignore case, misses stay cached until Clear, and downloaded
// pictures count only from content whose file passed its hash check.
#include "ui/images/sprite_cache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "foundation/crypto/salted_digest.h"
#include "generic/bundles/bundle_registry.h"
#include "platform/engine/asset_bundle.h"
#include "tests/support/engine_fixture.h"
#include "ui/ui_hosts.h"

namespace riposte::testing {
namespace {

class UiSpriteCacheTest : public engine::testing::EngineTest {
 protected:
  // A content bundle "badges" holding the sheet "badges" with one sprite "gold"; its hash text.
  std::string WriteContent(std::string& hash) {
    engine::AssetBundleBuilder b("badges");
    b.AddFile("badges", "badges.image.json",
              R"({"width": 32, "height": 32, "sprites": [
                    {"name": "gold", "x": 0, "y": 0, "width": 32, "height": 32}]})");
    const auto bytes = b.Build();
    hash = SaltedDigest::OfBytes(bytes, BundleRegistry::GetSalt());
    const auto path = (tempDir() / "badges.bundle").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
};

TEST_F(UiSpriteCacheTest, KeysIgnoreCaseAndMissesStayUntilClear) {
  int sprite_loads = 0;
  int sheet_loads = 0;
  UiHosts::Modify([&](UiHosts& hosts) {
    hosts.spriteSheets = [&](const std::string&) -> std::optional<ui::SpriteCache::Sprites> {
      ++sheet_loads;
      return std::nullopt;
    };
    hosts.sprites = [&](const std::string&) {
      ++sprite_loads;
      return engine::Ref<engine::Sprite>();
    };
  });
  EXPECT_FALSE(ui::SpriteCache::Load("Icons", "Star"));
  EXPECT_FALSE(ui::SpriteCache::Load("icons", "STAR"));
  EXPECT_EQ(sprite_loads, 1);
  EXPECT_EQ(ui::SpriteCache::LoadAll("Sheets/Fx", false), nullptr);
  EXPECT_EQ(ui::SpriteCache::LoadAll("sheets/fx", false), nullptr);
  EXPECT_EQ(sheet_loads, 2);  // a missing sheet is tried again
  ui::SpriteCache::Clear();
  EXPECT_FALSE(ui::SpriteCache::Load("icons", "star"));
  EXPECT_EQ(sprite_loads, 2);
}

// A cached sprite destroyed since (an unload, the engine's reset before the next scene) is read
// again, single or in its sheet, instead of answering the dead one.
TEST_F(UiSpriteCacheTest, ADestroyedSpriteIsReadAgain) {
  int sprite_loads = 0;
  int sheet_loads = 0;
  auto make = [](const char* name) {
    auto texture = engine::Object::New<engine::Texture2D>(std::string(name), 4, 4);
    auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), engine::Vector2(0.5f, 0.5f));
    sprite->set_name(name);
    return sprite;
  };
  UiHosts::Modify([&](UiHosts& hosts) {
    hosts.spriteSheets = [&](const std::string&) -> std::optional<ui::SpriteCache::Sprites> {
      ++sheet_loads;
      return ui::SpriteCache::Sprites{make("a"), make("b")};
    };
    hosts.sprites = [&](const std::string&) {
      ++sprite_loads;
      return make("single");
    };
  });
  auto single = ui::SpriteCache::Load("icons", "single");
  auto inSheet = ui::SpriteCache::Find("sheets", "b", "fx", false);
  ASSERT_TRUE(single && inSheet);
  EXPECT_EQ(ui::SpriteCache::Load("icons", "single"), single);
  EXPECT_EQ(ui::SpriteCache::Find("sheets", "b", "fx", false), inSheet);
  EXPECT_EQ(sprite_loads + sheet_loads, 2) << "cached while alive";
  engine::Object::DestroyImmediate(single);
  engine::Object::DestroyImmediate(inSheet);
  EXPECT_TRUE(ui::SpriteCache::Load("icons", "single"));
  EXPECT_TRUE(ui::SpriteCache::Find("sheets", "b", "fx", false));
  EXPECT_EQ(sprite_loads, 2);
  EXPECT_EQ(sheet_loads, 2);
}

TEST_F(UiSpriteCacheTest, DownloadedPicturesCountOnlyFromHashCheckedContent) {
  std::string hash;
  const std::string path = WriteContent(hash);
  struct Case {
    const char* what;
    int how;  // 0 opened without a check, 1 checked with the right hash, 2 a wrong hash
    bool found;
  } cases[] = {{"unchecked", 0, false}, {"checked", 1, true}, {"wrong hash", 2, false}};
  for (const Case& c : cases) {
    BundleRegistry::Release("badges");  // one bundle of a name may be open at a time
    ui::SpriteCache::Clear();
    std::shared_ptr<BundleRecord> record;
    if (c.how == 0) record = BundleRegistry::LoadUnchecked("badges", path);
    if (c.how == 1) record = BundleRegistry::Load("badges", hash, path);
    if (c.how == 2) record = BundleRegistry::Load("badges", std::string(32, '0'), path);
    EXPECT_EQ(static_cast<bool>(record), c.how != 2) << c.what;
    const ui::SpriteCache::Sprites* sheet = ui::SpriteCache::LoadAll("badges", false);
    EXPECT_EQ(sheet != nullptr, c.found) << c.what;
    if (sheet) {
      ASSERT_EQ(sheet->size(), 1u);
      EXPECT_EQ((*sheet)[0]->name(), "gold");
    }
  }
}

}  // namespace
}  // namespace riposte::testing
