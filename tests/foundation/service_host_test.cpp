/*
 * Checks that services are created once per type as components of a single shared host object, and
 * that the newest becomes the current one. Host and current service are static, so the fixture
 * clears them after each test.
 */
#include <gtest/gtest.h>

#include "foundation/event_hub.h"
#include "tests/support/engine_fixture.h"

namespace {

using riposte::ServiceContext;
using riposte::ServiceHost;

class FirstService : public ServiceContext {
 public:
  // Answers at once with an error; the two services differ just in type, which is what the lookup
  // goes by.
  void RequestServerTime(TimeCallback, ErrorCallback onError) override { onError("none"); }
};
class SecondService : public ServiceContext {
 public:
  void RequestServerTime(TimeCallback, ErrorCallback onError) override { onError("none"); }
};

class ServiceHostTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // Both static references are dropped before the base class tears down the engine, so neither
    // carries over to the next test.
    ServiceContext::SetCurrent(nullptr);
    ServiceContext::ClearHostObject();
    EngineTest::TearDown();
  }
};

TEST_F(ServiceHostTest, OneHostKeepsEveryServiceTypeOnceAndTheLastIsCurrent) {
  auto first = ServiceHost::GetOrCreate<FirstService>();
  auto host = ServiceContext::HostObject();
  ASSERT_TRUE(host);
  EXPECT_EQ(host->name(), ServiceContext::kHostObjectName);
  EXPECT_EQ(host->scene().name(), "DontDestroyOnLoad");
  EXPECT_EQ(ServiceHost::GetOrCreate<FirstService>(), first);
  EXPECT_EQ(host->GetComponents<FirstService>().size(), 1u);

  auto second = ServiceHost::GetOrCreate<SecondService>();
  EXPECT_EQ(second->gameObject(), host);
  EXPECT_EQ(ServiceContext::Current().get(), second.get());
}

TEST_F(ServiceHostTest, AHostMadeEarlierUnderTheNameIsReused) {
  auto earlier = engine::GameObject::Create(ServiceContext::kHostObjectName);
  // The object made above is found by its name and receives the service, so no second host
  // appears.
  auto service = ServiceHost::GetOrCreate<FirstService>();
  EXPECT_EQ(service->gameObject(), earlier);
  EXPECT_EQ(ServiceContext::HostObject(), earlier);
}

}  // namespace
