/*
 * Counts how often a verification request asks the plug-in, which callback ends it and what text
 * it leaves, and checks separately which texts pass as complete. Answers travel through
 * NativeMessageQueue, addressed to the game object by name, so a test makes a request, runs frames
 * until the queue is empty and then reads the counters. The scripted answers and the request count
 * in GameCenterHelper are static, which is why the fixture resets them both before and after each
 * test.
 */
#include "net/game_center_verification.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/native_messages.h"
#include "net/game_center_verification_text.h"
#include "platform/native/game_center.h"
#include "tests/support/source_files.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

using native::GameCenterHelper;

// The log check in the retry test searches for the opening characters of this signature and this
// salt. Change either value and those searches have to change with it, or they would pass without
// looking for anything real.
constexpr const char* kJson = R"({
  "public_key_url" : "https://static.gc.example/public-key/gc-prod-9.cer",
  "timestamp" : "1797663903042",
  "signature" : "c2lnbmF0dXJlLWJ5dGVzLW9mLXRoZS1wbGF5ZXI=",
  "salt" : "c2FsdC1ieXRlcw==",
  "player_id" : "G:1234567890",
  "app_bundle_id" : "com.example.riposte"
})";

class GameCenterVerificationTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameCenterHelper::ResetForTests();
  }
  void TearDown() override {
    GameCenterHelper::ResetForTests();
    EngineTest::TearDown();
  }
  // Frames until the plug-in's answers stop (bounded).
  void Settle() {
    // A failure answer can set off a retry, which queues another answer, so one frame is not
    // enough. The bound of 50 stops a request that retries without end. The ASSERT leaves only
    // this helper; the calling test runs on.
    for (int i = 0; i < 50 && engine::NativeMessageQueue::PendingCount() > 0; ++i) Frame();
    ASSERT_EQ(engine::NativeMessageQueue::PendingCount(), 0u);
  }
  int successes_ = 0;
  int failures_ = 0;
  GameCenterVerification::Callback Success() {
    return [this] { ++successes_; };
  }
  GameCenterVerification::Callback Failure() {
    return [this] { ++failures_; };
  }
};

TEST_F(GameCenterVerificationTest, AlwaysFailingAsksOncePlusTheRetriesPlusOneThenFailsOnce) {
  // A count of 3 gives the first request, three retries and one more, 5 in all; 0 gives 2. A
  // negative count allows no retry, so only the first request is made.
  const struct {
    int retries;
    int requests;
  } cases[] = {{3, 5}, {0, 2}, {-1, 1}};
  auto v = GameCenterVerification::Instance();
  for (const auto& c : cases) {
    // Starts the request count at zero for each case. With nothing scripted, every request is
    // answered by the not-authenticated failure.
    GameCenterHelper::ResetForTests();
    failures_ = 0;
    v->Request(Success(), Failure(), c.retries);
    Settle();
    EXPECT_EQ(GameCenterHelper::RequestCount(), c.requests) << c.retries;
    EXPECT_EQ(failures_, 1) << c.retries;
    EXPECT_EQ(successes_, 0);
    // The last retry is made at 0 and takes the count to -1, where it stops. A count that began
    // below zero is left as given.
    EXPECT_EQ(v->RetriesLeft(), c.retries < 0 ? c.retries : -1);
    EXPECT_TRUE(v->Json().empty());
  }
  EXPECT_TRUE(log().Contains(engine::LogType::Error, GameCenterHelper::kNotAuthenticated));
}

TEST_F(GameCenterVerificationTest, ARetriedSuccessHoldsTheTextAndLogsNoCredential) {
  auto v = GameCenterVerification::Instance();
  EXPECT_EQ(v->gameObject()->name(), GameCenterHelper::kObjectName);
  EXPECT_EQ(GameCenterVerification::Instance(), v);
  // Scripted answers are used in the order they were added: the first request fails and its retry
  // succeeds, which makes the 2 requests counted below.
  GameCenterHelper::ScriptFailure("The requested operation could not be completed");
  GameCenterHelper::ScriptSuccess(kJson);
  v->Request(Success(), Failure(), 3);
  Settle();
  EXPECT_EQ(successes_, 1);
  EXPECT_EQ(failures_, 0);
  EXPECT_EQ(v->Json(), kJson);
  for (const auto& e : log().entries()) {
    EXPECT_EQ(e.message.find("c2lnbmF0dXJl"), std::string::npos) << e.message;
    EXPECT_EQ(e.message.find("c2FsdC1"), std::string::npos) << e.message;
  }
  // A held text: no request, no callback.
  v->Request(Success(), Failure(), 3);
  Settle();
  EXPECT_EQ(GameCenterHelper::RequestCount(), 2);
  EXPECT_EQ(successes_, 1);
  // After a reset it asks again; without callbacks it ends quietly.
  v->Reset();
  v->Request(nullptr, nullptr, 0);
  Settle();
  // The script is used up, so the new request fails, and with 0 retries it asks twice: 2 before
  // the reset and 2 after it.
  EXPECT_EQ(GameCenterHelper::RequestCount(), 4);
  EXPECT_EQ(log().Count(engine::LogType::Exception), 0u);
}

TEST_F(GameCenterVerificationTest, AnAnswerOutsideARequestChangesNothing) {
  auto v = GameCenterVerification::Instance();
  // Posted by hand with no request open. The text itself is valid, so only the missing request can
  // be the reason for not keeping it.
  engine::NativeMessageQueue::Post(GameCenterHelper::kObjectName, GameCenterHelper::kSuccessMessage,
                                   kJson);
  engine::NativeMessageQueue::Post(GameCenterHelper::kObjectName, GameCenterHelper::kFailureMessage,
                                   "late");
  Settle();
  EXPECT_TRUE(v->Json().empty());
  EXPECT_EQ(GameCenterHelper::RequestCount(), 0);
}

// The plug-in's answer is taken only as a whole verification text: the shipped sample is one,
// a missing, empty or non-text member, another shape or an oversized text is not.
TEST(GameCenterVerificationTextCheck, TakesOnlyAWholeObjectOfTheSixTexts) {
  const std::string sample = testing::ReadSourceFile("assets/data/online/game_center_verification.json");
  std::string noSalt = sample;
  // The lengths are those of the text replaced: 6 for the quoted key, 14 for the quoted player id
  // further down. If the sample no longer holds one of them, find returns npos and replace throws,
  // so the case cannot quietly test an unchanged text.
  noSalt.replace(noSalt.find("\"salt\""), 6, "\"pepper\"");
  std::string emptyUrl = sample;
  // Cuts from the scheme to the end of ".cer", 4 characters long, and leaves the member in place
  // with an empty string.
  emptyUrl.replace(emptyUrl.find("https://"), emptyUrl.find(".cer") + 4 - emptyUrl.find("https://"), "");
  std::string numberId = sample;
  numberId.replace(numberId.find("\"G:1234567890\""), 14, "1234567890");
  const struct {
    const char* name;
    std::string text;
    bool complete;
  } cases[] = {
      {"sample", sample, true},
      {"timestamp as a number", R"({"public_key_url":"u","timestamp":17,"signature":"s","salt":"s","player_id":"p","app_bundle_id":"a"})", true},
      {"no salt", noSalt, false},
      {"empty address", emptyUrl, false},
      {"player id as a number", numberId, false},
      {"array", "[" + sample + "]", false},
      {"empty", "", false},
      {"oversized", sample + std::string(GameCenterVerificationText::kMaxBytes, ' '), false},
      {"deep", std::string(600, '{'), false},
  };
  // A number is accepted for the timestamp but not for the player id. The oversized case is the
  // valid sample followed by blanks, so only its length can make it fail.
  for (const auto& c : cases) EXPECT_EQ(GameCenterVerificationText::IsComplete(c.text), c.complete) << c.name;
}

}  // namespace
}  // namespace riposte
