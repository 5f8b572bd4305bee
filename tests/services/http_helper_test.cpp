// The credentialed upload: https addresses only, refused hosts and bodies never sent, one
// callback for every outcome.
#include "services/http_helper.h"

#include <gtest/gtest.h>

#include "tests/support/loopback_http_server.h"

namespace riposte {
namespace {

struct HttpHelperOutcome {
  int successes = 0;
  std::vector<std::string> errors;
};

// The callbacks write to the local outcome by reference, so this helper depends on Send making its
// callback before it returns. A callback that came later would write to an object that no longer
// exists.
HttpHelperOutcome SendTo(const std::string& host, const std::string& path,
                         std::vector<std::uint8_t> body = {1, 2, 3}) {
  HttpHelperOutcome outcome;
  HttpHelper::Send(path, host, "uploader", "secret", body, [&] { ++outcome.successes; },
                   [&](const std::string& error) { outcome.errors.push_back(error); }, 5);
  return outcome;
}

TEST(HttpHelper, TheAddressIsHttpsOnTheHostAndRefusesUserPartsAndBlanks) {
  const struct {
    const char* host;
    const char* path;
    const char* address;
  } cases[] = {
      {"backup.example", "/files/a.bin", "https://backup.example/files/a.bin"},
      {"backup.example:8443", "files/a.bin", "https://backup.example:8443/files/a.bin"},
      {"", "files", ""},
      {"user@backup.example", "files", ""},
      {"backup.example/other", "files", ""},
      {"backup example", "files", ""},
      {"backup.example", "files\r\nHost: x", ""},
      {"backup.example", "me@files", ""},
  };
  // An empty address stands for a refusal, so the accepted and refused rows share one comparison.
  for (const auto& c : cases) EXPECT_EQ(HttpHelper::Address(c.path, c.host), c.address) << c.host << " " << c.path;
}

TEST(HttpHelper, RefusedInputAndUnreachableHostsCallOnlyTheErrorOnce) {
  const HttpHelperOutcome refused = SendTo("user@backup.example", "files");
  EXPECT_EQ(refused.successes, 0);
  ASSERT_EQ(refused.errors.size(), 1u);
  // The host is acceptable here, so the empty body alone causes the error. The text is checked as
  // well, because a failed connection would also give exactly one error.
  const HttpHelperOutcome empty = SendTo("127.0.0.1", "files", {});
  EXPECT_EQ(empty.successes, 0);
  ASSERT_EQ(empty.errors.size(), 1u);
  EXPECT_NE(empty.errors[0].find("no body"), std::string::npos);

  // Host, path and body all pass the checks this time, so the error has to come from the
  // connection attempt. Its wording belongs to the transport and is only required not to be empty.
  engine::testing::RefusedPort closed;
  const HttpHelperOutcome unreachable =
      SendTo("127.0.0.1:" + std::to_string(closed.port()), "files/a.bin");
  EXPECT_EQ(unreachable.successes, 0);
  ASSERT_EQ(unreachable.errors.size(), 1u);
  EXPECT_FALSE(unreachable.errors[0].empty()) << "the transport's message";
}

TEST(HttpHelper, APlainHttpServerNeverSeesTheCredentialedRequest) {
  engine::testing::LoopbackHttpServer server;
  // The path has an answer ready, so a failure cannot be put down to a missing route. An https
  // upload starts with a TLS handshake, which a plain HTTP server cannot complete, so no request
  // is ever recorded.
  server.Answer("/files/a.bin", [](const engine::testing::RecordedRequest&) { return std::string("{}"); });
  const HttpHelperOutcome outcome =
      SendTo("127.0.0.1:" + std::to_string(server.port()), "files/a.bin");
  EXPECT_EQ(outcome.successes, 0);
  EXPECT_EQ(outcome.errors.size(), 1u);
  EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
}  // namespace riposte
