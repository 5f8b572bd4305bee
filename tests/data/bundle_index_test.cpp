// The index of downloaded bundles: entries added, replaced and dropped, the file mirroring the
// list, paths outside the content folders refused, and the reader's mutation replay.
#include "data/bundle_index.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "config_fixture.h"
#include "base/file_paths.h"
#include "data/xml_utils.h"
#include "foundation/crypto/salted_digest.h"
#include "generic/bundles/bundle_registry.h"
#include "generic/generic_hosts.h"
#include "platform/engine/asset_bundle.h"
#include "platform/engine/debug.h"
#include "storage/signed_save.h"
#include "storage/damaged_files.h"
#include "storage/local_storage.h"
#include "storage/signed_save.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace testing {
int FuzzBundleIndex(const std::uint8_t* data, std::size_t size);
}
namespace {

class BundleIndexTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    InitPaths();
    BundleIndex::Instance().Clear();
  }
  void TearDown() override {
    SignedSave::stepHook = nullptr;
    BundleRegistry::Release("pack");
    BundleIndex::Instance().Clear();
    ConfigTest::TearDown();
  }

  // A real bundle file in the downloads folder (or at `path`).
  std::string MakeBundle(const std::string& name, std::string path = {}) {
    if (path.empty()) path = FilePaths::GetCacheFile3() + name;
    const auto bytes = engine::AssetBundleBuilder(name).AddFile("note", "note.txt", name).Build();
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
    return path;
  }

  // The salted digest a listing gives for the file; an entry without one opens nothing.
  static std::string Digest(const std::string& path) { return SaltedDigest::OfFile(path, BundleRegistry::GetSalt()); }
  static std::string IndexText() { return ReadFile(BundleIndex::FilePath()); }
  static BundleIndex& Index() { return BundleIndex::Instance(); }
};

TEST_F(BundleIndexTest, AddReplacesAnEntryOfTheSameNameAndDropsOneThatIsNotOpen) {
  const std::string path = MakeBundle("pack");
  Index().Add("pack", "v1", "1.0", -1, true, path, 3, Digest(path));
  Index().Add("pack", "v2", "2.0", 12, true, path, 4, Digest(path));
  ASSERT_EQ(Index().GetEntries().size(), 1u);
  EXPECT_EQ(Index().Find("pack")->version, "v2");
  EXPECT_EQ(Index().Find("pack")->marker, 4);
  EXPECT_TRUE(Index().Find("pack")->opened);
  const std::string text = IndexText();
  EXPECT_EQ(text.find("v1"), std::string::npos);
  EXPECT_NE(text.find("size=\"12\""), std::string::npos);

  // The open flag off: neither an element nor an entry stays; a size of -1 writes none.
  Index().Add("later", "v", "b", -1, false, MakeBundle("later"), 0);
  EXPECT_FALSE(Index().Contains("later"));
  EXPECT_EQ(IndexText().find("later"), std::string::npos);

  Index().Remove("pack");
  EXPECT_TRUE(Index().GetEntries().empty());
  EXPECT_EQ(IndexText().find("pack"), std::string::npos);
  EXPECT_FALSE(BundleRegistry::Find("pack"));
}

TEST_F(BundleIndexTest, LoadKeepsOnlyBundlesThatOpenFromAllowedFolders) {
  engine::LogCapture log;
  const std::string good = MakeBundle("good");
  const std::string outside = MakeBundle("outside", (root() / "elsewhere" / "outside").string());
  const std::string climbing = FilePaths::GetCacheFile3() + "../../../elsewhere/outside";
  const std::string text =
      "<bundles>"
      "<bundle name='missing' open='true' path='" +
      FilePaths::GetCacheFile3() +
      "missing'/>"
      "<bundle name='outside' open='true' path='" +
      outside +
      "'/>"
      "<bundle name='climbing' open='true' path='" +
      climbing +
      "'/>"
      "<bundle name='closed' open='false' path='" +
      good +
      "'/>"
      "<bundle name='good' version='v' build='b' text2='t' flag='true' open='true' marker='7'"
      " hash='" + Digest(good) + "' path='" +
      good +
      "'/>"
      "</bundles>";
  WriteFile(BundleIndex::FilePath(), text);
  XmlUtils::SignFile(BundleIndex::FilePath());
  Index().Load();
  ASSERT_EQ(Index().GetEntries().size(), 1u);
  const BundleIndexEntry& entry = Index().GetEntries()[0];
  EXPECT_EQ(entry.name, "good");
  EXPECT_EQ(entry.secondText, "t");
  EXPECT_TRUE(entry.firstFlag);
  EXPECT_EQ(entry.marker, 7);
  for (const char* gone : {"missing", "outside", "climbing", "closed"}) {
    EXPECT_EQ(IndexText().find(gone), std::string::npos) << gone;
  }
  EXPECT_TRUE(log.Contains("outside the content folders"));
  EXPECT_FALSE(BundleIndex::IsAllowedPath(climbing));
  EXPECT_TRUE(BundleIndex::IsAllowedPath(good));
}

TEST_F(BundleIndexTest, AMissingDamagedOrOversizedFileGivesAnEmptyIndex) {
  engine::LogCapture log;
  Index().Load();
  EXPECT_TRUE(Index().GetEntries().empty());
  for (const std::string& text :
       {std::string("<bundles><bundle"), std::string(BundleIndex::kMaxFileBytes + 1, ' ')}) {
    WriteFile(BundleIndex::FilePath(), text);
    Index().Load();
    EXPECT_TRUE(Index().GetEntries().empty());
  }
  // A good document without its signature is not trusted either.
  WriteFile(BundleIndex::FilePath(), "<bundles><bundle name='pack' open='true' path='" +
                                         MakeBundle("pack") + "'/></bundles>");
  Index().Load();
  EXPECT_TRUE(Index().GetEntries().empty());
  // The index still takes new entries afterwards.
  const std::string pack = MakeBundle("pack");
  Index().Add("pack", "v", "b", -1, true, pack, 0, Digest(pack));
  EXPECT_TRUE(Index().Contains("pack"));
}

// A save of the index cut short by a crash leaves the index the next start reads whole and
// trusts: the entries before the save or after it, never a file flagged as damaged.
TEST_F(BundleIndexTest, AnIndexSaveCutShortLoadsAsTheOldOrTheNewIndex) {
  const struct {
    SaveStep step;
    const char* version;
  } cases[] = {{SaveStep::RenameData, "v1"}, {SaveStep::RenameSignature, "v2"}};
  const std::string path = MakeBundle("pack");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    Index().Add("pack", "v1", "b", -1, true, path, 0, Digest(path));
    SignedSave::stepHook = [&](const std::string& at, SaveStep step) {
      return at == BundleIndex::FilePath() && step == c.step ? StepAction::Stop
                                                             : StepAction::Continue;
    };
    Index().Add("pack", "v2", "b", -1, true, path, 0, Digest(path));
    SignedSave::stepHook = nullptr;
    BundleRegistry::Release("pack");
    Index().Clear();
    DamagedFiles::ResetForTests();
    Index().Load();
    ASSERT_TRUE(Index().Contains("pack"));
    EXPECT_EQ(Index().Find("pack")->version, c.version);
    EXPECT_TRUE(DamagedFiles::IsEmpty());
    BundleRegistry::Release("pack");
    Index().Clear();
  }
}

// The listed digest is the salted one: an entry that still carries the file's plain MD5 (as
// older indexes do) no longer matches, is dropped with a line saying so, and is fetched again;
// an entry without a digest opens nothing either.
TEST_F(BundleIndexTest, AHashedEntryOpensCheckedOnlyWhenTheFileStillHasThatHash) {
  engine::LogCapture log;
  const std::string path = MakeBundle("pack");
  const std::string right = SaltedDigest::OfFile(path, BundleRegistry::GetSalt());
  std::string wrong = right;
  wrong[0] = wrong[0] == '0' ? '1' : '0';
  const std::string plain = engine::Hash128::Compute(std::string_view(ReadFile(path))).ToString();
  std::string upperPlain = plain;
  for (char& c : upperPlain) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  struct Case {
    const char* what;
    std::string hash;
    bool opened;
    bool checked;
  } cases[] = {
      {"right", right, true, true},
      {"plain MD5", plain, false, false},
      {"plain MD5, upper case", upperPlain, false, false},
      {"wrong", wrong, false, false},
      {"not a hash", "pack", false, false},
      {"none", "", false, false},
  };
  for (const Case& c : cases) {
    // At start, from the signed index file.
    BundleRegistry::Release("pack");
    BundleIndex::Instance().Clear();
    const std::string hashAttribute = c.hash.empty() ? "" : " hash='" + c.hash + "'";
    WriteFile(BundleIndex::FilePath(),
              "<bundles><bundle name='pack' open='true' path='" + path + "'" + hashAttribute + "/></bundles>");
    XmlUtils::SignFile(BundleIndex::FilePath());
    Index().Load();
    ASSERT_EQ(Index().Contains("pack"), c.opened) << c.what;
    if (c.opened) EXPECT_EQ(Index().Find("pack")->opened->hashChecked(), c.checked) << c.what;

    // After a download, the same through Add; the hash is written back only with the entry.
    BundleRegistry::Release("pack");
    BundleIndex::Instance().Clear();
    Index().Add("pack", "v", "b", -1, true, path, 0, c.hash);
    ASSERT_EQ(Index().Contains("pack"), c.opened) << c.what;
    if (c.opened) {
      EXPECT_EQ(Index().Find("pack")->opened->hashChecked(), c.checked) << c.what;
      EXPECT_EQ(IndexText().find("hash=") != std::string::npos, !c.hash.empty()) << c.what;
    } else {
      EXPECT_EQ(IndexText().find("pack"), std::string::npos) << c.what;
    }
  }
  EXPECT_TRUE(log.Contains("does not match its listed digest"));
  EXPECT_TRUE(log.Contains("pack is listed with a plain digest; fetched again"));
  EXPECT_TRUE(log.Contains("pack is listed without a digest; fetched again"));
}

// A text asset that fails its check (this bundle has no manifest) drops the entry, saved, and
// restarts once: the names are gone with the bundle, so asking again reaches nothing.
TEST_F(BundleIndexTest, ADamagedBundleLeavesTheIndexAndRestartsOnce) {
  const std::string path = MakeBundle("pack");
  Index().Add("pack", "v", "b", -1, true, path, 0, SaltedDigest::OfFile(path, BundleRegistry::GetSalt()));
  ASSERT_TRUE(Index().Contains("pack"));
  int restarts = 0;
  GenericHosts::Modify([&](GenericHosts& hosts) {
    hosts.bundleCorrupt = [&](const std::string& bundle, const std::string&) {
      BundleIndex::Instance().DropDamaged(bundle);
      ++restarts;
    };
  });
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(BundleRegistry::LoadAsset<engine::TextAsset>("note"));
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(Index().Contains("pack"));
  EXPECT_EQ(IndexText().find("pack"), std::string::npos);
  EXPECT_FALSE(BundleRegistry::Find("pack"));
  EXPECT_TRUE(std::filesystem::exists(path)) << "the next listing replaces the file";
}

TEST_F(BundleIndexTest, TheStoreResetClosesEveryBundleAndEmptiesTheCacheFolder) {
  const std::string path = MakeBundle("pack");
  Index().Add("pack", "v1", "1.0", -1, true, path, 3, Digest(path));
  ASSERT_FALSE(CachedDataStore::IsEntryClosed(*Index().Find("pack")));
  EXPECT_FALSE(CachedDataStore::IsEntryClosed(Index().GetEntries()[0]));
  EXPECT_TRUE(CachedDataStore::IsEntryClosed(BundleIndexEntry{}));
  EXPECT_TRUE(BundleIndex::NameMatch{"pack"}(Index().GetEntries()[0]));
  ASSERT_TRUE(std::filesystem::exists(BundleIndex::FilePath()));
  const std::string other = FilePaths::GetCachePath() + "/left_over.txt";
  WriteFile(other, "x");

  Index().Reset();
  EXPECT_TRUE(Index().GetEntries().empty());
  EXPECT_FALSE(BundleRegistry::Find(BundleRegistry::KeyOf("pack")));
  EXPECT_FALSE(std::filesystem::exists(BundleIndex::FilePath()));
  EXPECT_FALSE(std::filesystem::exists(LocalStorage::SignaturePath(BundleIndex::FilePath())));
  EXPECT_FALSE(std::filesystem::exists(other));
  EXPECT_TRUE(std::filesystem::is_directory(FilePaths::GetCachePath()));

  // Closing everything leaves the files alone.
  const std::string again = MakeBundle("pack");
  Index().Add("pack", "v2", "1.0", -1, true, again, 3, Digest(again));
  Index().CloseAll();
  EXPECT_TRUE(Index().GetEntries().empty());
  EXPECT_FALSE(BundleRegistry::Find(BundleRegistry::KeyOf("pack")));
  EXPECT_TRUE(std::filesystem::exists(BundleIndex::FilePath()));
}

TEST_F(BundleIndexTest, MutatedIndexesNeverCrashTheReader) {
  engine::LogCapture log;
  const std::string good = MakeBundle("good");
  testing::ReplaySeedMutations(
      testing::FuzzBundleIndex,
      {"<bundles><bundle name='good' open='true' path='" + good +
           "' marker='2147483647'/>"
           "<bundle name='x' open='yes' path='../../etc/passwd' size='-1'/></bundles>",
       "<bundles><bundle name='good' open='true' hash='00112233445566778899aabbccddeeff' path='" + good +
           "'/><bundle name='h' open='true' hash='' path='" + good + "'/></bundles>",
       "<bundles><bundle/><bundle name=''/><other/></bundles><bundles/>"},
      200, 130);
}

}  // namespace
}  // namespace riposte
