/*
 * Checks the order in which the Facebook service asks the social kit for things and raises its own
 * events. A recording kit stands in for the network: it notes each request and holds the answer
 * until a test calls Report or ReplyUserData. The fixture's listeners write Completed,
 * StateChanged and UserInfoReceived into one list, so a test can compare their order as well as
 * their number. The later tests cover reply parsing, log-out timing, a missing kit and the app
 * events on each platform.
 */
#include "services/facebook_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_settings.h"
#include "platform/social/social_kit.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/social_kits_fake.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

const ShareRequest kShare{"https://example.com/p.png", "Title", "Caption", "Description", "https://example.com/l"};

class FacebookServiceTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The service starts without state from an earlier test, and the settings and the kit are in
    // place before anything is asked of it.
    FacebookService::ResetForTests();
    social::SocialKit::Configure({"app-id-setting", "token-setting"});
    kit = std::make_shared<testing::RecordingSocialKit>();
    social::SocialKit::Install(kit);
    FacebookService& s = service();
    s.Completed().Add(this, [this](bool ok) { events.push_back(ok ? "completed true" : "completed false"); });
    s.StateChanged().Add(this, [this] {
      // Notes whether the kit had already been asked for user data when the state changed. A plain
      // "state" in the expected lists therefore proves that the change is raised before the query.
      // The check for a null kit serves the test that drops it.
      events.push_back(!kit || kit->queries.empty() ? "state" : "state after the query");
    });
    s.UserInfoReceived().Add(this, [this](const FacebookUserInfo& info) { events.push_back("user " + info.text); });
  }
  void TearDown() override {
    service().StateChanged().RemoveAll(this);
    FacebookService::ResetForTests();
    social::SocialKit::ResetForTests();
    EngineTest::TearDown();
  }
  static FacebookService& service() { return FacebookService::get_Instance(); }

  std::shared_ptr<testing::RecordingSocialKit> kit;
  std::vector<std::string> events;
};

TEST_F(FacebookServiceTest, ALogInInitialisesThenCompletesThenChangesStateThenReadsTheUser) {
  service().Init();
  EXPECT_EQ(kit->initializedWith, std::vector<std::string>{"app-id-setting"});
  EXPECT_EQ(kit->asked, std::vector<std::string>{"log in"});
  // Asking is not finishing: nothing is raised until the kit reports its answer.
  EXPECT_TRUE(events.empty());
  kit->Report(true);
  EXPECT_EQ(events, (std::vector<std::string>{"completed true", "state"}));
  EXPECT_EQ(kit->queries, std::vector<std::string>{FacebookUserInfo::kQuery});
  // The query has been sent but not answered, so there is no user yet.
  EXPECT_FALSE(FacebookService::UserInfo());
  kit->ReplyUserData(R"({"id":"10","name":"Ann Example"})");
  EXPECT_EQ(events.back(), "user Ann Example");
  ASSERT_TRUE(FacebookService::UserInfo());
  EXPECT_EQ(FacebookService::UserInfo()->text, "Ann Example");
  EXPECT_TRUE(service().get_IsLoggedIn());
  // A failed read keeps the last user and raises nothing.
  service().RequestUserInfo();
  kit->ReplyUserData("", "network down");
  EXPECT_EQ(FacebookService::UserInfo()->text, "Ann Example");
  // Still the three from the log-in: "completed true", "state" and the user.
  EXPECT_EQ(events.size(), 3u);
  EXPECT_FALSE(log().Contains("Ann Example")) << "personal data stays out of the log";
}

TEST(FacebookUserInfoReply, TheKeysTextOrTheEmptyText) {
  // A number under "name" is turned into text, while an object, a missing key, a root that is an
  // array or broken JSON gives the empty text. The row with kMaxReplyBytes spaces ends in a valid
  // object and is refused for its length alone; the 1000 brackets try deep nesting.
  const struct {
    std::string raw;
    std::string text;
  } cases[] = {
      {testing::ReadSourceFile("assets/data/online/social_user_data.json"), "Ann Example"},
      {R"({"name":"Ann"})", "Ann"},
      {R"({"name":42})", "42"},
      {R"({"id":"1"})", ""},
      {R"({"name":{"first":"Ann"}})", ""},
      {R"(["name","Ann"])", ""},
      {"", ""},
      {"{\"name\":\"Ann\"", ""},
      {"}}}", ""},
      {std::string(FacebookUserInfo::kMaxReplyBytes, ' ') + R"({"name":"Ann"})", ""},
      {std::string(1000, '['), ""},
  };
  for (const auto& c : cases) {
    // Only the first 40 bytes go into a failure message, as some rows are very long.
    EXPECT_EQ(FacebookUserInfo::FromReply(c.raw).text, c.text) << c.raw.substr(0, 40);
  }
}

// A share logs in first when nobody is; each way ends with one Completed.
TEST_F(FacebookServiceTest, AShareLogsInFirstAndEndsOnce) {
  // In the first row one true answers the log-in, which raises only "state" and lets the share be
  // asked; the second true ends the share with "completed true". In the second row the refusal
  // ends everything, so the true after it finds nothing waiting.
  const struct {
    const char* name;
    bool loggedIn;
    bool initializes;
    std::vector<bool> answers;  // the kit's, oldest action first
    std::vector<std::string> asked;
    std::vector<std::string> events;
  } cases[] = {
      {"logged out", false, true, {true, true}, {"log in", "share https://example.com/l"}, {"state", "completed true"}},
      {"log-in refused", false, true, {false, true}, {"log in"}, {"completed false"}},
      {"kit does not start", false, false, {true}, {}, {"completed false"}},
      {"share refused", true, true, {false}, {"share https://example.com/l"}, {"completed false"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one kit and one service, so the kit's notes and switches are set anew for
    // each; otherwise a log-in from one row would carry over to the next.
    kit->asked.clear();
    kit->queries.clear();
    events.clear();
    kit->initialized = false;
    kit->loggedIn = c.loggedIn;
    kit->initializes = c.initializes;
    service().Share(kShare);
    for (bool answer : c.answers) kit->Report(answer);
    // One answer more than any row needs: a share that has ended must not raise a second
    // Completed.
    kit->Report(true);
    EXPECT_EQ(kit->asked, c.asked);
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(FacebookServiceTest, ALogOutEndsWhenTheKitHasOrAfterTenSecondsOfElapsedTime) {
  service().LogOut();
  EXPECT_TRUE(kit->asked.empty()) << "nobody logged in: the kit is not asked";
  // With nobody logged in a log-out counts as done, so it completes with true at once.
  EXPECT_EQ(events, (std::vector<std::string>{"completed true", "state"}));

  events.clear();
  kit->loggedIn = true;
  // The kit now finishes the log-out within the call, so both events are there without a frame.
  kit->answer = true;
  service().LogOut();
  EXPECT_EQ(kit->asked, std::vector<std::string>{"log out"});
  EXPECT_EQ(events, (std::vector<std::string>{"completed true", "state"}));

  // The kit never finishes: one long frame past a whole minute still ends the wait.
  events.clear();
  kit->loggedIn = true;
  kit->answer = false;
  service().LogOut();
  // 9 seconds are below the limit of ten. The next frame brings the wait to 60.5 seconds, so the
  // total has to be compared: the seconds within the minute would be only 0.5.
  Frame(9.0);
  EXPECT_TRUE(events.empty());
  Frame(51.5);
  EXPECT_EQ(events, (std::vector<std::string>{"completed false", "state"}));
  // Three more frames show that the wait is over and does not end a second time.
  Frames(3, 1.0);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(FacebookServiceTest, AnAppRequestLogsInFirstAndTheHeadlessKitFailsAtOnce) {
  service().AppRequest("Come fight", "Riposte");
  kit->Report(true);
  // The log-in's answer raises no Completed of its own; that comes with the answer to the request
  // itself.
  EXPECT_EQ(events, (std::vector<std::string>{"state"}));
  kit->Report(true);
  EXPECT_EQ(kit->asked, (std::vector<std::string>{"log in", "request Riposte: Come fight"}));
  EXPECT_EQ(events, (std::vector<std::string>{"state", "completed true"}));

  // From here no recording kit is installed and the fixture lets go of its own. The request, the
  // log-in and the share each fail without waiting for a report, while the log-out succeeds
  // because nobody is logged in.
  social::SocialKit::Install(nullptr);
  kit.reset();
  events.clear();
  service().AppRequest("m", "t");
  service().Init();
  service().Share(kShare);
  service().LogOut();
  EXPECT_EQ(events, (std::vector<std::string>{"completed false", "completed false", "completed false",
                                              "completed true", "state"}));
  EXPECT_FALSE(service().get_IsLoggedIn());
}

TEST_F(FacebookServiceTest, AppEventsStartAndReportOnlyWhereTheNetworkIs) {
  // Linux does not touch the kit at all. A kit that is already initialised is not initialised
  // again but still activated, giving 0 and 1. One that fails to start was asked once, and then
  // neither the activation nor the purchase reaches it.
  const struct {
    engine::RuntimePlatform platform;
    bool initialized;
    bool initializes;
    int initializations;
    int activations;
    size_t purchases;
  } cases[] = {
      {engine::RuntimePlatform::LinuxPlayer, false, true, 0, 0, 0},
      {engine::RuntimePlatform::IPhonePlayer, false, true, 1, 1, 1},
      {engine::RuntimePlatform::Android, true, true, 0, 1, 1},
      {engine::RuntimePlatform::Android, false, false, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    engine::EngineSettings::Current().platform = c.platform;
    // A new kit for each row lets its counts start from zero.
    kit = std::make_shared<testing::RecordingSocialKit>();
    social::SocialKit::Install(kit);
    kit->initialized = c.initialized;
    kit->initializes = c.initializes;
    FacebookAppEvents::Start();
    FacebookAppEvents::LogPurchase(FacebookAppEvents::kPurchaseCurrency, 4.99f);
    EXPECT_EQ(static_cast<int>(kit->initializedWith.size()), c.initializations);
    EXPECT_EQ(kit->activations, c.activations);
    ASSERT_EQ(kit->purchases.size(), c.purchases);
    // The first purchase may be read only in rows that expect one.
    if (c.purchases) {
      EXPECT_EQ(kit->purchases[0].amount, 4.99f);
      EXPECT_EQ(kit->purchases[0].currency, "USD");
    }
  }
  // Comes from the last row, the one whose kit refuses to initialise.
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "did not initialise"));
}

}  // namespace
}  // namespace riposte
