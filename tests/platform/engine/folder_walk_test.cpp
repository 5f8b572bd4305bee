#include "platform/engine/folder_walk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/atomic_file.h"
#include "platform/engine/engine_settings.h"

namespace {

namespace fs = std::filesystem;

// A home with a folder outside it that a planted link may point at; the outside must stay as it
// was whatever is written under the home.
class FolderWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "walk-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    home = dir / "home";
    outside = dir / "outside";
    fs::create_directories(home / "persistent" / "user");
    fs::create_directories(outside);
    engine::EngineSettings::ResetToDefaults();
    engine::EngineSettings::Current().home_folder = home.string();
  }
  void TearDown() override {
    engine::EngineSettings::ResetToDefaults();
    fs::remove_all(dir);
  }

  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool OutsideEmpty() const { return fs::is_empty(outside); }

  fs::path dir, home, outside;
};

// What stands at a folder on the way: a link to a folder, a dangling link, a link to a file, a
// plain file. Every writer is refused there, with a message naming the entry, and nothing
// appears outside the home.
TEST_F(FolderWalkTest, NoWriterGoesThroughWhatStandsAtAFolderOnTheWay) {
  struct Planted {
    const char* what;
    void (*plant)(const fs::path& at, const fs::path& outside);
    int err;
  };
  const Planted planted[] = {
      {"a link to a folder", [](const fs::path& at, const fs::path& o) { fs::create_directory_symlink(o, at); }, ELOOP},
      {"a dangling link", [](const fs::path& at, const fs::path& o) { fs::create_symlink(o / "none", at); }, ELOOP},
      {"a link to a file",
       [](const fs::path& at, const fs::path& o) {
         std::ofstream(o / "file") << "x";
         fs::create_symlink(o / "file", at);
       },
       ELOOP},
      {"a file", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "x"; }, ENOTDIR},
  };
  // Each folder on the way to a save name, the home's own first level included.
  const fs::path folders[] = {home / "persistent", home / "persistent" / "user", home / "cache"};
  for (const Planted& p : planted) {
    for (const fs::path& folder : folders) {
      SCOPED_TRACE(std::string(p.what) + " at " + folder.string());
      fs::remove_all(folder);
      fs::create_directories(folder.parent_path());
      fs::remove_all(outside);
      fs::create_directories(outside);
      p.plant(folder, outside);
      const bool had_file = fs::exists(outside / "file");
      const std::string target = (folder / "save.xml").string();
      std::string error;

      errno = 0;
      EXPECT_FALSE(engine::WriteFileAtomic(target, "saved", &error));
      EXPECT_EQ(errno, p.err);
      EXPECT_NE(error.find(folder.string()), std::string::npos) << error;

      error.clear();
      EXPECT_EQ(engine::OpenForWriteWalked(target, O_WRONLY | O_CREAT | O_APPEND, 0644, &error), -1);
      EXPECT_EQ(errno, p.err);
      EXPECT_NE(error.find(folder.string()), std::string::npos) << error;

      EXPECT_FALSE(engine::MakeFoldersWalked((folder / "deeper").string()));
      EXPECT_EQ(errno, p.err);
      EXPECT_FALSE(engine::RemoveFileWalked((folder / "file").string()));
      EXPECT_FALSE(engine::RenameWalked((home / "x").string(), target));

      // Nothing made, moved or removed outside.
      if (had_file) {
        EXPECT_EQ(Read(outside / "file"), "x");
        fs::remove(outside / "file");
      }
      EXPECT_TRUE(OutsideEmpty());
      fs::remove(folder);
    }
  }
}

// The home may itself be a link, and so may a folder the user named for a write; below either,
// folders are made on the way and links are still refused.
TEST_F(FolderWalkTest, TheHomeAndATrustedFolderMayBeLinksNothingBelowThem) {
  const fs::path real_home = dir / "real-home";
  fs::create_directories(real_home);
  fs::remove_all(home);
  fs::create_directory_symlink(real_home, home);
  std::string error;
  ASSERT_TRUE(engine::WriteFileAtomic((home / "persistent" / "user" / "a.xml").string(), "a", &error)) << error;
  EXPECT_EQ(Read(real_home / "persistent" / "user" / "a.xml"), "a");

  // The user's log folder inside the home is a link: the log file in it is written, a link at
  // the file's own name is not.
  const fs::path logs = home / "logs";
  fs::create_directory_symlink(outside, logs);
  EXPECT_EQ(engine::OpenForWriteWalked((logs / "run.log").string(), O_WRONLY | O_CREAT, 0644), -1);
  engine::TrustWriteFolder(logs.string());
  const int fd = engine::OpenForWriteWalked((logs / "run.log").string(), O_WRONLY | O_CREAT | O_APPEND, 0644, &error);
  ASSERT_GE(fd, 0) << error;
  ASSERT_EQ(::write(fd, "line\n", 5), 5);
  ::close(fd);
  EXPECT_EQ(Read(outside / "run.log"), "line\n");
  std::ofstream(dir / "elsewhere") << "kept";
  fs::create_symlink(dir / "elsewhere", logs / "linked.log");
  EXPECT_EQ(engine::OpenForWriteWalked((logs / "linked.log").string(), O_WRONLY | O_APPEND, 0644, &error), -1);
  EXPECT_EQ(errno, ELOOP);
  EXPECT_NE(error.find("linked.log"), std::string::npos) << error;
  EXPECT_EQ(Read(dir / "elsewhere"), "kept");
}

// Paths that leave the home by their own text, and paths under no root at all.
TEST_F(FolderWalkTest, PathsAreTakenByTheirNormalFormAndOutsideTheHomeOnlyTheNameIsGuarded) {
  fs::create_directory_symlink(outside, home / "persistent" / "out");
  // "x/../out" is the linked folder however it is spelled.
  EXPECT_FALSE(engine::WriteFileAtomic((home / "persistent" / "user" / ".." / "out" / "a").string(), "a"));
  EXPECT_EQ(errno, ELOOP);
  EXPECT_TRUE(OutsideEmpty());
  // Outside every root the folder is opened as given, links and all; the name is not followed.
  const fs::path free_folder = dir / "free";
  fs::create_directory_symlink(outside, free_folder);
  std::string error;
  ASSERT_TRUE(engine::WriteFileAtomic((free_folder / "a").string(), "a", &error)) << error;
  EXPECT_EQ(Read(outside / "a"), "a");
  fs::create_symlink(dir / "target", free_folder / "b");
  EXPECT_EQ(engine::OpenForWriteWalked((free_folder / "b").string(), O_WRONLY | O_CREAT, 0644), -1);
  EXPECT_FALSE(fs::exists(dir / "target"));
}

}  // namespace
