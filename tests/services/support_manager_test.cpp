// The problem report: log capture and exception sorting, the sending rules, the report's
// contents, the fatal problem that closes the game once, the web form post over loopback and
// the customer-support metadata.
#include "services/support_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "base/file_paths.h"
#include "core/screens/screen_manager.h"
#include "data/content_source.h"
#include "device/build_config.h"
#include "device/device_info.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/engine_settings.h"
#include "platform/native/keychain.h"
#include "platform/engine/screen.h"
#include "platform/ui/image.h"
#include "online/player_state.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "protocol/player_messages.h"
#include "services/game_exit.h"
#include "services/support.h"
#include "services/web_form.h"
#include "ui/windows/window_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/golden_picture.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/social_kits_fake.h"

namespace riposte {
namespace {

using engine::LogType;
using Names = SupportReportNames;

// One recorded report post. The callbacks are kept along with the fields, so a test decides when
// the upload ends, and whether it succeeds, by calling done or failed itself.
struct Post {
  std::string address;
  std::map<std::string, std::string> fields;
  std::function<void()> done;
  std::function<void(const std::string&)> failed;
};

// Fixture for the tests of the component. Make sets up the single SupportManager instance with a
// poster that records into posts_, so no report leaves the process, and teardown puts the static
// state the tests change back to its defaults.
class SupportManagerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::ClearQuitRequest();
    // A saved profile another test left must not reach the reports.
    FilePaths::InitForTests((tempDir() / "home").string(), (tempDir() / "cache").string());
  }
  // The component goes first: its poster holds a pointer to this fixture and must not outlive it.
  // The rates, the debug mode and the quit request are static, so a value left here would decide
  // what the next test may send.
  void TearDown() override {
    SupportManager::ResetForTests();
    SupportRates::Current() = SupportRates();
    BuildConfig::SetDebugMode(false);
    engine::Application::ClearQuitRequest();
    EngineTest::TearDown();
  }
  // The component in a developer build, or a release build with its switch; posts recorded.
  SupportManager& Make(bool developer, const char* extra = "") {
    // The build kind must be set before Setup, which reads it to decide whether there is a
    // component at all.
    BuildConfig::SetDebugMode(developer);
    // release="true" is the switch that lets a release build have the component. extra adds more
    // child elements, such as filters or a button delay.
    const std::string text = std::string("<support><timer enabled=\"false\" release=\"true\"/>") + extra + "</support>";
    EXPECT_TRUE(doc_.load_string(text.c_str()));
    // An ASSERT macro returns without a value, so a function that returns the manager has to use
    // EXPECT.
    EXPECT_TRUE(SupportManager::Setup(doc_.document_element()));
    SupportManager* manager = SupportManager::Instance();
    // The poster calls neither callback. An upload therefore stays running until the test ends it,
    // which the tests of overlapping reports rely on.
    manager->SetPoster([this](const std::string& address, const std::map<std::string, std::string>& fields,
                              std::function<void()> done, std::function<void(const std::string&)> failed) {
      posts_.push_back({address, fields, std::move(done), std::move(failed)});
    });
    return *manager;
  }
  // Decodes the base64 archive field of a recorded post and opens it as a zip. The field lookup
  // throws if the post carries no archive, which fails the test.
  static std::unique_ptr<ZipArchive> ArchiveOf(const Post& post) {
    const auto bytes = StringUtils::FromBase64Padded(post.fields.at(Names::kArchiveField));
    EXPECT_TRUE(bytes);
    return std::make_unique<ZipArchive>(*bytes);
  }
  pugi::xml_document doc_;
  std::vector<Post> posts_;
};

// The type ends at the first blank or colon after the keyword, not at the first colon:
// "engine::ArgumentException: bad value" keeps its "engine::" and loses only ": bad value". The
// keyword matches in both spellings, "Exception" and "exception", and may end the message. Without
// it, as in "std::bad_alloc" or an empty message, the placeholder is given.
TEST(SupportExceptionType, TakesTheMessageUpToTheBlankOrColonAfterTheKeyword) {
  const struct {
    const char* message;
    const char* type;
  } cases[] = {
      {"std::bad_alloc", Names::kPlaceholderType},
      {"engine::ArgumentException: bad value", "engine::ArgumentException"},
      {"engine::FormatException at line 3", "engine::FormatException"},
      {"my_exception", "my_exception"},
      {"", Names::kPlaceholderType},
  };
  for (const auto& c : cases) EXPECT_EQ(SupportManager::GetExceptionType(c.message), c.type) << c.message;
}

// Sampling must be repeatable: the same id and weight give the same answer on each run, so a
// player is either in the share or out of it. The test works the hash out independently and
// compares the decisions.
TEST(SupportSampling, AWeightSamplesAFixedShareByTheLoginIdsHash) {
  // FNV-1a of the id, modulo 20000 for the weight 0.5, below 10001.
  const auto fnv = [](std::string_view text) {
    std::uint32_t h = 0x811C9DC5u;
    // Each character is taken as unsigned, so a byte above 127 is not sign-extended before the
    // xor. The multiplication wraps at 32 bits, which the hash depends on.
    for (unsigned char ch : text) h = (h ^ ch) * 0x01000193u;
    return h;
  };
  int sampled = 0;
  for (int i = 0; i < 200; ++i) {
    const std::string id = "user-" + std::to_string(i);
    // The remainder runs from 0 to 19999 and the values 0 to 10000 are sampled, which is 10001 of
    // 20000 or just over half.
    const bool expected = fnv(id) % 20000u < 10001u;
    EXPECT_EQ(SupportManager::Sampled(0.5f, id), expected) << id;
    sampled += expected;
  }
  // About 100 of the 200 ids should be sampled. The wide limits only rule out a hash that puts
  // nearly all ids on one side, and since the ids are fixed the number is the same on each run.
  EXPECT_GT(sampled, 60);
  EXPECT_LT(sampled, 140);
  // Without the keychain every player is sampled, within the two bounds.
  std::string left;
  // Finds the first id that the weight 0.5 leaves out, so the keychain checks below start from a
  // player who is normally not sampled.
  for (int i = 0; left.empty(); ++i) {
    if (!SupportManager::Sampled(0.5f, "user-" + std::to_string(i))) left = "user-" + std::to_string(i);
  }
  native::KeychainStore::SetSupported(false);
  EXPECT_FALSE(DeviceInfo::KeychainSupported());
  EXPECT_TRUE(SupportManager::Sampled(0.5f, left));
  // The lower bound still holds without a keychain: a weight this small samples nobody.
  EXPECT_FALSE(SupportManager::Sampled(0.00001f, left));
  // Keychain support is a static setting and this test has no fixture to restore it. The check
  // after it shows that the same id is left out again.
  native::KeychainStore::SetSupported(true);
  EXPECT_FALSE(SupportManager::Sampled(0.5f, left));
  // The bounds go by the weight alone: 0.95 and above takes any id and 0.00001 takes none. An
  // empty id is sampled at 0.3 but not at 0.
  const struct {
    float weight;
    const char* id;
    bool sampled;
  } cases[] = {
      {0.95f, "anyone", true}, {1.0f, "anyone", true}, {0.00001f, "anyone", false},
      {0.0f, "", false},       {0.3f, "", true},
  };
  for (const auto& c : cases) EXPECT_EQ(SupportManager::Sampled(c.weight, c.id), c.sampled) << c.weight;
}

// Feeds one message of each kind, then four exceptions that differ in text and stack length. The
// counters must sort them, and the log must show each under its label.
TEST_F(SupportManagerTest, TheCaptureCountsByKindKeepsLongStacksAndLabelsFilteredExceptions) {
  SupportManager& manager = Make(true, "<filters><filter raw=\"known glitch\"/></filters>");
  manager.OnLogMessage("plain line", "", LogType::Log);
  manager.OnLogMessage("careful", "", LogType::Warning);
  manager.OnLogMessage("broken", "", LogType::Error);
  manager.OnLogMessage("asserted", "", LogType::Assert);
  // The stack lengths 41 and 40 sit on either side of the limit: the longer one is written
  // indented on the line after the message, the shorter one is dropped.
  manager.OnLogMessage("std::bad_alloc_exception: none left", std::string(41, 's'), LogType::Exception);
  manager.OnLogMessage("a std::out_of_range_exception: 9", std::string(40, 't'), LogType::Exception);
  // The filter text "known glitch" is only a part of this message, so a filter matches by
  // substring. The message stays in the log, but under the label FILTERED.
  manager.OnLogMessage("engine::IOException: a known glitch", "anywhere", LogType::Exception);
  manager.OnLogMessage("no keyword", "", LogType::Exception);
  const SupportManager::Counts& c = manager.Counters();
  EXPECT_GE(c.logs, 1);  // the manager's own lines add to it
  EXPECT_EQ(c.warnings, 1);
  // An assert counts as an error, so the Error and the Assert message together give 2.
  EXPECT_EQ(c.errors, 2);
  // The four exceptions fall one into each of the four counters from here on, so no exception is
  // counted twice or lost.
  EXPECT_EQ(c.first, 1);
  EXPECT_EQ(c.second, 1);
  EXPECT_EQ(c.filtered, 1);
  EXPECT_EQ(c.others, 1);
  const std::string log = manager.LogTail();
  EXPECT_NE(log.find("[WARNING] careful\n"), std::string::npos);
  EXPECT_NE(log.find("[EXCEPTION] std::bad_alloc_exception: none left\n  " + std::string(41, 's')), std::string::npos);
  EXPECT_EQ(log.find(std::string(40, 't')), std::string::npos) << "a stack of 40 is not kept";
  EXPECT_NE(log.find("[FILTERED] engine::IOException: a known glitch\n"), std::string::npos);
}

TEST_F(SupportManagerTest, TheLogKeepsItsNewestFourMebibytes) {
  SupportManager& manager = Make(true);
  const std::string line(1000, 'x');
  // 5000 lines of 1000 characters are about 5 million bytes, more than the 4194304 of the bound,
  // so the oldest lines must go while the last one stays.
  for (int i = 0; i < 5000; ++i) manager.OnLogMessage(i == 4999 ? "last one" : line, "", LogType::Log);
  const std::string tail = manager.LogTail();
  EXPECT_LE(tail.size(), SupportManager::kMaxLogBytes);
  // Trimming may cost at most about two lines. A log that was emptied or halved on overflow would
  // pass the upper limit but fail here.
  EXPECT_GT(tail.size(), SupportManager::kMaxLogBytes - 2000);
  EXPECT_NE(tail.find("last one"), std::string::npos);
}

// Follows a release build through its one report: nothing without an exception, a single post for
// two exceptions close together, and no further report for a third.
TEST_F(SupportManagerTest, AReleaseBuildSendsOnlyAfterExceptionsAndOnce) {
  SupportManager& manager = Make(false);
  // With the rates at 1 the sampling lets everyone through, so only the exception rules decide
  // here.
  SupportRates::Current() = {1.0f, 1.0f, 1.0f};
  EXPECT_FALSE(manager.CanSend()) << "no exception counted";
  // TrySend asks whether a report may go before it posts, so the same button that works for a
  // developer does nothing here.
  manager.TrySend("button");
  EXPECT_TRUE(posts_.empty());
  EXPECT_FALSE(manager.PanelShown());
  manager.OnLogMessage("engine::Exception: one", "", LogType::Exception);
  // The exception does not post at once; it makes a report due a little later, which gives
  // following exceptions the chance to be part of it.
  EXPECT_TRUE(manager.SendPending());
  Frames(60);  // 1 s
  manager.OnLogMessage("engine::Exception: two", "", LogType::Exception);  // finds it pending
  // Together 130 frames, or about 2.2 s at 60 frames a second, have passed since the first
  // exception. One post means the second exception did not schedule a report of its own.
  Frames(70);
  ASSERT_EQ(posts_.size(), 1u);
  EXPECT_TRUE(manager.ErrorReportSent());
  EXPECT_TRUE(manager.ErrorMarkerShown());
  EXPECT_EQ(posts_[0].address, SupportManager::kDefaultReportAddress);
  EXPECT_NE(posts_[0].fields.at(Names::kInfoField).find("EXCEPTION"), std::string::npos);
  // Ends the upload as a success. Only now is the info text taken over as the last one sent.
  posts_[0].done();
  EXPECT_FALSE(manager.Uploading());
  EXPECT_EQ(manager.LastSentText(), posts_[0].fields.at(Names::kInfoField));
  manager.OnLogMessage("engine::Exception: three", "", LogType::Exception);
  EXPECT_FALSE(manager.CanSend()) << "a second report with exceptions";
  EXPECT_FALSE(manager.SendPending());
  EXPECT_FALSE(std::filesystem::exists(SupportManager::ArchiveCopyPath())) << "no copy in release";
}

// A report that falls due during an upload is dropped, not queued. The first upload is never ended
// here, so the 4 s run past the due time while it is still going.
TEST_F(SupportManagerTest, AReportDueWhileAnUploadRunsSendsNothing) {
  SupportManager& manager = Make(true);
  manager.Send("first");
  ASSERT_EQ(posts_.size(), 1u);
  manager.OnLogMessage("engine::Exception: during", "", LogType::Exception);
  ASSERT_TRUE(manager.SendPending());
  Frames(4 * 60);
  // The pending mark must clear even though nothing was sent; otherwise later exceptions would
  // find a report that never comes.
  EXPECT_FALSE(manager.SendPending());
  EXPECT_EQ(posts_.size(), 1u);
}

// Only one upload runs at a time, so the fatal problem posts nothing of its own here. It is noted,
// and the quit waits for the running upload to end.
TEST_F(SupportManagerTest, AFatalProblemDuringAnUploadQuitsOnceWhenItEnds) {
  SupportManager& manager = Make(true);
  manager.Send("first");
  SupportManager::ReportProblem("damaged save");
  EXPECT_EQ(posts_.size(), 1u);
  EXPECT_TRUE(manager.ProblemReported());
  EXPECT_FALSE(engine::Application::quitRequested());
  // A failed upload must close the game just as a successful one does, or a fatal problem without
  // a network would leave the game running.
  posts_[0].failed("HTTP status 500");
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_TRUE(GameExit::FatalProblem());
  EXPECT_TRUE(std::filesystem::exists(SupportManager::ArchiveCopyPath())) << "a developer build keeps a copy";
}

// The normal course of a fatal problem: its report goes out first, and the quit is requested only
// from the callback that ends the upload.
TEST_F(SupportManagerTest, AFatalProblemIsReportedThenQuits) {
  SupportManager& manager = Make(true);
  SupportManager::ReportProblem("no profile could be made");
  ASSERT_EQ(posts_.size(), 1u);
  const auto archive = ArchiveOf(posts_[0]);
  // No exception was logged, so the subject is the fatal text followed by the ending for a run
  // without exceptions.
  EXPECT_NE(archive->ReadString(Names::kReportEntry).find(std::string(Names::kFatalSubject) + Names::kFatalWithoutExceptions),
            std::string::npos);
  EXPECT_NE(posts_[0].fields.at(Names::kInfoField).find("FATAL"), std::string::npos);
  EXPECT_FALSE(engine::Application::quitRequested());
  posts_[0].done();
  EXPECT_TRUE(engine::Application::quitRequested());
  (void)manager;
}

// ReportProblem is static and has to work when Setup made no component. With no report to wait
// for, it logs the problem and the quit text and requests the quit straight away.
TEST_F(SupportManagerTest, AReleaseBuildWithoutTheSwitchHasNoComponentAndQuitsAtOnce) {
  engine::LogCapture log;
  BuildConfig::SetDebugMode(false);
  // enabled="true" does not help a release build: release="false" alone keeps the component out.
  ASSERT_TRUE(doc_.load_string("<support><timer enabled=\"true\" release=\"false\"/></support>"));
  EXPECT_FALSE(SupportManager::Setup(doc_.document_element()));
  EXPECT_EQ(SupportManager::Instance(), nullptr);
  SupportManager::ReportProblem("start-up failed");
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_TRUE(log.Contains(LogType::Error, "Fatal problem: start-up failed"));
  EXPECT_TRUE(log.Contains(LogType::Error, std::string(GameExit::kQuitText)));
  EXPECT_FALSE(log.Contains(LogType::Error, GameExit::kTagLead)) << "no profile: no tag";
}

// The result tells the caller who closes the game: true means a report is on its way and its end
// quits, false leaves the caller to show the dialog.
TEST_F(SupportManagerTest, AStartupProblemIsReportedWhereAReportMayGoElseTheDialogEndsTheGame) {
  // A release build without exceptions may not send: nothing goes out, nothing quits yet.
  SupportManager& release = Make(false);
  EXPECT_FALSE(SupportManager::ReportStartupProblem("damaged data files: 2"));
  EXPECT_TRUE(posts_.empty());
  EXPECT_FALSE(engine::Application::quitRequested());
  // The refused problem must not count as reported, since nothing was sent and no upload will end
  // the game.
  EXPECT_FALSE(release.ProblemReported());
  // Both the component and the exit state are static. They are cleared here so that the fatal flag
  // checked below can only come from the developer half.
  SupportManager::ResetForTests();
  GameExit::ResetForTests();
  // A developer build reports; the upload's end closes the game.
  SupportManager& developer = Make(true);
  EXPECT_TRUE(SupportManager::ReportStartupProblem("damaged data files: 2"));
  ASSERT_EQ(posts_.size(), 1u);
  EXPECT_TRUE(developer.ProblemReported());
  EXPECT_TRUE(GameExit::FatalProblem());
  EXPECT_FALSE(engine::Application::quitRequested());
  posts_[0].done();
  EXPECT_TRUE(engine::Application::quitRequested());
  GameExit::ResetForTests();
}

// Without a profile and with no launch counted, the report uses placeholders and leaves the launch
// line out instead of showing a zero.
TEST_F(SupportManagerTest, TheReportCarriesTheLogAndReportWithoutProfileOrLaunchCounter) {
  SupportManager& manager = Make(true);
  manager.OnLogMessage("the line before", "", LogType::Log);
  const std::string report = manager.BuildReport("subject");
  EXPECT_NE(report.find("Player: " + std::string(Names::kPlaceholderTag)), std::string::npos);
  EXPECT_NE(report.find("Player info: no profile"), std::string::npos);
  EXPECT_EQ(report.find("Launch "), std::string::npos);
  const auto archive = ZipArchive(manager.ZipFiles(report));
  // With no saved files on the disk the archive holds just two entries, the log before the report.
  EXPECT_EQ(archive.Names(), (std::vector<std::string>{Names::kLogEntry, Names::kReportEntry}));
  const std::string log = archive.ReadString(Names::kLogEntry);
  // The log entry also contains the whole report text, so it can be read without the other entry.
  EXPECT_NE(log.find(report), std::string::npos);
  EXPECT_NE(log.find("[LOG] the line before"), std::string::npos);
  const std::string header = manager.BuildDeviceInfo();
  EXPECT_EQ(header.find("launch "), std::string::npos);
  // Building the header raises the report number only when there is a launch count, so it is still
  // 0 after the call above.
  EXPECT_EQ(manager.ReportNumber(), 0);
}

// Covers the numbering of reports within a launch and which saved files go into the archive, and
// in what order.
TEST_F(SupportManagerTest, TheArchiveTakesTheFirstSavedCopyThereAndTheReportNumbersFollow) {
  SupportManager& manager = Make(true);
  GameData::Instance().SetLaunchCount(4);
  // The home and cache folders lie under the test's temporary directory and may not exist yet, so
  // the parent folders are made first.
  const auto write = [](const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  };
  // The report shows the number before the header counts this report.
  const std::string report = manager.BuildReport("subject");
  EXPECT_NE(report.find("Launch 4, report 0"), std::string::npos) << report;
  // BuildDeviceInfo has a side effect: it raises the report number, here from 0 to 1, and shows
  // the new value. BuildReport only reads it, which is why the next report shows 1. Swapping these
  // calls changes the numbers.
  EXPECT_NE(manager.BuildDeviceInfo().find("launch 4 report 1"), std::string::npos);
  EXPECT_NE(manager.BuildReport("again").find("Launch 4, report 1"), std::string::npos);
  // Only the backup copy there: it is taken; then the main copy wins; the cached settings last.
  write(GameData::GetBackupFilePath(), "<backup/>");
  {
    const ZipArchive archive(manager.ZipFiles(report));
    EXPECT_EQ(archive.Names(), (std::vector<std::string>{Names::kSavedDataEntry, Names::kLogEntry, Names::kReportEntry}));
    EXPECT_EQ(archive.ReadString(Names::kSavedDataEntry), "<backup/>");
  }
  // Main and backup copy share one entry name, so the archive never holds both. The content
  // "<main/>" shows which one was taken.
  write(GameData::GetUserFilePath(), "<main/>");
  write(FilePaths::GetCacheFile4(), "<settings/>");
  const ZipArchive archive(manager.ZipFiles(report));
  EXPECT_EQ(archive.Names(), (std::vector<std::string>{Names::kSavedDataEntry, Names::kLogEntry, Names::kReportEntry,
                                                       Names::kSettingsEntry}));
  EXPECT_EQ(archive.ReadString(Names::kSavedDataEntry), "<main/>");
  EXPECT_EQ(archive.ReadString(Names::kSettingsEntry), "<settings/>");
  // The launch count of 4 is kept in the shared GameData, so it is dropped before another test can
  // see it.
  GameData::Reset();
}

TEST_F(SupportManagerTest, AFileLargerThanTheArchiveTakesIsLeftOutAndTheLogStaysWithinItsBound) {
  SupportManager& manager = Make(true);
  const auto write = [](const std::string& path, std::size_t bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
  };
  // A main copy past the bound gives way to the backup; settings past it are left out.
  write(GameData::GetUserFilePath(), SupportManager::kMaxFileBytes + 1);
  write(GameData::GetBackupFilePath(), SupportManager::kMaxFileBytes);
  write(FilePaths::GetCacheFile4(), SupportManager::kMaxFileBytes + 1);
  // The log is filled right up to its bound, so the archive's log entry has to add the report to a
  // log that has no room left.
  const std::string line(1000, 'l');
  while (manager.LogTailView().size() < SupportManager::kMaxLogBytes) manager.OnLogMessage(line, "", LogType::Log);
  const std::string report = manager.BuildReport("subject");
  const ZipArchive archive(manager.ZipFiles(report));
  EXPECT_EQ(archive.Names(), (std::vector<std::string>{Names::kSavedDataEntry, Names::kLogEntry, Names::kReportEntry}));
  // The size tells the copies apart: the main copy would be one byte longer.
  EXPECT_EQ(archive.Read(Names::kSavedDataEntry).size(), SupportManager::kMaxFileBytes);
  // The entry may exceed the log's bound only by the report itself and up to 64 bytes of text
  // around it.
  EXPECT_LE(archive.Read(Names::kLogEntry).size(), SupportManager::kMaxLogBytes + report.size() + 64);
  GameData::Reset();
}

// Plain http is taken only for the loopback address; for other hosts the report must travel over
// https. Other schemes are refused even on loopback, and so is text that is no address.
TEST_F(SupportManagerTest, TheReportAddressIsHttpsOrLoopbackHttp) {
  const struct {
    const char* address;
    bool taken;
  } cases[] = {
      {"https://reports.example/in", true}, {"http://127.0.0.1:8080/service/report", true},
      {"http://reports.example/in", false}, {"ftp://127.0.0.1/x", false}, {"not an address", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SupportManager::SetReportAddress(c.address), c.taken) << c.address;
    if (c.taken) EXPECT_EQ(SupportManager::Config().reportAddress, c.address);
  }
  ASSERT_TRUE(doc_.load_string("<support><button delay=\"7\"/><loader noVideo=\"3\" video=\"4\" stuck=\"5\"/></support>"));
  // The settings are static and can be loaded without a component. Setup further down then hands
  // the loader's values to the instance.
  SupportManager::LoadSettings(doc_.document_element());
  EXPECT_FLOAT_EQ(SupportManager::Config().buttonDelaySeconds, 7.0f);
  BuildConfig::SetDebugMode(true);
  ASSERT_TRUE(SupportManager::Setup(doc_.document_element()));
  // The limits come in the order noVideo, video, stuck, whatever the order of the attributes.
  EXPECT_EQ(SupportManager::Instance()->WaitLimits(), (std::array<float, 3>{3.0f, 4.0f, 5.0f}));
}

// PanelShown and IsPanelVisible differ: a developer build has the panel from the start, but it
// becomes visible only with the first report.
TEST_F(SupportManagerTest, TheSendButtonIsDisabledForItsDelayAfterAReport) {
  SupportManager& manager = Make(true, "<button delay=\"3\"/>");
  EXPECT_TRUE(manager.PanelShown());
  EXPECT_FALSE(manager.IsPanelVisible());
  manager.OnSendClicked();
  EXPECT_EQ(posts_.size(), 1u);
  EXPECT_TRUE(manager.IsPanelVisible());
  EXPECT_FALSE(manager.ButtonInteractable());
  EXPECT_NE(manager.InfoText().find("Sending: "), std::string::npos);
  // With a delay of 3 s the button is still disabled after 120 frames, or 2 s, and enabled again
  // after 240, or 4 s. The upload is never ended here, so the button follows the clock and not the
  // upload.
  Frames(2 * 60);
  EXPECT_FALSE(manager.ButtonInteractable());
  Frames(2 * 60);
  EXPECT_TRUE(manager.ButtonInteractable());
}

// The placement depends on the current screen, on whether a window is on top and on an applied
// fight result. The events are raised directly, without real screens or windows changing.
TEST_F(SupportManagerTest, ThePanelFollowsTheScreenTheTopWindowAndTheFightResult) {
  SupportManager& manager = Make(true);
  const auto window = engine::GameObject::Create("Window")->AddComponent<engine::Image>();
  const WindowRef top(window.get());
  const WindowRef none;
  using P = SupportPanelPlacement;
  ScreenManager& screens = ScreenManager::Instance();
  WindowManager& windows = WindowManager::Instance();
  // The cases form one sequence, not independent checks: each step starts from the state the one
  // before it left. "The window gone", for example, returns to LowerMiddle only because the hub is
  // still the current screen.
  const struct {
    const char* what;
    std::function<void()> step;
    P placement;
  } cases[] = {
      {"set up", [] {}, P::Corner},
      {"the hub", [&] { screens.ScreenChanged.Invoke(2); }, P::LowerMiddle},
      {"a window over it", [&] { windows.TopWindowChanged().Invoke(top); }, P::Corner},
      {"the window gone", [&] { windows.TopWindowChanged().Invoke(none); }, P::LowerMiddle},
      {"an inventory screen", [&] { screens.ScreenChanged.Invoke(3); }, P::Corner},
      {"a result away from the fight", [&] { manager.OnFightResultApplied(); }, P::Corner},
      {"the fight", [&] { screens.ScreenChanged.Invoke(5); }, P::LowerMiddle},
      {"its result", [&] { manager.OnFightResultApplied(); }, P::Corner},
      {"no window on the fight", [&] { windows.TopWindowChanged().Invoke(none); }, P::LowerMiddle},
  };
  for (const auto& c : cases) {
    c.step();
    EXPECT_EQ(manager.Placement(), c.placement) << c.what;
    // In the corner both anchor and pivot are at the right edge, so the panel ends there. In the
    // lower middle the pivot is the panel's own centre, placed at 0.43 of the width, which is 344
    // on a screen 800 wide.
    const bool corner = c.placement == P::Corner;
    EXPECT_EQ(manager.Layout()->anchorMin(), engine::Vector2(corner ? 1.0f : 0.43f, 0.0f)) << c.what;
    EXPECT_EQ(manager.Layout()->anchorMax(), manager.Layout()->anchorMin()) << c.what;
    EXPECT_EQ(manager.Layout()->pivot(), engine::Vector2(corner ? 1.0f : 0.5f, 0.0f)) << c.what;
    EXPECT_EQ(manager.Layout()->anchoredPosition(), engine::Vector2(0.0f, 0.0f)) << c.what;
  }
  // Gone with the component: the events reach nothing.
  SupportManager::ResetForTests();
  screens.ScreenChanged.Invoke(2);
  windows.TopWindowChanged().Invoke(top);
  WindowManager::ResetForTests();
  ScreenManager::ResetInstance();
}

// Compares the drawn panel with stored pictures, once in the corner and once as placed on the hub.
TEST_F(SupportManagerTest, ThePanelAsADeveloperSeesIt) {
  // The stored pictures only match at one size, so the resolution is fixed before the panel is
  // made.
  engine::Screen::SetResolution(800, 600, false);
  SupportManager& manager = Make(true);
  manager.OnLogMessage("engine::Exception: broken", "", LogType::Exception);
  manager.OnSendClicked();
  ASSERT_EQ(posts_.size(), 1u);
  EXPECT_TRUE(manager.SendingShown());
  EXPECT_TRUE(manager.ErrorMarkerShown());
  EXPECT_TRUE(manager.IsPanelVisible());
  EXPECT_FALSE(manager.ButtonInteractable());
  // The label is checked against the real text here, before that text is replaced for the picture.
  EXPECT_EQ(manager.InfoLabel()->text(), manager.InfoText());
  // The header carries the time: the picture shows a fixed one of the same form.
  manager.InfoLabel()->set_text("Sending: [1767139200] developer |\n player-7 | version 1.0 | EXCEPTION");
  Frames(2);
  testing::ExpectFrameLooksLikeGolden("tests/services/golden/support_panel.png");
  ScreenManager::Instance().ScreenChanged.Invoke(2);
  Frames(2);
  testing::ExpectFrameLooksLikeGolden("tests/services/golden/support_panel_hub.png");
  ScreenManager::ResetInstance();
}

// The info commands write their results to the log, so they have to run before the report is put
// together to be part of it. A developer build runs them, a release build only with its debugInfo
// switch.
TEST_F(SupportManagerTest, TheConsolesInfoCommandsRunBeforeAReportWhereTheBuildAllowsThem) {
  int runs = 0;
  const std::vector<std::function<void()>> commands = {[&runs] {
    ++runs;
    engine::Debug::Log("online report: 3 players");
  }};
  const struct {
    bool developer;
    const char* extra;
    int runs;
  } cases[] = {
      {true, "", 1},
      {false, "", 0},
      {false, "<release debugInfo=\"true\"/>", 1},
  };
  // The counter is set back for each case because the commands capture it by reference and are
  // shared by all three.
  for (const auto& c : cases) {
    runs = 0;
    SupportManager& manager = Make(c.developer, c.extra);
    manager.SetInfoCommands(commands);
    manager.Send("info");
    EXPECT_EQ(runs, c.runs) << c.extra;
    EXPECT_EQ(manager.LogTail().find("[LOG] online report: 3 players") != std::string::npos, c.runs > 0);
    // The heading is logged in each case, even where the build does not allow the commands to run.
    EXPECT_NE(manager.LogTail().find("[WARNING] --- developer information ---"), std::string::npos);
    // There is one instance at a time, so the component is removed before the next case sets it up
    // for another build kind.
    SupportManager::ResetForTests();
  }
}

class WebFormTest : public engine::testing::EngineTest {
 protected:
  engine::testing::LoopbackHttpServer server_;
};

// Three posts share the counters ok and errors: one that succeeds, one that fails and one disposed
// while it waits. The totals at the end show that each of the first two called back once and the
// third not at all.
TEST_F(WebFormTest, OneCallbackByTheAnswersStatusAndNoneAfterDispose) {
  server_.Answer("/form", [](const engine::testing::RecordedRequest&) { return std::string("{}"); });
  int ok = 0;
  std::vector<std::string> errors;
  auto form = WebForm::Post(server_.Url("/form"), {{"a", "1"}, {"b", "two"}}, [&] { ++ok; },
                            [&](const std::string& e) { errors.push_back(e); });
  ASSERT_TRUE(PumpUntil([&] { return ok + errors.size() > 0; }));
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(server_.Requests().size(), 1u);
  EXPECT_EQ(server_.Requests()[0].fields.size(), 2u);

  // The server has no answer registered for this path and replies 404, which must reach the
  // failure callback with the status in its text.
  auto failing = WebForm::Post(server_.Url("/no-such-form"), {{"a", "1"}}, [&] { ++ok; },
                               [&](const std::string& e) { errors.push_back(e); });
  ASSERT_TRUE(PumpUntil([&] { return !errors.empty(); }));
  EXPECT_EQ(ok, 1);
  EXPECT_NE(errors[0].find("404"), std::string::npos) << errors[0];

  // The answer waits (on the server's thread, bounded) until the post has been disposed.
  std::atomic<bool> arrived{false};
  std::mutex heldLock;
  std::condition_variable heldWake;
  bool disposed = false;
  // The handler first signals that the request has arrived, then holds the answer back. The 5 s
  // limit keeps the server's thread from hanging if the test stops before it releases it.
  server_.Answer("/held", [&](const engine::testing::RecordedRequest&) {
    arrived = true;
    std::unique_lock<std::mutex> lock(heldLock);
    heldWake.wait_for(lock, std::chrono::seconds(5), [&] { return disposed; });
    return std::string("{}");
  });
  auto held = WebForm::Post(server_.Url("/held"), {{"a", "1"}}, [&] { ++ok; },
                            [&](const std::string& e) { errors.push_back(e); });
  // Waiting for the arrival makes sure the post is really under way, so Dispose is tested on a
  // running request and not on one that has yet to start.
  ASSERT_TRUE(PumpUntil([&] { return arrived.load(); }));
  EXPECT_TRUE(held->Running());
  held->Dispose();
  {
    // The flag is set under the lock the handler waits with. Otherwise the change could fall
    // between its check and its sleep, and the wake-up would be missed.
    std::lock_guard<std::mutex> lock(heldLock);
    disposed = true;
  }
  heldWake.notify_all();
  // The answer is free to come now. The frames give a late callback the chance to run, so the
  // unchanged counters below mean something.
  Frames(10);
  EXPECT_FALSE(held->Running());
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(errors.size(), 1u);
}

// Adds a recording support kit to the manager fixture, so the tests can read the JSON that would
// go to the support screens and still use Make.
class SupportMetadataTest : public SupportManagerTest {
 protected:
  void SetUp() override {
    SupportManagerTest::SetUp();
    native::SupportKit::Install(kit_);
  }
  void TearDown() override {
    native::SupportKit::ResetForTests();
    SupportManagerTest::TearDown();
  }
  std::shared_ptr<testing::RecordingSupportKit> kit_ = std::make_shared<testing::RecordingSupportKit>();
};

// The first screen opens before there is a component and the second after an exception was logged.
// The difference between the two shows that the metadata is built anew for each screen, while
// registration happens once over all the calls.
TEST_F(SupportMetadataTest, RegisteredOnceAndEachScreenGetsCurrentValuesWithPlaceholders) {
  Support::ShowFaqs();
  SupportManager& manager = Make(true);
  manager.OnLogMessage("engine::Exception: seen", "", LogType::Exception);
  Support::ShowFaqs();
  Support::ShowConversation();
  Support::ShowRateAlert();
  EXPECT_EQ(kit_->registered.size(), 1u);
  ASSERT_EQ(kit_->shown.size(), 2u);
  const auto first = nlohmann::json::parse(kit_->shown[0]);
  const auto second = nlohmann::json::parse(kit_->shown[1]);
  // Without a profile or an online player the keys are still sent, with a placeholder as their
  // value.
  EXPECT_EQ(first[SupportMetadataKeys::kProfile], SupportMetadataKeys::kNone);
  EXPECT_EQ(first[SupportMetadataKeys::kOnline], SupportMetadataKeys::kNone);
  EXPECT_TRUE(first.contains(SupportMetadataKeys::kModel));
  EXPECT_TRUE(first.contains(SupportMetadataKeys::kMemory));
  // The exception key is left out, not set to a placeholder, as long as no exception has been
  // seen.
  EXPECT_FALSE(first.contains(SupportMetadataKeys::kExceptions));
  EXPECT_EQ(second[SupportMetadataKeys::kExceptions], SupportMetadataKeys::kSeen);
  EXPECT_EQ(second[SupportMetadataKeys::kExceptionKind], SupportMetadataKeys::kOtherKind);
  EXPECT_EQ(kit_->conversations.size(), 1u);
  EXPECT_EQ(kit_->alerts, std::vector<std::string>{Support::kInfoText});
}

// The FAQ screen names the reachability and the install mode as the engine does.
TEST_F(SupportMetadataTest, ReachabilityAndInstallModeGoByTheirEngineNames) {
  engine::EngineSettings& settings = engine::EngineSettings::Current();
  // These engine settings are shared by the whole process, so the values found are kept and put
  // back at the end.
  const engine::NetworkReachability keptReachability = settings.internet_reachability;
  const engine::ApplicationInstallMode keptMode = settings.install_mode;
  struct Case {
    engine::NetworkReachability reachability;
    engine::ApplicationInstallMode mode;
    const char* reachabilityName;
    const char* modeName;
  };
  const Case cases[] = {
      {engine::NetworkReachability::NotReachable, engine::ApplicationInstallMode::Store, "NotReachable", "Store"},
      {engine::NetworkReachability::ReachableViaCarrierDataNetwork, engine::ApplicationInstallMode::Editor,
       "ReachableViaCarrierDataNetwork", "Editor"},
      {engine::NetworkReachability::ReachableViaLocalAreaNetwork, engine::ApplicationInstallMode::Unknown,
       "ReachableViaLocalAreaNetwork", "Unknown"},
  };
  for (const Case& c : cases) {
    settings.internet_reachability = c.reachability;
    settings.install_mode = c.mode;
    Support::ShowFaqs();
    ASSERT_FALSE(kit_->shown.empty());
    // The kit collects each screen shown, so the last entry is the one that belongs to this case.
    const auto shown = nlohmann::json::parse(kit_->shown.back());
    EXPECT_EQ(shown[SupportMetadataKeys::kReachability], c.reachabilityName);
    EXPECT_EQ(shown[SupportMetadataKeys::kInstallMode], c.modeName);
  }
  settings.internet_reachability = keptReachability;
  settings.install_mode = keptMode;
}

// The clan fields appear only when a clan name is stored; with an empty name both the name and the
// role are left out.
TEST_F(SupportMetadataTest, TheStoredClanComesOnlyWithItsNameAndTheNicknameFromItsTag) {
  GameData::Instance();
  auto shortPlayer = std::make_shared<protocol::ShortPlayer>();
  shortPlayer->set_player_id(7);
  shortPlayer->set_nickname("Ann#0042");
  auto pub = std::make_shared<protocol::PublicPlayer>();
  pub->set_short_player(shortPlayer);
  auto player = std::make_shared<protocol::Player>();
  player->set_public_player(pub);
  PlayerState::Apply(player);
  PlayerState::SetStoredClanName("", false);
  const auto without = SupportMetadata::Build();
  EXPECT_EQ(without[SupportMetadataKeys::kPlayer], 7);
  // Of "Ann#0042" only the part from the '#' on is passed, so the chosen name itself does not
  // reach the support screen.
  EXPECT_EQ(without[SupportMetadataKeys::kNickname], "#0042");
  EXPECT_FALSE(without.contains(SupportMetadataKeys::kAccount));
  EXPECT_FALSE(without.contains(SupportMetadataKeys::kAccountKind));
  PlayerState::SetStoredClanName("Wolves", false);
  // The stored role is a number, and 2 comes out as "OFFICER" both in the metadata and in the
  // player info of the report.
  PlayerState::SetStoredClanRole(2, false);
  const auto with = SupportMetadata::Build();
  EXPECT_EQ(with[SupportMetadataKeys::kAccount], "Wolves");
  EXPECT_EQ(with[SupportMetadataKeys::kAccountKind], "OFFICER");
  EXPECT_NE(SupportManager::BuildPlayerInfo().find("clan Wolves (OFFICER)"), std::string::npos);
  GameData::Reset();
}

// With a profile the FAQ screen gets its values in order, its progress title among them.
class SupportProfileMetadataTest : public testing::ProfileFilesTest {
 protected:
  // The kit is installed by the test itself and held statically, so it is taken out again before
  // the profile fixture is torn down.
  void TearDown() override {
    native::SupportKit::ResetForTests();
    ProfileFilesTest::TearDown();
  }
};

TEST_F(SupportProfileMetadataTest, TheProfilesValuesComeInOrderWithItsProgressTitle) {
  auto kit = std::make_shared<testing::RecordingSupportKit>();
  native::SupportKit::Install(kit);
  // A fatal failure inside the helper would only leave the helper. The macro ends this test too,
  // before the line below uses a profile that was not made.
  ASSERT_NO_FATAL_FAILURE(StartSampleProfile());
  GameData::Profile()->SetProgressName("Harbour");
  Support::ShowFaqs();
  ASSERT_EQ(kit->shown.size(), 1u);
  // The ordered JSON type is needed here: the plain one sorts its keys by name, and the order they
  // were sent in would be lost.
  const auto shown = nlohmann::ordered_json::parse(kit->shown[0]);
  EXPECT_FALSE(shown.contains(SupportMetadataKeys::kProfile));
  std::vector<std::string> keys;
  for (const auto& [key, value] : shown.items()) keys.push_back(key);
  const auto at = std::find(keys.begin(), keys.end(), SupportMetadataKeys::kLevel);
  // Makes sure that five keys follow before the range is read. If the level key is missing the
  // distance is 0, so that case fails here as well.
  ASSERT_GE(std::distance(at, keys.end()), 5);
  EXPECT_EQ(std::vector<std::string>(at, at + 5),
            (std::vector<std::string>{SupportMetadataKeys::kLevel, SupportMetadataKeys::kExperience,
                                      SupportMetadataKeys::kProgressTitle, SupportMetadataKeys::kGems,
                                      SupportMetadataKeys::kCoins}));
  EXPECT_EQ(shown[SupportMetadataKeys::kProgressTitle], "Harbour");
}

}  // namespace
}  // namespace riposte
