/*
 * Checks the static PlatformIdentity calls, the service behind them and the events of
 * PlatformGameService. The static calls are gates: they ask whether the service is supported and
 * signed in before they pass anything on. Calls through Instance() go straight to the installed
 * service. The tests use the log-only service, whose log lines show what reached it, and a
 * recording one whose state they can switch. Service and events are static, so TearDown resets
 * both.
 */
#include "core/features/platform_identity.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/platform_identity_fake.h"

namespace riposte {
namespace {

class PlatformIdentityTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // Null brings back the log-only service, as the first test relies on.
    PlatformIdentity::Install(nullptr);
    // Listeners in these tests capture locals by reference, so they must be gone before another
    // test raises an event.
    PlatformGameService::ResetEventsForTests();
    EngineTest::TearDown();
  }
};

TEST_F(PlatformIdentityTest, TheLogOnlyServiceStopsAtEveryGate) {
  PlatformIdentity::Install(nullptr);
  engine::LogCapture log;
  PlatformIdentity::Create();
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "none on this platform"));
  // Drops the line written by Create, so that the count below covers the gated calls alone.
  log.Clear();
  EXPECT_FALSE(PlatformIdentity::SignIn());
  EXPECT_FALSE(PlatformIdentity::IsSignedIn());
  EXPECT_FALSE(PlatformIdentity::ReportAchievement("a"));
  EXPECT_FALSE(PlatformIdentity::ReportProgress("a", 1, 2));
  EXPECT_FALSE(PlatformIdentity::ShowPlatformUi());
  EXPECT_FALSE(PlatformIdentity::Operation10());
  EXPECT_EQ(PlatformIdentity::GetLoginId(), "");
  EXPECT_EQ(PlatformIdentity::GetPlayerKey(), "");
  EXPECT_EQ(log.entries().size(), 0u) << "nothing reaches the service past a gate";

  // The progress backup's calls are not gated: each writes its line, and no reply comes.
  bool replied = false;
  PlatformGameService::ProgressLoaded().Add(
      engine::Delegate<void(const std::string&, const std::vector<std::uint8_t>&)>(
          [&](const std::string&, const std::vector<std::uint8_t>&) { replied = true; }));
  PlatformIdentity::Instance().RequestProgress();
  PlatformIdentity::Instance().StoreProgress({1, 2, 3}, 0);
  EXPECT_EQ(log.entries().size(), 2u);
  EXPECT_FALSE(replied);
  log.Clear();
  // Unlike the two calls before it, this one writes no line at all.
  PlatformIdentity::Instance().LoadAchievements();
  EXPECT_EQ(log.entries().size(), 0u);

  PlatformIdentity::Instance().ReportAchievementProgress("a", 3, 10);
  ASSERT_EQ(log.entries().size(), 1u);
  const std::string line = log.entries()[0].message;
  // The spaces around the letter keep the search from matching an a inside a word.
  const auto a = line.find(" a "), three = line.find("3"), ten = line.find("10");
  EXPECT_TRUE(a != std::string::npos && a < three && three < ten) << line;
}

TEST_F(PlatformIdentityTest, ThePlatformShapedHandlersEachWriteOneLineWithTheirArguments) {
  struct Case {
    std::function<void()> call;
    std::vector<std::string> pieces;  // in this order in the line
  };
  const std::vector<Case> cases = {
      {[] { LogOnlyGameService::OnSignInResult(true); }, {"true"}},
      {[] { LogOnlyGameService::OnSignInResult(false); }, {"false"}},
      {[] { LogOnlyGameService::OnAchievementsLoaded(); }, {"loaded"}},
      {[] { LogOnlyGameService::OnAchievementUnlocked("first_win"); }, {"first_win"}},
      {[] { LogOnlyGameService::OnAchievementProgress("combo", 40); }, {"combo", "40"}},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the count of one belongs to this call alone.
    engine::LogCapture log;
    c.call();
    ASSERT_EQ(log.entries().size(), 1u);
    const std::string line = log.entries()[0].message;
    std::size_t at = 0;
    for (const std::string& piece : c.pieces) {
      // Each search begins where the last piece was found, which enforces the order: for combo and
      // 40, a 40 that stands only before combo fails.
      at = line.find(piece, at);
      ASSERT_NE(at, std::string::npos) << line << " lacks " << piece;
    }
  }
}

TEST_F(PlatformIdentityTest, AResetIsHeardBeforeItReturnsAndNotByLaterListeners) {
  PlatformIdentity::Install(std::make_shared<LogOnlyGameService>());
  std::vector<bool> heard;
  PlatformGameService::AchievementsReset().Add(engine::Delegate<void(bool)>([&](bool v) { heard.push_back(v); }));
  // The listener is called inside this call, so the list can be checked with no frame in between.
  // The event is not replayed: the listener added afterwards stays silent.
  PlatformIdentity::Instance().ResetAchievements();
  EXPECT_EQ(heard, std::vector<bool>{true});
  bool late = false;
  PlatformGameService::AchievementsReset().Add(engine::Delegate<void(bool)>([&](bool) { late = true; }));
  EXPECT_FALSE(late);
}

TEST_F(PlatformIdentityTest, GuardsAskSupportFirstAndReportsSplitAtTheTarget) {
  auto service = std::make_shared<testing::RecordingGameService>();
  PlatformIdentity::Install(service);
  service->available = false;
  // Forgets whatever was recorded during the installation, so an empty list means the next call
  // asked nothing.
  service->calls.clear();
  EXPECT_FALSE(PlatformIdentity::IsSignedIn());
  EXPECT_TRUE(service->calls.empty()) << "unsupported: the service is not asked";

  service->available = true;
  // One report below, one at and one above the target of 10. The first goes out as progress with
  // its count of 3; the others go out as completions, whose current value is 0.
  PlatformIdentity::ReportAchievements({{"p", 3, 10}, {"q", 10, 10}, {"r", 12, 10}});
  ASSERT_EQ(service->sent.size(), 3u);
  EXPECT_EQ(service->sent[0].current, 3);
  EXPECT_FALSE(service->sent[0].IsCompletion());
  EXPECT_TRUE(service->sent[1].IsCompletion() && service->sent[1].current == 0) << "at the target: completion";
  EXPECT_TRUE(service->sent[2].IsCompletion() && service->sent[2].current == 0) << "above it too";
  EXPECT_EQ(PlatformIdentity::GetLoginId(), "login-id");
  // The service is still available, so the empty id comes from the sign-in gate alone.
  service->signedIn = false;
  EXPECT_EQ(PlatformIdentity::GetLoginId(), "");
}

}  // namespace
}  // namespace riposte
