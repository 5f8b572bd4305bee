#include "core/util/resource_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_hosts.h"
#include "platform/engine/assets.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

constexpr const char* kItems = "ui/items/";

class ResourceNamesTest : public engine::testing::EngineTest {
 protected:
};

TEST(PathUtil, StripKnownExtension) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {{"a.png", "a"}, {"a.PNG", "a.PNG"}, {".png", ".png"}, {"a.b.prefab", "a.b"},
               {"sheet.icon", "sheet.icon"}, {"plain", "plain"}};
  for (const auto& c : cases) EXPECT_EQ(PathUtil::StripKnownExtension(c.in), c.out) << c.in;
}

TEST_F(ResourceNamesTest, SuffixAndFallbacks) {
  // Level 0 picks the high-resolution image; one without it falls back to the plain name.
  QualityAssets::ApplyLevel2(0);
  EXPECT_EQ(QualityAssets::GetSuffix2(), "@2x");
  auto blade = ResourceNames::Load<engine::Sprite>(kItems, std::string_view("blade.png"));
  ASSERT_TRUE(blade);
  EXPECT_FLOAT_EQ(blade->rect().width, 64);
  EXPECT_TRUE(ResourceNames::Load<engine::Sprite>(kItems, std::string_view("axe")));
  // The first quality's suffix is still empty, and LoadExact never adds one.
  EXPECT_FLOAT_EQ(ResourceNames::LoadForFirstQuality<engine::Sprite>(kItems, std::string_view("blade"))
                      ->rect().width,
                  32);
  EXPECT_FLOAT_EQ(ResourceNames::LoadExact<engine::Sprite>(kItems, std::string_view("blade"))
                      ->rect().width,
                  32);
  // A directory in the name replaces the folder argument.
  EXPECT_TRUE(ResourceNames::Load<engine::Sprite>("elsewhere/",
                                                  std::string_view("ui/items/axe")));
  EXPECT_FALSE(ResourceNames::Load<engine::Sprite>("elsewhere/", std::string_view("axe")));
  EXPECT_FALSE(ResourceNames::Load<engine::Sprite>(kItems, std::nullopt));
}

TEST_F(ResourceNamesTest, SheetQualifiedNamesFindTheCommonFolderOnce) {
  int loads = 0;
  CoreHosts::Modify([&](CoreHosts& hosts) { hosts.resourceLoader = [&loads](const std::string& path) {
    ++loads;
    return ResourceLoader::LoadAll<engine::Object>(path);
  }; });
  ResourceCache::Clear();
  QualityAssets::ApplyLevel2(1);  // empty suffix: only two sheets are looked at
  auto mace = ResourceNames::Load<engine::Sprite>(kItems, std::string_view("weapons.mace.png"));
  ASSERT_TRUE(mace);
  EXPECT_EQ(mace->name(), "weapons.mace");
  EXPECT_EQ(loads, 2);
  EXPECT_TRUE(ResourceNames::Load<engine::Sprite>(kItems, std::string_view("weapons.bow")));
  EXPECT_EQ(loads, 2);  // one cached load per path
  // An unknown extension stays part of the name: "weapons.mace.gif" is no sprite there.
  EXPECT_FALSE(ResourceNames::Load<engine::Sprite>(kItems, std::string_view("weapons.mace.gif")));
  // With a suffix the plain sheets are tried after the suffixed ones.
  QualityAssets::ApplyLevel2(0);
  loads = 0;
  EXPECT_TRUE(ResourceNames::Load<engine::Sprite>(kItems, std::string_view("weapons.mace")));
  EXPECT_EQ(loads, 4);
}

// A sheet whose sprites were destroyed (as a test's end or an unload does) is read again: a
// cached dead reference left the picture a blank plate.
TEST_F(ResourceNamesTest, ASheetWhoseSpritesWentIsLoadedAgain) {
  int loads = 0;
  CoreHosts::Modify([&](CoreHosts& hosts) { hosts.resourceLoader = [&loads](const std::string& path) {
    ++loads;
    return ResourceLoader::LoadAll<engine::Object>(path);
  }; });
  ResourceCache::Clear();
  QualityAssets::ApplyLevel2(1);
  auto mace = ResourceNames::Load<engine::Sprite>(kItems, std::string_view("weapons.mace"));
  ASSERT_TRUE(mace);
  const int first = loads;
  engine::Object::DestroyImmediate(mace, true);
  auto again = ResourceNames::Load<engine::Sprite>(kItems, std::string_view("weapons.mace"));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->name(), "weapons.mace");
  EXPECT_GT(loads, first);
  const int second = loads;
  EXPECT_TRUE(ResourceNames::Load<engine::Sprite>(kItems, std::string_view("weapons.bow")));
  EXPECT_EQ(loads, second);  // live sheets stay cached
}

TEST_F(ResourceNamesTest, NamesLeavingTheirFolderAreRefused) {
  for (const char* name : {"../secret", "items/../../x", "/etc/passwd", "C:/x", "..\\x"}) {
    EXPECT_FALSE(ResourceNames::IsSafeName(name)) << name;
    EXPECT_FALSE(ResourceNames::Load<engine::Sprite>(kItems, std::string_view(name))) << name;
  }
  EXPECT_TRUE(ResourceNames::IsSafeName("a..b/c"));
}

TEST_F(ResourceNamesTest, ApplyingALevelClearsTheCaches) {
  std::vector<std::string> calls;
  CoreHosts::Modify([&](CoreHosts& hosts) { hosts.qualityAssets = {.clear_resource_cache = [&] { calls.push_back("resources"); },
                           .clear_type_cache = [&] { calls.push_back("types"); },
                           .unload_unused_assets = [&] { calls.push_back("unload"); },
                           .set_sprite_scale = [&](float s) { calls.push_back(s == 0.5f ? "0.5" : "?"); }}; });
  QualityAssets::ApplyLevel1(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"resources", "types", "unload", "0.5"}));
  EXPECT_FLOAT_EQ(QualityAssets::GetScale1(), 0.5f);
  EXPECT_TRUE(QualityAssets::GetSuffix1().empty());
  QualityAssets::ApplyLevel1(7);  // unknown: caches cleared, values kept
  EXPECT_FLOAT_EQ(QualityAssets::GetScale1(), 0.5f);
}

TEST(ResourceNames, TextHelpers) {
  EXPECT_TRUE(ResourceNames::IsHighResName(std::string_view("Blade@2X.png")));
  EXPECT_FALSE(ResourceNames::IsHighResName(std::string_view("")));
  EXPECT_FALSE(ResourceNames::IsHighResName(std::nullopt));
  EXPECT_EQ(ResourceNames::NameAfterDot("sheet.name.png"), "name");
  EXPECT_EQ(ResourceNames::NameAfterDot("plain"), "plain");
  EXPECT_EQ(ResourceNames::GetDisplayName("icons.sword_big.png", "k"), "res:sword");
  EXPECT_EQ(ResourceNames::GetDisplayName("res:gold", "k"), "res:gold");
  EXPECT_EQ(ResourceNames::GetDisplayName("x.#tag", "gems"), "res:gems");
  EXPECT_EQ(ResourceNames::GetDisplayName("x.#tag", "other"), "res:item");
  EXPECT_TRUE(ResourceNames::HasKnownSuffix("a.PNG"));
  EXPECT_FALSE(ResourceNames::HasKnownSuffix(".png"));
}

}  // namespace
}  // namespace riposte
