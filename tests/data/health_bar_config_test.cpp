/*
 * Loads the minimum visible fill from XML and checks VisibleFill against it: with 0.05, a fill of
 * 0.01 becomes 0.05, while zero, negative and larger fills pass unchanged.
 */
#include "data/health_bar_config.h"

#include <gtest/gtest.h>

namespace riposte {
namespace {

TEST(HealthBarConfigTest, APositiveFillBelowTheMinimumIsRaisedToIt) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<healthBars><bar/><minimumFill value='0.05'/></healthBars>"));
  HealthBarConfig::Load(doc.first_child());
  EXPECT_FLOAT_EQ(HealthBarConfig::GetMinVisibleFill(), 0.05f);
  const std::pair<float, float> cases[] = {{0.01f, 0.05f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {0.05f, 0.05f}, {-0.2f, -0.2f}};
  for (auto [fill, shown] : cases) EXPECT_FLOAT_EQ(HealthBarConfig::VisibleFill(fill), shown) << fill;
  // A second Load without the element must reset the minimum, not keep 0.05.
  ASSERT_TRUE(doc.load_string("<healthBars/>"));
  HealthBarConfig::Load(doc.first_child());
  EXPECT_EQ(HealthBarConfig::GetMinVisibleFill(), 0.0f) << "no minimum child: none";
  EXPECT_EQ(HealthBarConfig::VisibleFill(0.01f), 0.01f);
}

}  // namespace
}  // namespace riposte
