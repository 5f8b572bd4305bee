#include "platform/engine/atomic_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "atomic-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Only the target is left: no temporary files beside it.
  size_t FilesIn(const fs::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(folder)) ++n;
    return n;
  }

  fs::path dir;
};

TEST_F(AtomicFileTest, WritesReplacesAndCreatesFolders) {
  auto path = (dir / "a" / "b" / "file.txt").string();
  std::string error;
  ASSERT_TRUE(engine::WriteFileAtomic(path, "first", &error)) << error;
  EXPECT_EQ(Read(path), "first");
  ASSERT_TRUE(engine::WriteFileAtomic(path, std::string("sec\0ond", 7), &error)) << error;
  EXPECT_EQ(Read(path), std::string("sec\0ond", 7));
  EXPECT_EQ(FilesIn(dir / "a" / "b"), 1u);
}

TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFile) {
  auto path = (dir / "save.txt").string();
  ASSERT_TRUE(engine::WriteFileAtomic(path, "old content"));

  // A file-size limit makes the write itself fail half-way.
  struct rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old_limit;
  small.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  bool ok = engine::WriteFileAtomic(path, "a much longer new content", &error);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("write"), std::string::npos) << error;
  EXPECT_EQ(Read(path), "old content");
  EXPECT_EQ(FilesIn(dir), 1u);
}

TEST_F(AtomicFileTest, RefusesAFolderOrAMissingFolder) {
  std::string error;
  fs::create_directories(dir / "folder");
  EXPECT_FALSE(engine::WriteFileAtomic((dir / "folder").string(), "x", &error));
  EXPECT_NE(error.find("folder"), std::string::npos);
  engine::AtomicWriteOptions no_create;
  no_create.create_folders = false;
  EXPECT_FALSE(engine::WriteFileAtomic((dir / "missing" / "f").string(), "x", &error, no_create));
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_FALSE(engine::WriteFileAtomic("", "x", &error));
}

// Two halves for a save of several files: nothing reaches the target before Commit, and a
// write that is given up leaves no temporary behind.
TEST_F(AtomicFileTest, PreparedWritesReachTheTargetOnlyOnCommit) {
  auto path = (dir / "pair.txt").string();
  ASSERT_TRUE(engine::WriteFileAtomic(path, "old"));
  {
    engine::PreparedFileWrite write;
    ASSERT_TRUE(write.Prepare(path, "given up"));
    EXPECT_EQ(Read(path), "old");
  }
  EXPECT_EQ(FilesIn(dir), 1u);

  // A named temporary left by an interrupted save is overwritten, then committed.
  const auto temp = (dir / "pair.txt.tmp").string();
  {
    std::ofstream(temp) << "stale and longer than the new bytes";
  }
  engine::PreparedFileWrite write;
  std::string error;
  ASSERT_TRUE(write.Prepare(path, "new", &error, {}, temp)) << error;
  EXPECT_EQ(Read(temp), "new");
  ASSERT_TRUE(write.Commit(&error)) << error;
  EXPECT_TRUE(engine::SyncFolderOf(path, &error)) << error;
  EXPECT_EQ(Read(path), "new");
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_FALSE(write.Commit(&error));

  // Kept: the temporary stays for a later reader.
  engine::PreparedFileWrite kept;
  ASSERT_TRUE(kept.Prepare(path, "later", nullptr, {}, temp));
  kept.Keep();
  kept.Discard();
  EXPECT_EQ(Read(temp), "later");
}

// A kept temporary: each commit swaps the target's previous bytes into it, and the next
// prepare overwrites that same file (shorter bytes cut it to their length).
TEST_F(AtomicFileTest, AReusedTemporaryHoldsThePreviousBytes) {
  const auto path = (dir / "often.txt").string();
  const auto temp = (dir / "often.txt.tmp").string();
  engine::AtomicWriteOptions reuse;
  reuse.reuse_temporary = true;
  std::string error;
  auto save = [&](const std::string& bytes) {
    engine::PreparedFileWrite write;
    return write.Prepare(path, bytes, &error, reuse, temp) && write.Commit(&error);
  };

  // No target yet: a plain rename, nothing kept.
  ASSERT_TRUE(save("first, the longest")) << error;
  EXPECT_EQ(Read(path), "first, the longest");
  EXPECT_FALSE(fs::exists(temp));

  ASSERT_TRUE(save("second")) << error;
  EXPECT_EQ(Read(path), "second");
  EXPECT_EQ(Read(temp), "first, the longest");
  struct stat before{};
  ASSERT_EQ(::stat(temp.c_str(), &before), 0);

  ASSERT_TRUE(save("third")) << error;
  EXPECT_EQ(Read(path), "third");
  EXPECT_EQ(Read(temp), "second");
  struct stat target{};
  ASSERT_EQ(::stat(path.c_str(), &target), 0);
  EXPECT_EQ(target.st_ino, before.st_ino) << "the kept file was written in place";
  EXPECT_EQ(FilesIn(dir), 2u);

  // Given up: the target is untouched, the temporary (now holding the new bytes) is removed.
  {
    engine::PreparedFileWrite write;
    ASSERT_TRUE(write.Prepare(path, "given up", &error, reuse, temp)) << error;
  }
  EXPECT_EQ(Read(path), "third");
  EXPECT_FALSE(fs::exists(temp));

  // A folder in the target's place is refused, never swapped.
  const auto folder = (dir / "folder").string();
  fs::create_directories(folder);
  engine::PreparedFileWrite write;
  EXPECT_FALSE(write.Prepare(folder, "x", &error, reuse, folder + ".tmp"));
  EXPECT_TRUE(fs::is_directory(folder));
}

// No save writes through a link: a link at the target's name (into the folder or out of it,
// dangling or not) is set aside and the file takes its place; a link at a named temporary's
// name is removed. What a link points at is never touched.
TEST_F(AtomicFileTest, ASaveNeverWritesThroughALink) {
  const auto outside = (dir / "outside.txt").string();
  fs::create_directories(dir / "home");
  const auto path = (dir / "home" / "save.txt").string();
  const auto temp = path + ".tmp";
  struct Case {
    const char* name;
    bool at_temp;
    std::string points_at;
  };
  const Case cases[] = {
      {"target links out", false, outside},
      {"target links in", false, (dir / "home" / "other.txt").string()},
      {"target dangles", false, (dir / "missing").string()},
      {"temporary links out", true, outside},
      {"temporary dangles", true, (dir / "missing").string()},
  };
  for (const Case& c : cases) {
    for (bool named : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (named ? ", named temporary" : ""));
      if (c.at_temp && !named) continue;
      fs::remove_all(dir / "home");
      fs::create_directories(dir / "home");
      std::ofstream(outside) << "system file";
      std::ofstream(dir / "home" / "other.txt") << "other";
      fs::create_symlink(c.points_at, c.at_temp ? temp : path);
      for (bool reuse : {false, true}) {
        engine::AtomicWriteOptions options;
        options.reuse_temporary = reuse;
        engine::PreparedFileWrite write;
        std::string error;
        ASSERT_TRUE(write.Prepare(path, reuse ? "saved again" : "saved", &error, options, named ? temp : "")) << error;
        ASSERT_TRUE(write.Commit(&error)) << error;
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(temp)) );
        EXPECT_EQ(Read(path), reuse ? "saved again" : "saved");
      }
      EXPECT_EQ(Read(outside), "system file");
      EXPECT_EQ(Read(dir / "home" / "other.txt"), "other");
      EXPECT_EQ(fs::is_symlink(path + ".corrupt"), !c.at_temp) << "the link is kept aside";
    }
  }
}

// Set-asides never replace one another: the first free number is taken, and a link is moved
// as the link.
TEST_F(AtomicFileTest, SetAsidesAreNumberedAndNeverReplaceAnEarlierOne) {
  const auto path = (dir / "profile.xml").string();
  for (int i = 0; i < 3; ++i) {
    std::ofstream(path) << "damaged " << i;
    const std::string aside = engine::SetAsideFile(path);
    EXPECT_EQ(aside, i == 0 ? path + ".corrupt" : path + ".corrupt." + std::to_string(i));
    EXPECT_FALSE(fs::exists(path));
  }
  EXPECT_EQ(Read(path + ".corrupt"), "damaged 0");
  EXPECT_EQ(Read(path + ".corrupt.2"), "damaged 2");
  fs::create_symlink("/etc/hostname", path);
  EXPECT_EQ(engine::SetAsideFile(path), path + ".corrupt.3");
  EXPECT_TRUE(fs::is_symlink(path + ".corrupt.3"));
  EXPECT_EQ(engine::SetAsideFile(path), "") << "nothing there to set aside";
}

// The test hook fails each call of a save with the errno it gives; the old file stays and no
// temporary is left, whichever call failed.
TEST_F(AtomicFileTest, AFailedCallOfASaveKeepsTheOldFile) {
  const auto path = (dir / "save.txt").string();
  ASSERT_TRUE(engine::WriteFileAtomic(path, "old"));
  for (engine::FileCall call : {engine::FileCall::Open, engine::FileCall::Write, engine::FileCall::Sync,
                                engine::FileCall::Rename}) {
    for (int err : {ENOSPC, EIO, EACCES}) {
      SCOPED_TRACE(static_cast<int>(call) * 1000 + err);
      engine::SetFileCallHook([&](const std::string&, engine::FileCall at) { return at == call ? err : 0; });
      std::string error;
      EXPECT_FALSE(engine::WriteFileAtomic(path, "new", &error));
      engine::SetFileCallHook(nullptr);
      EXPECT_NE(error.find(std::strerror(err)), std::string::npos) << error;
      EXPECT_EQ(Read(path), "old");
      EXPECT_EQ(FilesIn(dir), 1u);
    }
  }
}

}  // namespace

// What a killed run's saves leave (NAME.tmpPID_N of another process) goes at the next start, in
// every folder of the home; this process's own, other names and links stay.
TEST_F(AtomicFileTest, StaleTemporariesOfOtherRunsAreRemovedAndNothingElse) {
  const fs::path home = dir / "home";
  fs::create_directories(home / "persistent" / "user");
  const std::string mine = ".tmp" + std::to_string(::getpid()) + "_1";
  const char* stale[] = {"keychain.json.tmp4000001_0", "persistent/user/user_data.xml.tmp12_7"};
  const std::string kept[] = {"persistent/user/user_data.xml" + mine, "notes.tmp", "a.tmp12_", "a.tmp_3",
                              "a.tmp12x_3", "persistent/user/user_data.xml"};
  for (const char* name : stale) std::ofstream(home / name) << "left";
  for (const std::string& name : kept) std::ofstream(home / name) << "kept";
  std::ofstream(dir / "outside.tmp5_5") << "outside";
  fs::create_symlink(dir / "outside.tmp5_5", home / "link.tmp5_5");
  fs::create_directory_symlink(dir, home / "persistent" / "linked");
  EXPECT_EQ(engine::RemoveStaleTemporaries(home.string()), 2);
  for (const char* name : stale) EXPECT_FALSE(fs::exists(home / name)) << name;
  for (const std::string& name : kept) EXPECT_EQ(Read(home / name), "kept") << name;
  EXPECT_TRUE(fs::is_symlink(home / "link.tmp5_5"));
  EXPECT_EQ(Read(dir / "outside.tmp5_5"), "outside");
}
