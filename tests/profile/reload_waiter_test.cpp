// The reload waiter: a sign-in result before the time-out completes once; the time-out
// completes with false; a restart stops the first wait.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "profile/profile_hosts.h"
#include "profile/reload_waiter.h"

namespace riposte {
namespace {

class ReloadWaiterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReloadWaiter::Host host;
    host.subscribeSignIn = [this](ReloadWaiter::Callback h) { handler = std::move(h); };
    host.unsubscribeSignIn = [this] { handler = nullptr; };
    host.startWait = [this](float seconds, std::function<void()> done) {
      waited = seconds;
      timeOut = std::move(done);
      return std::function<void()>([this] { ++stops; });
    };
    host.waitMilliseconds = [] { return 1500; };
    host.signedIn = [this] { ++signedIn; };
    host.notSignedIn = [this] { ++prompts; };
    ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.reloadWait = host; });
  }
  void TearDown() override {
    ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.reloadWait = {}; });
  }

  // The event's dispatch: the handler may take itself off while it runs.
  void Raise(bool result) {
    ReloadWaiter::Callback copy = handler;
    copy(result);
  }
  ReloadWaiter::Callback handler;
  std::function<void()> timeOut;
  float waited = 0.0f;
  int stops = 0, signedIn = 0, prompts = 0;
  std::vector<bool> results;
};

TEST_F(ReloadWaiterTest, ASignInBeforeTheTimeOutCompletesOnce) {
  ReloadWaiter waiter;
  waiter.Start([this](bool r) { results.push_back(r); });
  EXPECT_FLOAT_EQ(waited, 1.5f);
  ASSERT_TRUE(handler);
  Raise(true);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(signedIn, 1);
  EXPECT_FALSE(handler);
  EXPECT_FALSE(waiter.IsRunning());
  timeOut();  // a stopped wait that fires anyway changes nothing
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(ReloadWaiterTest, TheTimeOutCompletesWithFalseAndKeepsTheCallback) {
  ReloadWaiter waiter;
  waiter.Start([this](bool r) { results.push_back(r); });
  timeOut();
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(handler);
  EXPECT_TRUE(waiter.HasCallback());
  EXPECT_EQ(prompts, 0);
  // A restart stops the running wait; a late "not signed in" prompts and completes.
  waiter.Start([this](bool r) { results.push_back(r); });
  std::function<void()> first = timeOut;
  waiter.Start([this](bool r) { results.push_back(r); });
  EXPECT_EQ(stops, 1);
  first();  // the first wait's time-out is stale
  EXPECT_EQ(results.size(), 1u);
  Raise(false);
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_FALSE(waiter.HasCallback());
}

}  // namespace
}  // namespace riposte
