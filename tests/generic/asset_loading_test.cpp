// Typed asset and JSON loading: content bundles first, built-in resources second.
#include "generic/asset_loading.h"
#include "generic/asset_loading_json.h"

#include <gtest/gtest.h>

#include <fstream>

#include "generic/bundles/bundle_registry.h"
#include "foundation/crypto/salted_digest.h"
#include "generic/generic_hosts.h"
#include "tests/support/bundle_checks_fake.h"
#include "tests/support/engine_fixture.h"

namespace riposte::testing {
namespace {

// The in-class defaults mark a result that was never filled from JSON: a name of "unset" below
// means the loader handed back a default-constructed object.
struct Limits {
  int maxLevel = 0;
  std::string name = "unset";
};
// The JSON library finds this by argument-dependent lookup, so it has to stay in the namespace of
// Limits. Passing the current member as the fallback keeps the default when a key is absent.
void from_json(const nlohmann::json& j, Limits& l) {
  l.maxLevel = j.value("maxLevel", l.maxLevel);
  l.name = j.value("name", l.name);
}

class AssetLoadingTest : public engine::testing::EngineTest {
 protected:
  // The fake checks must be in place before a test loads text from a bundle, because text assets
  // are refused when no checks are installed.
  void SetUp() override {
    EngineTest::SetUp();
    BundleChecksFake::Install();
  }
  // A content bundle file holding one text asset, with a manifest listing `listed` as its
  // digest (its own by default).
  std::string ContentFile(const std::string& name, const std::string& asset,
                          const std::string& text, std::optional<std::string> listed = {}) {
    engine::AssetBundleBuilder b(name);
    b.AddFile(asset, "icons/" + asset + ".txt", text);
    // The manifest is stored under the bundle's own name, and its entry uses the short key, so an
    // asset added as "Sword" is listed as "sword".
    b.AddFile(name, name + ".bytes",
              BundleChecksFake::Manifest({{BundleRegistry::KeyOf(asset),
                                           BundleChecksFake::Of(listed.value_or(text),
                                                                BundleRegistry::GetAssetSeed())}}));
    auto bytes = b.Build();
    auto path = (tempDir() / (name + ".bundle")).string();
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the caller takes its digest.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  static void Load(const std::string& name, const std::string& path) {
    // The digest comes from the file as written, so registration succeeds even when the manifest
    // inside lists a wrong asset digest. A failed ASSERT leaves only this helper, not the calling
    // test.
    ASSERT_TRUE(BundleRegistry::Load(name, SaltedDigest::OfFile(path, BundleRegistry::GetSalt()), path));
  }
};

TEST_F(AssetLoadingTest, ContentFirstThenTheBuiltInResource) {
  // The built-in one: assets/builtin/riposte/texts/welcome.txt.
  EXPECT_EQ(ObjectExt::FirstOrFallback<engine::TextAsset>("texts/welcome")->text(),
            "Welcome to the arena.\n");
  Load("greetings", ContentFile("greetings", "texts/welcome", "from content"));
  EXPECT_EQ(ObjectExt::FirstOrFallback<engine::TextAsset>("texts/welcome")->text(), "from content");
  EXPECT_EQ(BundleRegistry::Current()->name(), "greetings");
}

TEST_F(AssetLoadingTest, KeysAreFileNamesWithoutFoldersOrExtension) {
  EXPECT_EQ(BundleRegistry::KeyOf("Icons/Sword.png"), "sword");
  Load("blades", ContentFile("blades", "Sword", "blade"));
  Load("heads", ContentFile("heads", "Axe", "head"));
  // The folder and extension of the request play no part: "Icons/Sword.txt" becomes "sword", the
  // key under which "Sword" was indexed.
  EXPECT_EQ(BundleRegistry::LoadAsset<engine::TextAsset>("Icons/Sword.txt")->text(), "blade");
  // Taken while blades is open. The request for "axe" then opens heads and closes blades, after
  // which this handle tests false.
  auto sword_bundle = BundleRegistry::Find("blades")->bundle();
  EXPECT_EQ(BundleRegistry::LoadAsset<engine::TextAsset>("axe")->text(), "head");
  EXPECT_FALSE(sword_bundle);  // one content bundle open at a time
  EXPECT_FALSE(BundleRegistry::LoadAsset<engine::TextAsset>("shield"));
}

TEST_F(AssetLoadingTest, CheckedAssetsWithAWrongDigestAreCorruptContent) {
  // The file holds "blade" while its manifest lists the digest of "other". The mismatch shows only
  // when the asset is requested, not at registration.
  Load("blades", ContentFile("blades", "Sword", "blade", std::string("other")));
  std::vector<std::string> reported;
  GenericHosts::Modify([&](GenericHosts& hosts) { hosts.bundleCorrupt = [&](const std::string& bundle, const std::string& asset) {
    reported.push_back(bundle + "/" + asset);
  }; });
  EXPECT_FALSE(BundleRegistry::LoadAsset<engine::TextAsset>("Sword"));
  // The handler receives the short key, not the spelling of the request: "Sword" is reported as
  // "sword".
  EXPECT_EQ(reported, (std::vector<std::string>{"blades/sword"}));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "Content blades: asset sword is damaged"));

  // Registering the same name again replaces the damaged record, so the digest in the new manifest
  // is the one compared.
  Load("blades", ContentFile("blades", "Sword", "blade"));
  EXPECT_EQ(BundleRegistry::LoadAsset<engine::TextAsset>("Sword")->text(), "blade");
}

TEST_F(AssetLoadingTest, JsonDefaultsAndErrors) {
  // Empty text counts as no data and gives the defaults silently, whereas malformed text gives the
  // same defaults plus one logged error.
  EXPECT_EQ(ResourceLoader::FromJson<Limits>(std::string()).name, "unset");
  EXPECT_EQ(log().size(), 0u);
  EXPECT_EQ(ResourceLoader::FromJson<Limits>(std::string("{ nope")).name, "unset");
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
  EXPECT_EQ(ResourceLoader::LoadJson<Limits>("texts", "limits").maxLevel, 60);
  EXPECT_EQ(ResourceLoader::LoadJson<Limits>("texts/limits").name, "default limits");

  // The parse error logged above would otherwise break the check for an empty log.
  log().Clear();
  EXPECT_EQ(ResourceLoader::LoadJsonFile<Limits>((tempDir() / "none.json").string()).name, "unset");
  EXPECT_EQ(log().size(), 0u);
  const auto bad = (tempDir() / "bad.json").string();
  std::ofstream(bad) << "[";
  // A file that exists but does not parse is logged with its path, unlike the missing file above,
  // which passes silently.
  EXPECT_EQ(JsonFile::Load<Limits>(bad).name, "unset");
  EXPECT_TRUE(log().Contains(engine::LogType::Error, bad));
}

TEST_F(AssetLoadingTest, OrTestsForNullNotForLiveness) {
  auto a = engine::Object::New<engine::TextAsset>("a");
  auto x = engine::Object::New<engine::TextAsset>("x");
  EXPECT_EQ(ResourceLoader::Or<engine::TextAsset>(nullptr, x), x);
  engine::Object::DestroyImmediate(a);
  // The handle still refers to the destroyed object and so is not null, which makes Or keep it
  // instead of taking x.
  EXPECT_EQ(ResourceLoader::Or<engine::TextAsset>(a, x).identity(), a.identity());
  // Folders are tried in the given order: "nothing" has no credits, so the one in "texts" is
  // returned.
  EXPECT_EQ(ResourceLoader::LoadFirst<engine::TextAsset>({"nothing", "texts"}, "credits")->text(),
            "Riposte\nA fighting game.\n");
  EXPECT_EQ(ResourceLoader::LoadFromAssetPath<engine::TextAsset>(
                "Assets/Resources/builtin/riposte/texts/welcome.txt")
                ->text(),
            "Welcome to the arena.\n");
}

}  // namespace
}  // namespace riposte::testing
