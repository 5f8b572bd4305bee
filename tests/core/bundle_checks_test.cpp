// The downloadable bundles: packed from tools/bundles/ with the secrets file's keys, listed with
// their salted digests, and serving every asset through the game's own checks; a bundle whose
// text asset was changed after packing serves nothing of it.
#include "core/system/bundle_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <pugixml.hpp>

#include "core/system/asset_digest.h"
#include "foundation/crypto/salted_digest.h"
#include "generic/generic_hosts.h"
#include "platform/engine/asset_bundle.h"
#include "platform/engine/assets.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
namespace {

class DownloadBundlesTest : public engine::testing::EngineTest {
 protected:
  // Installs the game's own checks and notes each corrupt asset as "bundle/asset", so an empty
  // list means that no asset was reported.
  void SetUp() override {
    EngineTest::SetUp();
    GenericHosts::Modify([&](GenericHosts& hosts) {
      hosts.bundleChecks = std::make_shared<ContentBundleChecks>();
      hosts.bundleCorrupt = [&](const std::string& bundle, const std::string& asset) {
        damaged.push_back(bundle + "/" + asset);
      };
    });
  }
  struct Listed {
    std::string name;
    std::string digest;
    std::size_t size;
  };
  // Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. If the
  // listing cannot be read the result is short, and the first test stops on its count.
  static std::vector<Listed> Listing() {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(ReadSourceFile("assets/downloads/listing.xml").c_str()));
    std::vector<Listed> out;
    for (pugi::xml_node b : document.child("bundles").children("bundle")) {
      out.push_back({b.attribute("name").as_string(), b.attribute("digest").as_string(),
                     static_cast<std::size_t>(b.attribute("size").as_ullong())});
    }
    return out;
  }
  std::vector<std::string> damaged;
};

TEST_F(DownloadBundlesTest, TheCommittedFilesAreAFreshPackAndMatchTheirListing) {
  const auto listing = Listing();
  ASSERT_EQ(listing.size(), 2u);
  for (const Listed& b : listing) {
    SCOPED_TRACE(b.name);
    // The source folder is named after the file without its extension: "announcer.bundle" is
    // packed from tools/bundles/announcer.
    const std::string stem = std::filesystem::path(b.name).stem().string();
    const auto fresh = ContentBundleChecks::PackFolder((SourceRoot() / "tools/bundles" / stem).string(), b.name);
    const std::string committed = ReadSourceFile("assets/downloads/" + b.name);
    // Compares byte for byte, so packing must be repeatable: the same folder and name have to give
    // the same bytes on each run.
    EXPECT_EQ(std::string(fresh.begin(), fresh.end()), committed)
        << "repack with riposte_bundle_pack --download assets/data/secrets.txt tools/bundles/" << stem
        << " assets/downloads/" << b.name;
    EXPECT_EQ(committed.size(), b.size);
    // The digest covers the whole file with the registry's salt. It is taken from the fresh pack,
    // which the check above ties to the committed bytes.
    EXPECT_EQ(SaltedDigest::OfBytes(fresh, BundleRegistry::GetSalt()), b.digest);
  }
}

TEST_F(DownloadBundlesTest, EveryAssetServesThroughTheGameChecksAndAChangedTextDoesNot) {
  for (const Listed& b : Listing()) {
    const std::string path = (SourceRoot() / "assets/downloads" / b.name).string();
    // All listed bundles are registered before any asset is asked for, since LoadAsset gets only
    // an asset name and no bundle.
    ASSERT_TRUE(BundleRegistry::Load(b.name, b.digest, path)) << b.name;
  }
  // The name is given in lower case here and in mixed case below, as lookup does not depend on
  // case.
  const auto arena = BundleRegistry::LoadAsset<engine::TextAsset>("nightarena");
  ASSERT_TRUE(arena);
  EXPECT_NE(arena->text().find("Harbour at Night"), std::string::npos);
  EXPECT_TRUE(BundleRegistry::LoadAsset<engine::TextAsset>("NightLights"));
  const auto lines = BundleRegistry::LoadAsset<engine::TextAsset>("AnnouncerLines");
  ASSERT_TRUE(lines);
  EXPECT_NE(lines->text().find("En garde"), std::string::npos);
  EXPECT_TRUE(damaged.empty());
  EXPECT_EQ(BundleRegistry::Find("announcer.bundle")->manifest().size(), 1u);

  // The same bundle with its text changed, packed without a new manifest: the text fails.
  BundleRegistry::Clear();
  const auto original = ReadSourceFile("assets/downloads/announcer.bundle");
  const engine::Ref<engine::AssetBundle> shipped = engine::AssetBundle::LoadFromMemory(
      std::span(reinterpret_cast<const std::uint8_t*>(original.data()), original.size()));
  ASSERT_TRUE(shipped);
  // The manifest is itself a text asset in the bundle, stored under the bundle's file name.
  const auto manifestAsset = shipped->LoadAsset<engine::TextAsset>("announcer.bundle");
  ASSERT_TRUE(manifestAsset);
  // Copied into a string of its own, so that the builder below does not depend on an asset of the
  // bundle that is about to be unloaded.
  const std::string manifestBytes = manifestAsset->text();
  shipped->Unload(true);
  engine::AssetBundleBuilder changed("announcer");
  changed.AddFile("AnnouncerLines", "files/announcer_lines.txt", "round_one=Changed after packing.\n");
  // Carries the old manifest unchanged, so it still holds the digest of the old text and the new
  // text cannot match it.
  changed.AddFile("announcer.bundle", "announcer.manifest.bytes", manifestBytes);
  const auto bytes = changed.Build();
  const std::string path = (tempDir() / "announcer.bundle").string();
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // its digest is taken below.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  // The digest is computed from the changed file, so the check of the whole file passes and the
  // refusal can only come from the check of the single asset.
  ASSERT_TRUE(BundleRegistry::Load("announcer.bundle", SaltedDigest::OfFile(path, BundleRegistry::GetSalt()), path));
  EXPECT_FALSE(BundleRegistry::LoadAsset<engine::TextAsset>("announcerlines"));
  EXPECT_EQ(damaged, std::vector<std::string>{"announcer.bundle/announcerlines"});
}

// The asset digests: the seeded one is the registry's check of a text asset; any other asset
// is digested by its name; the salted and Hash128 forms digest the same bytes.
TEST_F(DownloadBundlesTest, AssetDigestsDigestATextsBytesAndAnyOtherAssetsName) {
  // The text's content equals the picture's name, while the text's own name differs. Equal digests
  // therefore show that one is digested by content and the other by name.
  const engine::TextAsset text("Grüße", "notes");
  const engine::Texture2D picture("Grüße", 2, 2);
  const std::uint64_t seed = BundleRegistry::GetAssetSeed();
  EXPECT_EQ(AssetDigest::SpookySeeded(text, seed, seed, 1), BundleRecord::GetAssetDigest(text));
  EXPECT_EQ(AssetDigest::SpookySeeded(picture, seed, seed, 1), BundleRecord::GetAssetDigest(text))
      << "an asset that is no text is digested by its name";
  // Depends on the order: the calls above left these seeds set, and the next line sets different
  // ones.
  EXPECT_EQ(AssetDigest::Spooky(text), AssetDigest::SpookySeeded(text, seed, seed, 1)) << "the seeds stay set";
  EXPECT_NE(AssetDigest::SpookySeeded(text, seed + 1, seed, 1), BundleRecord::GetAssetDigest(text));
  // The last argument sets the length: 1 gives 16 characters, 2 gives 32.
  EXPECT_EQ(AssetDigest::SpookySeeded(text, 1, 2, 2).size(), 32u);
  EXPECT_EQ(AssetDigest::SpookySeeded(text, 1, 2, 1).size(), 16u);
  const std::string bytes = "Grüße";
  const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  EXPECT_EQ(AssetDigest::Salted(text, "salt"), SaltedDigest::OfBytes(raw, "salt"));
  EXPECT_EQ(AssetDigest::Salted(picture, "salt"), AssetDigest::Salted(text, "salt"));
  // Hash128 is taken over the bytes written as upper-case hex. The five letters are seven bytes in
  // UTF-8, with C3BC for the third letter and C39F for the fourth, hence 14 digits.
  EXPECT_EQ(AssetDigest::Hash128(text), engine::Hash128::Compute(std::string_view("4772C3BCC39F65")).ToString());
  EXPECT_EQ(AssetDigest::Hash128(engine::TextAsset("")), engine::Hash128::Compute(std::string_view()).ToString());
}

}  // namespace
}  // namespace riposte::testing
