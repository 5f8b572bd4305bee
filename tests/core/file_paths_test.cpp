/*
 * Checks how FilePaths builds its folders from two roots, the persistent one and the cache one.
 * Before Init the roots are empty and each path is a bare relative name; Init reads the roots from
 * the engine settings, creates folders and logs. The roots are static and set only once, so every
 * test begins and ends with a reset, and the settings must be filled in before Init is called.
 */
#include "base/file_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/engine_settings.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class FilePathsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Without this, an Init from an earlier test would make the next one do nothing and keep that
    // test's folders.
    FilePaths::ResetForTests();
    auto& settings = engine::EngineSettings::Current();
    settings.persistent_data_path = (tempDir() / "persistent").string();
    settings.temporary_cache_path = (tempDir() / "cache").string();
  }
  void TearDown() override {
    FilePaths::ResetForTests();
    EngineTest::TearDown();
  }
};

TEST_F(FilePathsTest, BeforeInitEveryPathIsItsFixedNameAndResourcesAreOn) {
  EXPECT_FALSE(FilePaths::IsInitialized());
  EXPECT_TRUE(FilePaths::UseResources());
  EXPECT_EQ(FilePaths::GetDataPath(), "data/");
  EXPECT_EQ(FilePaths::GetCachePath(), "data/");
  EXPECT_EQ(FilePaths::GetUserFolder(), "user/");
  EXPECT_EQ(FilePaths::GetDataFile3(), "data/bodies/");
  EXPECT_EQ(FilePaths::GetArenasPath(), "data/arenas/");
  EXPECT_EQ(FilePaths::GetVideoFolder(), "data/video/");
}

TEST_F(FilePathsTest, InitSetsTheRootsOnceCreatesTheFoldersAndLogsBothPaths) {
  FilePaths::Init();
  const std::string persistent = (tempDir() / "persistent").string();
  const std::string cache = (tempDir() / "cache").string();
  EXPECT_EQ(FilePaths::PersistentRoot(), persistent);
  EXPECT_EQ(FilePaths::CacheRoot(), cache);
  EXPECT_TRUE(FilePaths::UseResources());
  EXPECT_EQ(FilePaths::GetDataPath(), "data/");  // the data root stays empty
  // A set root is joined to the fixed name with a slash, so data/ becomes the cache root followed
  // by /data/.
  EXPECT_EQ(FilePaths::GetCachePath(), cache + "/data/");
  EXPECT_EQ(FilePaths::GetUserFolder(), persistent + "/user/");
  EXPECT_TRUE(std::filesystem::is_directory(FilePaths::GetUserFolder()));
  EXPECT_TRUE(std::filesystem::is_directory(FilePaths::GetCachePath()));

  // The count after the first Init; an equal count later shows that the second call logged
  // nothing.
  const size_t logged = log().size();
  // A changed setting must have no effect once Init has run.
  engine::EngineSettings::Current().persistent_data_path = (tempDir() / "other").string();
  FilePaths::Init();
  EXPECT_EQ(FilePaths::PersistentRoot(), persistent);
  EXPECT_EQ(log().size(), logged);
}

TEST_F(FilePathsTest, ToCachePathKeepsAPathThatContainsTheCacheRootAnywhere) {
  FilePaths::Init();
  const std::string cache = FilePaths::CacheRoot();
  EXPECT_EQ(FilePaths::ToCachePath(cache + "/data/a.xml"), cache + "/data/a.xml");
  // The root stands in the middle here and the path still comes back unchanged, so the test is for
  // containment and not for a prefix.
  EXPECT_EQ(FilePaths::ToCachePath("x" + cache + "/y"), "x" + cache + "/y");
  EXPECT_EQ(FilePaths::ToCachePath("data/a.xml"), cache + "/data/a.xml");
  // An empty path is joined like any other and yields the root with a trailing slash.
  EXPECT_EQ(FilePaths::ToCachePath(""), cache + "/");
}

TEST_F(FilePathsTest, ResetCacheFolderEmptiesOrCreatesTheDownloadsFolder) {
  FilePaths::Init();
  const std::filesystem::path folder = FilePaths::GetCacheFile3();
  FilePaths::ResetCacheFolder();
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  // A file in a subfolder shows that the emptying is recursive. The stream is a temporary and
  // closes at the end of its statement, before the folder is reset.
  std::filesystem::create_directories(folder / "sub");
  { std::ofstream(folder / "sub" / "file.bin") << "x"; }
  FilePaths::ResetCacheFolder();
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
}  // namespace riposte
