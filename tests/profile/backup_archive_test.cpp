// The progress backup's archive: round trips, the older form, hostile archives, and restores
// that fail or are killed at every file-system call.
#include "profile/backup_archive.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/atomic_file.h"
#include "platform/engine/debug.h"
#include "profile/profile_names.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;
namespace profile_n = profile_names;

// Packs small profile texts into an archive, restores them into a separate target folder and
// compares the files left there byte for byte. The fixture gives each test its own source folder,
// target folder and archive path. Refused input is built with Raw, which bypasses the packer, and
// the expected result of a good restore is the packed text passed through Flat. The last test uses
// the file-call hook to interrupt a restore at successive calls, so it first needs a clean run to
// count them. The LaunchCounter values 1, 7 and 6 tell the old save, the packed save and the
// packed backup copy apart.
const std::string kOldUser = "<UserData version=\"1\"><LaunchCounter value=\"1\"/><UserList/></UserData>";
// Mixes both kinds of line ending and ends with one, so a restore that kept or split at either
// would not equal the flattened text.
const std::string kPackedUser =
    "<?xml version=\"1.0\"?>\r\n<UserData version=\"1\">\n  <LaunchCounter value=\"7\"/>\r\n"
    "  <UserList><User index=\"0\" id=\"p\"/></UserList>\n</UserData>\n";
const std::string kPackedBackup = "<UserData version=\"1\"><LaunchCounter value=\"6\"/>\n<UserList/></UserData>";

// The form in which a packed text comes back: "a\r\nb" becomes "ab", with nothing put in place of
// the break.
std::string Flat(std::string text) {
  std::erase(text, '\n');
  std::erase(text, '\r');
  return text;
}

// A raw DEFLATE stream of any text, for archives a writer of ours would never make.
std::string Raw(const std::string& text) {
  z_stream z{};
  // Negative window bits select raw DEFLATE, with no zlib header or checksum around the data.
  deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound is the worst-case size for these settings, so the single Z_FINISH call below has
  // room to complete. It has to follow deflateInit2, whose settings it reads.
  std::string out(deflateBound(&z, text.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  // avail_out is now the unused tail: with a bound of 120 and 40 left, 80 bytes are the stream.
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return out;
}

class BackupArchiveTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root_ = tempDir();
    // The closing slash matters, as file paths are made by appending a bare name.
    source_ = (root_ / "source").string() + "/";
    target_ = (root_ / "target").string() + "/";
    fs::create_directories(source_);
    fs::create_directories(target_);
    archive_ = (root_ / "backup.bin").string();
  }
  void TearDown() override {
    // The hooks capture locals of the test by reference, so none may stay installed after the test
    // body ends, even when it ends by an exception.
    engine::SetFileCallHook(nullptr);
    EngineTest::TearDown();
  }
  static void Write(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete for the
    // next reader. Binary mode keeps the line endings as given, and an existing file is replaced.
    std::ofstream(path, std::ios::binary) << text;
  }
  // A file that is missing reads as an empty string, which the comparisons with a save then
  // reject.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void PackTheProfile() {
    Write(source_ + std::string(profile_n::kUserFile), kPackedUser);
    Write(source_ + std::string(profile_n::kBackupFile), kPackedBackup);
    BackupArchive::Pack({source_ + std::string(profile_n::kUserFile),
                         source_ + std::string(profile_n::kBackupFile)},
                        archive_);
  }
  // Directory order is unspecified, so the names are sorted before they are compared. Leftover
  // temporary or kept copies show up in the list too.
  std::vector<std::string> TargetFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(target_)) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
  }
  std::string UserPath() const { return target_ + std::string(profile_n::kUserFile); }

  fs::path root_;
  std::string source_, target_, archive_;
  engine::LogCapture log_;
};

TEST_F(BackupArchiveTest, TheProfileRoundTripsWithoutLineBreaks) {
  PackTheProfile();
  // An existing save makes the restore go through replacing a file, not just creating one.
  Write(UserPath(), kOldUser);
  BackupArchive::Restore(archive_, target_);
  EXPECT_EQ(Read(UserPath()), Flat(kPackedUser)) << "a carriage return must not split the text";
  EXPECT_EQ(Read(target_ + std::string(profile_n::kBackupFile)), Flat(kPackedBackup));
  EXPECT_EQ(TargetFiles(), (std::vector<std::string>{std::string(profile_n::kUserFile),
                                                     std::string(profile_n::kBackupFile)}))
      << "the kept copy goes once the restored file reads back";
}

TEST_F(BackupArchiveTest, PackWritesNothingForNoFilesAndKeepsTheOldArchiveOnAFailure) {
  BackupArchive::Pack({}, archive_);
  EXPECT_FALSE(fs::exists(archive_));
  PackTheProfile();
  const std::string packed = Read(archive_);
  Write(source_ + std::string(profile_n::kThirdFile), "");
  // Three inputs that must fail: a file that does not exist, one that exists but is empty, and one
  // with text under a name the archive does not take.
  for (const std::string& path :
       {source_ + "missing.xml", source_ + std::string(profile_n::kThirdFile),
        source_ + "notes.txt"}) {
    if (path.ends_with(".txt")) Write(path, "text");
    // A good file comes first in the list, so the failure arises with part of the input already
    // acceptable.
    EXPECT_THROW(BackupArchive::Pack({source_ + std::string(profile_n::kUserFile), path}, archive_),
                 BackupError)
        << path;
    EXPECT_EQ(Read(archive_), packed) << path;
  }
}

TEST_F(BackupArchiveTest, AnOlderArchiveNamingTheBackupCopyRestoresTheUserFile) {
  const std::string archive = (testing::SourceRoot() / "tests/profile/fixtures/legacy_backup.bin").string();
  BackupArchive::Restore(archive, target_);
  // The target began empty, so the exact list shows that the content went under the user file's
  // name and no second file was made.
  EXPECT_EQ(TargetFiles(), (std::vector<std::string>{std::string(profile_n::kUserFile)}));
  EXPECT_NE(Read(UserPath()).find("legacy-player"), std::string::npos);
  EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "older archive"));
}

TEST_F(BackupArchiveTest, HostileArchivesWriteNothing) {
  const std::string user(profile_n::kUserFile);
  const std::string doc = Flat(kPackedUser);
  struct Case {
    const char* label;
    std::string archive;
  };
  // Apart from the last two, the cases are valid DEFLATE streams, so the refusal must come from
  // what they inflate to. The pair without content follows a complete pair, which must not be
  // written either. The bomb's filler alone has kMaxInflated characters, so the name and markup
  // around it take the text over the limit.
  const std::vector<Case> cases = {
      {"a name out of the folder", Raw("../x\n" + doc + "\n")},
      {"an absolute name", Raw(target_ + user + "\n" + doc + "\n")},
      {"a name inside a folder", Raw("sub/" + user + "\n" + doc + "\n")},
      {"an unknown name", Raw("other.xml\n" + doc + "\n")},
      {"empty content", Raw(user + "\n\n")},
      {"a pair without content",
       Raw(std::string(profile_n::kBackupFile) + "\n" + doc + "\n" + user + "\n")},
      {"a user text that does not parse", Raw(user + "\n<UserData>\n")},
      {"another document as the user file", Raw(user + "\n<Other/>\n")},
      {"a file twice", Raw(user + "\n" + doc + "\n" + user + "\n" + doc + "\n")},
      {"an inflate bomb",
       Raw(user + "\n<UserData a='" + std::string(BackupArchive::kMaxInflated, 'x') + "'/>\n")},
      {"no archive form at all", "not compressed at all"},
      {"nothing", ""},
  };
  for (const Case& c : cases) {
    // The old save is put back for every case, so one case cannot hide or cause the result of the
    // next.
    Write(UserPath(), kOldUser);
    Write(archive_, c.archive);
    EXPECT_THROW(BackupArchive::Restore(archive_, target_), BackupError) << c.label;
    EXPECT_EQ(TargetFiles(), (std::vector<std::string>{user})) << c.label;
    EXPECT_EQ(Read(UserPath()), kOldUser) << c.label;
    // "../x" taken from the target folder would land here, beside it, where TargetFiles does not
    // look.
    EXPECT_FALSE(fs::exists(root_ / "x")) << c.label;
  }
}

// Every file-system call of a restore failed in turn, and the same restore killed at each.
TEST_F(BackupArchiveTest, AFailedOrKilledRestoreLeavesTheOldOrTheRestoredSave) {
  PackTheProfile();
  int calls = 0;
  // Returning 0 lets the call go ahead, so this run only counts the calls a complete restore
  // makes.
  engine::SetFileCallHook([&](const std::string&, engine::FileCall) {
    ++calls;
    return 0;
  });
  Write(UserPath(), kOldUser);
  BackupArchive::Restore(archive_, target_);
  engine::SetFileCallHook(nullptr);
  ASSERT_GT(calls, 4);

  // Only a whole old or a whole restored text passes. A missing or half-written file matches
  // neither.
  auto check = [&](const std::string& label) {
    const std::string user = Read(UserPath());
    EXPECT_TRUE(user == kOldUser || user == Flat(kPackedUser)) << label << ": " << user;
  };
  for (int fail_at = 1; fail_at <= calls; ++fail_at) {
    Write(UserPath(), kOldUser);
    int n = 0;
    // Fails a single call: with fail_at 3, calls one and two go ahead, the third gets EIO, and
    // later ones, such as those of a cleanup, work again.
    engine::SetFileCallHook([&](const std::string&, engine::FileCall) { return ++n == fail_at ? EIO : 0; });
    // A throw is allowed but not demanded; what counts is the state of the files afterwards.
    try {
      BackupArchive::Restore(archive_, target_);
    } catch (const BackupError&) {
    }
    engine::SetFileCallHook(nullptr);
    check("failed at call " + std::to_string(fail_at));
    const std::string kept = UserPath() + std::string(BackupArchive::kKeptSuffix);
    // A copy set aside may remain after a failure, but then it must hold the old save in full.
    if (fs::exists(kept)) EXPECT_EQ(Read(kept), kOldUser) << fail_at;
  }
  for (int kill_at = 1; kill_at <= calls; ++kill_at) {
    Write(UserPath(), kOldUser);
    // The child has its own memory but shares the file system, so the parent can inspect what the
    // interrupted restore left on disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int n = 0;
      engine::SetFileCallHook([&](const std::string&, engine::FileCall) {
        // _exit runs no destructors and no handlers, so the restore gets no chance to tidy up,
        // much as with a real kill.
        if (++n == kill_at) _exit(3);
        return 0;
      });
      try {
        BackupArchive::Restore(archive_, target_);
      } catch (...) {
      }
      // The child must end here whether the restore returned or threw; otherwise it would carry on
      // with the loop and the remaining tests as a second test process.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Both exit codes, 3 at the chosen call and 0 after a finished restore, count as normal exits;
    // death by a signal, as in a crash, does not.
    EXPECT_TRUE(WIFEXITED(status)) << kill_at;
    check("killed at call " + std::to_string(kill_at));
  }
}

}  // namespace
}  // namespace riposte
