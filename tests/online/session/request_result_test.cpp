// What a handler reads of a result: the code's name and category, the codes still expected once
// some are marked handled, the typed body checked against the command's answer type, and which
// results write an error line of their own.
#include "online/session/request_result.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "protocol/command_table.h"
#include "protocol/messages.h"

namespace riposte {
namespace {

// Command types are registered before every test, ahead of the first result a test builds, and
// log_ captures what is written while a test runs. Since log_ also collects lines from building
// results, tests clear it just before the step whose error lines they count.
class RequestResultTest : public ::testing::Test {
 protected:
  void SetUp() override { protocol::CommandTypeRegistry::RegisterAll(); }
  engine::LogCapture log_;
};

TEST_F(RequestResultTest, CodesHaveTheirNamesAndCategories) {
  struct Case {
    std::int32_t code;
    const char* name;
    const char* category;
    bool clientError;
  };
  // A code without a name is shown as its decimal text, so 12345 gives "12345" and -5 gives "-5".
  // The category goes by the code and not by whether it has a name: 12345 is still a server error,
  // while -5 is neither a success, a server error nor a client error.
  const Case cases[] = {
      {0, "OK", "Success", false},
      {203, "INVALID_LOGIN_OR_PASSWORD", "Server error", false},
      {10005, "BAD_NICKNAME", "Server error", false},
      {12345, "12345", "Server error", false},
      {-100, "TIMEOUT", "Client error", true},
      {-101, "LOGIN_ERROR", "Client error", true},
      {-102, "CANCELLED", "Client error", true},
      {-5, "-5", "Other result", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    RequestResult result("GetPlayer", nullptr, c.code, std::nullopt, 7, {});
    EXPECT_EQ(RequestResult::GetCodeName(c.code), c.name);
    EXPECT_EQ(result.GetCodeText(), c.name);
    EXPECT_EQ(result.GetCategoryText(), c.category);
    EXPECT_EQ(result.IsClientError(), c.clientError);
  }
}

TEST_F(RequestResultTest, OnlyTheTimeOutAndSuccessWriteNoErrorLineOfTheirOwn) {
  const struct {
    std::int32_t code;
    std::size_t errors;
  } cases[] = {{0, 0}, {-100, 0}, {-102, 1}, {10005, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The clear comes before the construction because the constructor itself writes the error
    // line, with no other call made on the result.
    log_.Clear();
    RequestResult result("CreatePlayer", nullptr, c.code, "taken", 3, {});
    EXPECT_EQ(log_.Count(engine::LogType::Error), c.errors);
    if (c.code == 10005) EXPECT_NE(log_.entries().back().message.find("BAD_NICKNAME"), std::string::npos);
  }
}

TEST_F(RequestResultTest, MarkingCodesTakesThemOffTheExpectedListAndHandlesOnlyItsOwn) {
  const RequestResult cancelled("Ping", nullptr, -102, "gone", -1, {});
  // A copy taken before marking, so that the list shortened below can be compared with its earlier
  // size.
  const std::vector<std::string> before = cancelled.GetExpectedCodes();
  ASSERT_NE(std::find(before.begin(), before.end(), "TIMEOUT"), before.end());
  ASSERT_NE(std::find(before.begin(), before.end(), "CANCELLED"), before.end());
  EXPECT_FALSE(cancelled.IsHandled());

  // The call returns true because the result's own code, -102, is among those given; -100 only
  // leaves the expected list. Marking works on a const result, which is how callbacks receive
  // theirs.
  EXPECT_TRUE(cancelled.MarkHandledAll({-100, -102}));
  EXPECT_TRUE(cancelled.IsHandled());
  const std::vector<std::string>& after = cancelled.GetExpectedCodes();
  EXPECT_EQ(after.size(), before.size() - 2);
  EXPECT_EQ(std::find(after.begin(), after.end(), "TIMEOUT"), after.end());
  EXPECT_EQ(std::find(after.begin(), after.end(), "CANCELLED"), after.end());

  // Another code is taken off the list but leaves the result unhandled.
  const RequestResult refused("CreatePlayer", nullptr, 10005, "taken", 4, {});
  EXPECT_FALSE(refused.MarkHandled(-100));
  EXPECT_FALSE(refused.IsHandled());
  EXPECT_TRUE(refused.MarkHandled(10005));
  EXPECT_TRUE(refused.IsHandled());
  // Success is handled without marking; an unknown command expects nothing.
  EXPECT_TRUE(RequestResult("Ping", nullptr, 0, std::nullopt, 5, {}).IsHandled());
  log_.Clear();
  EXPECT_TRUE(RequestResult("NoSuchCommand", nullptr, 0, std::nullopt, 6, {}).GetExpectedCodes().empty());
}

TEST_F(RequestResultTest, TheTypedBodyIsCheckedAgainstTheCommandsAnswerType) {
  auto ping = std::make_shared<protocol::PingResponse>();
  const RequestResult answer("Ping", ping, 0, std::nullopt, 9, {});
  log_.Clear();
  // The typed read hands back the very object the result was built with, not a copy.
  EXPECT_EQ(answer.GetPayload<protocol::PingResponse>(), ping);
  EXPECT_EQ(answer.GetBody(), ping);
  EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
  // Asking for a type other than the command's answer gives null and one error line.
  EXPECT_EQ(answer.GetPayload<protocol::Int32>(), nullptr);
  EXPECT_EQ(log_.Count(engine::LogType::Error), 1u);
  const RequestResult empty("Ping", nullptr, 0, std::nullopt, 9, {});
  // A missing body also gives null but is no error, so the count stays at the 1 left by the
  // mismatch above.
  EXPECT_EQ(empty.GetPayload<protocol::PingResponse>(), nullptr);
  EXPECT_EQ(log_.Count(engine::LogType::Error), 1u);
}

}  // namespace
}  // namespace riposte
