// The fight conditions made by the modifier factory, driven by the event tracker on a fight.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "content/config/fight_conditions.h"
#include "content/config/fight_modifier_factory.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "fight/setup/fight_setup.h"
#include "fight/internal/tracking/fight_event_tracker.h"
#include "platform/engine/debug.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

// Builds a fight from XML entries. A test calls Add for each entry first and Start afterwards,
// since the tracker is constructed from the set-up as it stands then.
class FightConditionsTrackerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();
    setup = testing::MakeSetup(1);
  }
  void TearDown() override {
    // The tracker was given a raw pointer to the controller, so it goes first. The controller
    // leaves the fight before it is destroyed, and the hooks are reset for the next test.
    tracker.reset();
    if (controller) controller->ExitFight();
    controller.reset();
    SetupHooks::ResetForTests();
    EngineTest::TearDown();
  }
  FightModifierPtr Add(const char* xml) {
    // A pugi node is a handle into its document, so each document is kept in the fixture and a
    // node held by an entry stays valid for the whole test.
    docs.push_back(std::make_unique<pugi::xml_document>());
    docs.back()->load_string(xml);
    FightModifierPtr entry = FightModifierFactory::Create(docs.back()->document_element());
    setup->AddEntry(entry);
    return entry;
  }
  FightEventTracker& Start() {
    controller = std::make_unique<FightController>(
        setup, testing::MakeLoadout(true), std::vector<LoadoutPtr>{testing::MakeLoadout(false)}, presenter);
    tracker = std::make_unique<FightEventTracker>(controller.get(), *setup);
    tracker->StartRound(1);
    // Events are let through from here on, so a test can send them straight after Start.
    tracker->enabled = true;
    return *tracker;
  }
  float Health(int side) { return controller->GetFighterBySide(side)->GetLoadout()->GetHealth(); }

  testing::ScopedFightHosts hosts;
  std::shared_ptr<testing::RecordingPresenter> presenter = std::make_shared<testing::RecordingPresenter>();
  std::vector<std::unique_ptr<pugi::xml_document>> docs;
  FightSetupPtr setup;
  std::unique_ptr<FightController> controller;
  std::unique_ptr<FightEventTracker> tracker;
};

TEST_F(FightConditionsTrackerTest, TheFactoryMakesTheConditionClasses) {
  engine::LogCapture log;
  // Pairs an element with a cast to the class expected for it. The element names differ from the
  // class names, so this table is where the mapping is pinned down.
  struct Case {
    const char* xml;
    bool (*is)(const FightModifier*);
  };
  const Case cases[] = {
      {"<roundLoss side='player'/>", [](const FightModifier* m) { return dynamic_cast<const ZoneExitCondition*>(m) != nullptr; }},
      {"<statGate side='player' flag='idle'/>", [](const FightModifier* m) { return dynamic_cast<const MoveFlagCondition*>(m) != nullptr; }},
      {"<eventValue side='player' factor='2'/>", [](const FightModifier* m) { return dynamic_cast<const ScaledEventValueDef*>(m) != nullptr; }},
      {"<fall side='player' level='rare'/>", [](const FightModifier* m) { return dynamic_cast<const ControlModeCondition*>(m) != nullptr; }},
      {"<throwOut side='player' level='rare'/>", [](const FightModifier* m) { return dynamic_cast<const CounterLevelCondition*>(m) != nullptr; }},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    doc.load_string(c.xml);
    const FightModifierPtr entry = FightModifierFactory::Create(doc.document_element());
    ASSERT_NE(entry, nullptr) << c.xml;
    EXPECT_TRUE(c.is(entry.get())) << c.xml;
  }
}

TEST_F(FightConditionsTrackerTest, AScaledHitChangesItsSidesHealthInAFight) {
  Add("<eventValue side='opponent' factor='-0.5'/>");
  FightEventTracker& t = Start();
  FightResult result;
  result.opponent.damageDealt = 40.0f;
  // The event's side picks the record that is read: side 2 takes result.opponent, with 40 as its
  // value. The health goes from 100 to 100 + 40 x -0.5 = 80, so a negative factor takes health
  // away.
  t.OnEvent(6, 2, result);
  EXPECT_FLOAT_EQ(Health(2), 80.0f) << "40 x -0.5 on the opponent's side";
  EXPECT_FLOAT_EQ(Health(1), 100.0f);
  result.opponent.damageDealt = 0.0f;
  t.OnEvent(6, 2, result);
  EXPECT_FLOAT_EQ(Health(2), 80.0f) << "a value of 0 does not fire";
}

TEST_F(FightConditionsTrackerTest, AControlKindAtItsLevelDecidesTheRound) {
  const FightModifierPtr fall = Add("<fall side='player' level='rare'/>");
  FightEventTracker& t = Start();
  FightResult result;
  // The level 'rare' is reached at a stateIndex of 2. An index of 1 leaves the round undecided,
  // and the same entry can still fire on a later event.
  result.player.stateIndex = 1;
  t.OnEvent(8, 1, result);
  EXPECT_EQ(controller->resultProvider, nullptr) << "below the level";
  result.player.stateIndex = 2;
  t.OnEvent(8, 1, result);
  ASSERT_NE(controller->resultProvider, nullptr);
  // An entry bound to one side is registered as it is, without a clone, so the provider is the
  // very object that Add returned.
  EXPECT_EQ(controller->resultProvider, fall);
  EXPECT_EQ(std::dynamic_pointer_cast<SidedFightModifier>(fall)->GetWinnerSide(), 1) << "its own side wins";
}

}  // namespace
}  // namespace riposte
