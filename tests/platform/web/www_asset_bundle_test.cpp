// WWW.assetBundle: a bundle served over loopback, and the file:// form the game caches use.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/asset_bundle.h"
#include "platform/web/www.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace engine {
namespace {

using testing::LoopbackHttpServer;

// Builds a bundle in memory with one text as its main asset. The text contains the bundle's name,
// so a test can tell which bundle it got. The result is built from a range because bundle bytes
// may include zeros.
std::string BundleBytes(const std::string& name) {
  AssetBundleBuilder b(name);
  b.AddFile("Note", "note.txt", "from " + name).SetMainAsset("Note");
  auto bytes = b.Build();
  return std::string(bytes.begin(), bytes.end());
}

class WwwAssetBundleTest : public testing::EngineTest {
 protected:
  LoopbackHttpServer server_;
};

TEST_F(WwwAssetBundleTest, BodyLoadsOnceAsBundle) {
  server_.Serve("/b/remote.bundle", BundleBytes("remote"));
  auto www = std::make_shared<WWW>(server_.Url("/b/remote.bundle"));
  // Asking too early gives null and must not stick: the same call succeeds after the wait.
  EXPECT_FALSE(www->assetBundle());  // not done yet
  ASSERT_TRUE(www->WaitBlocking(5));
  auto bundle = www->assetBundle();
  ASSERT_TRUE(bundle);
  // The second call returns the same bundle and does not load the body again.
  EXPECT_EQ(bundle, www->assetBundle());
  EXPECT_EQ(RefCast<TextAsset>(bundle->mainAsset())->text(), "from remote");
}

TEST_F(WwwAssetBundleTest, LocalFileAndRefusals) {
  auto path = tempDir() / "local.bundle";
  // The temporary stream closes with this statement, so the file is complete before WWW reads it.
  std::ofstream(path, std::ios::binary) << BundleBytes("local");
  WWW local("file://" + path.string());
  ASSERT_TRUE(local.WaitBlocking(5));
  ASSERT_TRUE(local.assetBundle());
  EXPECT_EQ(local.assetBundle()->name(), "local");

  WWW missing(server_.Url("/b/none.bundle"));  // 404: error, no bundle
  ASSERT_TRUE(missing.WaitBlocking(5));
  EXPECT_FALSE(missing.assetBundle());

  WWW text(server_.Url("/text"));  // a body that is no bundle
  ASSERT_TRUE(text.WaitBlocking(5));
  // The download itself succeeds; reading it as a bundle fails, which gives null and a logged
  // error instead of an exception.
  EXPECT_FALSE(text.assetBundle());
  EXPECT_TRUE(log().Contains(LogType::Error, "Failed to read data for the AssetBundle"));
}

}  // namespace
}  // namespace engine
