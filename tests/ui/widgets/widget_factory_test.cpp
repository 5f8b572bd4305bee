/*
 * Checks that three widget factory calls log an error and give an empty result when no prefab is
 * registered, and that a new animated value starts at rest.
 */
#include "ui/internal/widgets/widget_factory.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/engine_fixture.h"

namespace riposte {
namespace {

class WidgetFactoryTest : public engine::testing::EngineTest {};

TEST_F(WidgetFactoryTest, EveryFactoryLogsAndGivesNoneWithoutAPrefab) {
  EXPECT_FALSE(WidgetFactory::Create(WidgetFactory::Kind::Counter));
  EXPECT_FALSE(WidgetFactory::CreateControlHint(WidgetFactory::Kind::Timer, 3));
  EXPECT_FALSE(WidgetFactory::CreateFixed());
  // The messages name what was asked for, so the three failures can be told apart in one log.
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "Counter"));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "control hint of kind Timer"));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "fixed widget"));
  EXPECT_TRUE(WidgetFactory::Known().empty());

  // The first argument becomes both the current value and the target, so there is no distance left
  // to animate.
  const AnimatedValue gems(25.0, 0.0, std::numeric_limits<double>::max());
  EXPECT_EQ(gems.current, 25.0);
  EXPECT_EQ(gems.target, 25.0);
  EXPECT_EQ(gems.step, 1.0);
  EXPECT_EQ(gems.speed, 1.0f);
  EXPECT_FALSE(gems.flag);
  EXPECT_EQ(gems.counterA + gems.counterB, 0);
}

}  // namespace
}  // namespace riposte
