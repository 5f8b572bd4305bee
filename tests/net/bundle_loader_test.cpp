// The bundle loader: a name's main and companion bundles from memory, the cache folder or the
// bundle server, each checked against the manifest's hash.
#include "net/internal/bundle_loader.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "device/debug_log.h"
#include "platform/engine/prefabs.h"
#include "tests/net/net_fixture.h"

namespace riposte::testing {
namespace {

using engine::GameObject;
using engine::Ref;

std::string Bytes(const std::vector<std::uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

// Puts a main and a companion bundle behind the name "arena", installs a manifest with their
// hashes and collects what the loader's two events deliver. Nothing is served or cached
// beforehand; each test places the bytes where it wants them found.
class BundleLoaderTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    engine::Prefabs::Register("test/arena", "Arena", [](GameObject&) {});
    // The floor value is what the tests read back to see which companion arrived: "stone" comes
    // from this bundle, "sand" from a fallback.
    engine::Prefabs::Register("test/arena_data", "ArenaData", [](GameObject& root) {
      root.AddComponent<BundleCompanion>()->values["floor"] = "stone";
    });
    main_ = Pack("arena", "test/arena");
    companion_ = Pack("arena_data", "test/arena_data");
    // The loader makes its cache folder below the persistent data when it wakes, never in
    // the installed data set.
    engine::EngineSettings::Current().data_path = Path("data");
    engine::EngineSettings::Current().persistent_data_path = Path("persistent");
    // Asked for only after both paths are set, because waking derives the cache folder from them.
    // The folder and the server are then redirected to this test's own.
    auto loader = BundleLoader::Instance();
    EXPECT_EQ(BundleLoader::CacheFolder(), Path("persistent") + "/bundles");
    BundleLoader::SetCacheFolder(Path("cache"));
    BundleLoader::SetServerBase(server_.Url("/b"));
    // any_cast throws unless the event carries exactly this type, so the listeners also pin down
    // the payload type of each event.
    loader->AddListener(BundleLoader::kMainLoaded, EventBehaviour::Listener([this](HubEvent& e) {
                          mains_.push_back(std::any_cast<Ref<GameObject>>(e.data()));
                        }));
    loader->AddListener(BundleLoader::kCompanionLoaded,
                        EventBehaviour::Listener([this](HubEvent& e) {
                          companions_.push_back(std::any_cast<Ref<BundleCompanion>>(e.data()));
                        }));
    InstallManifest(main_, companion_);
  }

  static std::string Pack(const std::string& name, const std::string& prefab) {
    engine::AssetBundleBuilder b(name);
    b.AddPrefab("Main", prefab).SetMainAsset("Main");
    return Bytes(b.Build());
  }
  // The hashes are computed over the bytes passed in, so serving or caching any other bytes under
  // these names makes the loader's check fail.
  static void InstallManifest(const std::string& main, const std::string& companion) {
    BundleManifest m;
    m.AddBundle("arena.bundle", BundleEntry(engine::Hash128::Compute(main).ToString(), {}));
    m.AddBundle("arena.companion.bundle",
                BundleEntry(engine::Hash128::Compute(companion).ToString(), {}));
    BundleCache::SetManifest(std::make_shared<const BundleManifest>(std::move(m)));
  }
  // The paths have to match the addresses the loader builds: the base, the platform folder, then
  // the name with its ending.
  void Serve(const std::string& main, const std::string& companion) {
    server_.Serve("/b/default/arena.bundle", main);
    server_.Serve("/b/default/arena.companion.bundle", companion);
  }
  bool Both() { return !mains_.empty() && !companions_.empty(); }

  std::string main_, companion_;
  std::vector<Ref<GameObject>> mains_;
  std::vector<Ref<BundleCompanion>> companions_;
};

TEST_F(BundleLoaderTest, FromTheServerIntoTheCacheThenFromMemory) {
  Serve(main_, companion_);
  BundleLoader::Load("arena");
  ASSERT_TRUE(PumpUntil([&] { return Both(); }));
  ASSERT_TRUE(mains_[0]);
  EXPECT_EQ(mains_[0]->name(), "Arena(Clone)");
  EXPECT_EQ(companions_[0]->values.at("floor"), "stone");
  // Compared inside EXPECT_TRUE, so that a mismatch does not print the binary contents.
  EXPECT_TRUE(Read(BundleLoader::MainFilePath("arena")) == main_);
  EXPECT_TRUE(Read(BundleLoader::CompanionFilePath("arena")) == companion_);

  // The count is taken before the second load and must not grow, which shows that memory answered
  // and not the server.
  const auto served = server_.ServedPaths().size();
  BundleLoader::Load("arena");  // both events inside the call
  ASSERT_EQ(mains_.size(), 2u);
  ASSERT_EQ(companions_.size(), 2u);
  EXPECT_NE(mains_[1], mains_[0]);  // a fresh instance
  // The companion is the same object as before, so a change made to it is seen by everyone who
  // holds it; the main bundle is instantiated anew.
  EXPECT_EQ(companions_[1], companions_[0]);
  EXPECT_EQ(server_.ServedPaths().size(), served);
}

TEST_F(BundleLoaderTest, CachedFilesLoadWithoutTheServer) {
  // An ofstream creates no folders. Without this line the writes below would fail silently and
  // there would be no cached files to load.
  std::filesystem::create_directories(Path("cache/default"));
  std::ofstream(BundleLoader::MainFilePath("arena"), std::ios::binary) << main_;
  std::ofstream(BundleLoader::CompanionFilePath("arena"), std::ios::binary) << companion_;
  BundleLoader::Load("arena");
  ASSERT_TRUE(PumpUntil([&] { return Both(); }));
  EXPECT_TRUE(server_.ServedPaths().empty());
  EXPECT_TRUE(log().Contains(engine::LogType::Log, "file://"));
}

TEST_F(BundleLoaderTest, WrongHashIsRefusedBeforeCachingAndBeforeLoading) {
  // The bundle is well formed and carries the right name but holds another prefab, so its hash
  // differs from the manifest's and the hash check is what has to refuse it.
  const auto tampered = Pack("arena", "test/arena_data");
  Serve(tampered, companion_);
  BundleLoader::Load("arena");
  // Both downloads run on the transport's thread: wait for both outcomes, not a frame count.
  ASSERT_TRUE(PumpUntil([&] {
    return !companions_.empty() &&
           log().Contains(engine::LogType::Error, "arena.bundle does not match");
  }));
  // These frames give a main bundle that was accepted after all the time to show up before its
  // absence is checked.
  Frames(10);
  EXPECT_TRUE(mains_.empty());
  EXPECT_FALSE(Exists(BundleLoader::MainFilePath("arena")));

  // A bad file in the cache is refused too, and removed.
  log().Clear();
  std::ofstream(BundleLoader::MainFilePath("arena"), std::ios::binary) << tampered;
  BundleLoader::Load("arena");
  // The file exists when the wait begins, so its disappearance marks the moment the loader has
  // refused and deleted it.
  ASSERT_TRUE(PumpUntil([&] { return !Exists(BundleLoader::MainFilePath("arena")); }));
  EXPECT_TRUE(mains_.empty());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "does not match"));
}

// A name that leads out of the cache is refused before any file is touched: a failed check
// would otherwise delete the file it points at.
TEST_F(BundleLoaderTest, NamesThatLeaveTheCacheAreRefused) {
  // Seen from cache/default, the name "../../victim" with ".bundle" added leads to exactly this
  // file.
  const std::string victim = Path("victim.bundle");
  std::ofstream(victim) << "keep me";
  Serve(main_, companion_);
  DebugLog::SetEnabled(true);  // failures go to the developer log
  for (const char* name : {"../victim", "../../victim", "a/b", "a\\b", ""}) {
    log().Clear();
    BundleLoader::Load(name);
    Frames(5);
    // The main and the companion bundle are refused separately, which makes two errors for one
    // name.
    EXPECT_EQ(log().Count(engine::LogType::Error), 2u) << name;
    EXPECT_TRUE(log().Contains(engine::LogType::Error, BundleLoader::kInvalidNameText)) << name;
  }
  DebugLog::SetEnabled(false);
  EXPECT_TRUE(Read(victim) == "keep me");
  EXPECT_TRUE(server_.ServedPaths().empty());
  EXPECT_TRUE(mains_.empty() && companions_.empty());
}

TEST_F(BundleLoaderTest, BundlesWithoutAManifestHashAreRefused) {
  // The served bytes are intact, but an empty manifest has no hash to check them against. Both
  // bundles are refused, hence the wait for two errors.
  BundleCache::SetManifest(std::make_shared<const BundleManifest>());
  Serve(main_, companion_);
  BundleLoader::Load("arena");
  ASSERT_TRUE(PumpUntil([&] { return log().Count(engine::LogType::Error) >= 2; }));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "no hash in the bundle manifest"));
  Frames(5);
  EXPECT_TRUE(mains_.empty() && companions_.empty());
}

TEST_F(BundleLoaderTest, FailedCompanionDownloadUsesItsFallbackUnderItsOwnEvent) {
  // The fallback is a built-in prefab found by the bundle's name with "_companion" added.
  engine::Prefabs::Register(
      "builtin/riposte/bundles/arena_companion", "Fallback",
      [](GameObject& root) { root.AddComponent<BundleCompanion>()->values["floor"] = "sand"; });
  server_.Serve("/b/default/arena.bundle", main_);  // the companion is missing: 404
  BundleLoader::Load("arena");
  ASSERT_TRUE(PumpUntil([&] { return Both(); }));
  // The failed companion must not cause a second main event, nor keep the main bundle from
  // arriving.
  EXPECT_EQ(mains_.size(), 1u);
  EXPECT_EQ(companions_[0]->values.at("floor"), "sand");
}

// A bundle server that accepts and never answers: both requests end at their time-out, the
// companion through its fallback, the main bundle with its failure line.
TEST_F(BundleLoaderTest, RequestsThatGetNoAnswerTimeOut) {
  engine::Prefabs::Register(
      "builtin/riposte/bundles/arena_companion", "Fallback",
      [](GameObject& root) { root.AddComponent<BundleCompanion>()->values["floor"] = "sand"; });
  // A listening socket nobody reads: connections are accepted by the system, never answered.
  const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so the system picks a free one. getsockname reads it back below in network
  // byte order, which is why ntohs is applied before it goes into the address.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(silent, 8), 0);
  ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
  BundleLoader::SetServerBase("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
  BundleLoader::SetRequestTimeoutSeconds(5.0);
  DebugLog::SetEnabled(true);  // failures go to the developer log
  BundleLoader::Load("arena");
  // Three steps of one second stay below the limit of 5, so nothing may have ended yet. The next
  // three reach 6 and pass it.
  Frames(3, 1.0);
  EXPECT_TRUE(companions_.empty());
  Frames(3, 1.0);
  ASSERT_EQ(companions_.size(), 1u);
  EXPECT_EQ(companions_[0]->values.at("floor"), "sand");
  EXPECT_TRUE(log().Contains(engine::LogType::Error, BundleLoader::kTimeoutText));
  DebugLog::SetEnabled(false);
  ::close(silent);
  // More frames after the socket is closed: neither a late main bundle nor a second fallback may
  // follow the time-out.
  Frames(10, 0.1);
  EXPECT_TRUE(mains_.empty());
  EXPECT_EQ(companions_.size(), 1u);
}

TEST_F(BundleLoaderTest, PlatformFoldersAndAddresses) {
  auto& settings = engine::EngineSettings::Current();
  settings.platform = engine::RuntimePlatform::Android;
  EXPECT_EQ(BundleLoader::PlatformFolder(), "android");
  settings.platform = engine::RuntimePlatform::Switch;  // above 11
  EXPECT_EQ(BundleLoader::PlatformFolder(), "default");
  BundleLoader::SetCacheFolder("C:\\data\\bundles");
  EXPECT_EQ(BundleLoader::MainCacheAddress("x"), "file://C:/data/bundles/default/x.bundle");
  EXPECT_EQ(BundleLoader::CompanionDownloadAddress("x"),
            server_.Url("/b") + "/default/x.companion.bundle");
}

TEST_F(BundleLoaderTest, ASecondLoaderDestroysItself) {
  auto first = BundleLoader::Instance();
  auto other = GameObject::Create("Other");
  other->AddComponent<BundleLoader>();
  // The second loader removes its whole object, not just the component. The check waits for one
  // frame, after which the reference to the object tests false.
  Frame();
  EXPECT_FALSE(other);
  EXPECT_TRUE(first);
  EXPECT_EQ(BundleLoader::Instance(), first);
  EXPECT_TRUE(first->gameObject()->name().starts_with("_"));  // kept by the registry
}

}  // namespace
}  // namespace riposte::testing
