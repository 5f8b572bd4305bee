// The crash, failure and damage harness of the saved profile, over the real start-up load and
// the real save on real files. Kill trials run the save in a child process (this test program
// again, its child test picked by the environment) that is SIGKILLed before each file-system
// call of a save and at random moments; after each, the next start must find the profile
// whole and at most the one unconfirmed save behind. Figures go to the test's output.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "content/items/shop_catalog.h"
#include "device/device_info.h"
#include "platform/engine/atomic_file.h"
#include "platform/native/keychain.h"
#include "profile/data_folder.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_names.h"
#include "storage/damaged_files.h"
#include "storage/data_digest.h"
#include "storage/local_storage.h"
#include "storage/saved_file_read.h"
#include "storage/stored_data.h"
#include "tests/support/failing_writes.h"
#include "tests/support/profile_files_fixture.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChildRoot = "RIPOSTE_SAVE_HARNESS_ROOT";
constexpr const char* kChildKillAt = "RIPOSTE_SAVE_HARNESS_KILL_AT";

class SaveHarnessTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({"initial_user.xml", "user_template.xml", "products.xml"});
  }
  void TearDown() override {
    engine::SetFileCallHook(nullptr);
    ProfileFilesTest::TearDown();
    // The start-ups loaded the catalogue; later tests start without it.
    ShopCatalog::ResetForTests();
  }
  GameData& Start() {
    GameData::Reset();
    GameData::Instance().LoadAll();
    return GameData::Instance();
  }
  static long long Coins() { return std::atoll(GameData::Instance().CurrentUser().attribute("coins").value()); }
  static void SetCoins(long long coins) {
    GameData::Instance().CurrentUser().attribute("coins").set_value(std::to_string(coins).c_str());
  }
  // Starts with a saved profile of `coins`, then counts the file-system calls of the save of
  // coins + 1 (every file changes: the user file, its backup; the user storage as it needs).
  int CallsOfOneSave(long long coins) {
    Start();
    SetCoins(coins);
    GameData::Profile()->RequestSave(true);
    int calls = 0;
    engine::SetFileCallHook([&](const std::string&, engine::FileCall) {
      ++calls;
      return 0;
    });
    SetCoins(coins + 1);
    GameData::Profile()->RequestSave(true);
    engine::SetFileCallHook(nullptr);
    return calls;
  }
  std::string Folder() const { return fs::path(GameData::GetUserFilePath()).parent_path().string(); }
  // Set-asides made since the start of a trial: a whole profile needs none.
  int SetAsides() const {
    int n = 0;
    for (const auto& name : testing::NamesIn(Folder())) n += name.find(".corrupt") != std::string::npos;
    return n;
  }

  // One child: loads the profile from this test's files and saves coins 1, 2, ... above what it
  // found, appending each confirmed value to the progress file. kill_at > 0 kills it before
  // that file-system call of its saves; 0 runs until killed from outside.
  pid_t SpawnChild(int kill_at, const std::string& progress) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv(kChildRoot, root().c_str(), 1);
      ::setenv(kChildKillAt, std::to_string(kill_at).c_str(), 1);
      ::setenv("RIPOSTE_SAVE_HARNESS_PROGRESS", progress.c_str(), 1);
      // The child runs its one test whatever shard of the suite the parent is.
      for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"}) {
        ::unsetenv(name);
      }
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      const char* argv[] = {"save-harness-child", "--gtest_filter=SaveHarnessTest.ChildSavesUntilKilled",
                            nullptr};
      ::execv("/proc/self/exe", const_cast<char* const*>(argv));
      ::_exit(127);
    }
    return pid;
  }
  static long long LastConfirmed(const std::string& progress, long long otherwise) {
    std::ifstream in(progress);
    long long value = otherwise;
    for (long long v; in >> v;) value = v;
    return value;
  }

  struct Figures {
    int trials = 0;
    int whole = 0;
    int lost = 0;
  };
  // After a trial: the next start has the profile whole, at most the unconfirmed save ahead of
  // the last confirmed one, never behind it.
  void CheckNextStart(long long confirmed, Figures& figures, const std::string& trace) {
    ++figures.trials;
    Start();
    const long long coins = Coins();
    const bool verified = LocalStorage::VerifyFile(GameData::GetUserFilePath());
    const bool whole = verified && SetAsides() == 0 && (coins == confirmed || coins == confirmed + 1);
    figures.whole += whole;
    figures.lost += coins < confirmed;
    EXPECT_TRUE(whole) << trace << ": coins " << coins << " after " << confirmed << " confirmed, verified "
                       << verified << ", set aside " << SetAsides();
  }
};

// Not a test of its own: the body of the kill trials' child processes.
TEST_F(SaveHarnessTest, ChildSavesUntilKilled) {
  const char* shared_root = std::getenv(kChildRoot);
  if (!shared_root) GTEST_SKIP() << "the kill trials' child; it runs only under them";
  // The parent's files and device (the signatures are bound to the device id).
  native::KeychainStore::SetStoreFile((fs::path(shared_root) / "keychain.json").string());
  DeviceInfo::ResetForTests();
  FilePaths::InitForTests((fs::path(shared_root) / "persistent").string(), (fs::path(shared_root) / "cache").string());
  DataFolder::ResetForTests();
  DataFolder::Reset(false);
  Start();
  const int kill_at = std::atoi(std::getenv(kChildKillAt));
  int calls = 0;
  engine::SetFileCallHook([&](const std::string&, engine::FileCall) {
    if (kill_at > 0 && ++calls == kill_at) ::raise(SIGKILL);
    return 0;
  });
  const int progress = ::open(std::getenv("RIPOSTE_SAVE_HARNESS_PROGRESS"), O_WRONLY | O_APPEND | O_CREAT, 0644);
  const long long base = Coins();
  for (long long i = 1; i <= (kill_at > 0 ? 1 : 100000); ++i) {
    SetCoins(base + i);
    GameData::Profile()->RequestSave(true);
    const std::string line = std::to_string(base + i) + "\n";
    if (::write(progress, line.data(), line.size()) < 0) break;
  }
  ::close(progress);
}

TEST_F(SaveHarnessTest, AKilledSaveLeavesTheProfileWholeAndAtMostOneSaveBehind) {
  const int calls_per_save = CallsOfOneSave(1000);
  ASSERT_GT(calls_per_save, 10);
  GameData::Reset();

  Figures figures;
  const std::string progress = (root() / "progress.txt").string();
  // Counts the saves the child has confirmed so far.
  auto confirmedSaves = [&] {
    std::ifstream in(progress);
    int lines = 0;
    for (long long v; in >> v;) ++lines;
    return lines;
  };
  auto run = [&](int kill_at, int after_saves, const std::string& trace) {
    Start();
    const long long before = Coins();
    GameData::Reset();
    fs::remove(progress);
    const pid_t pid = SpawnChild(kill_at, progress);
    ASSERT_GT(pid, 0);
    int status = 0;
    bool ended = false;
    if (after_saves > 0) {
      // Killed while it is busy with the save after the chosen count: wherever that save is.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (confirmedSaves() < after_saves && std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
          ended = true;
          break;
        }
        std::this_thread::yield();
      }
      EXPECT_FALSE(ended) << trace << ": the child ended before it was killed";
      EXPECT_GE(confirmedSaves(), after_saves) << trace << ": the child did not save in time";
      if (!ended) ::kill(pid, SIGKILL);
    }
    if (!ended) ::waitpid(pid, &status, 0);
    // A trial counts only when the kill landed.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << trace << ": the child was not killed";
    // A killed child leaves its own test folder behind.
    const std::string prefix = "riposte-test-" + std::to_string(pid) + "-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ec)) {
      if (entry.path().filename().string().starts_with(prefix)) fs::remove_all(entry.path(), ec);
    }
    CheckNextStart(LastConfirmed(progress, before), figures, trace);
    GameData::Reset();
  };
  // Before each file-system call of a save.
  for (int k = 1; k <= calls_per_save; ++k) run(k, 0, "before call " + std::to_string(k));
  // At random moments of a run that saves and saves: after a seeded number of confirmed saves,
  // wherever the next one has got to.
  std::mt19937 random(52);
  std::uniform_int_distribution<int> moment(1, 40);
  for (int i = 0; i < 12; ++i) run(0, moment(random), "random moment " + std::to_string(i));
  std::cout << "kill trials: " << figures.trials << ", profiles whole " << figures.whole
            << ", saves lost silently " << figures.lost << "\n";
  EXPECT_EQ(figures.lost, 0);
  EXPECT_EQ(figures.whole, figures.trials);
}

// One failing call per call site of a save, with each of the errors a disk gives: the save says
// so, the next save tick writes it, and the next start has it.
TEST_F(SaveHarnessTest, AFailedCallOfASaveIsReportedAndTheNextTickWritesIt) {
  const int calls_per_save = CallsOfOneSave(2000);

  Figures figures;
  long long coins = 2001;
  for (int k = 1; k <= calls_per_save; ++k) {
    for (int err : {ENOSPC, EIO, EACCES}) {
      const std::string trace = "call " + std::to_string(k) + ", " + std::strerror(err);
      int calls = 0;
      engine::SetFileCallHook([&](const std::string&, engine::FileCall) { return ++calls == k ? err : 0; });
      SetCoins(++coins);
      bool reported = false;
      try {
        GameData::Profile()->RequestSave(true);
      } catch (const SaveError& e) {
        reported = e.reason() == std::strerror(err);
      }
      engine::SetFileCallHook(nullptr);
      // A call that only syncs a folder already holding the pair may fail without losing
      // anything; every other failure is reported, never taken for a save.
      EXPECT_TRUE(reported || SaveScheduler::PendingFailure().empty()) << trace;
      SaveScheduler::Tick();
      EXPECT_TRUE(SaveScheduler::PendingFailure().empty()) << trace;
    }
    CheckNextStart(coins, figures, "failed call " + std::to_string(k));
  }
  std::cout << "failure trials: " << figures.trials * 3 << " failed calls, profiles whole " << figures.whole << " of "
            << figures.trials << " starts, saves lost silently " << figures.lost << "\n";
  EXPECT_EQ(figures.lost, 0);
}

// Every file of the home after two runs, damaged every way a machine damages files: no crash, no
// write outside the home, the verified copy never overwritten, and a clear reason for each case
// that cannot go on.
TEST_F(SaveHarnessTest, ADamagedFileOfTheHomeNeverCostsTheVerifiedProfile) {
  Start();
  SetCoins(3000);
  GameData::Profile()->RequestSave(true);
  Start();
  SetCoins(3001);
  GameData::Profile()->RequestSave(true);
  GameData::Reset();
  const std::string folder = Folder();
  const fs::path kept = root() / "kept";
  fs::create_directories(kept);
  fs::copy(folder, kept, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const fs::path outside = root() / "outside.txt";

  enum class Damage { Empty, Half, BitFlip, OtherDevice, WrongSignature, Huge, Folder, LinkIn, LinkOut, NoPermission };
  const std::pair<Damage, const char*> damages[] = {
      {Damage::Empty, "truncated"},       {Damage::Half, "half"},
      {Damage::BitFlip, "bit flips"},     {Damage::OtherDevice, "another device's valid file"},
      {Damage::WrongSignature, "wrong signature"}, {Damage::Huge, "100 MB"},
      {Damage::Folder, "a folder"},       {Damage::LinkIn, "a link into the home"},
      {Damage::LinkOut, "a link out of the home"}, {Damage::NoPermission, "no permission"}};
  int cases = 0, stopped = 0;
  for (const std::string& name : testing::NamesIn((kept).string())) {
    for (const auto& [damage, label] : damages) {
      const std::string trace = name + ": " + label;
      SCOPED_TRACE(trace);
      if (damage == Damage::NoPermission && ::geteuid() == 0) continue;  // root reads anything
      fs::remove_all(folder);
      fs::copy(kept, folder, fs::copy_options::recursive);
      DamagedFiles::ResetForTests();
      std::ofstream(outside, std::ios::trunc) << "not the game's";
      const std::string path = (fs::path(folder) / name).string();
      const std::string bytes = ReadFile(path);
      switch (damage) {
        case Damage::Empty:
          WriteFile(path, "");
          break;
        case Damage::Half:
          WriteFile(path, bytes.substr(0, bytes.size() / 2));
          break;
        case Damage::BitFlip: {
          std::string flipped = bytes;
          for (std::size_t i = 7; i < flipped.size(); i += 97) flipped[i] ^= 0x10;
          WriteFile(path, flipped);
          break;
        }
        case Damage::OtherDevice:
          if (name.ends_with(".sig")) {
            WriteFile(path, DataDigest::OfText(ReadFile(path.substr(0, path.size() - 4)), "another device"));
          } else {
            std::string other = bytes;
            if (auto at = other.find("3001"); at != std::string::npos) other.replace(at, 4, "7777");
            WriteFile(path, other);
          }
          break;
        case Damage::WrongSignature:
          WriteFile(name.ends_with(".sig") ? path : LocalStorage::SignaturePath(path), "0123456789abcdef0123456789abcdef");
          break;
        case Damage::Huge:
          fs::resize_file(path, std::uintmax_t{100} << 20);
          break;
        case Damage::Folder:
          fs::remove(path);
          fs::create_directory(path);
          break;
        case Damage::LinkIn:
          fs::remove(path);
          fs::create_symlink(fs::path(folder) / "data_version.xml", path);
          break;
        case Damage::LinkOut:
          fs::remove(path);
          fs::create_symlink(outside, path);
          break;
        case Damage::NoPermission:
          fs::permissions(path, fs::perms::none);
          break;
      }
      ++cases;
      bool loaded = false;
      try {
        Start();
        loaded = GameData::Profile() != nullptr;
      } catch (const SavedFileError& e) {
        // Cannot go on: one clear line naming the file, nothing renamed.
        ++stopped;
        EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        EXPECT_EQ(SetAsides(), 0);
      }
      if (loaded) {
        // The user file carried the progress, or its backup did: never the template user.
        const bool user_file = name.starts_with("user_data");
        if (user_file) EXPECT_EQ(Coins(), 3001);
        SetCoins(Coins() + 1);
        try {
          GameData::Profile()->RequestSave(true);
          EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetUserFilePath()));
        } catch (const SaveError& e) {
          // A folder where a save goes: the save says so (and the runner would exit 3).
          EXPECT_EQ(damage, Damage::Folder) << e.what();
        }
      }
      GameData::Reset();
      EXPECT_EQ(ReadFile(outside), "not the game's");
      if (!name.starts_with("data_version")) {
        EXPECT_EQ(ReadFile(fs::path(folder) / "data_version.xml"), ReadFile(kept / "data_version.xml"));
      }
    }
  }
  std::cout << "damage cases: " << cases << ", stopped with a reason " << stopped << "\n";
}

}  // namespace
}  // namespace riposte
