// The bundle registry: files registered only with their listed salted digest, assets found by
// short name in the bundle registered last, one bundle open at a time, text assets checked
// against the bundle's manifest, and a removed bundle serving nothing.
#include "generic/bundles/bundle_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/crypto/salted_digest.h"
#include "generic/generic_hosts.h"
#include "tests/support/bundle_checks_fake.h"
#include "tests/support/engine_fixture.h"

namespace riposte::testing {
namespace {

// One text or picture to pack: the name it is requested by, its path inside the bundle, and its
// contents.
struct Asset {
  std::string name;
  std::string file;
  std::string bytes;
};

class BundleRegistryTest : public engine::testing::EngineTest {
 protected:
  // The fake is kept in a member so that a test can take the checks away and put the same ones
  // back. Damage reports are collected as "bundle/key".
  void SetUp() override {
    EngineTest::SetUp();
    checks = BundleChecksFake::Install();
    GenericHosts::Modify([&](GenericHosts& hosts) {
      hosts.bundleCorrupt = [&](const std::string& bundle, const std::string& asset) {
        reports.push_back(bundle + "/" + asset);
      };
    });
  }

  // A bundle file of text assets, with a manifest listing every one of them (or `listed`).
  std::string Write(const std::string& name, const std::vector<Asset>& assets,
                    std::optional<std::vector<std::pair<std::string, std::string>>> listed = {},
                    bool manifest = true) {
    // By default the manifest lists the true digest of each asset. A given `listed` replaces that
    // list as a whole, and `manifest` false leaves the manifest out, so a test can break one
    // condition at a time.
    engine::AssetBundleBuilder builder(name);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const Asset& a : assets) {
      builder.AddFile(a.name, a.file, a.bytes);
      // Manifest entries use the short key, so "Icons/Note" is listed as "note".
      entries.emplace_back(BundleRegistry::KeyOf(a.name), Digest(a.bytes));
    }
    if (manifest) builder.AddFile(name, name + ".bytes", BundleChecksFake::Manifest(listed.value_or(entries)));
    const auto bytes = builder.Build();
    const std::string path = (tempDir() / name).string();
    // Truncating lets a second Write of the same name replace the earlier file at the same path.
    // The stream closes with this statement, so a digest taken afterwards covers the whole file.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // Digest of one asset's contents, made with the asset seed, as it appears in a manifest. The
  // digest of a whole bundle file is made by Listed with the registry's salt.
  static std::string Digest(const std::string& bytes) {
    return BundleChecksFake::Of(bytes, BundleRegistry::GetAssetSeed());
  }
  static std::string Listed(const std::string& path) {
    return SaltedDigest::OfFile(path, BundleRegistry::GetSalt());
  }
  // The file must be written before its digest is taken, hence the path in a variable of its own.
  // Registration then passes, and the tests can look at what follows it.
  std::shared_ptr<BundleRecord> Load(const std::string& name, const std::vector<Asset>& assets) {
    const std::string path = Write(name, assets);
    return BundleRegistry::Load(name, Listed(path), path);
  }
  static std::string Text(std::string_view name) {
    auto asset = BundleRegistry::LoadAsset<engine::TextAsset>(name);
    return asset ? asset->text() : "<none>";
  }

  std::shared_ptr<BundleChecksFake> checks;
  std::vector<std::string> reports;
};

TEST_F(BundleRegistryTest, OnlyTheListedSaltedDigestRegistersAFile) {
  const std::string path = Write("pack", {{"Note", "note.txt", "hello"}});
  std::string lower = Listed(path);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Case {
    const char* what;
    std::string digest;
    std::string path;
    bool registered;
  } cases[] = {
      {"salted", Listed(path), path, true},
      {"plain MD5", SaltedDigest::OfFile(path, {}), path, false},
      {"lower case", lower, path, false},
      {"none", "", path, false},
      {"missing file", Listed(path), path + ".gone", false},
  };
  for (const Case& c : cases) {
    // Refused records stay listed, so without this the count of one record would depend on earlier
    // cases. The log is emptied as well, since an old mismatch message would satisfy the search
    // below.
    BundleRegistry::Clear();
    log().Clear();
    // A refused file gives the caller null although its record can still be found through
    // Records().
    const auto record = BundleRegistry::Load("pack", c.digest, c.path);
    EXPECT_EQ(static_cast<bool>(record), c.registered) << c.what;
    EXPECT_EQ(Text("note"), c.registered ? "hello" : "<none>") << c.what;
    // A refused record stays listed, with nothing of it indexed.
    ASSERT_EQ(BundleRegistry::Records().size(), 1u) << c.what;
    EXPECT_EQ(BundleRegistry::Records()[0]->hashChecked(), c.registered) << c.what;
    EXPECT_EQ(log().Contains(engine::LogType::Error, "does not match its listed digest"), !c.registered)
        << c.what;
  }
  // Neither a digest nor a file: listed, but it opens and indexes nothing.
  BundleRegistry::Clear();
  // An empty digest is accepted only because there is no file: the "none" case above, with the
  // file present, is refused.
  EXPECT_TRUE(BundleRegistry::Load("ghost", "", path + ".gone"));
  EXPECT_FALSE(BundleRegistry::Current());
}

TEST_F(BundleRegistryTest, TheBundleRegisteredLastWinsAShortNameAndUnindexedNamesOpenNothing) {
  // "Icons/Note" and "note" share the key "note", so the two bundles compete for it, while "only"
  // exists in the first alone.
  ASSERT_TRUE(Load("first", {{"Icons/Note", "icons/note.txt", "from first"}, {"Only", "only.txt", "first only"}}));
  ASSERT_TRUE(Load("second", {{"note", "note.txt", "from second"}}));
  EXPECT_FALSE(BundleRegistry::Current()) << "registering leaves every bundle closed";
  EXPECT_EQ(Text("Texts/NOTE.txt"), "from second");
  EXPECT_EQ(BundleRegistry::Current()->name(), "second");
  // Served by the first bundle although the second was registered later and is open: the index
  // picks the bundle, not the open one.
  EXPECT_EQ(Text("only"), "first only");
  const auto current = BundleRegistry::Current();
  // The lookup fails in the index before any bundle is opened or closed, and an unknown name is
  // not reported as damage.
  EXPECT_EQ(Text("shield"), "<none>");
  EXPECT_EQ(BundleRegistry::Current(), current) << "an unknown name leaves the open bundle open";
  EXPECT_TRUE(reports.empty());
}

TEST_F(BundleRegistryTest, AlternatingRequestsReopenTheBundlesAndAVanishedFileLeavesNoneOpen) {
  const auto a = Load("a", {{"alpha", "alpha.txt", "A"}});
  const auto b = Load("b", {{"beta", "beta.txt", "B"}});
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(Text("alpha"), "A");
    // Both records are checked because opening one bundle has to close the other.
    EXPECT_TRUE(a->IsOpen() && !b->IsOpen());
    EXPECT_EQ(Text("beta"), "B");
    EXPECT_TRUE(b->IsOpen() && !a->IsOpen());
  }
  // The last round left b open and a closed. The request for alpha closes b, then fails to open a,
  // so in the end neither is open.
  std::filesystem::remove(a->filePath());
  EXPECT_EQ(Text("alpha"), "<none>");
  EXPECT_FALSE(BundleRegistry::Current());
  EXPECT_FALSE(a->IsOpen() || b->IsOpen());
}

TEST_F(BundleRegistryTest, TextAssetsPassOnlyWithTheirManifestDigest) {
  const std::string image = R"({"width": 4, "height": 4})";
  // An empty `listed` keeps the true digests. Only the first case meets every condition. An
  // unlisted asset, an empty digest, a missing manifest and missing checks all lead to refusal, so
  // absent information never lets a text through.
  struct Case {
    const char* what;
    std::optional<std::vector<std::pair<std::string, std::string>>> listed;
    bool manifest;
    bool installed;
    bool served;
  } cases[] = {
      {"listed", std::nullopt, true, true, true},
      {"wrong digest", std::vector<std::pair<std::string, std::string>>{{"note", Digest("other")}}, true, true, false},
      {"not listed", std::vector<std::pair<std::string, std::string>>{{"else", Digest("hello")}}, true, true, false},
      {"empty digest", std::vector<std::pair<std::string, std::string>>{{"note", ""}}, true, true, false},
      {"no manifest", std::nullopt, false, true, false},
      {"no checks installed", std::nullopt, true, false, false},
  };
  for (const Case& c : cases) {
    BundleRegistry::Clear();
    reports.clear();
    // Set in each case, because a case without checks would otherwise leave them off for the next
    // one.
    GenericHosts::Modify([&](GenericHosts& hosts) {
      hosts.bundleChecks = c.installed ? checks : nullptr;
    });
    const std::string path = Write("pack", {{"note", "note.txt", "hello"}, {"Badge", "badge.image.json", image}},
                                   c.listed, c.manifest);
    // The file digest is taken after writing and covers the manifest too, so even a bundle with a
    // bad manifest registers and the refusal falls on the asset.
    ASSERT_TRUE(BundleRegistry::Load("pack", Listed(path), path)) << c.what;
    EXPECT_EQ(Text("note"), c.served ? "hello" : "<none>") << c.what;
    // Each cause of refusal gives the same single report, so the handler cannot tell a wrong
    // digest from a missing manifest.
    EXPECT_EQ(reports, c.served ? std::vector<std::string>{} : std::vector<std::string>{"pack/note"})
        << c.what;
    // Pictures are not text: never checked.
    EXPECT_TRUE(BundleRegistry::LoadAsset<engine::Texture2D>("badge")) << c.what;
  }
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "Content pack: asset note is damaged"));
}

TEST_F(BundleRegistryTest, ARemovedBundleServesNothingUntilRegisteredAgain) {
  const auto first = Load("pack", {{"note", "note.txt", "one"}});
  EXPECT_EQ(Text("note"), "one");
  // Removal by name and removal by record must have the same effect. Each round ends by
  // registering the file again, which gives the next round something to remove.
  for (const bool byName : {true, false}) {
    SCOPED_TRACE(byName ? "Unload" : "Remove");
    if (byName) {
      BundleRegistry::Unload("pack");
    } else {
      BundleRegistry::Remove(BundleRegistry::Find("pack"));
    }
    // Removal drops the record but leaves the file. The shared pointer keeps the old record alive,
    // so its path can still be read.
    EXPECT_TRUE(std::filesystem::exists(first->filePath()));
    EXPECT_EQ(Text("note"), "<none>");
    EXPECT_FALSE(BundleRegistry::Current());
    EXPECT_TRUE(BundleRegistry::Records().empty());
    ASSERT_TRUE(BundleRegistry::Load("pack", Listed(first->filePath()), first->filePath()));
    EXPECT_EQ(Text("note"), "one");
  }
  // A new file of the same name replaces the record, whose names go with it.
  const auto second = Load("pack", {{"other", "other.txt", "two"}});
  EXPECT_EQ(BundleRegistry::Records().size(), 1u);
  EXPECT_EQ(Text("note"), "<none>");
  EXPECT_EQ(Text("other"), "two");
}

// The damaged-bundle handler forgets the bundle: the caller gets nothing once, one report, and
// later requests of its names no longer reach the file.
TEST_F(BundleRegistryTest, ADamagedAssetIsReportedOnceWhenTheHandlerForgetsTheBundle) {
  // The manifest lists the digest of "x" for a text of "hello", so the file registers and the
  // asset check fails.
  const std::string path =
      Write("pack", {{"note", "note.txt", "hello"}}, std::vector<std::pair<std::string, std::string>>{{"note", Digest("x")}});
  ASSERT_TRUE(BundleRegistry::Load("pack", Listed(path), path));
  GenericHosts::Modify([&](GenericHosts& hosts) {
    hosts.bundleCorrupt = [&](const std::string& bundle, const std::string& asset) {
      reports.push_back(bundle + "/" + asset);
      // This runs while the request for the damaged asset is still in progress, so the registry
      // has to cope with losing the record during the callback.
      BundleRegistry::Unload(bundle);
    };
  });
  // The first request reports and unregisters the bundle. The second and third find no index
  // entry, so they add no report.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Text("note"), "<none>");
  EXPECT_EQ(reports, std::vector<std::string>{"pack/note"});
}

TEST_F(BundleRegistryTest, ManifestReadingKeepsWhatCameBeforeAFault) {
  auto bytes = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
  // In the case with text inside the list, n is stored, the stray text throws, and m is never
  // reached, leaving only n. A document without a list is no fault and gives no entries.
  struct Case {
    const char* what;
    std::string xml;
    bool throws;
    std::map<std::string, std::string> entries;
  } cases[] = {
      {"a later entry replaces", "<manifest><assets><a name='n' digest='1'/><a name='n' digest='2'/></assets></manifest>",
       false, {{"n", "2"}}},
      {"missing attributes are empty", "<manifest><assets><a/></assets></manifest>", false, {{"", ""}}},
      {"text inside the list", "<manifest><assets><a name='n' digest='1'/>text<a name='m'/></assets></manifest>",
       true, {{"n", "1"}}},
      {"no list", "<manifest/>", false, {}},
      {"not XML", "<manifest><assets>", true, {}},
  };
  for (const Case& c : cases) {
    // Declared outside the try block so that the entries stored before an exception can still be
    // compared.
    std::map<std::string, std::string> entries;
    bool threw = false;
    try {
      BundleRecord::ParseManifest(bytes(c.xml), entries);
    } catch (const std::runtime_error&) {
      threw = true;
    }
    EXPECT_EQ(threw, c.throws) << c.what;
    EXPECT_EQ(entries, c.entries) << c.what;
  }
  std::string many = "<manifest><assets>";
  // The bound is inclusive, so this writes one entry more than the limit. The names differ, so
  // none replaces another, and the extra one throws with exactly kMaxEntries stored.
  for (std::size_t i = 0; i <= BundleManifestFormat::kMaxEntries; ++i) many += "<a name='" + std::to_string(i) + "'/>";
  many += "</assets></manifest>";
  std::map<std::string, std::string> entries;
  EXPECT_THROW(BundleRecord::ParseManifest(bytes(many), entries), std::runtime_error);
  EXPECT_EQ(entries.size(), BundleManifestFormat::kMaxEntries);
}

}  // namespace
}  // namespace riposte::testing
