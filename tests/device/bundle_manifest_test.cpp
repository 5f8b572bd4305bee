// The bundle manifest: asset keys, dependencies, paths, and its JSON document.
#include "device/bundle_manifest.h"

#include <gtest/gtest.h>

#include "tests/device/asset_fixture.h"

namespace riposte::testing {
namespace {

BundleManifest Sample() {
  BundleManifest m;
  m.AddBundle("heroes", BundleEntry("00112233445566778899aabbccddeeff", {"shared", "fx"}));
  m.AddBundle("maps", BundleEntry("ffeeddccbbaa99887766554433221100", {"fx", "shared", "sky"}));
  m.AddBundle("heroes", BundleEntry("not kept", {}));
  m.AddAsset("Hero.Png.meta", {"HeroInner", "heroes"});
  m.AddAsset("HERO.tga", {"Other", "maps"});  // same key: the first stays
  m.set_basePath("/data/bundles/");
  return m;
}

TEST(BundleManifestTest, KeysCutAtTheFirstDotIgnoringCase) {
  auto m = Sample();
  EXPECT_EQ(BundleManifest::NormalizeName("Hero.Png.meta"), "hero");
  ASSERT_TRUE(m.FindAsset("hero"));
  EXPECT_EQ(m.FindAsset("HERO.anything")->assetName, "HeroInner");
  EXPECT_FALSE(m.FindAsset("villain"));
  EXPECT_EQ(m.FindBundle("heroes")->hash, "00112233445566778899aabbccddeeff");
}

TEST(BundleManifestTest, DependenciesOnceInTheOrderFirstMet) {
  EXPECT_EQ(Sample().GetDependencies(), (std::vector<std::string>{"shared", "fx", "sky"}));
}

TEST(BundleManifestTest, PathsOnlyForAvailableBundles) {
  auto m = Sample();
  EXPECT_FALSE(m.GetBundlePath("heroes"));  // entries start unavailable
  m.SetBundleValue("heroes", 1);
  m.SetBundleValue("absent", 1);  // nothing
  EXPECT_EQ(m.GetBundlePath("heroes"), "/data/bundles/heroes");
  EXPECT_FALSE(m.GetBundlePath("absent"));
  EXPECT_TRUE(m.HasBundleHash("ffeeddccbbaa99887766554433221100"));
  EXPECT_TRUE(m.HasBundleHash(engine::Hash128::Parse("00112233445566778899AABBCCDDEEFF")));
  EXPECT_FALSE(m.HasBundleHash("00"));
  EXPECT_EQ(m.Describe(),
            "[heroes, value=1 hash=00112233445566778899aabbccddeeff deps=[shared,fx]]\n"
            "[maps, value=0 hash=ffeeddccbbaa99887766554433221100 deps=[fx,shared,sky]]\n");
}

// A value that is no whole int is not available (its plain conversion would be undefined).
TEST(BundleManifestTest, ValuesOutOfTheIntRangeReadAsUnavailable) {
  for (const char* value : {"1e300", "-1e300", "4294967296", "1.5", "\"1\""}) {
    auto m = BundleManifest::FromJson(std::string(R"({"bundles": [{"name": "a", "value": )") +
                                      value + "}]}");
    ASSERT_TRUE(m) << value;
    EXPECT_EQ(m->FindBundle("a")->value, 0) << value;
  }
  EXPECT_EQ(BundleManifest::FromJson(R"({"bundles": [{"name": "a", "value": 7}]})")
                ->FindBundle("a")
                ->value,
            7);
}

class BundleManifestFileTest : public AssetTest {};

TEST_F(BundleManifestFileTest, SavedAndLoadedBack) {
  auto m = Sample();
  m.SetBundleValue("maps", 1);
  const auto path = (tempDir() / "sub" / "manifest.json").string();
  BundleManifest::Save(m, path);
  auto back = BundleManifest::Load(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson(), m.ToJson());
  EXPECT_EQ(back->GetBundlePath("maps"), "/data/bundles/maps");
  EXPECT_EQ(back->FindAsset("hero.x")->bundleName, "heroes");
}

TEST_F(BundleManifestFileTest, MissingEmptyOrBadFiles) {
  EXPECT_FALSE(BundleManifest::Load((tempDir() / "none.json").string()));
  EXPECT_FALSE(BundleManifest::Load(Write("empty.json", std::string())));
  EXPECT_EQ(log().size(), 0u);
  const auto bad = Write("bad.json", "[1, 2");
  EXPECT_FALSE(BundleManifest::Load(bad));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, bad));
}

}  // namespace
}  // namespace riposte::testing
