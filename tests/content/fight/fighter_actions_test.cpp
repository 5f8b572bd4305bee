// The three fighter actions read from their elements and hand themselves to the fighter's
// handler of their class.
#include "content/fight/fighter_actions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

// Writes each handler call as a line of text. An action that fell through to the default would
// appear as "unhandled" with its kind, so wrong dispatch shows in the comparison.
class RecordingTarget : public EventTarget {
 public:
  void OnUnhandledEvent(MoveEvent& event) override { calls.push_back("unhandled " + std::to_string(event.GetKind())); }
  void OnCounterAction(CounterAction& a) override {
    calls.push_back("counter " + std::to_string(a.GetMode()) + " " + std::to_string(a.GetAmount()));
  }
  void OnIndicatorAction(IndicatorAction& a) override {
    // An empty name leaves two spaces in a row, which is why one expected text reads "indicator
    // 0".
    calls.push_back("indicator " + a.GetIndicatorName() + " " + std::to_string(a.GetValue()));
  }
  void PlaySound(const std::string& name) override { calls.push_back("sound " + name); }
  std::vector<std::string> calls;
};

class FighterActionsTest : public engine::testing::EngineTest {
 protected:
  // The node handed to Create belongs to doc_, and the next call resets that document. An action
  // kept across calls therefore has to live on its own copies of the attributes.
  std::shared_ptr<MoveEvent> Make(const char* xml) {
    doc_.reset();
    EXPECT_TRUE(doc_.load_string(xml));
    return MoveEvent::Create(doc_.document_element());
  }
  pugi::xml_document doc_;
};

TEST_F(FighterActionsTest, EachActionReadsItsFieldsAndCallsItsHandler) {
  struct Case {
    // Mode meter is 0 and special is 1. A word that is neither, or no mode at all, logs an error
    // and falls back to 0; a missing amount or value reads as 0 without one.
    const char* xml;
    const char* call;
    bool error;
  } cases[] = {
      {"<counter frame='3' mode='meter' amount='2'/>", "counter 0 2", false},
      {"<counter on='start' mode='special' amount='-1'/>", "counter 1 -1", false},
      // An unknown mode word is logged and changes the meter.
      {"<counter frame='1' mode='charges' amount='4'/>", "counter 0 4", true},
      {"<counter frame='1'/>", "counter 0 0", true},
      {"<play frame='2' sound='fight_start'/>", "sound fight_start", false},
      {"<play frame='2'/>", "sound ", false},
      {"<indicator frame='5' name='punch' value='60'/>", "indicator punch 60", false},
      {"<indicator frame='5'/>", "indicator  0", false},
  };
  for (const Case& c : cases) {
    // The log is shared by the cases, so only growth during this case counts, not the total.
    const std::size_t errors = log().Count(engine::LogType::Error);
    std::shared_ptr<MoveEvent> action = Make(c.xml);
    ASSERT_TRUE(action) << c.xml;
    RecordingTarget target;
    action->Apply(target);
    // Comparing the whole list also proves that Apply made exactly one call on this fresh target.
    EXPECT_EQ(target.calls, std::vector<std::string>{c.call}) << c.xml;
    EXPECT_EQ(log().Count(engine::LogType::Error) > errors, c.error) << c.xml;
  }
  // The base reads the timing and the side before the action's own fields.
  auto counter = Make("<counter frame='7' side='opponent' mode='special' amount='1'/>");
  EXPECT_TRUE(counter->IsAtFrame(7));
  // The word opponent reads as side 2.
  EXPECT_EQ(counter->GetSide(), 2);
  EXPECT_EQ(counter->GetKind(), 15);
  EXPECT_EQ(Make("<play frame='1'/>")->GetKind(), 16);
  EXPECT_EQ(Make("<indicator frame='1'/>")->GetKind(), 17);
}

// The amounts are read after the switch is off again and are still 0, so they were zeroed while
// the element was being read, not when asked for.
TEST_F(FighterActionsTest, WithTheSwitchOnCounterAmountsReadAsZero) {
  CounterAction::SetAmountsOff(true);
  auto meter = std::dynamic_pointer_cast<CounterAction>(Make("<counter frame='1' mode='meter' amount='3'/>"));
  auto special = std::dynamic_pointer_cast<CounterAction>(Make("<counter frame='1' mode='special' amount='-2'/>"));
  // The switch is static and would reach other tests, so it is put back before the first
  // assertion, which may leave the function early.
  CounterAction::SetAmountsOff(false);
  ASSERT_TRUE(meter && special);
  EXPECT_EQ(meter->GetAmount(), 0);
  EXPECT_EQ(special->GetAmount(), 0);
  // Only the amount is affected; the mode is still read.
  EXPECT_EQ(special->GetMode(), 1);
  // Made with the switch off, so the written 3 comes through.
  auto plain = std::dynamic_pointer_cast<CounterAction>(Make("<counter frame='1' mode='meter' amount='3'/>"));
  EXPECT_EQ(plain->GetAmount(), 3);
}

}  // namespace
}  // namespace riposte
