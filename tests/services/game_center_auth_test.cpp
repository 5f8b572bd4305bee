/*
 * Checks Game Center sign-in, achievement reports and saved progress through the platform identity
 * facade. A recording kit plays the system's side and a scripted helper gives the verification
 * answers, which arrive through the native message queue as frames run. A sign-in therefore needs
 * Settle before its result can be read, while reports reach the kit within the call. The helper
 * and the verifier are shared by the whole program, so the tests reset them where an earlier
 * answer would change the outcome.
 */
#include "services/game_center_auth.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/features/platform_identity.h"
#include "net/game_center_verification.h"
#include "platform/engine/native_messages.h"
#include "platform/native/game_center.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sign_in_kit_fake.h"

namespace riposte {
namespace {

using native::GameCenterHelper;

// The adjacent pieces join into one text without line breaks. The tests expect exactly this text
// back as the identity token, so it has to pass through unchanged.
constexpr const char* kJson =
    R"({"public_key_url":"https://static.gc.example/pk.cer","timestamp":1797663903042,)"
    R"("signature":"c2lnbmF0dXJlLWJ5dGVz","salt":"c2FsdC1ieXRlcw==","player_id":"G:1234567890",)"
    R"("app_bundle_id":"com.example.riposte"})";

class GameCenterAuthTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameCenterHelper::ResetForTests();
    kit = std::make_shared<testing::RecordingSignInKit>();
    // Goes in before GameCenterAuth is installed, because installing that already calls the kit:
    // "banner on" is the first call the tests see.
    native::SignInKit::Install(kit);
    PlatformIdentity::Install(std::make_shared<GameCenterAuth>());
    PlatformIdentity::SignInFinished().Add(this, [this](bool ok) { finished.push_back(ok); });
    PlatformGameService::ProgressReported().Add(this, [this](const std::string& id, double percent) {
      events.push_back(id + " " + std::to_string(static_cast<int>(percent)));
    });
    PlatformGameService::AchievementUnlocked().Add(this, [this](const std::string& id) {
      events.push_back(id + " unlocked");
    });
  }
  void TearDown() override {
    // The identity service goes first, while the kit and the helper it uses are still there.
    PlatformIdentity::Install(nullptr);
    PlatformGameService::ResetEventsForTests();
    native::SignInKit::ResetForTests();
    GameCenterHelper::ResetForTests();
    EngineTest::TearDown();
  }
  // Frames until the plug-in's answers stop (bounded).
  void Settle() {
    // Fifty frames at most, so answers that keep coming fail the test instead of hanging it. A
    // failing ASSERT leaves only this method; the calling test goes on.
    for (int i = 0; i < 50 && engine::NativeMessageQueue::PendingCount() > 0; ++i) Frame();
    ASSERT_EQ(engine::NativeMessageQueue::PendingCount(), 0u);
  }

  std::shared_ptr<testing::RecordingSignInKit> kit;
  std::vector<bool> finished;
  std::vector<std::string> events;
};

TEST(GameCenterProgress, PercentIsWholeClampedAndSafeFor64Bits) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // The percentage is cut, not rounded: 2 of 3 is 66.67 and gives 66. A total of zero or less
  // gives 0, and a current value outside the range is held to 0 or 100. With values near kMax a
  // plain current * 100 would overflow 64 bits; kMax / 2 lies just under half, hence 49.
  const struct {
    int64_t current, total;
    float percent;
  } cases[] = {
      {3, 4, 75.0f},           {0, 4, 0.0f},      {5, 0, 0.0f},           {7, 4, 100.0f},
      {4, 4, 100.0f},          {-3, 4, 0.0f},     {3, -4, 0.0f},          {2, 3, 66.0f},
      {3'000'000'000, 4'000'000'000, 75.0f},      {kMax / 2, kMax, 49.0f}, {kMax - 1, kMax, 99.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameCenterAuth::ProgressPercent(c.current, c.total), c.percent) << c.current << " of " << c.total;
  }
}

TEST_F(GameCenterAuthTest, ReportsGoThroughTheFacadeOnlyWhileSignedIn) {
  EXPECT_EQ(kit->calls, (std::vector<std::string>{"banner on"}));
  EXPECT_TRUE(PlatformIdentity::IsSupported());
  PlatformIdentity::ReportAchievements({{"a", 3, 4}, {"b", 5, 4}});
  EXPECT_TRUE(kit->reported.empty()) << "nobody signed in";
  EXPECT_EQ(PlatformIdentity::GetPlayerKey(), "");

  kit->authenticated = true;
  // "b" has 5 of 4 and is held to 100. "c" has a total of 0 and is reported as complete, although
  // ProgressPercent gives 0 for such a total.
  PlatformIdentity::ReportAchievements({{"a", 3, 4}, {"b", 5, 4}, {"c", 0, 0}});
  ASSERT_EQ(kit->reported.size(), 3u);
  EXPECT_EQ(kit->reported[0].percent, 75.0);
  EXPECT_EQ(kit->reported[1].percent, 100.0);
  EXPECT_EQ(kit->reported[2].percent, 100.0);
  // Complete achievements raise the unlocked event in place of progress, so each report gives one
  // entry.
  EXPECT_EQ(events, (std::vector<std::string>{"a 75", "b unlocked", "c unlocked"}));
  EXPECT_EQ(PlatformIdentity::GetPlayerKey(), "G:1234567890");

  // The kit now refuses reports. The three events from before stay the only ones, and 1 of 2 is
  // logged as 50.
  kit->reports = false;
  PlatformIdentity::ReportProgress("d", 1, 2);
  PlatformIdentity::ReportAchievement("e");
  EXPECT_EQ(events.size(), 3u) << "a refused report raises nothing";
  EXPECT_TRUE(log().Contains("progress not reported: d at 50"));
}

// Each way a sign-in can go ends with one SignInFinished; the identity data is handed out
// only after it arrived and is never logged.
TEST_F(GameCenterAuthTest, SignInEndsOnceByHowAuthenticationAndVerificationWent) {
  // The requests column follows from the script: two failures and a success make 3, and a verifier
  // that gets no good answer stops after 5. A refused authentication asks for none, and neither
  // does data already held.
  const struct {
    const char* name;
    bool signedIn;
    bool authenticates;
    int failuresFirst;  // verification failures before the data (-1: it never comes)
    bool held;          // the verifier holds data from an earlier sign-in
    bool result;
    int requests;
    bool authenticateAsked;
  } cases[] = {
      {"signed in", true, true, 0, false, true, 1, false},
      {"authenticated", false, true, 0, false, true, 1, true},
      {"retried", false, true, 2, false, true, 3, true},
      {"verification gives up", true, true, -1, false, false, 5, false},
      {"refused", false, false, 0, false, false, 0, true},
      {"held data", true, true, 0, true, true, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameCenterHelper::ResetForTests();
    auto verifier = GameCenterVerification::Instance();
    verifier->Reset();
    // Fills the verifier through a request of its own. The helper is then reset, which clears its
    // request count but leaves the verifier's text, so the 0 expected for this row counts the
    // sign-in alone.
    if (c.held) {
      GameCenterHelper::ScriptSuccess(kJson);
      verifier->Request(nullptr, nullptr, 0);
      Settle();
      ASSERT_EQ(verifier->Json(), kJson);
      GameCenterHelper::ResetForTests();
    }
    kit->calls.clear();
    kit->authenticated = c.signedIn;
    kit->authenticates = c.authenticates;
    // Cleared last before the sign-in, so the list holds this row's result and no other.
    finished.clear();
    if (c.failuresFirst >= 0) {
      // Answers are given in the order they were scripted, so the failures come before the data.
      // With -1 nothing is scripted.
      for (int i = 0; i < c.failuresFirst; ++i) GameCenterHelper::ScriptFailure("busy");
      GameCenterHelper::ScriptSuccess(kJson);
    }
    // True means only that the sign-in was started; the refused rows return it too, and the result
    // comes with SignInFinished.
    EXPECT_TRUE(PlatformIdentity::SignIn());
    Settle();
    EXPECT_EQ(finished, std::vector<bool>{c.result});
    EXPECT_EQ(GameCenterHelper::RequestCount(), c.requests);
    const bool asked = !kit->calls.empty() && kit->calls.front() == "authenticate";
    EXPECT_EQ(asked, c.authenticateAsked);
    // A token exists exactly when the sign-in succeeded, and the login id is the same text.
    EXPECT_EQ(PlatformIdentity::GetIdentityToken().empty(), !c.result);
    EXPECT_EQ(PlatformIdentity::GetLoginId(), PlatformIdentity::GetIdentityToken());
    // Achievements are loaded once the player is in, whatever the verifier says.
    EXPECT_EQ(kit->calls.back() == "load", c.authenticates);
  }
  // Looks for the beginning of the signature and the player id in the entries of all rows, so that
  // a shortened signature would be found too.
  for (const auto& e : log().entries()) {
    EXPECT_EQ(e.message.find("c2lnbmF0dXJl"), std::string::npos) << e.message;
    EXPECT_EQ(e.message.find("G:1234567890"), std::string::npos) << e.message;
  }
}

TEST_F(GameCenterAuthTest, AnAnswerThatIsNoVerificationTextIsAskedAgain) {
  kit->authenticated = true;
  // Valid JSON, but without the key address, time stamp and salt that kJson has. It counts as a
  // failed answer, so a second request is made and gets the full text.
  GameCenterHelper::ScriptSuccess(R"({"player_id":"G:1","signature":"c2ln"})");
  GameCenterHelper::ScriptSuccess(kJson);
  PlatformIdentity::SignIn();
  Settle();
  EXPECT_EQ(finished, std::vector<bool>{true});
  EXPECT_EQ(GameCenterHelper::RequestCount(), 2);
  EXPECT_EQ(PlatformIdentity::GetIdentityToken(), kJson);
}

TEST_F(GameCenterAuthTest, ResetViewAndProgressReachTheKit) {
  kit->authenticated = true;
  std::vector<bool> resets;
  // Added before the calls below, because the kit answers within them: no frame is run before the
  // results are read.
  PlatformGameService::AchievementsReset().Add(this, [&](bool ok) { resets.push_back(ok); });
  kit->achievements = {{"a", 50.0, false}, {"b", 100.0, true}};
  std::vector<PlatformAchievement> loaded;
  PlatformGameService::AchievementsLoaded().Add(this, [&](const std::vector<PlatformAchievement>& a) { loaded = a; });
  kit->calls.clear();
  EXPECT_TRUE(PlatformIdentity::Operation10());
  EXPECT_TRUE(PlatformIdentity::Operation9());
  EXPECT_TRUE(PlatformIdentity::ShowPlatformUi());
  PlatformIdentity::Instance().RequestProgress();
  PlatformIdentity::Instance().StoreProgress({1, 2, 3}, 1);
  // The order shows which call reaches what: Operation10 resets the achievements and Operation9
  // loads them.
  EXPECT_EQ(kit->calls, (std::vector<std::string>{"reset", "load", "show", "load progress", "save progress"}));
  EXPECT_EQ(resets, std::vector<bool>{true});
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[1].id, "b");
  EXPECT_TRUE(loaded[1].completed);
}

}  // namespace
}  // namespace riposte
