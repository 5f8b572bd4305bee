// The analytics senders' messages as the back office receives them: the game server's form page
// over loopback recomputes every signature with its salt.
#include "services/analytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/purchase_record_store.h"
#include "services/store_setup.h"
#include "tests/services/analytics_fixture.h"
#include "tests/support/profile_files_fixture.h"

namespace riposte {
namespace {

using game_server::ServiceForm;

// Gives the first field with that name. A field that was sent empty stays distinct from one that
// was not sent, which the presence checks below depend on.
std::optional<std::string> Field(const ServiceForm& form, std::string_view name) {
  for (const auto& [key, value] : form.fields) {
    if (key == name) return value;
  }
  return std::nullopt;
}

// Runs the senders against a sample profile with 70 gems and the user id "user-7". The main,
// backup check and backup upload addresses all lead to the one service page, so each form ends up
// in the same list on the server.
class AnalyticsTest : public testing::AnalyticsFrontTest<testing::ProfileFilesTest> {
 protected:
  void SetUp() override {
    AnalyticsFrontTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartSampleProfile());
    GameData::Profile()->SetGems(70, 0);
    GameData::Instance().SetUserId("user-7");
    // Uses the salt the server was given in the base SetUp. The base also resets the analytics
    // state first, so this call is the one whose salt sticks.
    Analytics::Init(std::string(kSalt), 0, 0);
    Analytics::SetMainAddress(ServiceUrl());
    Analytics::SetBackupCheckAddress(ServiceUrl());
    Analytics::SetBackupUploadAddress(ServiceUrl());
  }

  // Adds one entry to replies_ per completion, so the size of the list counts callbacks and the
  // "failed: " prefix tells a failure from a success.
  Analytics::PostCompletion Count() {
    return [this](bool success, const std::string& text, const std::any&) {
      replies_.push_back(success ? text : "failed: " + text);
    };
  }
  Analytics::StatusCallback CountStatus() {
    return [this](bool succeeded, const std::string& text) {
      replies_.push_back(succeeded ? text : "failed: " + text);
    };
  }
  // Sends through `send` and answers the one form the server received.
  ServiceForm SendOne(const std::function<void()>& send) {
    // Taken before sending, because the server keeps the forms of earlier sends: a test's second
    // message must raise the count from 1 to 2. Clearing replies_ matters as well, since a reply
    // left from the previous send would end the wait at once.
    const size_t before = server_.service_forms().size();
    replies_.clear();
    send();
    EXPECT_TRUE(PumpUntil([&] { return !replies_.empty(); }));
    const std::vector<ServiceForm> forms = server_.service_forms();
    EXPECT_EQ(forms.size(), before + 1);
    // A failed EXPECT lets the function run on, so the empty list is handled here; back() on an
    // empty vector is undefined.
    return forms.empty() ? ServiceForm() : forms.back();
  }

  std::vector<std::string> replies_;
};

TEST_F(AnalyticsTest, TheServerAcceptsTheSignatureOfEverySender) {
  PurchaseRecord record;
  record.text1 = "gems_small";
  record.text3 = "receipt-1";
  struct Sender {
    const char* name;
    std::function<void()> send;
    // The upload goes over the web request, whose success carries no reply text to read a
    // status from: its callback hears a failure, and the backup goes on all the same.
    bool statusRead = true;
  };
  // The lambdas capture by reference and run only in the loop below, so the record has to stay
  // alive until the last sender is done.
  const Sender senders[] = {
      {"start", [&] { Analytics::SendStartRequest("player-key", Count(), {{"extra", "1"}}); }},
      {"journal", [&] { Analytics::SendJournalEvent("{\"event\":1}", Count(), "fights"); }},
      {"purchase", [&] { Analytics::SendPurchaseEvent(record, Count()); }},
      {"profile", [&] { Analytics::SendProfileEvent(Count()); }},
      {"rules", [&] { Analytics::SendRulesEvent(ServiceUrl(), Count()); }},
      {"rules2", [&] { Analytics::SendRulesEvent2(ServiceUrl(), Count(), "1,2,3"); }},
      {"session", [&] { Analytics::SendSessionEvent(ServiceUrl(), Count()); }},
      {"sync_check", [&] { Analytics::SendSyncCheck(true, CountStatus(), 5000, 0); }},
      {"sync_upload", [&] { Analytics::SendSyncRequest("progress", {}, CountStatus()); }, false},
  };
  for (const Sender& sender : senders) {
    const ServiceForm form = SendOne(sender.send);
    EXPECT_TRUE(form.signature_ok) << sender.name;
    EXPECT_TRUE(Field(form, JsonMessage::kIdField)) << sender.name;
    ASSERT_EQ(replies_.size(), 1u) << sender.name;
    // Both sides are booleans: the left one is true when the reply has no failure mark. For
    // "sync_upload" statusRead is false, so there the test demands the failure mark.
    EXPECT_EQ(replies_[0].find("failed") == std::string::npos, sender.statusRead) << sender.name << ": " << replies_[0];
  }
  // A message signed with another salt is refused by the server.
  JsonMessage::SetSecret("not-the-salt");
  EXPECT_FALSE(SendOne([&] { Analytics::SendProfileEvent(Count()); }).signature_ok);
}

TEST_F(AnalyticsTest, InitKeepsTheFirstSalt) {
  // SetUp has already called Init with the fixture's salt, so this is the second call. If it
  // replaced the secret, later messages would no longer match the server's salt.
  Analytics::Init("second-salt", 0, 0);
  EXPECT_EQ(JsonMessage::Secret(), kSalt);
  EXPECT_TRUE(Analytics::Current().signingInitialised);
}

TEST_F(AnalyticsTest, ProfileValuesAndTheUserIdOnlyWhenThereAreAny) {
  struct Case {
    const char* name;
    bool profile;
    std::string userId;
  };
  const Case cases[] = {{"both", true, "user-7"}, {"no_user_id", true, ""}, {"no_profile", false, "user-7"}};
  // Holds the profile while the "no_profile" case takes it out of GameData, so that the same
  // object can be put back for the other cases and at the end.
  const std::shared_ptr<PlayerProfile> kept = GameData::Profile();
  kept->SetProgressName("Harbour");
  for (const Case& c : cases) {
    GameData::SetProfile(c.profile ? kept : nullptr);
    GameData::Instance().SetUserId(c.userId);
    const ServiceForm start = SendOne([&] { Analytics::SendStartRequest("key", Count(), {}); });
    EXPECT_TRUE(start.signature_ok) << c.name;
    EXPECT_EQ(Field(start, "platformValue").has_value(), c.profile) << c.name;
    EXPECT_EQ(Field(start, "tag").has_value(), c.profile) << c.name;
    EXPECT_EQ(Field(start, "gems"), c.profile ? std::optional<std::string>("70") : std::nullopt) << c.name;
    // The progress title comes with the profile values.
    EXPECT_EQ(Field(start, "title"), c.profile ? std::optional<std::string>("Harbour") : std::nullopt) << c.name;
    // The user id does not hang on the profile: in the "no_profile" case gems, tag and title are
    // gone while "uid" still carries "user-7".
    EXPECT_EQ(Field(start, "uid"), c.userId.empty() ? std::nullopt : std::optional(c.userId)) << c.name;
    EXPECT_TRUE(Field(start, "platform")) << c.name;
    EXPECT_TRUE(Field(start, "cpus")) << c.name;
    // The reward check names the login id in every case, an empty one too.
    const ServiceForm rules = SendOne([&] { Analytics::SendRulesEvent(ServiceUrl(), Count()); });
    EXPECT_EQ(Field(rules, "uid"), std::optional(c.userId)) << c.name;
  }
  GameData::SetProfile(kept);
}

TEST_F(AnalyticsTest, APurchaseReportCarriesItsSnapshotWhenTheRecordHasOne) {
  // The two builders take their numbers in different orders: 500 is the fourth value here and the
  // fifth argument of BuildSummary. Both payloads have to be read as 500 gems granted.
  const PurchaseSnapshot snapshot{9, 100, 2000, 500, 0};
  struct Case {
    const char* name;
    std::string data;
    bool snapshotSent;
  };
  // A payload that cannot be read costs the report its snapshot fields only; product, receipt and
  // a valid signature are expected in every case.
  const Case cases[] = {{"snapshot", snapshot.ToJson(), true},
                        {"store_summary", StoreSetup::BuildSummary(9, 2000, 100, 0, 500), true},
                        {"empty", "", false},
                        {"unreadable", "{not json", false}};
  for (const Case& c : cases) {
    PurchaseRecord record;
    record.text1 = "gems_small";
    record.text3 = "receipt-9";
    record.payload = c.data;
    const ServiceForm form = SendOne([&] { Analytics::SendPurchaseEvent(record, Count()); });
    EXPECT_TRUE(form.signature_ok) << c.name;
    EXPECT_EQ(Field(form, "product"), std::optional<std::string>("gems_small")) << c.name;
    // Looks for the receipt inside the field instead of comparing the whole text. A missing field
    // becomes an empty string, so the check fails without reading an empty optional.
    EXPECT_NE(Field(form, "receipt").value_or("").find("receipt-9"), std::string::npos) << c.name;
    EXPECT_EQ(Field(form, "gemsGranted"),
              c.snapshotSent ? std::optional<std::string>("500") : std::nullopt)
        << c.name;
    EXPECT_EQ(Field(form, "coinsBefore").has_value(), c.snapshotSent) << c.name;
  }
}

TEST_F(AnalyticsTest, ASecondStartRequestStopsTheFirst) {
  int first = 0;
  Analytics::SendStartRequest("key", [&](bool, const std::string&, const std::any&) { ++first; }, {});
  EXPECT_TRUE(Analytics::HasPendingRequest());
  // Sent before the first could be answered: only the second's callback runs.
  Analytics::SendStartRequest("key", Count(), {});
  ASSERT_TRUE(PumpUntil([&] { return !replies_.empty(); }));
  // The extra frames give a late callback of the stopped request time to show up; without them the
  // zero below could pass merely because the test ended early.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(replies_.size(), 1u);
  EXPECT_FALSE(Analytics::HasPendingRequest());
}

TEST_F(AnalyticsTest, TheWebReadAsksTheProbeAndAnswersAtOnceWhenOffline) {
  server_.ServeFile("/news", {'n'}, "text/plain");
  std::vector<std::string> errors;
  const auto record = [&](std::vector<uint8_t> bytes, std::string error, std::string address) {
    // Folds error, byte count and address into one string, so a single comparison covers all three
    // arguments: a served one-byte file gives "|1|" and the address, with nothing before the first
    // bar.
    errors.push_back(error + "|" + std::to_string(bytes.size()) + "|" + address);
  };
  // Probe pages answering 500 make the game count as offline, although the server itself is still
  // reachable and serves the file.
  for (const std::string_view path : game_server::GameServer::kProbePaths) server_.ServeProbe(std::string(path), 500);
  Analytics::Submit(Url("/news"), record, nullptr, 1000);
  ASSERT_EQ(errors.size(), 1u);  // in the same call
  EXPECT_EQ(errors[0], std::string(Analytics::kOfflineError) + "|0|" + Url("/news"));

  // With 204 from the probes the same request goes through, and its answer arrives over later
  // frames instead of inside the call.
  for (const std::string_view path : game_server::GameServer::kProbePaths) server_.ServeProbe(std::string(path), 204);
  Analytics::Submit(Url("/news"), record, nullptr, 1000);
  ASSERT_TRUE(PumpUntil([&] { return errors.size() == 2; }));
  EXPECT_EQ(errors[1], "|1|" + Url("/news"));
}

TEST_F(AnalyticsTest, TheServerTimeComesFromTheStatusReplyWithExactlyOneCallback) {
  // With no time source set, the time has to come from the status check address that each case
  // sets.
  context_->SetTimeSource(nullptr);
  struct Case {
    std::string address;
    bool time;
  };
  server_.ServeFile("/not-json", {'x'}, "text/plain");
  const Case cases[] = {{Url(game_server::ServicePages::kTimePath), true},
                        {Url("/not-json"), false},
                        {"http://time.example/", false}};
  for (const Case& c : cases) {
    Analytics::SetStatusCheckAddress(c.address);
    int times = 0, errors = 0;
    // A time of zero or less adds 100 instead of 1, so a callback with a useless value fails the
    // comparison with 1 just as a doubled callback does.
    context_->RequestServerTime([&](int64_t ms) { times += ms > 0 ? 1 : 100; }, [&](const std::string&) { ++errors; });
    ASSERT_TRUE(PumpUntil([&] { return times + errors > 0; })) << c.address;
    // The wait ends at the first callback; these frames let a second one, of either kind, spoil
    // the counts.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(times, c.time ? 1 : 0) << c.address;
    EXPECT_EQ(errors, c.time ? 0 : 1) << c.address;
  }
}

}  // namespace
}  // namespace riposte
