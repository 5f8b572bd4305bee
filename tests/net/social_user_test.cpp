// Social user records and the page bridge's answers.
#include "net/social_user.h"

#include <gtest/gtest.h>

#include "net/web_page_bridge.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "tests/net/net_fixture.h"

namespace riposte::testing {
namespace {

// Fields are split at '|' and those after the third are ignored. The name is split at single
// spaces and only its first two pieces count: "Ann Marie Lee" gives the last name "Marie", and the
// double space in "Ann  Lee" makes an empty second piece.
TEST(SocialUserTest, RecordTexts) {
  struct Case {
    std::string text, id, picture, first, last;
  } cases[] = {{"42|pic|Ann Lee", "42", "pic", "Ann", "Lee"},
               {"42|pic|Ann", "42", "pic", "Ann", ""},
               {"42|pic|Ann Marie Lee", "42", "pic", "Ann", "Marie"},
               {"42|pic|Ann  Lee", "42", "pic", "Ann", ""},
               {"1|p|Bo|extra", "1", "p", "Bo", ""}};
  for (const auto& c : cases) {
    const auto u = SocialUser::Parse(c.text);
    EXPECT_EQ(u.id(), c.id) << c.text;
    EXPECT_EQ(u.pictureUrl(), c.picture) << c.text;
    EXPECT_EQ(u.firstName(), c.first) << c.text;
    EXPECT_EQ(u.lastName(), c.last) << c.text;
  }
  // Fewer than three fields is no record, and Parse throws.
  EXPECT_THROW(SocialUser::Parse("42|pic"), std::invalid_argument);
  // The constructor takes the last name before the first.
  const SocialUser built("7", "p", "Last", "First");
  EXPECT_EQ(built.firstName(), "First");
  EXPECT_FALSE(SocialUser().id());
}

// '^' separates records, and the result is keyed by id, so the second "a" replaces the first.
TEST(SocialUserTest, ListsSkipEmptyPiecesAndLaterIdsWin) {
  const auto users = SocialUser::ParseList("a|b|c^^d|e|f g^");
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users.at("d").lastName(), "g");
  EXPECT_EQ(SocialUser::ParseList("a|1|x^a|2|y").at("a").pictureUrl(), "2");
}

class WebPageBridgeTest : public NetTest {};

// A bad record among good ones: the good ones are kept and the bad one is named in a warning.
TEST_F(WebPageBridgeTest, AListSkipsARecordItCannotReadAndKeepsTheRest) {
  const auto users = SocialUser::ParseList("a|b|c^no fields^d|e|f g^x|y");
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users.at("a").firstName(), "c");
  EXPECT_EQ(users.at("d").lastName(), "g");
  // "no fields" and "x|y" each lack a field, so there are two warnings. Records are numbered from
  // 1, which makes the first of them record 2.
  EXPECT_EQ(log().Count(engine::LogType::Warning), 2u);
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "record 2 skipped"));
}

TEST_F(WebPageBridgeTest, FirstAnswerInitialisesOnceAndCallsArePageCalls) {
  auto go = engine::GameObject::Create("Bridge");
  auto bridge = go->AddComponent<WebPageBridge>();
  std::vector<std::pair<bool, std::string>> results;
  bool flag = false;
  size_t listed = 0;
  WebPageBridge::Handlers handlers;
  handlers.result = [&](bool ok, const std::string& v) { results.emplace_back(ok, v); };
  handlers.flag = [&](bool f) { flag = f; };
  handlers.secondList = [&](const auto& users) { listed = users.size(); };
  bridge->set_handlers(handlers);

  // An answer without a bar is not accepted and does not use up the one initialisation.
  go->SendMessage(WebPageBridge::kFirstAnswerMessage, "no bar");
  EXPECT_FALSE(bridge->initialised());
  go->SendMessage(WebPageBridge::kFirstAnswerMessage, "ok|v1|rest");
  // Ignored, since the bridge is initialised by now: the handler has run once, with "v1", the
  // field after the status.
  go->SendMessage(WebPageBridge::kFirstAnswerMessage, "ok|v2");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], (std::pair<bool, std::string>{true, "v1"}));
  go->SendMessage(WebPageBridge::kFlagAnswerMessage, WebPageBridge::kTrueText);
  EXPECT_TRUE(flag);
  go->SendMessage(WebPageBridge::kListAnswerMessage, "a|b|c^d|e|f");
  EXPECT_EQ(listed, 2u);

  bridge->CallWithArguments({"x", "y"});
  bridge->SendFlag(false);
  auto calls = engine::Application::externalCalls();
  ASSERT_EQ(calls.size(), 2u);
  // The arguments travel as one string joined with a comma, not as two arguments.
  EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"x,y"}));
  EXPECT_EQ(calls[1].arguments, (std::vector<std::string>{WebPageBridge::kFalseText}));
}

}  // namespace
}  // namespace riposte::testing
