// The progress backup against the game server's front over loopback: the check form, the
// upload's multipart form, the download of the held backup, the native dialogs answered as the
// device answers them, and the restart through the loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/features/platform_identity.h"
#include "device/file_utils.h"
#include "device/native_dialog.h"
#include "foundation/crypto/digest.h"
#include "foundation/job_runner.h"
#include "foundation/json/json_message.h"
#include "platform/engine/native_messages.h"
#include "platform/native/native_alert.h"
#include "profile/backup_archive.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_names.h"
#include "services/progress_sync.h"
#include "tests/services/analytics_fixture.h"
#include "tests/support/platform_identity_fake.h"
#include "tests/support/shop_profile_fixture.h"
#include "server/backup_pages.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;
using game_server::BackupPages;
using game_server::HeldBackup;

// Sits in the held backup's text and not in the device's own user file, so finding it on disk
// means that a restore took place.
constexpr const char* kBackupMarker = "<LaunchCounter value=\"41\" />";

std::string BackupUserText() {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><UserData version=\"1\"><UserSettings language=\"en\" user=\"0\"/>" +
         std::string(kBackupMarker) + "<UserList /></UserData>";
}

// The name goes into the archive as given, with no folder added or removed, so a case can pass one
// such as "../" plus the user file's name.
std::vector<std::uint8_t> Packed(const std::string& name, const std::string& text) {
  return BackupArchive::Write({{name, text}});
}

std::string Hex(const std::vector<std::uint8_t>& bytes) { return Digest::ToHexLower(Digest::Md5(bytes)); }

// std::toupper is undefined for negative values, and a plain char may be negative, hence the cast
// to unsigned char first.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

class ProgressBackupTest : public testing::AnalyticsFrontTest<testing::ShopProfileTest> {
 protected:
  // The base comes first because the addresses are built with Url and the save needs profile_. The
  // save comes last, so the user file on disk is up to date before a test reads it through
  // UserText.
  void SetUp() override {
    AnalyticsFrontTest::SetUp();
    JsonMessage::SetSecret(std::string(kSalt));
    identity = std::make_shared<testing::RecordingGameService>();
    // Starts without a platform player. A profile already marked as backed up is then uploaded
    // without a check, so a test that wants the check sets signedIn or clears the backed-up mark.
    identity->signedIn = false;
    PlatformIdentity::Install(identity);
    Analytics::SetBackupCheckAddress(Url(BackupPages::kCheckPath));
    Analytics::SetBackupUploadAddress(Url(BackupPages::kUploadPath));
    ProgressSync::SetGameVersion("2.2");
    native::NativeAlerts::ResetForTests();
    ASSERT_TRUE(testing::UseShippedEnglish());
    profile_->RequestSave(true);
  }
  // The sync, the identity, its events and the alerts are static state that outlives a test, so
  // each is cleared here before the base takes its own part down.
  void TearDown() override {
    ProgressSync::ResetForTests();
    PlatformIdentity::Install(nullptr);
    PlatformGameService::ResetEventsForTests();
    native::NativeAlerts::ResetForTests();
    AnalyticsFrontTest::TearDown();
  }
  // Reads the file on every call, so it shows what has been written to disk and not what profile_
  // holds in memory.
  static std::string UserText() { return FileUtils::ReadAllText(GameData::GetUserFilePath()); }
  static std::string UserName() { return fs::path(GameData::GetUserFilePath()).filename().string(); }

  // The digest is passed apart from the bytes so that a case can make the two disagree. The level
  // is always 12, which the offer's message is later searched for.
  void Hold(const std::vector<std::uint8_t>& bytes, std::string version, std::string digest) {
    server_.SetBackup(HeldBackup{true, std::move(version), 12, 1767225600, std::move(digest)}, bytes);
  }
  // Presses the shown alert's button the way the device answers.
  void Press(std::size_t index) {
    // A copy, since the answer may bring up another alert while this one is still in use.
    const native::AlertRecord alert = native::NativeAlerts::current();
    // A failed ASSERT leaves only Press, not the test that called it.
    ASSERT_LT(index, alert.buttons.size()) << alert.title << " [" << alert.button_list << "]";
    // The answer is the button's text, posted to the queue. The frame after it delivers the
    // message, so a caller can look at the next dialog as soon as Press returns.
    engine::NativeMessageQueue::Post(NativePopup::kObjectName, NativePopup::kAnswerMethod, alert.buttons[index]);
    Frame();
  }
  std::size_t Alerts() const { return native::NativeAlerts::shown().size(); }
  // The count is the server's total for the whole test, not the number since the last call. The
  // wait also covers the local archive's removal, which may come after the server has counted the
  // upload. More uploads than asked for also pass, so an exact number needs its own check.
  bool UploadsReach(std::uint64_t count) {
    return PumpUntil([&] { return server_.backup_uploads() >= count && !fs::exists(ProgressSync::get_FilePath()); });
  }
  int Fired(int kind) const {
    int n = 0;
    for (int k : scripts_->fired) n += k == kind;
    return n;
  }

  // Shared with PlatformIdentity, so changing signedIn here takes effect in the installed service
  // at once.
  std::shared_ptr<testing::RecordingGameService> identity;
};

TEST_F(ProgressBackupTest, AProfileWithoutBackupIsCheckedThenUploadedAndABackedUpOneWithoutPlayerOnlyUploads) {
  struct Case {
    const char* what;
    bool backed_up;
    bool signed_in;
    std::uint64_t checks;
    const char* mode;  // the check form's flag; none when no check goes out
  };
  // A profile not yet backed up asks with "restore" even without a platform player; a backed-up
  // one asks with "check", and only when a player is signed in. Every case ends in one upload, so
  // the totals run 1, 1, 2 for checks and 1, 2, 3 for uploads.
  const Case cases[] = {
      {"new profile, no backup held", false, false, 1, "restore"},
      {"backed up, no platform player: no check", true, false, 0, nullptr},
      {"backed up, a platform player: checked", true, true, 1, "check"},
  };
  // Running totals, because the server's counters are not reset between cases.
  std::uint64_t uploads = 0, checks = 0;
  for (const Case& c : cases) {
    profile_->SetProgressBackedUp(c.backed_up);
    identity->signedIn = c.signed_in;
    int called = 0;
    ProgressSync::Check([&] { ++called; });
    ASSERT_TRUE(UploadsReach(++uploads)) << c.what;
    checks += c.checks;
    EXPECT_EQ(server_.backup_checks(), checks) << c.what;
    EXPECT_EQ(called, 1) << c.what;
    EXPECT_TRUE(profile_->ProgressBackedUp()) << c.what;
    EXPECT_FALSE(ProgressSync::get_IsAvailable()) << c.what;
    EXPECT_EQ(Alerts(), 0u) << c.what << ": nothing to offer";
    // The service now holds this device's progress, with the digest the upload carried.
    const HeldBackup held = server_.held_backup();
    EXPECT_TRUE(held.exists) << c.what;
    EXPECT_EQ(held.digest.size(), 32u) << c.what;
    EXPECT_EQ(identity->stored.size(), uploads) << c.what << ": the platform gets the bytes too";
    if (c.mode) {
      const auto lines = server_.service_log();
      EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("backup check ") + c.mode + ": none"), lines.end())
          << c.what;
    }
    // The upload has just left a backup on the server. Unless it is emptied, the third case's
    // check would find it and make an offer instead of uploading.
    server_.SetBackup(HeldBackup{}, {});
    PumpUntil([&] { return !server_.held_backup().exists; });
  }
  EXPECT_GE(Fired(8), 1) << "the check's end reaches the rules";
}

TEST_F(ProgressBackupTest, AHeldBackupIsOfferedByItsDigestAndVersionAndRestoredThroughTheLoader) {
  const auto bytes = Packed(UserName(), BackupUserText());
  struct Case {
    const char* what;
    std::string version;
    std::string digest;
    const char* title;  // the dialog shown; none: the check failed
  };
  // The game's version is 2.2. An empty digest is not compared, and case does not matter in one
  // that is. An older backup, 2.1, is offered like an equal one, while 2.3 brings the update
  // dialog. A digest that does not match ends the check with no dialog.
  const Case cases[] = {
      {"empty digest", "2.2", "", ProgressSync::kResultTitle},
      {"upper-case digest", "2.1", Upper(Hex(bytes)), ProgressSync::kResultTitle},
      {"another file's digest", "2.2", Hex({1, 2, 3}), nullptr},
      {"a newer game's backup", "2.3", Hex(bytes), ProgressSync::kUpdateTitle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    native::NativeAlerts::ResetForTests();
    // Keeping the current progress uploads it and marks the profile as backed up. With nobody
    // signed in, the next case would then skip its check, so the mark is cleared each time.
    profile_->SetProgressBackedUp(false);
    Hold(bytes, c.version, c.digest);
    int called = 0;
    const std::uint64_t checks = server_.backup_checks();
    ProgressSync::Check([&] { ++called; });
    // The callback runs once the outcome is known, before the player has answered. That is why a
    // case with a dialog can have called at 1 while IsCheckFinished is still false.
    ASSERT_TRUE(PumpUntil([&] { return called == 1; })) << c.what;
    EXPECT_EQ(server_.backup_checks(), checks + 1) << c.what;
    EXPECT_EQ(UserText().find(kBackupMarker), std::string::npos) << c.what << ": nothing restored before the player says so";
    if (!c.title) {
      EXPECT_EQ(Alerts(), 0u) << c.what;
      EXPECT_FALSE(fs::exists(ProgressSync::get_FilePath())) << c.what;
      EXPECT_TRUE(log().Contains(engine::LogType::Error, std::string(ProgressSync::kBadFile))) << c.what;
      EXPECT_TRUE(ProgressSync::IsCheckFinished()) << c.what;
      // No dialog is up to press and no upload follows, so the rest of the loop does not apply.
      continue;
    }
    ASSERT_EQ(Alerts(), 1u) << c.what;
    EXPECT_EQ(native::NativeAlerts::current().title, Localization::Get(c.title)) << c.what;
    EXPECT_TRUE(ProgressSync::get_IsAvailable()) << c.what << ": the backup waits for the player";
    EXPECT_FALSE(ProgressSync::IsCheckFinished()) << c.what;
    // The second button keeps the current progress: it is uploaded and replaces the backup.
    const std::uint64_t uploads = server_.backup_uploads();
    // The update dialog of the 2.3 case goes through here too: its second button also keeps the
    // current progress and uploads it.
    Press(1);
    ASSERT_TRUE(UploadsReach(uploads + 1)) << c.what;
    EXPECT_EQ(UserText().find(kBackupMarker), std::string::npos) << c.what;
    EXPECT_TRUE(ProgressSync::IsCheckFinished()) << c.what;
  }

  // Restore, then confirm: the backup replaces the saved files and the game restarts.
  native::NativeAlerts::ResetForTests();
  Hold(bytes, "2.2", Hex(bytes));
  identity->signedIn = true;  // backed up now: a platform player lets the check look again
  // Without a callback there is no call to count, so the wait is for the alert itself.
  ProgressSync::Check(nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Alerts() == 1; }));
  const native::AlertRecord offer = native::NativeAlerts::current();
  EXPECT_NE(offer.message.find("12"), std::string::npos) << "the backup's level: " << offer.message;
  Press(0);
  ASSERT_EQ(native::NativeAlerts::current().title, Localization::Get(ProgressSync::kConfirmTitle));
  Press(1);  // not yet: the offer again
  ASSERT_EQ(native::NativeAlerts::current().title, Localization::Get(ProgressSync::kResultTitle));
  // The first press accepts the offer and brings the confirmation back; the second accepts the
  // confirmation, and only then are the files replaced.
  Press(0);
  Press(0);
  EXPECT_NE(UserText().find(kBackupMarker), std::string::npos);
  // The last step is the hub and the loader is somewhere in the list, so the restart passed
  // through the loader before it got there.
  EXPECT_EQ(services_->steps.back(), "raid hub");
  EXPECT_NE(std::find(services_->steps.begin(), services_->steps.end(), "loader"), services_->steps.end());
  EXPECT_FALSE(fs::exists(ProgressSync::get_FilePath()));
  EXPECT_FALSE(ProgressSync::get_IsAvailable());
}

TEST_F(ProgressBackupTest, ADamagedOrHostileDownloadIsRefusedWholeAndTheLocalProgressStays) {
  const auto good = Packed(UserName(), BackupUserText());
  std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  // Only the first case is a broken archive. The others are written whole by BackupArchive and
  // must be refused for an entry's name or for its content.
  const struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"cut short", cut},
      {"a name outside the folder", Packed("../" + UserName(), BackupUserText())},
      {"an unknown file", Packed("notes.xml", "<a/>")},
      {"a user file that is no user document", Packed(UserName(), "<Other/>")},
  };
  const std::string before = UserText();
  for (const Case& c : cases) {
    native::NativeAlerts::ResetForTests();
    // Even without a digest to check, the archive itself is checked before any offer.
    Hold(c.bytes, "2.2", "");
    int called = 0;
    ProgressSync::Check([&] { ++called; });
    ASSERT_TRUE(PumpUntil([&] { return called == 1; })) << c.what;
    EXPECT_EQ(Alerts(), 0u) << c.what;
    EXPECT_EQ(UserText(), before) << c.what;
    EXPECT_FALSE(fs::exists(ProgressSync::get_FilePath())) << c.what;
    // An entry named "../" plus the file name would land one level above the restore folder. When
    // that folder's path ends in a separator, the first parent_path only drops the separator and
    // the second steps up.
    EXPECT_FALSE(fs::exists(fs::path(ProgressSync::RestoreFolder()).parent_path().parent_path() / UserName()))
        << c.what;
    EXPECT_TRUE(ProgressSync::IsCheckFinished()) << c.what << ": the check fails";
  }
}

TEST_F(ProgressBackupTest, APeriodicUploadRunsOneIntervalAfterItsStartAndZeroStartsNone) {
  ProgressSync::CheckAfter(0.0f);
  EXPECT_FALSE(ProgressSync::HasPeriodicJob());
  // Marks a backup as waiting, which is enough to keep CheckAfter from starting a job; no server
  // is needed for it.
  ProgressSync::SetAvailable(true);
  ProgressSync::CheckAfter(300.0f);
  EXPECT_FALSE(ProgressSync::HasPeriodicJob()) << "not while a check runs";
  ProgressSync::SetAvailable(false);

  ProgressSync::CheckAfter(300.0f);
  ASSERT_TRUE(ProgressSync::HasPeriodicJob());
  // 299 frames of one second stay just short of the 300-second interval; the two after them reach
  // 301 and cross it.
  Frames(299, 1.0);
  EXPECT_EQ(server_.backup_uploads(), 0u);
  Frames(2, 1.0);
  ASSERT_TRUE(UploadsReach(1));
  Frames(300, 1.0);
  ASSERT_TRUE(UploadsReach(2));
  // A later call replaces the job: one interval from now, not two uploads per interval.
  ProgressSync::CheckAfter(300.0f);
  // The frames run here now add up to 902 seconds. A first job left running would have been due
  // again at 900, next to the new one's upload.
  Frames(301, 1.0);
  ASSERT_TRUE(UploadsReach(3));
  // UploadsReach accepts more than three, so this line is what shows that the old job is gone.
  EXPECT_EQ(server_.backup_uploads(), 3u);
}

TEST_F(ProgressBackupTest, OfflineTheCheckFailsAtOnceAndTellsTheRules) {
  SetReachable(false);
  int called = 0;
  ProgressSync::Check([&] { ++called; });
  // No frame is pumped after Check, so the callback must have run inside the call.
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(ProgressSync::IsCheckFinished());
  EXPECT_EQ(Fired(8), 1);
  EXPECT_EQ(server_.backup_checks(), 0u);
  SetReachable(true);
}

}  // namespace
}  // namespace riposte
