// The online probe against the game server's probe pages over loopback.
#include "net/network.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "platform/engine/engine_settings.h"
#include "tests/support/engine_fixture.h"
#include "server/game_server.h"

namespace riposte {
namespace {

using engine::LogType;
using game_server::GameServer;

// Given to ServeProbe in place of a status, this makes a page withhold its answer, so the request
// ends by the probe time-out and not by a status.
constexpr int kHeld = GameServer::kHeldProbe;

// Runs the real probe against a game server on its own thread. Network keeps its state in statics
// that outlive the fixture, so it is reset before and after each test; otherwise a success
// remembered by one test would answer for the next.
class NetworkTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Network::ResetForTests();
    server_.Start(game_server::ServerPorts{-1, 0});
    server_.RunThread();
    std::vector<std::string> addresses;
    // The order of kProbePaths becomes the probing order, and index i means the same page in
    // Answer(), Hits() and the tables below. The addresses can only be built after Start, because
    // Url() reads the port back from the server.
    for (const std::string_view path : GameServer::kProbePaths) addresses.push_back(Url(path));
    Network::SetProbeAddresses(addresses);
    // A held page ends the request at this bound; the game's own is kProbeTimeoutMs.
    Network::SetProbeTimeoutMs(300);
  }
  void TearDown() override {
    server_.Stop();
    Network::ResetForTests();
    // SetReachable writes to the shared engine settings, so a test that switched the network off
    // would leave it off for later tests without this.
    engine::EngineSettings::ResetToDefaults();
    EngineTest::TearDown();
  }
  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(server_.http_port()) + std::string(path);
  }
  // Replaces what the pages answer but leaves their hit counts running, so a test that calls this
  // midway has to expect running totals.
  void Answer(std::array<int, 3> statuses) {
    for (size_t i = 0; i < 3; ++i) server_.ServeProbe(std::string(GameServer::kProbePaths[i]), statuses[i]);
  }
  // Counts requests per page since the server started, in probing order.
  std::array<std::uint64_t, 3> Hits() const {
    std::array<std::uint64_t, 3> hits{};
    for (size_t i = 0; i < 3; ++i) hits[i] = server_.probe_requests(GameServer::kProbePaths[i]);
    return hits;
  }
  static void SetReachable(bool reachable) {
    engine::EngineSettings::Current().internet_reachability =
        reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                  : engine::NetworkReachability::NotReachable;
  }
  // Counts error entries that contain the address anywhere in their text, so an address that
  // begins another one would be counted for both.
  size_t ErrorLinesFor(const std::string& address) {
    size_t n = 0;
    for (const auto& e : log().entries()) {
      if (e.type == LogType::Error && e.message.find(address) != std::string::npos) ++n;
    }
    return n;
  }

  GameServer server_;
};

// The pages would answer if asked, so zero hits show that the reachability setting stops the probe
// before any request. IsOnline then reports false while the state stays NotChecked and the log
// stays empty; CheckOnline is the call that records Offline and writes the text.
TEST_F(NetworkTest, WithoutReachabilityNoPageIsAskedAndOnlyTheCheckRecordsOffline) {
  SetReachable(false);
  EXPECT_FALSE(Network::IsOnline());
  EXPECT_EQ(Network::state(), Network::State::NotChecked);
  EXPECT_EQ(log().size(), 0u);

  EXPECT_FALSE(Network::CheckOnline());
  EXPECT_EQ(Network::state(), Network::State::Offline);
  EXPECT_TRUE(log().Contains(LogType::Log, Network::kOfflineText));
  EXPECT_EQ(Hits(), (std::array<std::uint64_t, 3>{0, 0, 0}));
}

struct ProbeCase {
  // Becomes part of the test's name through the generator below, so it must be unique and hold
  // only letters, digits and underscores.
  const char* name;
  std::array<int, 3> statuses;
  bool online;
  // Requests per page: those after the first accepted answer stay at 0.
  std::array<std::uint64_t, 3> hits;
  std::array<size_t, 3> errorLines;  // per page
};

class ProbeTable : public NetworkTest, public ::testing::WithParamInterface<ProbeCase> {};

// Sets the three answers, runs one check and compares the result, the state, the requests and the
// log. In 299_held_200, page 1 is refused, page 2 runs into the 300 ms bound and page 3 answers,
// so all three are asked once and the check still succeeds.
TEST_P(ProbeTable, TriesThePagesInOrderUntilOneAnswers) {
  const ProbeCase& c = GetParam();
  Answer(c.statuses);
  EXPECT_EQ(Network::CheckOnline(), c.online);
  EXPECT_EQ(Network::state(), c.online ? Network::State::Online : Network::State::Offline);
  EXPECT_EQ(Hits(), c.hits);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(ErrorLinesFor(Url(GameServer::kProbePaths[i])), c.errorLines[i]) << "page " << i + 1;
  }
  EXPECT_TRUE(log().Contains(LogType::Log, c.online ? Network::kOnlineText : Network::kOfflineText));
}

// The last row shows that a refused HTTP status leaves no error line, even when every page fails;
// only the held page does.
INSTANTIATE_TEST_SUITE_P(
    Pages, ProbeTable,
    ::testing::Values(
        // An empty 204 is an answer: the other pages are never asked.
        ProbeCase{"first_204", {204, 204, 204}, true, {1, 0, 0}, {0, 0, 0}},
        // 299 is outside the accepted range (no line); the held page times out (one line).
        ProbeCase{"299_held_200", {299, kHeld, 200}, true, {1, 1, 1}, {0, 1, 0}},
        ProbeCase{"298_accepted", {298, 200, 200}, true, {1, 0, 0}, {0, 0, 0}},
        ProbeCase{"404_500_503", {404, 500, 503}, false, {1, 1, 1}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first call asks page 1 and records Online; the next two are answered from that state, so one
// request serves three calls.
TEST_F(NetworkTest, ASuccessIsRememberedAFailureIsNot) {
  EXPECT_TRUE(Network::IsOnline());
  EXPECT_TRUE(Network::IsOnline());
  EXPECT_TRUE(Network::IsOnline());
  EXPECT_EQ(Hits(), (std::array<std::uint64_t, 3>{1, 0, 0}));

  // Only a sender's check can take the remembered success back.
  Answer({500, 500, 500});
  // CheckOnline probes even though Online is remembered. With all pages failing, each total rises
  // by one, from 1, 0, 0 to 2, 1, 1.
  EXPECT_FALSE(Network::CheckOnline());
  EXPECT_EQ(Hits(), (std::array<std::uint64_t, 3>{2, 1, 1}));
  Answer({204, 204, 204});
  // After the failure IsOnline has to probe again, and page 1 answers at once: its total goes to 3
  // and the others stay.
  EXPECT_TRUE(Network::IsOnline());
  EXPECT_EQ(Hits(), (std::array<std::uint64_t, 3>{3, 1, 1}));
  EXPECT_EQ(Network::state(), Network::State::Online);
}

TEST_F(NetworkTest, AnAddressTheGameMayNotUseCountsAsNotAnsweringAndIsLogged) {
  // The first two entries are refused before any request is made, and the probe goes on to the
  // third, the only one on loopback.
  Network::SetProbeAddresses({"", "http://probe.example/", Url(GameServer::kProbePaths[2])});
  EXPECT_TRUE(Network::CheckOnline());
  EXPECT_EQ(Hits(), (std::array<std::uint64_t, 3>{0, 0, 1}));
  EXPECT_EQ(ErrorLinesFor("http://probe.example/"), 1u);
  // Fewer addresses than pages: the missing ones fail the same way.
  Network::SetProbeAddresses({});
  EXPECT_FALSE(Network::CheckOnline());
}

TEST(NetworkAnswers, AnAcceptedAnswerIsEightyNulFilledCharactersOfTheBody) {
  // Padding gives an accepted answer its full 80 characters even when a 204 brings no body.
  // Shorter bodies are filled up, 2 + 78 for "ok", and longer ones are cut at 80.
  EXPECT_EQ(Network::ProbeAnswer(204, ""), std::string(80, '\0'));
  EXPECT_EQ(Network::ProbeAnswer(200, "ok"), "ok" + std::string(78, '\0'));
  EXPECT_EQ(Network::ProbeAnswer(200, std::string(200, 'x')), std::string(80, 'x'));
  // 199 and 299 lie just outside the accepted range, which runs from 200 to 298.
  for (const long status : {0L, 199L, 299L, 301L, 404L}) EXPECT_EQ(Network::ProbeAnswer(status, "x"), "") << status;
}

TEST(NetworkAddresses, HttpsAnywhereHttpOnlyOnLoopback) {
  struct Case {
    const char* address;
    bool allowed;
  };
  // The host must match as a whole: 127.0.0.1.example starts like the loopback address but is
  // another host. A user part is refused even with https, as are spaces and line breaks.
  const Case cases[] = {
      {"https://probe.example/ok", true},
      {"https://probe.example:8443", true},
      {"http://127.0.0.1:8080/probe/1", true},
      {"http://localhost/probe", true},
      {"http://[::1]:9/", true},
      {"http://probe.example/", false},
      {"http://127.0.0.1.example/", false},
      // The host is the part after the user part.
      {"http://127.0.0.1@probe.example/", false},
      {"https://user@probe.example/", false},
      {"ftp://probe.example/", false},
      {"https://", false},
      {"https://probe .example/", false},
      {"https://probe.example/\n", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Network::IsAllowedAddress(c.address), c.allowed) << c.address;
}

TEST(NetworkSettings, ReadsExactlyThreeAllowedPages) {
  struct Case {
    const char* xml;
    bool ok;
    const char* error;  // part of the error
  };
  // Too few pages, too many, a refused address, a wrong root and broken XML each fail with their
  // own text. Pages are numbered from 1 there, so the plain http address in second place is
  // reported as "probe page 2".
  const Case cases[] = {
      {R"(<probe><page address="https://a.example/"/><page address="https://b.example/"/>)"
       R"(<page address="http://127.0.0.1:1/p"/></probe>)",
       true, ""},
      {R"(<probe><page address="https://a.example/"/></probe>)", false, "1 pages"},
      {R"(<probe><page address="https://a/"/><page address="https://b/"/><page address="https://c/"/>)"
       R"(<page address="https://d/"/></probe>)",
       false, "more than 3"},
      {R"(<probe><page address="https://a/"/><page address="http://b.example/"/><page address="https://c/"/></probe>)",
       false, "probe page 2"},
      {R"(<other/>)", false, "no <probe>"},
      {R"(<probe>)", false, "do not parse"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto addresses = Network::ReadProbeSettings(c.xml, error);
    EXPECT_EQ(addresses.has_value(), c.ok) << c.xml;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string error;
  // One byte over the size limit is refused.
  EXPECT_FALSE(Network::ReadProbeSettings(std::string(Network::kMaxSettingsBytes + 1, ' '), error));
}

TEST(NetworkSettings, TheShippedSettingsRead) {
  const std::string path = std::string(RIPOSTE_TEST_ASSETS) + "/data/online/probe.xml";
  ASSERT_TRUE(Network::LoadProbeSettings(path));
  EXPECT_EQ(Network::ProbeAddresses().size(), Network::kProbeCount);
  // This test has no fixture to clean up after it, so it drops the loaded addresses itself.
  Network::ResetForTests();
}

}  // namespace
}  // namespace riposte
