// The service start-up against the game server's front over loopback: the profile service's
// requester sends the start request signed with the secrets file's salt, the server recomputes
// the signature and answers from its script, and the reply switches the journal's uploads.
#include "services/service_startup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/startup/startup_host.h"
#include "foundation/json/json_message.h"
#include "foundation/secrets_file.h"
#include "profile/game_data.h"
#include "profile/profile_hosts.h"
#include "profile/profile_service.h"
#include "services/event_journal.h"
#include "tests/services/analytics_fixture.h"
#include "tests/support/profile_files_fixture.h"

namespace riposte {
namespace {

using game_server::ServiceForm;

// Keeps the fatal dialog's message instead of showing it.
class FatalRecorder : public StartupHost {
 public:
  void ShowFatalError(const std::string& message, std::function<void()> onClosed) override {
    messages.push_back(message);
    (void)onClosed;
  }
  void ReportProblem(const std::string& message) override { reported.push_back(message); }
  std::vector<std::string> messages;
  std::vector<std::string> reported;
};

class ServiceStartupTest : public testing::AnalyticsFrontTest<testing::ProfileFilesTest> {
 protected:
  void SetUp() override {
    AnalyticsFrontTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartSampleProfile());
    server_.SetServiceSalt(SecretsFile::Text(ServiceStartup::kSaltEntry));
    Analytics::SetMainAddress(ServiceUrl());
    EventJournal::Instance().SetUploadSwitch(false);
    // As the start-up installs it.
    ProfileHosts::Modify([](ProfileHosts& hosts) {
      hosts.settingsRequester = [](ProfileService::Callback done) {
        ServiceStartup::OnSettingsRead(true, std::move(done));
      };
    });
  }
  void TearDown() override {
    ProfileService::ResetForTests();
    StartupHost::Install(nullptr);
    EventJournal::Instance().SetUploadSwitch(false);
    AnalyticsFrontTest::TearDown();
  }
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
    EXPECT_EQ(EventJournal::Instance().UploadSwitch(), EventJournal::kSwitchOff) << c.name;
  }
}

TEST_F(ServiceStartupTest, SettingsThatCouldNotBeReadShowTheFatalDialogAndSendNothing) {
  auto host = std::make_shared<FatalRecorder>();
  StartupHost::Install(host);
  const size_t before = server_.service_forms().size();
  int done = 0;
  ServiceStartup::OnSettingsRead(false, [&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_EQ(host->messages, (std::vector<std::string>{std::string(ServiceStartup::kFatalMessage)}));
  EXPECT_EQ(host->reported, host->messages) << "the fatal problem goes to the report";
  EXPECT_EQ(server_.service_forms().size(), before);
  EXPECT_FALSE(Analytics::Current().signingInitialised);
}

}  // namespace
}  // namespace riposte
