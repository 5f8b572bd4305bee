/*
 * Exercises the round trip of the player's progress: the profile's files are packed, handed to a
 * fake platform service, delivered back as bytes and unpacked over the local files. The fixture
 * installs that fake and switches integrity checks on, so a test can read what was stored from the
 * fake's list and ask whether a restored file carries a valid signature. Delivery and restore are
 * separate steps: a delivered archive first lands in the progress file, and Restore then consumes
 * it. The platform's replies are raised by hand through static events, so a callback has to be
 * registered before the event it waits for.
 */
#include "services/progress_sync.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/features/platform_identity.h"
#include "device/file_utils.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/debug.h"
#include "profile/backup_archive.h"
#include "profile/game_data.h"
#include "profile/profile_names.h"
#include "storage/local_storage.h"
#include "tests/support/platform_identity_fake.h"
#include "tests/support/shop_profile_fixture.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

class ProgressSyncTest : public testing::ShopProfileTest {
 protected:
  // The base fixture comes first and is torn down last, so the profile exists for as long as the
  // fake service is installed. The previous integrity setting has to be read before it is
  // overwritten, since it is process-wide and TearDown puts it back for other tests.
  void SetUp() override {
    ShopProfileTest::SetUp();
    identity = std::make_shared<testing::RecordingGameService>();
    PlatformIdentity::Install(identity);
    checks_were_on_ = LocalStorage::IntegrityChecksEnabled();
    LocalStorage::SetIntegrityChecksEnabled(true);
  }
  void TearDown() override {
    LocalStorage::SetIntegrityChecksEnabled(checks_were_on_);
    PlatformIdentity::Install(nullptr);
    // The events are static and outlive the fixture, so a handler left over from one test could
    // otherwise run in the next.
    PlatformGameService::ResetEventsForTests();
    ShopProfileTest::TearDown();
  }
  // Reads the file from disk on each call, so a change made in the profile shows up here once it
  // has been written out.
  static std::string UserText() { return FileUtils::ReadAllText(GameData::GetUserFilePath()); }
  // The platform hands back what it stored.
  static void Deliver(const std::vector<std::uint8_t>& bytes) {
    PlatformGameService::ProgressLoaded().Invoke(ProgressSync::GameVersion(), bytes);
  }

  std::shared_ptr<testing::RecordingGameService> identity;
  bool checks_were_on_ = false;
};

TEST_F(ProgressSyncTest, ASavedProgressComesBackSignedForThisDeviceAndTheProgressFileGoes) {
  profile_->SetCoins(4321);
  // The test requests no save between setting the coins and this call, yet 4321 has to be in the
  // packed file, because the restore below looks for it there.
  ASSERT_TRUE(ProgressSync::Save(0));
  ASSERT_EQ(identity->stored.size(), 1u);
  EXPECT_FALSE(fs::exists(ProgressSync::get_FilePath())) << "the local copy goes once handed over";
  const std::string saved = UserText();

  // The player goes on, then takes the stored progress back.
  profile_->SetCoins(5);
  // Puts 5 coins on disk. Without this the user file would still hold 4321, and finding that
  // number after the restore would prove nothing.
  profile_->RequestSave(true);
  ASSERT_NE(UserText(), saved);
  bool answered = false;
  // Registering comes before the delivery, because the event is raised synchronously and a later
  // listener would miss it.
  ProgressSync::QueryPlatform([&] { answered = true; });
  Deliver(identity->stored[0]);
  EXPECT_TRUE(answered);
  ASSERT_TRUE(fs::exists(ProgressSync::get_FilePath()));

  // Up to here the delivery has only created the progress file; this is the step that replaces the
  // user file and uses the archive up.
  ASSERT_TRUE(ProgressSync::Restore());
  EXPECT_NE(UserText().find("4321"), std::string::npos) << "the packed coins are back";
  EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetUserFilePath())) << "signed anew, not taken for damage";
  EXPECT_FALSE(fs::exists(ProgressSync::get_FilePath()));
  // A copy of the old user file under the kept suffix must not stay behind once the restore has
  // succeeded.
  EXPECT_FALSE(fs::exists(GameData::GetUserFilePath() + std::string(BackupArchive::kKeptSuffix)));
}

TEST_F(ProgressSyncTest, ARefusedOrMissingProgressFileRestoresNothingAndSaysSo) {
  profile_->RequestSave(true);
  const std::string before = UserText();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;  // empty: no progress file at all
  };
  const std::vector<BackupFile> hostile_names = {{"../x.xml", "<a/>"}};
  const std::vector<Case> cases = {
      {"no progress file", {}},
      {"not an archive", {1, 2, 3, 4, 5}},
      {"a name outside the folder", BackupArchive::Write(hostile_names)},
      {"an empty user file", BackupArchive::Write({{fs::path(GameData::GetUserFilePath()).filename().string(), ""}})},
  };
  for (const Case& c : cases) {
    // A refused file is kept for another try, so the previous case's archive is still there and
    // would be restored again in a case that writes none.
    ProgressSync::DeleteFile();
    if (!c.bytes.empty()) {
      ASSERT_TRUE(engine::WriteFileAtomic(ProgressSync::get_FilePath(),
                                          std::string_view(reinterpret_cast<const char*>(c.bytes.data()), c.bytes.size())));
    }
    // A new capture for each case, so an error logged by an earlier case cannot satisfy the check.
    engine::LogCapture log;
    EXPECT_FALSE(ProgressSync::Restore()) << c.what;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "not restored")) << c.what;
    EXPECT_EQ(UserText(), before) << c.what;
    // An entry named "../x.xml" joined to the restore folder would land in that folder's parent,
    // which is where this looks.
    EXPECT_FALSE(fs::exists(fs::path(ProgressSync::RestoreFolder()) / ".." / "x.xml")) << c.what;
    EXPECT_EQ(fs::exists(ProgressSync::get_FilePath()), !c.bytes.empty()) << c.what << ": kept for another try";
  }
}

TEST_F(ProgressSyncTest, EachContinuationAndCallbackRunsOnce) {
  int continued = 0;
  ProgressSync::SyncThen([&] { ++continued; });
  EXPECT_EQ(continued, 1) << "nothing pending: at once";
  EXPECT_TRUE(identity->stored.empty());

  ProgressSync::MarkPending();
  ProgressSync::SyncThen([&] { ++continued; });
  EXPECT_EQ(continued, 1) << "pending: after the platform's reply";
  EXPECT_EQ(identity->stored.size(), 1u);
  // The flag is cleared at the hand-over, before the platform has replied; the continuation is
  // what still waits.
  EXPECT_FALSE(ProgressSync::IsPending());
  PlatformGameService::ProgressSaved().Invoke("stored");
  // The second reply checks that the continuation is not queued twice. It would show as a count of
  // 3 after the extra frames below.
  PlatformGameService::ProgressSaved().Invoke("stored again");
  EXPECT_EQ(continued, 1) << "0.1 s after the platform's reply";
  // Two frames of 0.05 s add up to the delay but do not yet run the continuation, so the test
  // pumps on until it does instead of counting frames.
  Frame(0.05);
  Frame(0.05);
  EXPECT_EQ(continued, 1);
  ASSERT_TRUE(PumpUntil([&] { return continued == 2; }));
  Frames(20);
  EXPECT_EQ(continued, 2) << "once";

  // A pending sync that reaches nothing runs its continuation at once, and only then.
  ProgressSync::SetFiles({(tempDir() / "gone.xml").string()});
  ProgressSync::MarkPending();
  ProgressSync::SyncThen([&] { ++continued; });
  EXPECT_EQ(continued, 3);
  PlatformGameService::ProgressSaved().Invoke("late");
  EXPECT_EQ(continued, 3);

  int queried = 0;
  ProgressSync::QueryPlatform([&] { ++queried; });
  // Even an empty delivery counts as the answer and uses the callback up, so the one-byte delivery
  // after it finds nothing to call.
  Deliver({});
  Deliver({7});
  EXPECT_EQ(queried, 1);
}

TEST_F(ProgressSyncTest, EveryRestoredFileIsSignedAndOnlyThose) {
  profile_->RequestSave(true);
  const std::string user = UserText();
  const std::string backup_name(profile_names::kBackupFile);
  const std::string backup_path = (fs::path(GameData::GetUserFilePath()).parent_path() / backup_name).string();
  // Builds the archive by hand from two entries with the same text, so the signatures checked
  // below can only come from the restore and not from a Save.
  const auto bytes = BackupArchive::Write(
      {{fs::path(GameData::GetUserFilePath()).filename().string(), user}, {backup_name, user}});
  ASSERT_TRUE(engine::WriteFileAtomic(ProgressSync::get_FilePath(),
                                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  // A third file of the folder that the archive does not hold keeps what it had.
  const std::string third = (fs::path(GameData::GetUserFilePath()).parent_path() / std::string(profile_names::kThirdFile)).string();
  // Written directly, without a signature. Signing therefore has to follow the archive's entries:
  // a pass over the whole folder would give this file a signature too.
  ASSERT_TRUE(engine::WriteFileAtomic(third, "<extra/>"));
  ASSERT_TRUE(ProgressSync::Restore());
  EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetUserFilePath()));
  EXPECT_TRUE(LocalStorage::VerifyFile(backup_path)) << "the backup copy came back too";
  EXPECT_FALSE(fs::exists(LocalStorage::SignaturePath(third))) << "not restored, not signed";
}

}  // namespace
}  // namespace riposte
