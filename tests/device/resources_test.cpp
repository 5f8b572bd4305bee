// The game's resource facade over the built-in data set (assets/builtin/riposte).
#include "device/resources.h"
#include "device/resources_json.h"

#include <gtest/gtest.h>

#include "device/resource_paths.h"
#include "device/resource_settings.h"
#include "device/internal/resource_settings_names.h"
#include "platform/engine/prefabs.h"
#include "tests/device/asset_fixture.h"

namespace riposte::testing {
namespace {

using device::Resources;

struct Limits {
  int maxLevel = 0;
  int startGold = 0;
  std::string name;
};
// Found by the JSON library through argument-dependent lookup, so it must stay in the namespace of
// Limits. A missing key gives the default, while a value of the wrong type throws.
void from_json(const nlohmann::json& j, Limits& l) {
  l.maxLevel = j.value("maxLevel", 0);
  l.startGold = j.value("startGold", 0);
  l.name = j.value("name", std::string());
}

class ResourcesTest : public AssetTest {
 protected:
  void SetUp() override {
    AssetTest::SetUp();
    // Folder keys and the fallback path come from this document, so it is loaded before each test;
    // some tests then replace it through SetInstance.
    ResourceSettings::Load();
  }
};

TEST_F(ResourcesTest, SettingsDocumentGivesCompleteFolders) {
  EXPECT_EQ(Resources::Root(), "builtin/riposte");
  // Folder paths come back with the root in front and a closing slash, ready for a name to be
  // appended, whereas the fallback image path stays relative to the root.
  EXPECT_EQ(ResourceSettings::GetFolderPath("sheets"), "builtin/riposte/ui/sheets/");
  EXPECT_EQ(ResourceSettings::GetFallbackImagePath(), "ui/fallback");
  EXPECT_TRUE(ResourceSettings::SettingsFlag());
  EXPECT_EQ(ResourceSettings::SettingsValue(), 1);
  EXPECT_FALSE(ResourceSettings::Get("Sheets"));  // keys compare exactly
  EXPECT_NE(ResourceSettings::Describe().find("sheets=builtin/riposte/ui/sheets/"),
            std::string::npos);
}

TEST_F(ResourcesTest, ApplyRootReplacesEveryPlaceholder) {
  ResourceSettings table;
  table.paths["twice"] = "{root}/a/{root}/";
  table.paths["plain"] = "b/";
  table.settings.path = "{root}/img";
  ResourceSettings::SetInstance(table);
  // ApplyRoot returns the settings path with the root filled in. Get takes no root, so the "R" in
  // its answers below comes from this call, which has to run first.
  EXPECT_EQ(ResourceSettings::ApplyRoot("R"), "R/img");
  EXPECT_EQ(ResourceSettings::Get("twice"), "R/a/R/");
  EXPECT_EQ(ResourceSettings::Get("plain"), "b/");

  ResourceSettings::SetInstance(std::nullopt);
  EXPECT_FALSE(ResourceSettings::Get("twice"));  // before any load: none
  // Without a table, Get answers with no value but SettingsPath throws, so callers of the latter
  // need a loaded table.
  EXPECT_THROW(ResourceSettings::SettingsPath(), std::logic_error);
}

TEST_F(ResourcesTest, MissingImagesGiveTheFallbackAndMissingTextsNone) {
  auto fallback = Resources::GetFallbackSprite();
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->texture()->width(), 16);
  // A missing image gives the shared fallback object itself, which is why the tests can compare by
  // identity.
  EXPECT_EQ(Resources::LoadTexture("ui/nothing"), fallback->texture());
  EXPECT_EQ(Resources::LoadSprite("sheets", "nothing"), fallback);
  EXPECT_EQ(Resources::GetFallbackTexture(), fallback->texture());

  EXPECT_FALSE(Resources::LoadText("texts/nothing"));
  EXPECT_FALSE(Resources::LoadText("ui/fallback"));  // an image is no text asset
  EXPECT_FALSE(Resources::LoadBytes("ui/fallback"));
  EXPECT_EQ(Resources::LoadText("texts/welcome"), "Welcome to the arena.\n");
  EXPECT_EQ(Resources::LoadText("texts", "credits"), "Riposte\nA fighting game.\n");
  EXPECT_EQ(Resources::LoadRootText("texts/welcome"), Resources::LoadText("texts/welcome"));
  // None of the misses above may write to the log.
  EXPECT_EQ(log().size(), 0u);
}

TEST_F(ResourcesTest, UnknownFolderKeyLoadsTheBareNameWithoutTheRoot) {
  // A known key brings the root with its folder, but an unknown one adds nothing, so the name has
  // to be the complete path below the asset folder to be found.
  EXPECT_EQ(Resources::KeyedPath("nope", "texts/welcome"), "texts/welcome");
  EXPECT_FALSE(Resources::LoadText("nope", "texts/welcome"));  // not below the root
  EXPECT_EQ(Resources::LoadText("nope", "builtin/riposte/texts/welcome"),
            "Welcome to the arena.\n");
}

TEST_F(ResourcesTest, FallbackIsLookedUpAgainUntilItExists) {
  ResourceSettings table;
  table.settings.path = "ui/missing_fallback";
  ResourceSettings::SetInstance(table);
  // Forgets a fallback found earlier, which would otherwise hide the missing path.
  Resources::ResetForTests();
  EXPECT_FALSE(Resources::LoadTexture("ui/nothing"));
  EXPECT_FALSE(Resources::LoadSprite("ui/nothing"));

  table.settings.path = "ui/fallback";
  ResourceSettings::SetInstance(table);
  // There is no reset before this call: the failed lookup above must not have been remembered.
  EXPECT_TRUE(Resources::LoadSprite("ui/nothing"));
  // A destroyed fallback is loaded again.
  auto first = Resources::GetFallbackSprite();
  // Unloading empties the handle, so the next request has to notice the dead fallback and load it
  // anew.
  engine::Resources::UnloadAsset(first);
  EXPECT_FALSE(first);
  EXPECT_TRUE(Resources::GetFallbackSprite());
}

TEST_F(ResourcesTest, JsonTextsIntoRecords) {
  auto limits = Resources::LoadJson<Limits>("texts/limits");
  ASSERT_TRUE(limits);
  EXPECT_EQ(limits->maxLevel, 60);
  EXPECT_EQ(limits->name, "default limits");
  EXPECT_EQ(Resources::LoadJson<Limits>("texts", "limits")->startGold, 150);

  // Empty or absent text counts as nothing to parse and stays silent; only malformed JSON logs an
  // error. Both give no record.
  EXPECT_FALSE(Resources::ParseJson<Limits>(std::string()));
  EXPECT_FALSE(Resources::ParseJson<Limits>(std::nullopt));
  EXPECT_EQ(log().size(), 0u);
  EXPECT_FALSE(Resources::ParseJson<Limits>(std::string("{ broken")));
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
}

TEST_F(ResourcesTest, CopiesOfPrefabsCarryThePrefabsName) {
  // Prefabs are registered under the full path, while Instantiate adds the root to the short one.
  engine::Prefabs::Register("builtin/riposte/props/door", "Door", [](engine::GameObject&) {});
  auto a = Resources::Instantiate("props/door");
  auto b = Resources::Instantiate("props/door");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // Both copies have the plain prefab name, with no suffix to mark them as clones.
  EXPECT_EQ(a->name(), "Door");
  EXPECT_EQ(b->name(), "Door");
  EXPECT_FALSE(Resources::Instantiate("props/none"));
}

TEST_F(ResourcesTest, ReleaseUnloadsAssetsAndDestroysRuntimeObjects) {
  auto texture = Resources::Load<engine::Texture2D>("ui/fallback");
  ASSERT_TRUE(texture);
  // The flag tells how to let go: false unloads a loaded asset, true destroys an object made at
  // run time. Both take effect without waiting for a frame, and a null or dead handle is accepted.
  Resources::Release(texture, false);
  EXPECT_FALSE(texture);  // unloaded at once
  auto again = Resources::Load<engine::Texture2D>("ui/fallback");
  EXPECT_TRUE(again);

  auto go = engine::GameObject::Create("Temp");
  Resources::Release(go, true);
  EXPECT_FALSE(go);
  Resources::Release(go, true);  // already destroyed: nothing
  Resources::Release(nullptr, false);
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

TEST_F(ResourcesTest, FileOverridesTheBuiltInTextUnlessEmpty) {
  // The file wins only if it exists and has content; an empty or missing one leads to the built-in
  // text.
  EXPECT_EQ(Resources::ReadTextWithOverride(Write("empty.txt", std::string()), "texts", "welcome"),
            "Welcome to the arena.\n");
  EXPECT_EQ(Resources::ReadTextWithOverride(Write("o.txt", "local"), "texts", "welcome"), "local");
  EXPECT_EQ(Resources::ReadTextWithOverride((tempDir() / "none").string(), "texts", "welcome"),
            "Welcome to the arena.\n");
}

TEST_F(ResourcesTest, TextAsSpriteCoversTheWholeTexture) {
  auto sprite = Resources::LoadTextureAsSprite("ui/fallback");
  ASSERT_TRUE(sprite);
  EXPECT_FLOAT_EQ(sprite->rect().width, 16.0f);
  // The pivot is in pixels, so half of the width of 16 puts it in the middle.
  EXPECT_FLOAT_EQ(sprite->pivot().x, 8.0f);
}

TEST(ResourcePathsTest, CutsAndJoins) {
  struct Case {
    std::string_view text;
    int32_t offset, first, last;
  } cases[] = {{"Hero.Png.meta", 0, 4, 8}, {"plain", 0, 5, 5}, {"a.b", 1, 0, 0}, {"", 0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(device::IndexOfOrLength(c.text, c.offset), c.first) << c.text;
    EXPECT_EQ(Resources::ExtensionIndex(c.text, c.offset), c.last) << c.text;
  }
  // Join adds a slash only if the folder lacks one, and none for an empty folder, which would
  // otherwise turn "a" into "/a".
  EXPECT_EQ(device::ResourcePaths::Join("ui/icons", "a"), "ui/icons/a");
  EXPECT_EQ(device::ResourcePaths::Join("ui/icons/", "a"), "ui/icons/a");
  EXPECT_EQ(device::ResourcePaths::Join("", "a"), "a");
  EXPECT_EQ(device::ResourcePaths::Rooted("x"), "builtin/riposte/x");
  // Lowercasing has to cover letters beyond ASCII too, so a bytewise conversion would not do.
  EXPECT_EQ(device::ToLowerText("ÄBC-Ω"), "äbc-ω");
}

}  // namespace
}  // namespace riposte::testing
