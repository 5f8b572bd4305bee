// The service start-up against the game server's front over loopback: the profile service's
// requester sends the start request signed with the secrets file's salt, the server recomputes
// the signature and answers from its script, and the reply switches the journal's uploads.
#include "services/service_startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/startup/startup_host.h"
#include "data/service_stores.h"
#include "data/settings_reader.h"
#include "device/native_dialog.h"
#include "foundation/crypto/digest.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/native_messages.h"
#include "platform/native/native_alert.h"
#include "profile/backup_archive.h"
#include "profile/player_profile.h"
#include "services/progress_sync.h"
#include "tests/support/rules_services_fake.h"
#include "rules/rules_hosts.h"
#include "server/backup_pages.h"
#include "ui/text/localization.h"
#include "foundation/json/json_message.h"
#include "foundation/secrets_file.h"
#include "profile/game_data.h"
#include "core/util/stage_variables.h"
#include "server/service_pages.h"
#include "profile/profile_hosts.h"
#include "profile/profile_service.h"
#include "device/file_utils.h"
#include "services/event_journal.h"
#include "tests/services/analytics_fixture.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

using game_server::ServiceForm;

// Keeps the fatal dialog's message instead of showing it.
class FatalRecorder : public StartupHost {
 public:
  // Dropping onClosed means nothing that waits for the dialog to close runs here. The last test
  // relies on this: its callback still has to arrive, so it cannot hang on the dialog.
  void ShowFatalError(const std::string& message, std::function<void()> onClosed) override {
    messages.push_back(message);
    (void)onClosed;
  }
  // Kept in a list of its own, so that a test can compare what was shown with what was reported.
  void ReportProblem(const std::string& message) override { reported.push_back(message); }
  std::vector<std::string> messages;
  std::vector<std::string> reported;
};

// Runs the start-up against the analytics front with a sample profile on disk. The parts under
// test keep their state in process-wide objects, so SetUp puts them in a known state and TearDown
// resets them; state a test changes beyond those it has to put back itself.
class ServiceStartupTest : public testing::AnalyticsFrontTest<testing::ProfileFilesTest> {
 protected:
  void SetUp() override {
    AnalyticsFrontTest::SetUp();
    // A fatal assertion inside StartSampleProfile only leaves that function. This wrapper carries
    // it out to SetUp, so the rest does not run on a half-built profile.
    ASSERT_NO_FATAL_FAILURE(StartSampleProfile());
    // The server checks signatures with the same entry of the secrets file that the game signs
    // with. With another salt each start form would arrive with signature_ok false.
    server_.SetServiceSalt(SecretsFile::Text(ServiceStartup::kSaltEntry));
    Analytics::SetMainAddress(ServiceUrl());
    // Starting from off means that a switch found on later was turned on by the reply.
    EventJournal::Instance().SetUploadSwitch(false);
    // As the start-up installs it.
    ProfileHosts::Modify([](ProfileHosts& hosts) {
      // Goes straight to the step after a successful settings read, so these tests need no
      // settings file. Tests about the reading itself install ServiceStartup::ReadSettings in its
      // place.
      hosts.settingsRequester = [](ProfileService::Callback done) {
        ServiceStartup::OnSettingsRead(true, std::move(done));
      };
    });
  }
  // The statics outlive the fixture, so news, table rows, hosts or an upload switch left behind
  // would show up in the next test. The base fixture goes last, after everything built on it is
  // reset.
  void TearDown() override {
    ServiceStartup::ResetForTests();
    ProgressSync::ResetForTests();
    NewsList::Clear();
    IntTableStore::Clear();
    native::NativeAlerts::ResetForTests();
    RulesHosts::Modify([](RulesHosts& hosts) { hosts.services = nullptr; });
    ProfileService::ResetForTests();
    StartupHost::Install(nullptr);
    EventJournal::Instance().SetUploadSwitch(false);
    AnalyticsFrontTest::TearDown();
  }
  // The signed forms the server received with that action.
  std::size_t FormsWith(std::string_view action) const {
    std::size_t count = 0;
    for (const ServiceForm& form : server_.service_forms()) {
      // The condition is added as 0 or 1, so a form with the right action but a bad signature
      // counts for nothing.
      for (const auto& [key, value] : form.fields) count += key == "action" && value == action && form.signature_ok;
    }
    return count;
  }
  // Unlike FormsWith this keeps forms whose signature failed, so a test can count the requests and
  // check signature_ok separately.
  std::vector<ServiceForm> StartForms() const {
    std::vector<ServiceForm> forms;
    for (const ServiceForm& form : server_.service_forms()) {
      for (const auto& [key, value] : form.fields) {
        if (key == "action" && value == "start") forms.push_back(form);
      }
    }
    return forms;
  }
};

TEST_F(ServiceStartupTest, AStartUpSendsTheSignedStartRequestAndTheReplySwitchesUploadsOn) {
  ASSERT_FALSE(server_.Execute("start upload 1 uid user-42"));
  int loaded = 0;
  // Counts the announcements themselves. HasLoaded alone would stay true and hide a second one.
  ProfileService::Instance().AddLoaded("test", [&] { ++loaded; });
  ProfileService::Instance().Start();
  ASSERT_TRUE(PumpUntil([&] { return ProfileService::Instance().HasLoaded(); }));
  EXPECT_EQ(loaded, 1);
  const std::vector<ServiceForm> forms = StartForms();
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_TRUE(forms[0].signature_ok) << "the server recomputes the signature with the game's salt";
  EXPECT_EQ(JsonMessage::Secret(), SecretsFile::Text(ServiceStartup::kSaltEntry));
  EXPECT_EQ(EventJournal::Instance().UploadSwitch(), EventJournal::kSwitchOn);
  EXPECT_EQ(Analytics::Current().replyTextB, "user-42");
  // The new session was journalled as it started.
  ASSERT_FALSE(EventJournal::Instance().Events().empty());
  EXPECT_EQ(EventJournal::Instance().Events().back().kind, 1);
}

// Each case fails at a different point: no address to send to, a reply with a status other than
// ok, and a reply that does not parse. The profile service must still finish loading, or the game
// would wait for ever.
TEST_F(ServiceStartupTest, AnUnsetAddressOrARefusedFormStillAnswersTheRequesterOnce) {
  struct Case {
    const char* name;
    std::string address;
    std::string script;
  };
  const Case cases[] = {
      {"unset address", "", ""},
      {"wrong status", ServiceUrl(), "start raw {\"status\":\"busy\"}"},
      {"not json", ServiceUrl(), "start raw <html>"},
  };
  for (const Case& c : cases) {
    // After the first case the service already counts as loaded, and the wait on HasLoaded would
    // pass at once without this reset.
    ProfileService::ResetForTests();
    ProfileHosts::Modify([](ProfileHosts& hosts) {
      hosts.settingsRequester = [](ProfileService::Callback done) {
        ServiceStartup::OnSettingsRead(true, std::move(done));
      };
    });
    Analytics::SetMainAddress(c.address);
    if (!c.script.empty()) ASSERT_FALSE(server_.Execute(c.script)) << c.name;
    int loaded = 0;
    ProfileService::Instance().AddLoaded("test", [&] { ++loaded; });
    ProfileService::Instance().Start();
    ASSERT_TRUE(PumpUntil([&] { return ProfileService::Instance().HasLoaded(); })) << c.name;
    EXPECT_EQ(loaded, 1) << c.name;
    // No case may turn uploads on: the switch was off before the loop, and only a usable reply may
    // change it.
    EXPECT_EQ(EventJournal::Instance().UploadSwitch(), EventJournal::kSwitchOff) << c.name;
  }
}

// The rules hear whether a backup waits for the player, as the game's rules services tell them.
class SyncAwareRules : public testing::RecordingRulesServices {
 public:
  // Asks ProgressSync at the moment of the call, so the rules see a backup that turned up during
  // the pass and not a value fixed at set-up.
  bool IsProgressSyncAvailable() override { return ProgressSync::get_IsAvailable(); }
};

// A pass with its scripts recorded and the backup pages of the front.
class StartupPassTest : public ServiceStartupTest {
 protected:
  // Adds recorded scripts, rules services and the two backup addresses to the base set-up. The
  // base has to run first, since it starts the front whose addresses are used here.
  void SetUp() override {
    ServiceStartupTest::SetUp();
    scripts_ = std::make_shared<testing::RecordingScripts>();
    InstallTestGameServices(scripts_);
    rules_ = std::make_shared<SyncAwareRules>();
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = rules_; });
    Analytics::SetBackupCheckAddress(Url(game_server::BackupPages::kCheckPath));
    Analytics::SetBackupUploadAddress(Url(game_server::BackupPages::kUploadPath));
    // The restore test stores its backup under this same version, so the two have to change
    // together.
    ProgressSync::SetGameVersion("2.2");
    native::NativeAlerts::ResetForTests();
    ASSERT_TRUE(testing::UseShippedEnglish());
  }
  static std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
  static std::string Md5(const std::vector<std::uint8_t>& bytes) { return Digest::ToHexLower(Digest::Md5(bytes)); }
  // Numbers the entries by their place in the list: the first added gets 1, the sixth gets 6. Pass
  // no digest to leave the picture without one. The assertion inside ends only this helper, not
  // the calling test.
  void AddNews(const std::string& name, const std::optional<std::string>& md5) {
    ASSERT_TRUE(NewsList::Add(NewsList::MakeEntry(name, "title", Url(std::string(game_server::BackupPages::kNewsPrefix) + name),
                                                  md5, static_cast<int>(NewsList::Entries().size()) + 1, -1, {}, "", "",
                                                  "", "")));
  }
  // Gives null for a name the list lacks. The pointer leads into the list, so look the entry up
  // again after a pass or a Clear instead of keeping it.
  static const NewsEntry* Find(const std::string& name) {
    for (const NewsEntry& entry : NewsList::Entries()) {
      if (entry.text1 == name) return &entry;
    }
    return nullptr;
  }
  // The pass may end within the request (offline nothing waits on a reply).
  bool RunPass(int& loaded) {
    // Worked out before the request, because the callback can run inside Request. Taken
    // afterwards, it would be one too high and the wait would never end.
    const int want = loaded + 1;
    // The callback writes to the caller's counter by reference, so the counter must live until the
    // pass has ended. Tests with several passes share one counter, and each call waits for one
    // more.
    ProfileService::Instance().Request([&] { ++loaded; });
    return PumpUntil([&] { return loaded == want; });
  }
  int Fired(int kind) const { return static_cast<int>(std::count(scripts_->fired.begin(), scripts_->fired.end(), kind)); }
  void Press(std::size_t index) {
    // Reads the alert that is up now, so two presses in a row can answer two different dialogs.
    const native::AlertRecord alert = native::NativeAlerts::current();
    ASSERT_LT(index, alert.buttons.size());
    // The answer travels as the button's text through the message queue, to the object and method
    // the popup listens on. It is delivered by the frame that follows, so without Frame the press
    // would have no effect yet.
    engine::NativeMessageQueue::Post(NativePopup::kObjectName, NativePopup::kAnswerMethod, alert.buttons[index]);
    Frame();
  }

  std::shared_ptr<testing::RecordingScripts> scripts_;
  std::shared_ptr<SyncAwareRules> rules_;
};

TEST_F(StartupPassTest, APassAppliesTheReplyFetchesTheNewsOneAtATimeAndEndsWithTrigger45Once) {
  ASSERT_FALSE(server_.Execute("start uid user-7 segment 3 group 2"));
  // The first number is the segment, the rest its values. The reply puts the player in segment 3,
  // so the name at index 2 must end up with the third value, 33.
  IntTableStore::Add(3, 11, 22, 33, 44);
  const auto cached = Bytes("cached picture");
  const auto fresh = Bytes("fresh picture");
  const auto served_wrong = Bytes("not what the digest says");
  // The folder has to exist before the two cached pictures are written into it.
  std::filesystem::create_directories(ServiceStartup::NewsFolder());
  ASSERT_TRUE(engine::WriteFileAtomic(ServiceStartup::NewsPath("kept"), "cached picture"));
  ASSERT_TRUE(engine::WriteFileAtomic(ServiceStartup::NewsPath("stale"), "an older picture"));
  // kept: cached and matching; stale: cached, no digest, fetched anew; gone: fails; wrong: a
  // download that does not match its digest; upper: a digest in capitals; unserved: the front
  // has no such picture.
  AddNews("kept", Md5(cached));
  // Without a digest nothing can show that the cached file is current, so it is fetched in every
  // pass, although a file is there.
  AddNews("stale", std::nullopt);
  AddNews("gone", Md5(fresh));
  AddNews("wrong", Md5(fresh));
  // The same digest as for fresh, in capitals. It must still match, so the comparison cannot
  // depend on letter case.
  AddNews("upper", [&] { std::string t = Md5(fresh); for (char& c : t) c = static_cast<char>(std::toupper(c)); return t; }());
  AddNews("unserved", std::nullopt);
  server_.ServeNews("stale", fresh);
  // This one is answered with an explicit 404, while unserved is left without any set-up; the two
  // reach the front's failure by different routes.
  server_.ServeProbe(std::string(game_server::BackupPages::kNewsPrefix) + "gone", 404);
  server_.ServeNews("wrong", served_wrong);
  server_.ServeNews("upper", fresh);

  int loaded = 0;
  ASSERT_TRUE(RunPass(loaded));
  EXPECT_EQ(Fired(45), 1);
  EXPECT_EQ(ServiceStartup::PassesBegun(), 1);
  // Six entries less kept makes five. Downloads that fail or are refused count too.
  EXPECT_EQ(ServiceStartup::NewsDownloads(), 5) << "the matching cached file is not fetched";
  const struct {
    const char* name;
    bool ready;
  } expected[] = {{"kept", true}, {"stale", true}, {"gone", false}, {"wrong", false}, {"upper", true}, {"unserved", false}};
  for (const auto& e : expected) {
    const NewsEntry* entry = Find(e.name);
    ASSERT_TRUE(entry) << e.name;
    EXPECT_EQ(entry->enabled, e.ready) << e.name;
    // The file on disk and the enabled flag must agree, so a refused download may leave no file
    // that a later pass could take for a good one.
    EXPECT_EQ(std::filesystem::exists(ServiceStartup::NewsPath(e.name)), e.ready) << e.name << ": a refused file goes";
  }
  EXPECT_EQ(FileUtils::ReadAllText(ServiceStartup::NewsPath("stale")), "fresh picture");
  const auto lines = server_.service_log();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "news unserved: missing"), lines.end());
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("news kept"); }))
      << "the matching cached picture is not asked for";
  EXPECT_EQ(GameData::Segment().Number(), 3);
  EXPECT_EQ(GameData::Profile()->Group(), 2);
  EXPECT_EQ(GameData::Profile()->GetId(), "user-7");
  EXPECT_EQ(GameData::Profile()->GetNamedValue(ServiceStartup::kSegmentValueNames[2]), "33");
  // Either request will do here, since the reply to the check decides when an upload follows.
  EXPECT_GE(server_.backup_checks() + server_.backup_uploads(), 1u) << "the backup check ran within the pass";

  // The next load is a new pass; the cached pictures that match are kept.
  ASSERT_TRUE(RunPass(loaded));
  EXPECT_EQ(ServiceStartup::PassesBegun(), 2);
  EXPECT_EQ(Fired(45), 2);
  // The counter runs on over both passes. The picture upper now lies on disk with a matching
  // digest and joins kept, which leaves four of the six: 5 + 4 = 9.
  EXPECT_EQ(ServiceStartup::NewsDownloads(), 5 + 4) << "stale (no digest), gone, wrong and unserved again";
}

// The check's end and the pass's end both tell the rules; the backup scripts hear it once,
// whichever comes first, also after the upload's answer came in.
TEST_F(StartupPassTest, AStartUpWhoseCheckEndsFiresTheBackupTriggerOnce) {
  const struct Case {
    const char* what;
    bool backed_up;
    bool reachable;
  } cases[] = {
      {"no backup held: checked, then uploaded", false, true},
      {"backed up without a platform player: uploaded only", true, true},
      {"offline: the check fails at once", false, false},
  };
  int loaded = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so that the expected count of 1 is this pass's own and not a running
    // total.
    scripts_->fired.clear();
    // Set for each case, because the pass before may have changed it.
    GameData::Profile()->SetProgressBackedUp(c.backed_up);
    SetReachable(c.reachable);
    // The server's count never starts over between cases, so each case measures from here.
    const std::uint64_t uploads = server_.backup_uploads();
    ASSERT_TRUE(RunPass(loaded));
    if (c.reachable) {
      // The upload's answer deletes the progress file: after it nothing more is told.
      ASSERT_TRUE(PumpUntil([&] {
        // The count rises when the server has the upload, and the file goes when the game has
        // handled the answer. Waiting for the count alone could end before the answer had a chance
        // to fire a second trigger.
        return server_.backup_uploads() == uploads + 1 && !std::filesystem::exists(ProgressSync::get_FilePath());
      }));
    } else {
      EXPECT_EQ(server_.backup_uploads(), uploads);
    }
    // One more frame lets a trigger that is still queued arrive before the counts are read.
    Frame();
    EXPECT_TRUE(ProgressSync::IsCheckFinished());
    EXPECT_EQ(Fired(8), 1);
    EXPECT_EQ(Fired(45), 1);
  }
  // The last case went offline; this brings the connection back for what runs afterwards.
  SetReachable(true);
}

// The game's load reads the settings in force, here the built-in copy: one naming the front's
// pages sends the start request, checks the backup and fetches the news; none, or one whose
// backup page is no allowed address, sends nothing and still ends with trigger 45.
TEST_F(StartupPassTest, ALoadReadsTheServiceSettingsFileAndWithoutOneStaysOffline) {
  const auto picture = Bytes("a news picture");
  server_.ServeNews("tournament", picture);
  const std::string builtIn = (resources() / "data" / "service_settings.xml").string();
  // Builds a whole settings file in which only the backup check address varies. The ftp case thus
  // differs from the good one in a single attribute, and that alone must make the game refuse the
  // file.
  const auto settings = [&](const std::string& backup_check) {
    return "<serviceSettings><analytics><service><entry platform=\"0\" address=\"" + ServiceUrl() +
           "\"/></service></analytics><backup><entry platform=\"0\" address=\"" +
           Url(game_server::BackupPages::kUploadPath) + "\" secondAddress=\"" + backup_check +
           "\" delay=\"600\"/></backup><news><entry platform=\"0\" languages=\"en|any\" name=\"tournament\" "
           "number=\"1\" title=\"t\" url=\"" + Url(std::string(game_server::BackupPages::kNewsPrefix) + "tournament") +
           "\" checksum=\"" + Md5(picture) + "\" end=\"0\"/></news></serviceSettings>";
  };
  const struct Case {
    const char* what;
    std::optional<std::string> file;
    bool online;
    const char* logged;
  } cases[] = {
      {"a file naming the front", settings(Url(game_server::BackupPages::kCheckPath)), true, "read from"},
      {"no file", std::nullopt, false, "no settings file reads"},
      {"a backup page on ftp", settings("ftp://127.0.0.1/check"), false, "secondAddress=\"ftp://127.0.0.1/check\""},
  };
  int loaded = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These resets drop what the previous case loaded. Without them the offline cases would still
    // find the first case's addresses and news entry, and would look online.
    ServiceStartup::ResetForTests();
    ProgressSync::ResetForTests();
    SettingsReader::ResetForTests();
    NewsList::Clear();
    Analytics::ResetForTests();
    log().Clear();
    // Replaces the fixture's shortcut, so that the pass really reads the settings.
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.settingsRequester = &ServiceStartup::ReadSettings; });
    // Removed before the optional write, so the case without a file does not find the one from the
    // case before. The picture goes as well, since a cached match would be ready without a
    // download.
    std::filesystem::remove(builtIn);
    std::filesystem::remove(ServiceStartup::NewsPath("tournament"));
    if (c.file) ASSERT_TRUE(engine::WriteFileAtomic(builtIn, *c.file));
    scripts_->fired.clear();
    const std::size_t forms = StartForms().size();
    const std::uint64_t checks = server_.backup_checks();
    ASSERT_TRUE(RunPass(loaded));
    EXPECT_TRUE(log().Contains(c.logged));
    EXPECT_TRUE(log().Contains("service_settings.xml")) << "the message names the file";
    EXPECT_EQ(Fired(45), 1);
    // The server keeps all forms of the test, so the expectation is the earlier count plus one
    // online and plus nothing offline.
    EXPECT_EQ(StartForms().size(), forms + (c.online ? 1 : 0));
    EXPECT_EQ(server_.backup_checks(), checks + (c.online ? 1 : 0));
    const NewsEntry* entry = Find("tournament");
    // With no entry at all the left side is false, which is what the offline cases expect.
    EXPECT_EQ(entry && entry->enabled, c.online) << "the picture is fetched and ready";
    if (c.online) {
      EXPECT_EQ(Analytics::Current().backupCheckDelay, 600.0f);
      // Waits for the upload's answer to be handled here, so that it cannot arrive in the middle
      // of the next case.
      ASSERT_TRUE(PumpUntil([&] { return !std::filesystem::exists(ProgressSync::get_FilePath()); }));
    } else {
      // The ftp file names a usable back office too. An empty address shows that a refused file is
      // dropped whole and not applied in part.
      EXPECT_TRUE(Analytics::Current().mainAddress.empty());
    }
  }
}

// Scripts whose context the pass can look at.
class ContextScripts : public testing::RecordingScripts {
 public:
  // Hands out the context that the test holds, so what the pass clears in it can be read back
  // afterwards.
  StageVariablesPtr GetScriptContext() override { return context; }
  StageVariablesPtr context = std::make_shared<StageVariables>();
};

// The load asks the front's settings page and applies the download whole (its back office, the
// package address, the segment's table row, its news), and the start reply's remote settings
// are taken. A later download the game cannot use (a backup page on ftp) is refused, naming it,
// the attribute and the value, and the cached copy stays in force; offline the cached copy is
// what applies. The pass ends with the scripts' stale key cleared and the reload flag down.
TEST_F(StartupPassTest, ALoadAppliesTheSettingsTheFrontServesAndKeepsTheCachedCopyOfflineOrWhenRefused) {
  auto scripts = std::make_shared<ContextScripts>();
  // A key that names no entry, so the pass has something stale to clear.
  scripts->context->entryKey = {"no_such_group", "entry"};
  InstallTestGameServices(scripts);
  // Fired reads from scripts_, so it has to follow the newly installed object.
  scripts_ = scripts;
  const auto picture = Bytes("served picture");
  server_.ServeNews("served", picture);
  // The three arguments mark which download is in force: the check address decides whether it is
  // accepted, the package address and the segment value tell the copies apart.
  const auto document = [&](const std::string& check, const std::string& package, int segmentValue) {
    return "<serviceSettings><analytics><service><entry platform=\"0\" address=\"" + ServiceUrl() +
           "\"/></service><content url=\"" + package + "\"/></analytics><backup><entry platform=\"0\" address=\"" +
           Url(game_server::BackupPages::kUploadPath) + "\" secondAddress=\"" + check +
           "\" delay=\"900\"/></backup><numbers><row platform=\"0\" number=\"7\" value1=\"" +
           std::to_string(segmentValue) + "\" value2=\"2\" value3=\"3\" value4=\"4\"/></numbers><news><entry "
           "platform=\"0\" languages=\"en|any\" name=\"served\" number=\"1\" title=\"t\" url=\"" +
           Url(std::string(game_server::BackupPages::kNewsPrefix) + "served") + "\" checksum=\"" + Md5(picture) +
           "\" end=\"0\"/></news></serviceSettings>";
  };
  const auto serve = [&](const std::string& text) {
    // The file is set on the server's thread. The lambda owns its bytes, because it may run after
    // the text passed in is gone.
    server_.Post([this, bytes = Bytes(text)] {
      server_.ServeFile(std::string(game_server::ServicePages::kSettingsPath), bytes, "application/xml");
    });
  };
  ServiceStartup::SetSettingsAddress(Url(game_server::ServicePages::kSettingsPath));
  ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.settingsRequester = &ServiceStartup::ReadSettings; });
  // Clears the addresses the fixture set, so that the back office found after the pass can only
  // come from the download.
  Analytics::ResetForTests();
  // Raised first, so that finding it down at the end proves the pass lowered it.
  GameData::SetReloadPending(true);
  ASSERT_FALSE(server_.Execute(
      R"(start raw {"status":"ok","data":{"segment":"7","remote":{"enabled":"1","first":"10","second":"x","entries":["a","b"]}}})"));
  serve(document(Url(game_server::BackupPages::kCheckPath), "https://content.example/v2.zip", 1));
  const std::size_t forms = StartForms().size();
  int loaded = 0;
  ASSERT_TRUE(RunPass(loaded));
  EXPECT_EQ(Analytics::Current().mainAddress, ServiceUrl()) << "the download names the back office";
  EXPECT_EQ(StartForms().size(), forms + 1);
  EXPECT_EQ(SettingsReader::Instance().ContentUrl(), "https://content.example/v2.zip");
  EXPECT_EQ(GameData::Segment().Number(), 7);
  // Needs both halves: the reply chooses segment 7, and the download brings the row for 7, whose
  // first value is 1.
  EXPECT_EQ(GameData::Profile()->GetNamedValue(ServiceStartup::kSegmentValueNames[0]), "1");
  const NewsEntry* entry = Find("served");
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->enabled);
  const auto& remote = ProfileService::Instance().RemoteSettings;
  EXPECT_TRUE(remote.enabled);
  EXPECT_EQ(remote.firstTime, 10);
  EXPECT_EQ(remote.secondTime, 0) << "a number that does not read is skipped";
  EXPECT_EQ(remote.entries, (std::vector<std::string>{"a", "b"}));
  // Enabled, the remote settings are reported as the profile event when the start-up finishes.
  EXPECT_TRUE(PumpUntil([&] { return FormsWith("profile") == 1; }));
  EXPECT_TRUE(scripts->context->entryKey.first.empty()) << "a key that names no entry is cleared";
  EXPECT_FALSE(GameData::ReloadPending());
  EXPECT_TRUE(std::filesystem::exists(SettingsReader::CachedSettingsPath()));

  // A download with a backup page on ftp: refused, the cached copy stays in force.
  log().Clear();
  serve(document("ftp://127.0.0.1/check", "https://content.example/v3.zip", 2));
  ASSERT_TRUE(RunPass(loaded));
  EXPECT_TRUE(log().Contains("the download from " + Url(game_server::ServicePages::kSettingsPath)));
  EXPECT_TRUE(log().Contains("secondAddress=\"ftp://127.0.0.1/check\""));
  EXPECT_EQ(SettingsReader::Instance().ContentUrl(), "https://content.example/v2.zip");
  // The refused document carried 2 here. Still finding 1 shows that its table row was not taken
  // either.
  EXPECT_EQ(GameData::Profile()->GetNamedValue(ServiceStartup::kSegmentValueNames[0]), "1");
  EXPECT_EQ(StartForms().size(), forms + 2) << "still online";

  // Offline: nothing is asked, the cached copy applies.
  log().Clear();
  SetReachable(false);
  // A valid fourth version is served on purpose: had the game asked for it while offline, v4.zip
  // would be in force below.
  serve(document(Url(game_server::BackupPages::kCheckPath), "https://content.example/v4.zip", 3));
  ASSERT_TRUE(RunPass(loaded));
  EXPECT_TRUE(log().Contains("read from " + SettingsReader::CachedSettingsPath()));
  EXPECT_EQ(SettingsReader::Instance().ContentUrl(), "https://content.example/v2.zip");
  SetReachable(true);
}

TEST_F(StartupPassTest, ALoadDuringAPassStartsNothingAndAReplyAfterItsPassIsIgnored) {
  int first = 0, second = 0;
  // Both requests come before any pumping, so the second one meets a pass that is still running.
  // Its callback must be kept and run when that pass ends.
  ProfileService::Instance().Request([&] { ++first; });
  ProfileService::Instance().Request([&] { ++second; });
  EXPECT_TRUE(ServiceStartup::IsLoading());
  ASSERT_TRUE(PumpUntil([&] { return first == 1 && second == 1; }));
  EXPECT_EQ(ServiceStartup::PassesBegun(), 1) << "joined, not a second pass";
  EXPECT_EQ(Fired(45), 1) << "no entries: the pass ends after the backup check starts";
  // A reply that comes when no pass runs changes nothing.
  StartReply late;
  // Marked valid, so the reply can only be ignored because no pass is running, not because it is
  // malformed.
  late.valid = true;
  late.replyTextB = "late-user";
  ServiceStartup::OnStartReply(late);
  EXPECT_NE(GameData::Profile()->GetId(), "late-user");
  EXPECT_EQ(Fired(45), 1);
}

TEST_F(StartupPassTest, AStartUpFindsABackupTheOfferRestoresThroughTheLoaderAndTheNextStartUploads) {
  GameData::Profile()->RequestSave(true);
  const std::string name = std::filesystem::path(GameData::GetUserFilePath()).filename().string();
  // The counter value 41 serves as the mark by which the restored file is recognised below.
  const std::string backup =
      "<?xml version=\"1.0\"?><UserData version=\"1\"><UserSettings user=\"0\"/><LaunchCounter value=\"41\" /><UserList /></UserData>";
  // The archive entry carries the name of the player's own file, so that the restore puts it in
  // that file's place.
  const auto bytes = BackupArchive::Write({{name, backup}});
  // The digest is taken over the finished archive, not over the XML inside it.
  server_.SetBackup(game_server::HeldBackup{true, "2.2", 9, 1767225600, Md5(bytes)}, bytes);
  int loaded = 0;
  ASSERT_TRUE(RunPass(loaded));
  ASSERT_TRUE(PumpUntil([&] { return native::NativeAlerts::shown().size() == 1; }));
  EXPECT_EQ(Fired(8), 0) << "a backup waits for the player: no backup scripts yet";
  // The first press accepts the offer and brings up a second dialog; the next press answers that
  // one. Both take the first button.
  Press(0);
  Press(0);
  EXPECT_NE(FileUtils::ReadAllText(GameData::GetUserFilePath()).find("value=\"41\""), std::string::npos);
  EXPECT_NE(std::find(rules_->steps.begin(), rules_->steps.end(), "loader"), rules_->steps.end());

  // The next start: the service holds nothing newer, so this progress is uploaded.
  server_.SetBackup(game_server::HeldBackup{}, {});
  // The change must have reached the server before the next pass, or the check could still find
  // the old backup and offer it again.
  ASSERT_TRUE(PumpUntil([&] { return !server_.held_backup().exists; }));
  const std::uint64_t uploads = server_.backup_uploads();
  ASSERT_TRUE(RunPass(loaded));
  ASSERT_TRUE(PumpUntil([&] { return server_.backup_uploads() == uploads + 1; }));
  EXPECT_TRUE(server_.held_backup().exists);
}

// The segment table's row of the player's segment gives the profile its three values; a segment
// without a row leaves them as they were.
TEST_F(ServiceStartupTest, TheSegmentsRowGivesThreeProfileValuesAndASegmentWithoutOneNone) {
  IntTableStore::Add(3, 11, 22, 33, 44);
  // The fourth value has no place in the profile: only the first three, 5, 50 and 500, are copied.
  IntTableStore::Add(7, 5, 50, 500, 0);
  const auto& profile = GameData::Profile();
  const struct Case {
    int segment;
    const char* values[3];
  } cases[] = {{5, {"", "", ""}}, {7, {"5", "50", "500"}}, {4, {"5", "50", "500"}}, {3, {"11", "22", "33"}}};
  // The order matters, since the values carry over. Segment 5 has no row and finds the names still
  // empty, 7 fills them, 4 has no row and leaves those of 7, and 3 replaces them.
  for (const Case& c : cases) {
    GameData::Segment().values[1] = c.segment;
    ServiceStartup::ApplySegmentValues();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(profile->GetNamedValue(ServiceStartup::kSegmentValueNames[i]), c.values[i]) << c.segment << " " << i;
    }
  }
  // The segment is shared by the whole process, so it is put back to its defaults.
  GameData::Segment() = {};
}

TEST_F(ServiceStartupTest, SettingsThatCouldNotBeReadShowTheFatalDialogAndSendNothing) {
  auto host = std::make_shared<FatalRecorder>();
  StartupHost::Install(host);
  const size_t before = server_.service_forms().size();
  int done = 0;
  // Called directly with a failed read, without the profile service, so the only callback counted
  // is the one passed here.
  ServiceStartup::OnSettingsRead(false, [&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_EQ(host->messages, (std::vector<std::string>{std::string(ServiceStartup::kFatalMessage)}));
  EXPECT_EQ(host->reported, host->messages) << "the fatal problem goes to the report";
  EXPECT_EQ(server_.service_forms().size(), before);
  // The failure has to stop the start-up before the signing is set up, so no later request can be
  // signed from this state.
  EXPECT_FALSE(Analytics::Current().signingInitialised);
}

}  // namespace
}  // namespace riposte
