/*
 * Sets the controller's zone bounds or places a zone, and checks which positions count as inside;
 * it also checks the mirroring of direction numbers. The tested fighter is built apart from the
 * controller's own and is handed to CheckZone directly, so no ticks are needed.
 */
#include <gtest/gtest.h>

#include <memory>

#include <pugixml.hpp>

#include "fight/body/body_node.h"
#include "fight/body/skeleton.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

class ControllerZoneTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();
    controller = std::make_unique<FightController>(
        testing::MakeSetup(1), testing::MakeLoadout(true),
        std::vector<LoadoutPtr>{testing::MakeLoadout(false)}, PresenterRef());
    fighter = std::make_shared<Fighter>(testing::MakeLoadout(false));
    auto skeleton = std::make_shared<Skeleton>();
    pugi::xml_document doc;
    // A single root point is all the skeleton needs, because MoveTo places the fighter by its
    // root.
    ASSERT_TRUE(doc.load_string("<skeleton><nodes><root type='point'/></nodes></skeleton>"));
    skeleton->ReadDocument(doc, "body.xml");
    skeleton->Finish();
    fighter->skeleton = skeleton;
  }
  void TearDown() override {
    if (controller) controller->ExitFight();
    controller.reset();
    EngineTest::TearDown();
  }
  void MoveTo(float x) {
    // Only x is replaced; the other coordinates keep their values.
    Point3 p = fighter->GetSkeleton()->GetRoot()->GetPosition();
    p.x = x;
    fighter->GetSkeleton()->GetRoot()->SetPosition(p);
  }

  testing::ScopedFightHosts hosts;
  std::unique_ptr<FightController> controller;
  std::shared_ptr<Fighter> fighter;
};

TEST_F(ControllerZoneTest, BoundsAreInsideAndTheFlagFollowsEntryAndExit) {
  FightController& c = *controller;
  c.clampSide = 1;
  c.clampMinX = -2.0f;
  c.clampMaxX = 3.0f;
  struct Case {
    float x;
    bool inside;
  };
  // The rows run in order on one fighter. The last one returns to -2 after being outside, so the
  // flag has to come on again and not just go off.
  const Case cases[] = {{-2.0f, true}, {3.0f, true}, {0.0f, true}, {3.01f, false},
                        {-2.01f, false}, {-2.0f, true}};
  for (const Case& k : cases) {
    MoveTo(k.x);
    c.CheckZone(*fighter);
    EXPECT_EQ(fighter->IsInZone(), k.inside) << k.x;
  }
  // Without a zone side nothing is inside.
  c.clampSide = 0;
  // The fighter still stands at -2, within the old bounds, so only the missing side can put it
  // outside.
  c.CheckZone(*fighter);
  EXPECT_FALSE(fighter->IsInZone());
  EXPECT_FALSE(c.ZoneContains(0.0f));
}

// A zone placed at x lies around x from the arena's middle, wherever the arena starts.
TEST_F(ControllerZoneTest, APlacedZoneIsMeasuredFromTheArenasMiddle) {
  FightController& c = *controller;
  c.clampWidth = 40.0f;
  // The lower bound is the arena's middle plus x minus half the width of 40. For an arena from 0
  // to 1000 and x = 100 that is 500 + 100 - 20 = 580.
  const struct {
    float left, right, x, min;
  } cases[] = {{-500.0f, 500.0f, 100.0f, 80.0f}, {0.0f, 1000.0f, 100.0f, 580.0f}, {-200.0f, 600.0f, -50.0f, 130.0f}};
  for (const auto& k : cases) {
    c.arena.left = k.left;
    c.arena.right = k.right;
    c.PlaceZone(1, k.x, 0.0f, 1.0f);
    EXPECT_EQ(c.clampMinX, k.min) << k.left;
    EXPECT_EQ(c.clampMaxX, k.min + 40.0f) << k.left;
    EXPECT_EQ(c.clampSide, 1);
  }
}

TEST_F(ControllerZoneTest, MirroredDirections) {
  FightController& c = *controller;
  // The index is the direction and the entry its mirror: 1 to 4 swap with 5 to 8, so 2 becomes 6
  // and 6 becomes 2, while 0 and 9 stay.
  const int mirrored[] = {0, 5, 6, 7, 8, 1, 2, 3, 4, 9};
  for (int d = 0; d <= 9; ++d) EXPECT_EQ(c.MirrorDirection(d), d) << d;
  c.mirrorInput = true;
  for (int d = 0; d <= 9; ++d) EXPECT_EQ(c.MirrorDirection(d), mirrored[d]) << d;
}

}  // namespace
}  // namespace riposte
