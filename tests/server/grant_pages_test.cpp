// The back office's pending grants: what the query answers, what a confirmation removes, and
// the bodies refused without a change.
#include "server/grant_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace riposte::game_server {
namespace {

TEST(GrantPagesTest, AQueryListsTheUsersGrantsUntilTheyAreConfirmed) {
  GrantBook book;
  ASSERT_TRUE(book.Add("u1", "gems", "player", 25));
  ASSERT_TRUE(book.Add("u2", "coins", "player", 7));
  ASSERT_TRUE(book.Add("u1", "tickets", "player", 2));
  std::string answer;
  ASSERT_TRUE(book.AnswerQuery(R"({"kind":"grants","user":"u1"})", answer));
  EXPECT_EQ(answer, R"([{"amount":25,"id":1,"name":"gems","target":"player"},)"
                    R"({"amount":2,"id":3,"name":"tickets","target":"player"}])");
  // Only the user's own ids leave; an unknown one is not answered back.
  ASSERT_TRUE(book.AnswerConfirm(R"({"ids":"1,2,99","kind":"grants","user":"u1"})", answer));
  EXPECT_EQ(answer, "[1]");
  ASSERT_TRUE(book.AnswerQuery(R"({"user":"u1"})", answer));
  EXPECT_EQ(answer, R"([{"amount":2,"id":3,"name":"tickets","target":"player"}])");
  EXPECT_EQ(book.Of("u2").size(), 1u);
  ASSERT_TRUE(book.AnswerQuery(R"({"user":"nobody"})", answer));
  EXPECT_EQ(answer, "[]");
}

// The game's signed forms name the user and the ids by the back office's field names.
TEST(GrantPagesTest, TheGamesFormsAskAndConfirmLikeTheJsonBodies) {
  GrantBook book;
  ASSERT_TRUE(book.Add("user 7", "gems", "player", 25));
  ASSERT_TRUE(book.Add("user 7", "coins", "player", 3));
  std::string answer;
  ASSERT_TRUE(book.AnswerQuery("id=17&action=rewards&uid=user%207&sig=ab", answer));
  EXPECT_EQ(answer, R"([{"amount":25,"id":1,"name":"gems","target":"player"},)"
                    R"({"amount":3,"id":2,"name":"coins","target":"player"}])");
  ASSERT_TRUE(book.AnswerConfirm("id=18&value=2%2C9&action=rewardsSeen&uid=user+7&sig=cd", answer));
  EXPECT_EQ(answer, "[2]");
  EXPECT_EQ(book.Of("user 7").size(), 1u);
  // A form without the user, or with a bad escape, is refused.
  EXPECT_FALSE(book.AnswerQuery("id=19&action=rewards", answer));
  EXPECT_FALSE(book.AnswerConfirm("value=1&uid=%zz", answer));
  EXPECT_EQ(book.Of("user 7").size(), 1u);
}

TEST(GrantPagesTest, BadBodiesAreRefusedAndChangeNothing) {
  GrantBook book;
  ASSERT_TRUE(book.Add("u1", "gems", "player", 25));
  const char* queries[] = {"", "not json", "[]", R"({"kind":"grants"})", R"({"user":1})", R"({"user":"u1","n":{}})"};
  for (const char* body : queries) {
    std::string answer;
    EXPECT_FALSE(book.AnswerQuery(body, answer)) << body;
    EXPECT_NE(answer.find("error"), std::string::npos) << body;
  }
  const char* confirmations[] = {R"({"user":"u1"})", R"({"ids":"1","kind":"grants"})", R"({"ids":"","user":"u1"})",
                                 R"({"ids":"1,x","user":"u1"})", R"({"ids":"1,","user":"u1"})",
                                 R"({"ids":"99999999999999999999","user":"u1"})"};
  for (const char* body : confirmations) {
    std::string answer;
    EXPECT_FALSE(book.AnswerConfirm(body, answer)) << body;
  }
  EXPECT_EQ(book.Of("u1").size(), 1u) << "a refused confirmation removes nothing";
  std::string answer;
  EXPECT_FALSE(book.AnswerQuery(std::string(GrantBook::kMaxBodyBytes + 1, ' '), answer));
}

TEST(GrantPagesTest, AUsersWaitingGrantsAreBounded) {
  GrantBook book;
  for (std::size_t i = 0; i < GrantBook::kMaxPerUser; ++i) ASSERT_TRUE(book.Add("u1", "gems", "player", 1));
  EXPECT_FALSE(book.Add("u1", "gems", "player", 1));
  EXPECT_TRUE(book.Add("u2", "gems", "player", 1)) << "the bound is each user's";
}

}  // namespace
}  // namespace riposte::game_server
