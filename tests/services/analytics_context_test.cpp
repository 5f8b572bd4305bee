/*
 * Covers how the analytics context registers itself as the current service context and how it
 * supplies the event hub with time. The fixture runs one frame before each test and clears the
 * static context and host object afterwards, since both would otherwise outlive the test. The hub
 * tests fetch the context before the hub, because the hub asks for the time as soon as it is
 * created.
 */
#include "services/internal/analytics_context.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/event_hub.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using engine::LogType;

class AnalyticsContextTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();
  }
  void TearDown() override {
    ServiceContext::SetCurrent(nullptr);
    ServiceContext::ClearHostObject();
    EngineTest::TearDown();
  }
};

TEST_F(AnalyticsContextTest, BecomesTheCurrentContextOnItsHost) {
  auto context = AnalyticsContext::Instance();
  ASSERT_TRUE(context);
  EXPECT_TRUE(ServiceContext::Current() == context);
  EXPECT_TRUE(ServiceContext::HostObject() == context->gameObject());
  EXPECT_TRUE(AnalyticsContext::Instance() == context);
}

TEST_F(AnalyticsContextTest, AnswersTheHubFromItsTimeSource) {
  auto source = std::make_shared<ManualServerTimeSource>();
  AnalyticsContext::Instance()->SetTimeSource(source);
  EventHub::Instance();
  EXPECT_EQ(source->PendingCount(), 1u);
  // The source answers in milliseconds and the hub counts seconds, so 90,000 reads back as 90.
  source->AnswerMillis(90'000);
  EXPECT_EQ(source->PendingCount(), 0u);
  EXPECT_TRUE(EventHub::IsServerTime());
  EXPECT_EQ(EventHub::Now(), 90);

  EventHub::Instance()->StartSync(nullptr, nullptr);
  source->Fail("timeout");
  EXPECT_TRUE(EventHub::IsLocalTime());
  EXPECT_TRUE(log().Contains(LogType::Error, "timeout"));
}

TEST_F(AnalyticsContextTest, WithoutASourceTheHubRunsOnTheDeviceClock) {
  AnalyticsContext::Instance();
  EventHub::Instance();
  EXPECT_TRUE(EventHub::IsLocalTime());
  EXPECT_TRUE(log().Contains(LogType::Error, AnalyticsContext::kNoTimeSource));
}

}  // namespace
}  // namespace riposte
