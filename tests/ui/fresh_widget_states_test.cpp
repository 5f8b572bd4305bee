// Small widgets start in their documented state before anything touches them.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "ui/internal/lists/layout_container_spacer.h"
#include "ui/internal/widgets/side_gauge_panel.h"

namespace riposte {
namespace {

class FreshWidgetStatesTest : public engine::testing::EngineTest {};

TEST_F(FreshWidgetStatesTest, GaugesHaveNoSideHoldersTheirValueAndSpacersNothingCounted) {
  auto panel = engine::GameObject::Create("Gauge")->AddComponent<SideGaugePanel>();
  EXPECT_FALSE(panel->HasSide());
  // Side 0 is a real side, so the unset state has to be some other value, and a HasSide that
  // tested for non-zero would fail here.
  panel->side = 0;
  EXPECT_TRUE(panel->HasSide());
  EXPECT_EQ(IntValueHolder(-7).GetValue(), -7);
  auto container = engine::GameObject::CreateWith<engine::RectTransform>("List")->AddComponent<LayoutContainer>();
  // Building a spacer over a container records that container but makes no spacer object and
  // measures nothing: counts, spacing and cell size all start at zero.
  const LayoutContainerSpacer spacer(container);
  EXPECT_EQ(spacer.GetContainer(), container);
  EXPECT_FALSE(spacer.spacer);
  EXPECT_EQ(spacer.childCount + spacer.targetCount, 0);
  EXPECT_EQ(spacer.spacing, 0.0f);
  EXPECT_EQ(spacer.cellSize, engine::Vector2(0.0f, 0.0f));
}

}  // namespace
}  // namespace riposte
