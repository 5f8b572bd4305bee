// The web service client against a loopback stand-in of the game's web service.
#include "net/internal/web_service.h"

#include <gtest/gtest.h>

#include <atomic>

#include "foundation/crypto/digest.h"
#include "net/web_page_bridge.h"
#include "tests/net/net_fixture.h"

namespace riposte::testing {
namespace {

using engine::testing::RecordedRequest;

// Points a fresh service at the loopback server under "/api". A test registers its answers per
// endpoint and pumps frames until a callback has run.
class WebServiceTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    service_ = WebService::Create();
    service_->set_serviceUrl(server_.Url("/api"));
  }
  void TearDown() override {
    // Must come before the base teardown: a server handler still looping on release_ would
    // otherwise never return.
    release_ = true;
    NetTest::TearDown();
  }
  // The body is copied into the handler, so it outlives the call. A later Answer for the same
  // endpoint takes its place.
  void Answer(const std::string& endpoint, std::string body) {
    server_.Answer("/api/" + endpoint, [body](const RecordedRequest&) { return body; });
  }
  static std::string Field(const RecordedRequest& r, std::string_view name) {
    for (const auto& f : r.fields) {
      if (f.name == name) return f.value;
    }
    // Marks a field that was not sent, as distinct from one sent empty.
    return "<none>";
  }
  static void SetUser() {
    WebPageBridge::SetCurrentUser(SocialUser::Parse("42|http://pic/42.png|Ann Lee"));
  }

  engine::Ref<WebService> service_;
  // Set by the test and read by server handlers on another thread, hence atomic.
  std::atomic<bool> release_{false};
};

// The number comes as a JSON string with spaces around it, and " 123 " must still give 123.
TEST_F(WebServiceTest, ServerTimeIsTheTrimmedNumberOfTheSignedAnswer) {
  Answer("time", R"({"value": " 123 "})");
  std::optional<int64_t> time;
  service_->GetServerTime([&](int64_t ms) { time = ms; }, [](const std::string&) {});
  ASSERT_TRUE(PumpUntil([&] { return time.has_value(); }));
  EXPECT_EQ(*time, 123);

  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  EXPECT_EQ(r.method, "POST");
  ASSERT_EQ(r.fields.size(), 2u);  // the message id, then the signature
  EXPECT_EQ(r.fields[0].name, JsonMessage::kIdField);
  EXPECT_EQ(r.fields[1].name, JsonMessage::kSignatureField);
  // The signature is the lower-case MD5 of the id field written as name=value with the secret
  // appended, so a change to the name, the value or the order breaks it.
  EXPECT_EQ(r.fields[1].value, Digest::Md5HexLower(std::string(JsonMessage::kIdField) + "=" +
                                                   r.fields[0].value + JsonMessage::Secret()));
}

TEST_F(WebServiceTest, AnswersThatAreNoNumberOrCarryAnErrorGoToTheErrorCallback) {
  // The second number has 20 digits and does not fit into 64 bits. In the third body the error
  // wins although the value would parse.
  struct Case {
    std::string body;
    std::string error;
  } cases[] = {{R"({"value": "12x"})", "Input string was not in a correct format."},
               {R"({"value": "99999999999999999999"})",
                "Value was either too large or too small for an Int64."},
               {R"({"error": "denied", "value": "5"})", "denied"},
               {"not json", ""}};
  for (const auto& c : cases) {
    Answer("time", c.body);
    std::optional<std::string> error;
    // A success ends the wait as well, so a wrongly accepted answer fails the next check at once
    // and does not run out the pump.
    bool success = false;
    service_->GetServerTime([&](int64_t) { success = true; },
                            [&](const std::string& e) { error = e; });
    ASSERT_TRUE(PumpUntil([&] { return error || success; })) << c.body;
    EXPECT_FALSE(success) << c.body;
    // Where no text is given, it is enough that the error callback ran.
    if (!c.error.empty()) {
      EXPECT_EQ(*error, c.error) << c.body;
    }
  }
}

TEST_F(WebServiceTest, EmptyErrorIsSuccessAndHttpFailuresPassTheirText) {
  Answer("time", R"({"value": "7", "error": ""})");
  std::optional<int64_t> time;
  service_->GetServerTime([&](int64_t ms) { time = ms; }, [](const std::string&) {});
  ASSERT_TRUE(PumpUntil([&] { return time.has_value(); }));
  EXPECT_EQ(*time, 7);

  // No answer is registered under this path, so the server replies 404, and status and reason
  // reach the callback as text.
  service_->set_serviceUrl(server_.Url("/nowhere"));
  std::optional<std::string> error;
  service_->GetServerTime([](int64_t) {}, [&](const std::string& e) { error = e; });
  ASSERT_TRUE(PumpUntil([&] { return error.has_value(); }));
  EXPECT_EQ(*error, "404 Not Found");
}

TEST_F(WebServiceTest, UserRequestsWaitForTheSocialUser) {
  Answer("user", R"({"value": "ok"})");
  Frame();  // the service has started (and started what was queued before)
  int done = 0;
  // An error adds 100 and a success 1, so the final value of 1 proves one success and no error.
  service_->PostUser([&] { ++done; }, [&](const std::string&) { done += 100; });
  Frames(10);
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_EQ(done, 0);
  EXPECT_EQ(service_->QueuedCount(), 1u);

  SetUser();
  // With the user now set, this call starts what was waiting.
  service_->StartQueued();
  ASSERT_TRUE(PumpUntil([&] { return done > 0; }));
  EXPECT_EQ(done, 1);
  // No user was known when the request was queued, so the id must have been filled in when it was
  // started.
  EXPECT_EQ(Field(server_.Requests().at(0), WebService::kUserIdField), "42");
}

TEST_F(WebServiceTest, UserRequestsCarryTheUsersTexts) {
  SetUser();
  Answer("user/profile", R"({"value": "saved"})");
  Answer("user/text", R"({"value": ""})");
  std::optional<bool> saved;
  std::optional<std::string> text;
  service_->PostUserProfile([&](bool ok) { saved = ok; }, [](const std::string&) {});
  service_->FetchUserText(
      "motto", [&](const std::string& t) { text = t; }, [](const std::string&) {});
  // Both requests are under way together and may reach the server in either order, so the profile
  // request is picked by its path further down.
  ASSERT_TRUE(PumpUntil([&] { return saved && text; }));
  EXPECT_TRUE(*saved);
  EXPECT_EQ(*text, "");
  auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  const auto& profile = requests[0].path == "/api/user/profile" ? requests[0] : requests[1];
  EXPECT_EQ(Field(profile, WebService::kPictureField), "http://pic/42.png");
  EXPECT_EQ(Field(profile, WebService::kFirstNameField), "Ann");
  EXPECT_EQ(Field(profile, WebService::kLastNameField), "Lee");
  EXPECT_EQ(WebService::UnescapeText(R"(a\nb \'c\' d\\e)"), "a\nb 'c' d\\e");
  EXPECT_EQ(WebService::UnescapeText(std::nullopt), "");
}

TEST_F(WebServiceTest, MissingHostCallsTheErrorCallback) {
  ServiceContext::ClearHostObject();
  std::optional<std::string> error;
  service_->GetServerTime([](int64_t) {}, [&](const std::string& e) { error = e; });
  // Checked without running a frame, so the error callback must have been called inside
  // GetServerTime.
  EXPECT_EQ(error, std::string(WebService::kNoHostText));
}

TEST_F(WebServiceTest, QueryRowsKeyedByLowerCasedFields) {
  server_.Answer("/api/query", [](const RecordedRequest&) {
    return std::string(R"({"rows": [["Ann", "3"], ["Bo\'b", "4"]]})");
  });
  WebQuery query("players", {"Name", "Wins"});
  std::optional<int> count;
  std::string second;
  service_->Query(
      query,
      [&](const QueryResult& result) {
        count = result.Count();
        // Rows count from 0, so this is the second one. The column was asked for as "Name" and is
        // found as "name", and the escaped apostrophe arrives as a plain one.
        second = result.GetRow(1).Get("name").Text();
      },
      [](const std::string&) {});
  ASSERT_TRUE(PumpUntil([&] { return count.has_value(); }));
  EXPECT_EQ(*count, 2);
  EXPECT_EQ(second, "Bo'b");
  const auto fields = server_.Requests().at(0).fields;
  std::vector<std::string> names;
  for (const auto& f : fields) names.push_back(f.name);
  // The fields go out in alphabetical order, with the signature after them.
  EXPECT_EQ(names, (std::vector<std::string>{"columns", "rid", "table", "sig"}));
}

TEST_F(WebServiceTest, BlockingQueryAnswersOrRaisesWithinItsTimeOut) {
  server_.Answer("/api/query",
                 [](const RecordedRequest&) { return std::string(R"({"rows": [["x"]]})"); });
  // No frames are pumped: QueryNow waits for the answer itself. Column "a" is also found as "A".
  EXPECT_EQ(service_->QueryNow(WebQuery("t", {"a"})).GetRow(0).Get("A").Text(), "x");

  server_.Answer("/api/query",
                 [](const RecordedRequest&) { return std::string(R"({"error": "no table"})"); });
  // The inner catch checks the text and throws again, so that EXPECT_THROW still sees the
  // exception type.
  EXPECT_THROW(
      {
        try {
          service_->QueryNow(WebQuery("t", {"a"}));
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "no table");
          throw;
        }
      },
      std::runtime_error);

  // The handler gets the flag's address and loops until it is set, which holds the answer back
  // past the 0.05-second limit.
  auto* release = &release_;
  server_.Answer("/api/query", [release](const RecordedRequest&) {
    while (!*release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::string("{}");
  });
  WebService::SetQueryNowTimeoutSeconds(0.05);
  try {
    service_->QueryNow(WebQuery("t", {"a"}));
    // Reached only if QueryNow returns without raising.
    ADD_FAILURE() << "no time-out";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), std::string(WebService::kQueryTimeoutText));
  }
  // Lets the waiting handler finish.
  release_ = true;
}

// A server that accepts and never answers: each request ends with its error callback once the
// time-out has passed on the monotonic clock, and a late answer changes nothing.
TEST_F(WebServiceTest, RequestsThatGetNoAnswerTimeOutOnce) {
  auto* release = &release_;
  for (const char* endpoint : {"/api/time", "/api/query"}) {
    server_.Answer(endpoint, [release](const RecordedRequest&) {
      while (!*release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // Has both a value and rows, so it would satisfy either request. If a late answer were still
      // accepted, answers would rise.
      return std::string(R"({"value": "5", "rows": []})");
    });
  }
  WebService::SetRequestTimeoutSeconds(5.0);
  int answers = 0;
  std::vector<std::string> errors;
  auto on_error = [&](const std::string& e) { errors.push_back(e); };
  service_->GetServerTime([&](int64_t) { ++answers; }, on_error);
  service_->Query(WebQuery("t", {"a"}), [&](const QueryResult&) { ++answers; }, on_error);
  // Three frames of one second leave the clock at 3 of the 5 seconds, so no error yet. Three more
  // bring it to 6, and each of the two requests fails once.
  Frames(3, 1.0);
  EXPECT_TRUE(errors.empty());
  Frames(3, 1.0);
  EXPECT_EQ(errors, (std::vector<std::string>(2, std::string(WebService::kRequestTimeoutText))));
  release_ = true;
  // Gives the late answers 20 frames to arrive; neither a third error nor a success may come of
  // them.
  Frames(20, 0.1);
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace riposte::testing
