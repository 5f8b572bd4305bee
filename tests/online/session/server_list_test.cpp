// The server list: what an answer yields within its bounds, which endpoint each attempt gets,
// what a failure tells the journal, that a second request replaces a running one, and the POST
// over a real loopback HTTP server.
#include "online/session/server_list.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/online_hosts.h"
#include "support/engine_fixture.h"
#include "support/loopback_http_server.h"
#include "support/session_host_fake.h"

namespace riposte {
namespace {

// Most tests here feed answers straight into the list and read back three things: the endpoints,
// the two event counters and the journal of the fake session host. The fake is installed through
// OnlineHosts, so it has to be in place before the list reports anything. The journal holds pairs
// of numbers, compared in the order they were reported.
class ServerListTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();
    host_ = std::make_shared<testing::RecordingSessionHost>();
    OnlineHosts::Modify([&](OnlineHosts& hosts) { hosts.session = host_; });
    list_.add_OnLoaded(engine::Delegate<void()>(this, [this] { ++loaded_; }));
    list_.add_OnFailed(engine::Delegate<void()>(this, [this] { ++failed_; }));
  }
  void TearDown() override {
    // Taken out before the engine goes down, so that no later test finds this test's host.
    OnlineHosts::Modify([&](OnlineHosts& hosts) { hosts.session = nullptr; });
    EngineTest::TearDown();
  }
  // The endpoints as "host:port" in list order, which lets a case compare hosts, ports and order
  // in one step.
  std::vector<std::string> Hosts() const {
    std::vector<std::string> hosts;
    for (const ServerEndpoint& e : list_.Endpoints()) hosts.push_back(e.host + ":" + std::to_string(e.port));
    return hosts;
  }

  std::shared_ptr<testing::RecordingSessionHost> host_;
  ServerListProvider list_;
  int loaded_ = 0;
  int failed_ = 0;
};

TEST_F(ServerListTest, AnswersYieldTheirUsableEndpointsOrFail) {
  // Builds one object with 100 valid entries, "h0:1" to "h99:1", to go past the number of
  // endpoints the list keeps.
  std::string many = "{";
  for (int i = 0; i < 100; ++i) many += (i ? "," : "") + std::string("\"h") + std::to_string(i) + ":1\":1";
  many += "}";
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> hosts;
    bool loaded;
    std::vector<std::pair<int, int>> journal;
  };
  // Two kinds of bad entry behave differently. A key with no colon or two, an impossible host, or
  // a port of 0 or 70000 costs only that entry. A port that is not a number fails the whole
  // answer, even though "b:2" before it was good, and is journalled as (5, 0). An array or an
  // empty object fails without a journal entry, and a weight that is not a number still leaves its
  // endpoint usable.
  const Case cases[] = {
      {"two servers", R"({"a:1": 1, "b:2": 5})", {"a:1", "b:2"}, true, {}},
      {"no colon", R"({"a": 1, "b:2": 1})", {"b:2"}, true, {}},
      {"two colons", R"({"a:1:2": 1, "b:2": 1})", {"b:2"}, true, {}},
      {"port not a number", R"({"b:2": 1, "a:x": 1})", {}, false, {{5, 0}}},
      {"an array", R"(["a:1", "b:2"])", {}, false, {}},
      {"an empty object", "{}", {}, false, {}},
      {"weight not a number", R"({"a:1": "n"})", {"a:1"}, true, {}},
      {"port past 65535", R"({"a:70000": 1, "c:0": 1, "b:2": 1})", {"b:2"}, true, {}},
      {"hosts that cannot be", "{\"" + std::string(254, 'h') + ":1\": 1, \"a b:1\": 1, \":1\": 1, \"ok:3\": 1}",
       {"ok:3"}, true, {}},
      {"unterminated", R"({"a:1": 1, "b)", {}, false, {{5, 0}}},
      {"larger than 64 KiB", "{\"a:1\": 1, \"x\": \"" + std::string(70000, 'x') + "\"}", {}, false, {{5, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one list, so the counters and the journal start afresh for each. The
    // endpoints are not cleared, which also shows that a failed answer empties what the case
    // before it loaded.
    loaded_ = failed_ = 0;
    host_->journal.clear();
    list_.OnResponse(true, c.text);
    EXPECT_EQ(Hosts(), c.hosts);
    EXPECT_EQ(loaded_, c.loaded ? 1 : 0);
    EXPECT_EQ(failed_, c.loaded ? 0 : 1);
    EXPECT_EQ(host_->journal, c.journal);
  }
  list_.OnResponse(true, many);
  // Of the 100 usable entries 64 are kept; the rest are dropped without failing the answer.
  EXPECT_EQ(list_.Endpoints().size(), 64u);
  // A failed download empties the list just filled and is journalled as (6, 0), apart from the (5,
  // 0) of an answer that arrived but could not be used.
  list_.OnResponse(false, "");
  EXPECT_TRUE(list_.Endpoints().empty());
  EXPECT_EQ(host_->journal.back(), std::make_pair(6, 0));
}

TEST_F(ServerListTest, EveryAttemptTakesTheFirstOrdinaryEndpoint) {
  list_.OnResponse(true, R"({"a:1": 1, "b:2": 5})");
  for (int attempt = 1; attempt <= 3; ++attempt) {
    // Each call returns the list's own entry and raises its attempt count, so "a" comes back with
    // 1, 2 and 3. The larger weight of "b" does not move the choice.
    ServerEndpoint* next = list_.NextServer();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->host, "a");
    EXPECT_EQ(next->attempts, attempt);
  }
  // The settings take host and port from the same choice; the other values come from the provider,
  // as the answer names none of them.
  auto settings = list_.BuildConfigData();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->host, "a");
  EXPECT_EQ(settings->port, 1);
  EXPECT_EQ(settings->zone, "riposte");
  EXPECT_EQ(settings->httpPort, 0);
  EXPECT_EQ(settings->tunnelPollingMs, 500);
  EXPECT_EQ(settings->udpPort, 9934);
  // The largest float is never handed out; a reload restarts the counts.
  list_.OnResponse(true, R"({"a:1": 3.4028235e38, "b:2": 1})");
  EXPECT_EQ(list_.NextServer()->host, "b");
  // With no other entry left there is nothing to hand out: the pointer is null and no settings are
  // built.
  list_.OnResponse(true, R"({"a:1": 3.4028235e38})");
  EXPECT_EQ(list_.NextServer(), nullptr);
  EXPECT_FALSE(list_.BuildConfigData());
}

TEST_F(ServerListTest, ASecondRequestReplacesARunningOne) {
  std::vector<ServerListProvider::Done> posted;
  std::vector<std::string> urls;
  list_.SetAddressSource([] { return std::optional<std::string>("http://list.example/servers"); });
  // The poster keeps each completion callback instead of answering, so the test decides when and
  // in what order the two answers come.
  list_.SetPoster([&](const std::string& url, const std::string& body, ServerListProvider::Done done) {
    urls.push_back(url);
    EXPECT_EQ(body.rfind("{\"id\":", 0), 0u);
    posted.push_back(std::move(done));
  });
  list_.Request();
  list_.Request();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_TRUE(list_.IsRequesting());
  posted[0](true, R"({"old:1": 1})");  // the replaced one: ignored
  EXPECT_EQ(loaded_, 0);
  EXPECT_TRUE(list_.IsRequesting());
  posted[1](true, R"({"new:2": 1})");
  EXPECT_EQ(loaded_, 1);
  EXPECT_EQ(Hosts(), std::vector<std::string>{"new:2"});
  posted[1](true, R"({"again:3": 1})");  // answered twice: once only
  EXPECT_EQ(loaded_, 1);
  EXPECT_FALSE(list_.IsRequesting());

  // Without an address the request fails inside the call itself: failed_ is read with no frame run
  // in between.
  list_.SetAddressSource([] { return std::optional<std::string>(); });
  list_.Request();
  EXPECT_EQ(failed_, 1);
  EXPECT_EQ(host_->journal.back(), std::make_pair(6, 0));
}

TEST_F(ServerListTest, TheListIsPostedOverHttpAndItsAnswerBounded) {
  engine::testing::LoopbackHttpServer http;
  http.Answer("/list", [](const engine::testing::RecordedRequest&) { return std::string(R"({"127.0.0.1:9933": 1})"); });
  // Well-formed JSON with a usable endpoint, so its size of over 200 KiB is the one reason to
  // fail. It is stopped while downloading and gives 6, where the 70000-character text handed
  // directly to the list gave 5.
  http.Answer("/huge", [](const engine::testing::RecordedRequest&) {
    return R"({"127.0.0.1:9933": 1, "pad": ")" + std::string(200 * 1024, 'x') + "\"}";
  });
  struct Case {
    const char* path;
    bool loaded;
    std::vector<std::pair<int, int>> journal;  // the download itself stops past the bound: 6
  };
  for (const Case& c : {Case{"/list", true, {}}, Case{"/huge", false, {{6, 0}}}}) {
    SCOPED_TRACE(c.path);
    loaded_ = failed_ = 0;
    host_->journal.clear();
    const std::string url = http.Url(c.path);
    // The address is captured by value because the list keeps the source after this round's url is
    // gone.
    list_.SetAddressSource([url] { return std::optional<std::string>(url); });
    list_.Request();
    // Frames wait for the loopback answer between them: spun as fast as the build runs, they
    // would pass the download's time-out on the game clock before the server had answered.
    EXPECT_TRUE(PumpUntil([&] { return loaded_ + failed_ > 0; }));
    EXPECT_EQ(loaded_, c.loaded ? 1 : 0);
    EXPECT_EQ(failed_, c.loaded ? 0 : 1);
    EXPECT_EQ(host_->journal, c.journal);
  }
  ASSERT_FALSE(http.Requests().empty());
  EXPECT_EQ(http.Requests()[0].method, "POST");
}

}  // namespace
}  // namespace riposte
