// The downloadable bundles of a listing over loopback: listed bundles download, register and
// serve; held ones are kept; a damaged or plainly listed one is fetched again; a file that does
// not match its listing is deleted and nothing of it is used.
#include "data/bundle_downloads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/file_paths.h"
#include "config_fixture.h"
#include "data/bundle_index.h"
#include "data/xml_utils.h"
#include "file_server.h"
#include "foundation/crypto/salted_digest.h"
#include "generic/bundles/bundle_registry.h"
#include "generic/generic_hosts.h"
#include "platform/engine/asset_bundle.h"
#include "tests/support/bundle_checks_fake.h"
#include "tests/support/failing_writes.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

using testing::BundleChecksFake;

// Runs real downloads against a local file server. Bundle() makes the file, Entry() its line in
// the listing, ServeListing() publishes the lines and Fetch() returns one report line per bundle
// or a single line for a failed listing. Text() then shows whether an asset can be used. The index
// remembers downloaded files and the registry serves their assets; both are shared by the whole
// process and are emptied after each test.
class BundleDownloadsTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    InitPaths();
    BundleIndex::Instance().Clear();
    BundleChecksFake::Install();
    GenericHosts::Modify([&](GenericHosts& hosts) {
      // Takes the place of a restart after damage: the bundle leaves the index and the call is
      // counted, so a test can tell one restart from several.
      hosts.bundleCorrupt = [&](const std::string& bundle, const std::string&) {
        BundleIndex::Instance().DropDamaged(bundle);
        ++restarts;
      };
    });
  }
  void TearDown() override {
    BundleRegistry::Clear();
    BundleIndex::Instance().Clear();
    ConfigTest::TearDown();
  }

  // A bundle of one text asset and its manifest; `listedText` is what the manifest vouches for.
  static std::string Bundle(const std::string& file, const std::string& asset, const std::string& text,
                            const std::string& listedText) {
    // The manifest entry is made from listedText while the asset holds text. Equal strings give a
    // sound bundle; different ones give a bundle that downloads well but fails when the asset is
    // loaded.
    const auto bytes =
        engine::AssetBundleBuilder(file)
            .AddFile(asset, asset + ".txt", text)
            .AddFile(file, "manifest.bytes",
                     BundleChecksFake::Manifest({{BundleRegistry::KeyOf(asset),
                                                  BundleChecksFake::Of(listedText, BundleRegistry::GetAssetSeed())}}))
            .Build();
    return {bytes.begin(), bytes.end()};
  }
  // Without a digest argument the entry is correct for the given bytes. Passing one, or serving
  // other bytes than those given here, makes the listing disagree with the file. The size is
  // always that of the bytes.
  static std::string Entry(const std::string& name, const std::string& bytes,
                           std::string digest = {}) {
    if (digest.empty()) {
      // Salted with the registry's salt, as the downloader expects; a digest made without it is
      // refused.
      digest = SaltedDigest::OfBytes(
          std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), BundleRegistry::GetSalt());
    }
    return "<bundle name='" + name + "' digest='" + digest + "' size='" + std::to_string(bytes.size()) + "'/>";
  }
  void ServeListing(const std::string& entries) {
    server.Serve("/bundles/listing.xml", "<bundles>" + entries + "</bundles>");
  }

  // Fetches the listing and runs frames until the lines came (or five seconds passed).
  std::vector<std::string> Fetch() {
    // An optional tells "no answer yet" from an answer without lines.
    std::optional<std::vector<std::string>> lines;
    BundleDownloads::Fetch(server.Url("/bundles/listing.xml"), [&](std::vector<std::string> got) { lines = std::move(got); });
    // The answer arrives while frames run, so waiting without pumping them would never end well.
    PumpUntil([&] { return lines.has_value(); });
    EXPECT_TRUE(lines) << "no answer";
    return lines.value_or(std::vector<std::string>{});
  }
  // Requests for the listing do not end in ".bundle" and are left out. The server keeps all
  // requests of a test, so callers compare with an earlier count.
  std::size_t BundleRequests() const {
    std::size_t n = 0;
    for (const std::string& r : server.Requests()) n += r.ends_with(".bundle");
    return n;
  }
  static std::string Text(std::string_view name) {
    auto asset = BundleRegistry::LoadAsset<engine::TextAsset>(name);
    return asset ? asset->text() : "<none>";
  }

  testing::FileServer server;
  int restarts = 0;
};

TEST_F(BundleDownloadsTest, ListedBundlesDownloadRegisterServeAndAreKept) {
  const std::string night = Bundle("night.bundle", "NightLights", "moon=#a0b0e0", "moon=#a0b0e0");
  const std::string voice = Bundle("voice.bundle", "Lines", "round_one=En garde!", "round_one=En garde!");
  server.Serve("/bundles/night.bundle", night);
  server.Serve("/bundles/voice.bundle", voice);
  ServeListing(Entry("night.bundle", night) + Entry("voice.bundle", voice));

  EXPECT_EQ(Fetch(), (std::vector<std::string>{"bundle night.bundle: downloaded and registered",
                                                "bundle voice.bundle: downloaded and registered"}));
  // The asset was stored as "NightLights", so the lookup ignores case.
  EXPECT_EQ(Text("nightlights"), "moon=#a0b0e0");
  EXPECT_EQ(Text("Lines"), "round_one=En garde!");
  // Just the two bundles may be in the cache folder, with no partial file left beside them.
  EXPECT_EQ(testing::NamesIn(FilePaths::GetCacheFile3()), (std::vector<std::string>{"night.bundle", "voice.bundle"}));

  const std::size_t before = BundleRequests();
  EXPECT_EQ(Fetch(), (std::vector<std::string>{"bundle night.bundle: kept", "bundle voice.bundle: kept"}));
  // Both files match their listing and are still indexed, so the second fetch asks for the listing
  // alone.
  EXPECT_EQ(BundleRequests(), before);
}

TEST_F(BundleDownloadsTest, AFileThatDoesNotMatchItsListingIsDeletedAndUsesNothing) {
  const std::string good = Bundle("night.bundle", "NightLights", "moon=#a0b0e0", "moon=#a0b0e0");
  // The two texts are equally long, so the size gives nothing away and the digest has to catch the
  // swap.
  const std::string other = Bundle("night.bundle", "NightLights", "moon=#ff0000", "moon=#ff0000");
  // Each case names what is served, what is listed and the report line expected. An empty body
  // stands for a file the server does not have.
  struct Case {
    const char* what;
    std::string served;
    std::string listing;
    std::string line;
  } cases[] = {
      {"another file", other, Entry("night.bundle", good),
       "bundle night.bundle: does not match its listed digest; not used"},
      {"the plain MD5 listed", good,
       Entry("night.bundle", good, SaltedDigest::OfBytes(std::span(reinterpret_cast<const std::uint8_t*>(good.data()), good.size()), {})),
       "bundle night.bundle: does not match its listed digest; not used"},
      {"cut short", good.substr(0, good.size() / 2), Entry("night.bundle", good),
       "bundle night.bundle: not its listed size; not used"},
      {"missing", "", Entry("night.bundle", good), "bundle night.bundle: not downloaded"},
  };
  for (const Case& c : cases) {
    if (c.served.empty()) {
      server.Serve("/bundles/night.bundle", "", 404);
    } else {
      // Cut to half its bytes, a file fails on its size before the digest is considered, which is
      // why that case expects another line.
      server.Serve("/bundles/night.bundle", c.served);
    }
    ServeListing(c.listing);
    // All cases share one index, registry and folder. This works because a refused file leaves no
    // trace, so the order of the cases does not matter.
    EXPECT_EQ(Fetch(), std::vector<std::string>{c.line}) << c.what;
    EXPECT_FALSE(BundleIndex::Instance().Contains("night.bundle")) << c.what;
    // The checks follow the file through each place it could have reached: index, registry, asset
    // lookup and disk.
    EXPECT_FALSE(BundleRegistry::Find("night.bundle")) << c.what;
    EXPECT_EQ(Text("nightlights"), "<none>") << c.what;
    EXPECT_TRUE(testing::NamesIn(FilePaths::GetCacheFile3()).empty()) << c.what;
  }
}

// A damaged bundle (its text fails the manifest) leaves the index, restarts once and is fetched
// again; so is an index entry written with the file's plain MD5 before digests were salted.
TEST_F(BundleDownloadsTest, ADamagedOrPlainlyListedBundleIsFetchedAgain) {
  // The listing digest is taken from this very file, so the download passes. The mismatch is
  // inside, between the asset and its manifest, and shows up when the asset is first loaded.
  const std::string damaged = Bundle("night.bundle", "NightLights", "moon=#a0b0e0", "something else");
  server.Serve("/bundles/night.bundle", damaged);
  ServeListing(Entry("night.bundle", damaged));
  EXPECT_EQ(Fetch(), std::vector<std::string>{"bundle night.bundle: downloaded and registered"});
  EXPECT_EQ(Text("nightlights"), "<none>");
  // A second load must fail as quietly as a missing asset. If the damaged bundle were still
  // registered, it would ask for another restart.
  EXPECT_EQ(Text("nightlights"), "<none>");
  EXPECT_EQ(restarts, 1);
  // Dropped by the hook from SetUp, which is what lets the next fetch download the bundle instead
  // of keeping it.
  EXPECT_FALSE(BundleIndex::Instance().Contains("night.bundle"));

  const std::string good = Bundle("night.bundle", "NightLights", "moon=#a0b0e0", "moon=#a0b0e0");
  server.Serve("/bundles/night.bundle", good);
  ServeListing(Entry("night.bundle", good));
  EXPECT_EQ(Fetch(), std::vector<std::string>{"bundle night.bundle: downloaded and registered"});
  // The sound file has taken the place of the damaged one under the same name.
  EXPECT_EQ(Text("nightlights"), "moon=#a0b0e0");

  // The index of an older start, with the plain MD5: dropped at load, then fetched again.
  const std::string path = FilePaths::GetCacheFile3() + "night.bundle";
  // Computed from the file just downloaded, so the entry below describes an existing, undamaged
  // file and its kind of digest is the sole thing wrong with it.
  const std::string plain = SaltedDigest::OfFile(path, {});
  // A new start has nothing registered, while the files on disk stay.
  BundleRegistry::Clear();
  WriteFile(BundleIndex::FilePath(), "<bundles><bundle name='night.bundle' open='true' path='" + path +
                                         "' hash='" + plain + "'/></bundles>");
  // Has to follow the write, as the signature covers the contents. With it in order, the entry is
  // dropped for its digest and not for an unsigned index.
  XmlUtils::SignFile(BundleIndex::FilePath());
  engine::LogCapture log;
  BundleIndex::Instance().Load();
  EXPECT_FALSE(BundleIndex::Instance().Contains("night.bundle"));
  EXPECT_TRUE(log.Contains("night.bundle is listed with a plain digest; fetched again"));
  const std::size_t before = BundleRequests();
  EXPECT_EQ(Fetch(), std::vector<std::string>{"bundle night.bundle: downloaded and registered"});
  // Exactly one more bundle request: the file was still on disk, but without an index entry it is
  // not reused.
  EXPECT_EQ(BundleRequests(), before + 1);
  EXPECT_EQ(Text("nightlights"), "moon=#a0b0e0");
}

TEST_F(BundleDownloadsTest, AFaultyListingNamesItsValueAndFetchesNothing) {
  // Well formed at 32 characters, so in the cases that use it the error must come from the other
  // value.
  const std::string digest(32, 'A');
  struct Case {
    std::string xml;
    // A part of the message is enough; it is searched for in the whole text.
    std::string error;
  } cases[] = {
      {"<bundles><bundle name='../night.bundle' digest='" + digest + "' size='5'/></bundles>",
       "the bundle name '../night.bundle' is not a plain file name"},
      {"<bundles><bundle name='' digest='" + digest + "' size='5'/></bundles>", "the bundle name '' is not"},
      {"<bundles><bundle name='a' digest='ABC' size='5'/></bundles>", "the digest 'ABC' is not 32"},
      {"<bundles><bundle name='a' digest='" + digest + "' size='0'/></bundles>", "the size '0' is not"},
      {"<bundles><bundle name='a' digest='" + digest + "'/></bundles>", "the size '' is not"},
      {"<other/>", "no bundles element"},
      {"<bundles><bundle", "not XML"},
  };
  for (const Case& c : cases) {
    std::string error;
    // A fault yields no entries at all, so a listing is never used in part.
    EXPECT_TRUE(BundleDownloads::ParseListing(c.xml, error).empty()) << c.xml;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string many = "<bundles>";
  // The loop includes the limit and so writes 257 entries, one more than the 256 allowed.
  for (std::size_t i = 0; i <= BundleDownloads::kMaxBundles; ++i) {
    many += "<bundle name='b" + std::to_string(i) + "' digest='" + digest + "' size='1'/>";
  }
  std::string error;
  // Too many entries refuse the whole listing; it is not shortened to the first 256.
  EXPECT_TRUE(BundleDownloads::ParseListing(many + "</bundles>", error).empty());
  EXPECT_NE(error.find("more than 256 bundles"), std::string::npos) << error;

  ServeListing("<bundle name='../x' digest='" + digest + "' size='1'/>");
  // Through Fetch the parser's message comes back as one line behind "bundle listing: ", where a
  // bundle's own line would start with its name.
  EXPECT_EQ(Fetch(), std::vector<std::string>{"bundle listing: the bundle name '../x' is not a plain file name"});
  server.Serve("/bundles/listing.xml", "", 500);
  const auto lines = Fetch();
  ASSERT_EQ(lines.size(), 1u);
  // A server failure is reported the same way, in one line. Its wording after the prefix is left
  // open here.
  EXPECT_TRUE(lines[0].starts_with("bundle listing: ")) << lines[0];
}

}  // namespace
}  // namespace riposte
