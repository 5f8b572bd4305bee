/*
 * Checks that a fresh ArenaViewRoot has a root object and a fighter group with a separate root,
 * while the group's members and both side views start out empty.
 */
#include <gtest/gtest.h>

#include "fight_view/internal/arena_view_root.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class ArenaViewRootTest : public engine::testing::EngineTest {};

TEST_F(ArenaViewRootTest, ANewRootHasItsObjectsAndNoSideViews) {
  ArenaViewRoot view;
  ASSERT_TRUE(view.Root());
  ASSERT_TRUE(view.GetFighterGroup().Root());
  EXPECT_NE(view.Root().get(), view.GetFighterGroup().Root().get());
  EXPECT_TRUE(view.GetFighterGroup().Members().empty());
  EXPECT_FALSE(view.SideView(0));
  EXPECT_FALSE(view.SideView(1));
}

}  // namespace
}  // namespace riposte
