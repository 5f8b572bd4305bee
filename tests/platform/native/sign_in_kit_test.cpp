/*
 * Calls the sign-in and social kits where no one can sign in, and checks that callbacks still
 * arrive. Answers are gathered in local lists and counters and compared right after the calls, so
 * an answer that came later would be missed and fail the test. Both kits are shared objects and
 * are reset before use.
 */
#include "platform/native/sign_in_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/social/social_kit.h"

namespace native {
namespace {

// Headless nobody signs in: every callback is answered once, at once, with the refusal.
TEST(HeadlessKits, AnswerEveryCallbackOnceWithTheRefusal) {
  SignInKit::ResetForTests();
  SignInKit& kit = SignInKit::Current();
  std::vector<std::string> answers;
  const auto record = [&](const char* what) { return [&answers, what](bool ok) { answers.push_back(std::string(what) + (ok ? " yes" : " no")); }; };
  kit.Authenticate(record("authenticate"));
  kit.ReportProgress("a", 50.0, record("report"));
  kit.ResetAchievements(record("reset"));
  int loads = 0;
  // An empty list adds 1 and a filled one 100, so a total of 1 means one call with no
  // achievements.
  kit.LoadAchievements([&](const std::vector<KitAchievement>& a) { loads += a.empty() ? 1 : 100; });
  // An empty callback must be accepted, and it adds nothing to the answers.
  kit.Authenticate(nullptr);
  EXPECT_EQ(answers, (std::vector<std::string>{"authenticate no", "report no", "reset no"}));
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(kit.IsAuthenticated());
  EXPECT_EQ(kit.PlayerId(), "");

  social::SocialKit::ResetForTests();
  social::SocialKit& social = social::SocialKit::Current();
  social::SocialKit::Configure({"app", "token"});
  EXPECT_EQ(social::SocialKit::Settings().appId, "app");
  int done = 0;
  std::vector<std::string> errors;
  social.Initialize(social::SocialKit::Settings(), [&] { ++done; });
  social.LogInWithReadPermissions([&] { ++done; });
  social.Share({}, [&](const social::KitReply& r) { errors.push_back(r.error); });
  social.RequestUserData("me", [&](const social::KitReply& r) { errors.push_back(r.error); });
  social.AppRequest("m", "t", [&](bool ok) { errors.push_back(ok ? "" : "refused"); });
  // These two callbacks carry no result: they run although the kit is neither initialized nor
  // logged in afterwards.
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(social.IsInitialized());
  EXPECT_FALSE(social.IsLoggedIn());
  ASSERT_EQ(errors.size(), 3u);
  // A success would have stored an empty text, so this loop also proves that the app request was
  // refused.
  for (const std::string& e : errors) EXPECT_FALSE(e.empty());
  social::SocialKit::ResetForTests();
  EXPECT_EQ(social::SocialKit::Settings().appId, "");
}

}  // namespace
}  // namespace native
