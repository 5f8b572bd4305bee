// The bundle cache over bundle files in a temporary folder, and the sample bundles of the data
// set.
#include "device/bundle_cache.h"

#include <gtest/gtest.h>

#include "device/file_utils.h"
#include "tests/device/asset_fixture.h"

namespace riposte::testing {
namespace {

std::vector<std::uint8_t> Bundle(const std::string& name, const std::string& text) {
  engine::AssetBundleBuilder b(name);
  b.AddFile("Note", "note.txt", text)
      .AddFile("Hero", "hero.txt", name + " hero")
      .SetMainAsset("Note");
  return b.Build();
}

class BundleCacheTest : public AssetTest {
 protected:
  // Writes the bundle file and lists it, available, with its hash.
  void Add(BundleManifest& m, const std::string& name, std::vector<std::string> deps = {},
           bool available = true) {
    auto bytes = Bundle(name, "note of " + name);
    Write("bundles/" + name, bytes);
    m.AddBundle(name, BundleEntry(engine::Hash128::Compute(bytes).ToString(), std::move(deps)));
    if (available) m.SetBundleValue(name, 1);
  }
  BundleManifest Base() {
    BundleManifest m;
    m.set_basePath((tempDir() / "bundles").string() + "/");
    return m;
  }
  void Install(BundleManifest m) {
    BundleCache::SetManifest(std::make_shared<const BundleManifest>(std::move(m)));
  }
};

TEST_F(BundleCacheTest, OpensOnceAndOnlyWhenAvailable) {
  auto m = Base();
  Add(m, "a", {}, false);
  Install(m);
  EXPECT_FALSE(BundleCache::Get("a"));
  m.SetBundleValue("a", 1);
  Install(m);
  auto first = BundleCache::Get("a");
  ASSERT_TRUE(first);
  EXPECT_EQ(BundleCache::Get("a"), first);
  EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
  EXPECT_FALSE(BundleCache::Get(""));
}

TEST_F(BundleCacheTest, ResolveCutsAtTheFirstDotAndRenames) {
  auto m = Base();
  Add(m, "a");
  m.AddAsset("hero", {"Hero", "a"});
  Install(m);
  std::string name = "Hero.Png.meta";
  auto bundle = BundleCache::Resolve(name);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(name, "Hero");
  std::string unknown = "villain.png";
  EXPECT_FALSE(BundleCache::Resolve(unknown));
  EXPECT_EQ(unknown, "villain.png");
  EXPECT_EQ(BundleCache::LoadAsset<engine::TextAsset>("HERO.meta")->text(), "a hero");
  EXPECT_EQ(device::Resources::LoadFromBundle<engine::TextAsset>("hero")->text(), "a hero");
}

TEST_F(BundleCacheTest, MissingFilesGiveNoneSilentlyAndAreTriedAgain) {
  auto m = Base();
  Add(m, "a");
  m.AddAsset("hero", {"Hero", "a"});
  std::filesystem::remove(tempDir() / "bundles" / "a");
  Install(m);
  EXPECT_FALSE(BundleCache::LoadAsset<engine::TextAsset>("hero"));
  EXPECT_EQ(log().size(), 0u);
  Write("bundles/a", Bundle("a", "note of a"));
  EXPECT_TRUE(BundleCache::LoadAsset<engine::TextAsset>("hero"));
}

TEST_F(BundleCacheTest, WrongHashIsRefusedWithAnError) {
  auto m = Base();
  Add(m, "a");
  Write("bundles/a", Bundle("a", "tampered"));
  Install(m);
  EXPECT_FALSE(BundleCache::Get("a"));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "does not match its manifest hash"));
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(BundleCacheTest, SharedDependencyKeptOnceAndUnloadedWithItsObjects) {
  auto m = Base();
  Add(m, "x", {"shared"});
  Add(m, "y", {"shared"});
  Add(m, "shared");
  Add(m, "other");
  Install(m);
  EXPECT_EQ(BundleCache::KeptCount(), 1u);
  auto shared = BundleCache::Get("shared");
  auto note = shared->LoadAsset<engine::TextAsset>("Note");
  auto other = BundleCache::Get("other");  // opened for its own name: stays
  ASSERT_TRUE(note && other);

  auto second = Base();
  Add(second, "other");
  Add(second, "shared");
  Install(second);
  EXPECT_FALSE(shared);
  EXPECT_FALSE(note);
  EXPECT_TRUE(other);
  EXPECT_EQ(BundleCache::Get("other"), other);
  // Forgotten, so opened again from its file.
  auto reopened = BundleCache::Get("shared");
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->LoadAsset<engine::TextAsset>("Note")->text(), "note of shared");
}

TEST_F(BundleCacheTest, UnloadObjectKeepsTheBundleOpen) {
  auto m = Base();
  Add(m, "a");
  Install(m);
  auto bundle = BundleCache::Get("a");
  auto note = bundle->LoadAsset<engine::TextAsset>("Note");
  BundleCache::UnloadObject(note);
  EXPECT_FALSE(note);
  EXPECT_TRUE(bundle);
  auto go = engine::GameObject::Create("made");
  BundleCache::UnloadObject(go);
  EXPECT_FALSE(go);
  BundleCache::UnloadObject(nullptr);
}

TEST_F(BundleCacheTest, SampleBundlesOfTheDataSet) {
  const std::string assets = engine::Resources::root();
  auto manifest = BundleManifest::Load(assets + "/bundles/manifest.json");
  ASSERT_TRUE(manifest);
  manifest->set_basePath(assets + "/" + manifest->basePath());
  Install(*manifest);
  EXPECT_EQ(BundleCache::KeptCount(), 1u);  // shared.bundle
  auto hero = BundleCache::LoadAsset<engine::Texture2D>("Hero.png");
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->width(), 64);
  EXPECT_EQ(hero->height(), 96);
  std::string name = "portraits";
  auto portraits = BundleCache::Resolve(name)->LoadAssetWithSubAssets<engine::Sprite>(name);
  EXPECT_EQ(portraits.size(), 3u);
  EXPECT_NE(BundleCache::LoadAsset<engine::TextAsset>("palette")->text().find("gold"),
            std::string::npos);
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

TEST_F(BundleCacheTest, SampleBundlesMatchTheirSources) {
  const std::filesystem::path assets = engine::Resources::root();
  const auto sources = assets.parent_path() / "tools" / "bundles";
  for (const char* name : {"heroes", "shared"}) {
    auto packed = engine::AssetBundleBuilder::FromFolder((sources / name).string()).Build();
    auto committed =
        FileUtils::ReadAllBytes((assets / "bundles" / (std::string(name) + ".bundle")).string());
    EXPECT_EQ(packed, committed) << name << ": repack with riposte_bundle_pack";
  }
}

}  // namespace
}  // namespace riposte::testing
