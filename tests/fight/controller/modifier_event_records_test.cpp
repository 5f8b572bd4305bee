/*
 * Checks that the controller's modifier event records are empty after construction and empty again
 * after ResetRound, with their fields filled in between.
 */
#include <gtest/gtest.h>

#include "fight/controller/fight_controller.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

class ModifierEventRecordsTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // The controller is built in the test body and not in a SetUp, so it can be missing here.
    if (controller) controller->ExitFight();
    controller.reset();
    EngineTest::TearDown();
  }
  testing::ScopedFightHosts hosts;
  std::unique_ptr<FightController> controller;
};

TEST_F(ModifierEventRecordsTest, BothRecordsStartEmptyAndAreResetWithTheRound) {
  controller = std::make_unique<FightController>(testing::MakeSetup(1), testing::MakeLoadout(true),
                                                 std::vector<LoadoutPtr>{testing::MakeLoadout(false)}, PresenterRef());
  // Only the address is used, as a move pointer that is not null.
  int move = 0;
  for (ModifierEventRecord& record : controller->modifierEvents) {
    EXPECT_EQ(record.code, 0);
    EXPECT_EQ(record.move, nullptr);
    // These values all differ from the empty ones, so a field that the reset forgot would show up
    // below.
    record.move = &move;
    record.code = 6;
    record.firstValue = -1;
    record.number = 3;
  }
  controller->ResetRound();
  for (const ModifierEventRecord& record : controller->modifierEvents) {
    EXPECT_EQ(record.move, nullptr);
    EXPECT_EQ(record.code, 0);
    EXPECT_EQ(record.firstValue, 0);
    EXPECT_EQ(record.number, 0);
  }
}

}  // namespace
}  // namespace riposte
