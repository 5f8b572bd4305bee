// The request routines against the game server's HTTP front over loopback.
#include "services/http_requests.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "services/analytics_replies.h"
#include "services/store_setup.h"
#include "tests/services/analytics_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace riposte {
namespace {

using engine::LogType;
using game_server::GameServer;

// One call of a Get completion, kept whole so that a test can check the content and the number of
// calls separately.
struct GetResult {
  std::vector<uint8_t> bytes;
  std::string error;
  std::string address;
};

class HttpRequestsTest : public testing::AnalyticsFrontTest<engine::testing::EngineTest> {
 protected:
  // The base set-up runs before the routes are added. A request to /held stays open without a
  // reply, which the time-out tests rely on, while /missing is answered at once with a 404.
  void SetUp() override {
    AnalyticsFrontTest::SetUp();
    server_.ServeProbe("/held", GameServer::kHeldProbe);
    server_.ServeProbe("/missing", 404);
  }
  // The callback holds this and only appends, so it must not outlive the fixture. A test that runs
  // several requests has to clear results_ in between, or a size of one proves nothing.
  HttpRequests::GetCompletion Record() {
    return [this](std::vector<uint8_t> bytes, std::string error, std::string address) {
      results_.push_back({std::move(bytes), std::move(error), std::move(address)});
    };
  }
  std::vector<GetResult> results_;
};

TEST_F(HttpRequestsTest, GetAnswersTheBodyOrTheErrorWithTheAddress) {
  server_.ServeFile("/table", {'a', 'b', 'c'}, "text/plain");
  struct Case {
    const char* path;
    std::vector<uint8_t> bytes;
    bool failed;
  };
  const Case cases[] = {{"/table", {'a', 'b', 'c'}, false}, {"/missing", {}, true}};
  for (const Case& c : cases) {
    results_.clear();
    context_->StartCoroutine(HttpRequests::Get(Url(c.path), Record(), nullptr, 2000));
    ASSERT_TRUE(PumpUntil([&] { return !results_.empty(); })) << c.path;
    for (int i = 0; i < 10; ++i) Frame();  // nothing more arrives
    ASSERT_EQ(results_.size(), 1u) << c.path;
    EXPECT_EQ(results_[0].bytes, c.bytes) << c.path;
    EXPECT_EQ(!results_[0].error.empty(), c.failed) << results_[0].error;
    EXPECT_EQ(results_[0].address, Url(c.path));
  }
}

TEST_F(HttpRequestsTest, GetWithoutTimeOutWaitsUntilTheInternetGoesAway) {
  std::vector<float> progress;
  // A time-out of 0 sets no limit: thirty frames pass without a result, and only the lost
  // connection below ends the request.
  context_->StartCoroutine(HttpRequests::Get(Url("/held"), Record(),
                                             [&](float p) { progress.push_back(p); }, 0));
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_TRUE(results_.empty());
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), 0.0f);

  // Going offline ends the wait with the same text as an exceeded time-out, so a caller cannot
  // tell the two apart by the error.
  SetReachable(false);
  ASSERT_TRUE(PumpUntil([&] { return !results_.empty(); }));
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_EQ(results_[0].error, HttpRequests::kTimeoutText);
  EXPECT_TRUE(results_[0].bytes.empty());
}

TEST_F(HttpRequestsTest, GetEndsOnTheFirstStepAfterTheTimeOutIsExceeded) {
  // The clock counts seconds and the time-out is in milliseconds, so 250 from a start at 100.0
  // puts the limit at 100.25. Both numbers are exact in binary, which lets the boundary step be
  // tested without rounding. The routine is stepped by hand, so time moves only when the test
  // changes now.
  double now = 100.0;
  std::vector<float> progress;
  engine::Routine get = HttpRequests::Get(
      Url("/held"), Record(), [&](float p) { progress.push_back(p); }, 250, [&] { return now; });
  // The first step starts the request and reports progress before any data.
  ASSERT_TRUE(get.MoveNext());
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0], 0.0f);
  now = 100.25;  // exactly the time-out: still waiting
  EXPECT_TRUE(get.MoveNext());
  EXPECT_TRUE(results_.empty());
  now = 100.2501;
  // A false result means the routine has finished, and the completion has run by the time MoveNext
  // returns.
  EXPECT_FALSE(get.MoveNext());
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_EQ(results_[0].error, HttpRequests::kTimeoutText);
  EXPECT_EQ(results_[0].address, Url("/held"));
}

// A post given a time-out ends once, with the time-out text, on the first step past it.
TEST_F(HttpRequestsTest, ABoundedPostEndsOnceOnTheFirstStepAfterItsTimeOut) {
  double now = 100.0;
  std::vector<std::pair<bool, std::string>> calls;
  JsonMessage message;
  message.Set("field", "value");
  engine::Routine post = HttpRequests::Post(
      Url("/held"), message.Serialize(),
      [&](bool ok, const std::string& text, const std::any& state) {
        calls.emplace_back(ok, text);
        // The caller's state travels as std::any and must come back as the int it was given as;
        // any_cast throws if the stored type is another one.
        EXPECT_EQ(std::any_cast<int>(state), 7);
      },
      7, 250, [&] { return now; });
  ASSERT_TRUE(post.MoveNext());
  now = 100.25;  // exactly the time-out: still waiting
  EXPECT_TRUE(post.MoveNext());
  EXPECT_TRUE(calls.empty());
  now = 100.2501;
  EXPECT_FALSE(post.MoveNext());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(calls[0].first);
  EXPECT_EQ(calls[0].second, HttpRequests::kTimeoutText);
}

TEST_F(HttpRequestsTest, ARefusedAddressEndsThroughTheCompletionWithoutARequest) {
  // The rows are no address, plain http to a named host, and a scheme that is not http at all. The
  // other tests use the loopback server's address, which is accepted.
  for (const std::string address : {std::string(), std::string("http://service.example/"),
                                    std::string("file:///etc/passwd")}) {
    results_.clear();
    engine::Routine get = HttpRequests::Get(address, Record(), nullptr, 0);
    // The routine must be finished after its very first step, so there is no later step in which
    // an answer could be awaited.
    EXPECT_FALSE(get.MoveNext());
    ASSERT_EQ(results_.size(), 1u) << address;
    EXPECT_EQ(results_[0].error, HttpRequests::kAddressError);

    int posts = 0;
    engine::Routine post = HttpRequests::Post(
        address, engine::WWWForm(),
        [&](bool ok, const std::string& text, const std::any&) {
          ++posts;
          EXPECT_FALSE(ok);
          EXPECT_EQ(text, HttpRequests::kAddressError);
        },
        {});
    EXPECT_FALSE(post.MoveNext());
    EXPECT_EQ(posts, 1) << address;
  }
  // The refusal is written to the log as an error in addition to being passed to the completion.
  EXPECT_TRUE(log().Contains(LogType::Error, HttpRequests::kAddressError));
}

struct PostCall {
  bool success;
  std::string text;
  int state;
};

// Runs both kinds of post against an answering and a refusing address, with completions that
// return and completions that throw. A throw must neither cause a second call nor turn a success
// into a failure.
TEST_F(HttpRequestsTest, EachPostEndsOnceEvenWhenItsCompletionThrows) {
  engine::testing::RefusedPort refused;
  struct Case {
    const char* name;
    std::string address;
    bool web;
    bool throws;
    bool success;
    std::string text;  // part of the text
  };
  // Success means that a reply arrived, not that the service accepted the message: the first row
  // expects true together with a reply that contains badSignature.
  const Case cases[] = {
      {"answered", ServiceUrl(), false, false, true, "badSignature"},
      {"answered_throwing", ServiceUrl(), false, true, true, "status"},
      {"refused", refused.Url("/service"), false, false, false, ""},
      {"refused_throwing", refused.Url("/service"), false, true, false, ""},
      // The web request's success passes no reply text.
      {"web_answered", ServiceUrl(), true, false, true, ""},
      {"web_throwing", ServiceUrl(), true, true, true, ""},
      {"web_refused", refused.Url("/service"), true, false, false, ""},
  };
  for (const Case& c : cases) {
    std::vector<PostCall> calls;
    auto completion = [&](bool success, const std::string& text, const std::any& state) {
      // The call is recorded before the throw. If the routine answered a broken completion by
      // calling it again with a failure, the list would hold two entries.
      calls.push_back({success, text, std::any_cast<int>(state)});
      if (c.throws) throw std::runtime_error("completion broke");
    };
    JsonMessage message;
    message.Set("field", "value");
    engine::WWWForm form = message.Serialize();
    context_->StartCoroutine(c.web ? HttpRequests::WebPost(c.address, form, completion, 7)
                                   : HttpRequests::Post(c.address, form, completion, 7));
    ASSERT_TRUE(PumpUntil([&] { return !calls.empty(); })) << c.name;
    // The wait above stops at the first call, so ten more frames give a wrongly repeated call time
    // to show up.
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_EQ(calls.size(), 1u) << c.name;
    EXPECT_EQ(calls[0].success, c.success) << c.name;
    if (c.web && c.success) {
      EXPECT_EQ(calls[0].text, "") << c.name;
    } else {
      // An empty text is found at position 0 of every string, so the refused rows leave the
      // wording of the transport's message open.
      EXPECT_NE(calls[0].text.find(c.text), std::string::npos) << c.name << ": " << calls[0].text;
    }
    EXPECT_EQ(calls[0].state, 7);
    // The exception must end in the log instead of leaving the coroutine. Comparing with c.throws
    // also requires that the rows without a throw log no such error.
    EXPECT_EQ(log().Contains(LogType::Error, "completion broke"), c.throws) << c.name;
    // Without this, the message of a throwing row would still be found when the next row is
    // checked.
    log().Clear();
  }
}

TEST_F(HttpRequestsTest, TheNumberQueryCallsExactlyOneCallback) {
  // This reply is valid JSON but carries no status, so the request itself succeeds and the error
  // has to come from reading the reply. The /missing row fails earlier, at the request.
  server_.ServeFile("/bad-status", {'{', '}'}, "application/json");
  struct Case {
    std::string path;
    bool value;
    bool valueThrows;
  };
  const Case cases[] = {
      {std::string(game_server::ServicePages::kTimePath), true, false},
      // A value callback that throws is not answered by the error callback as well.
      {std::string(game_server::ServicePages::kTimePath), true, true},
      {"/bad-status", false, false},
      {"/missing", false, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    std::vector<int64_t> values;
    context_->StartCoroutine(HttpRequests::QueryNumber(
        Url(c.path), [&](const std::string& e) { errors.push_back(e); },
        [&](int64_t v) {
          values.push_back(v);
          if (c.valueThrows) throw std::runtime_error("value broke");
        }));
    // Waits for either callback, since a wait for the expected one alone would hide a call of the
    // wrong one until the time ran out.
    ASSERT_TRUE(PumpUntil([&] { return errors.size() + values.size() > 0; })) << c.path;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(values.size(), c.value ? 1u : 0u) << c.path;
    EXPECT_EQ(errors.size(), c.value ? 0u : 1u) << c.path;
    // The bound is in milliseconds since the Unix epoch and falls in September 2020. A reply in
    // seconds, about 1.7 billion, would be far below it.
    if (c.value) EXPECT_GT(values[0], 1'600'000'000'000) << c.path;
  }
}

TEST(ServiceTimeReplyTest, ReadsTheTimeOfASuccessOnly) {
  struct Case {
    const char* text;
    std::optional<int64_t> time;
    const char* error;  // part of the error
  };
  // The time may be a JSON string, with blanks around the digits, or a plain number. The
  // twenty-digit text is past the int64_t maximum of 9223372036854775807 and must fail rather than
  // wrap. Rows with no time and an empty error accept any message.
  const Case cases[] = {
      {R"({"status":"ok","data":{"time":"1700000000123"}})", 1700000000123, ""},
      {R"({"status":"ok","data":{"time":" 42 "}})", 42, ""},
      {R"({"status":"ok","data":{"time":42}})", 42, ""},
      {R"({"status":"fail","data":{"time":"42"}})", std::nullopt, "did not answer"},
      {R"({"data":{"time":"42"}})", std::nullopt, "did not answer"},
      {R"({"status":"ok"})", std::nullopt, "missing"},
      {R"({"status":"ok","data":{"time":"soon"}})", std::nullopt, ""},
      {R"({"status":"ok","data":{"time":"99999999999999999999"}})", std::nullopt, ""},
      {R"([1,2])", std::nullopt, "did not answer"},
      {"", std::nullopt, "did not answer"},
  };
  for (const Case& c : cases) {
    try {
      const int64_t time = ServiceTimeReply::Read(c.text);
      // If Read returns for a row that should fail, the value is compared with an empty optional
      // and differs, so no separate failure statement is needed after the call.
      EXPECT_EQ(std::optional<int64_t>(time), c.time) << c.text;
    } catch (const std::exception& e) {
      EXPECT_FALSE(c.time) << c.text;
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

TEST(PurchaseSnapshotTest, ItsJsonReadsBackAndABadTextGivesNone) {
  // The values differ from one another, so two swapped fields would show, and 5,000,000,000 needs
  // more than 32 bits. BuildSummary below takes the second and third values, and the fourth and
  // fifth, in the opposite order to this initializer.
  const PurchaseSnapshot snapshot{12, 5'000'000'000, -3, 100, 0};
  EXPECT_EQ(PurchaseSnapshot::Parse(snapshot.ToJson()), snapshot);
  // The store's credit step writes the same record into saved purchases.
  EXPECT_EQ(snapshot.ToJson(), StoreSetup::BuildSummary(12, -3, 5'000'000'000, 0, 100));
  // The refused texts are nothing, an array, an object with fields left out, a level that is not a
  // number, a level of 3000000000, which is past the signed 32-bit maximum of 2147483647, and a
  // text one byte over the size limit.
  for (const std::string text :
       {std::string(), std::string("[]"), std::string("{\"level\":1}"),
        std::string(R"({"level":"x","coins":1,"gems":1,"coinValue":1,"gemValue":1})"),
        std::string(R"({"level":3000000000,"coins":1,"gems":1,"coinValue":1,"gemValue":1})"),
        std::string(PurchaseSnapshot::kMaxTextBytes + 1, ' ')}) {
    // The last text is longer than the size limit, so a failure message shows only its first 80
    // bytes.
    EXPECT_FALSE(PurchaseSnapshot::Parse(text)) << text.substr(0, 80);
  }
}

}  // namespace
}  // namespace riposte
