/*
 * Turns four phase lengths from XML into a repeating light cycle. Load adds the lengths up into
 * tick bounds and derives the fade rates; each Tick passes the counter and the running flag to
 * BlinkTiming::Next, which keeps no state of its own, and stores the counter and intensity it
 * returns.
 */
#include "content/config/blinking_item.h"

#include "content/internal/config/entry_names.h"
#include "data/xml_utils.h"

namespace riposte {
namespace {
namespace nm = names::entries;
}  // namespace

BlinkingItemDef::BlinkingItemDef(pugi::xml_node element, int value)
    : SidedFightModifier(6, value, element) {
  blinkMode_ = 3;
  AddEventType(1);
  Load(element);
}

void BlinkingItemDef::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  const int start = XmlUtils::GetInt(element.attribute(nm::BlinkStartAttribute), 0);
  const int fade_in = XmlUtils::GetInt(element.attribute(nm::BlinkFadeInAttribute), 0);
  const int hold = XmlUtils::GetInt(element.attribute(nm::BlinkHoldAttribute), 0);
  const int fade_out = XmlUtils::GetInt(element.attribute(nm::BlinkFadeOutAttribute), 0);
  timing_.start = start;
  // The bounds are running sums: start 10, fade in 5, hold 20 and fade out 5 give 10, 15, 35 and
  // 40, with both rates at 51.
  timing_.fadeInEnd = start + fade_in;
  timing_.holdEnd = timing_.fadeInEnd + hold;
  timing_.fadeOutEnd = timing_.holdEnd + fade_out;
  // A zero length gives an infinite rate; that phase is then never entered.
  fadeInRate_ = 255.0f / static_cast<float>(timing_.fadeInEnd - timing_.start);
  fadeOutRate_ = 255.0f / static_cast<float>(timing_.fadeOutEnd - timing_.holdEnd);
}

void BlinkingItemDef::Reset() {
  counter_ = 0;
  intensity_ = 0.0f;
}

void BlinkingItemDef::SetEnabled(bool flag) {
  SidedFightModifier::SetEnabled(flag);
  // Only the flag changes here; the counter stays, so a cycle already past its wait runs on to its
  // end.
  running_ = flag;
}

std::shared_ptr<BlinkingItemDef> BlinkingItemDef::CreateCopy() const {
  // The copy starts its own cycle, with counter and intensity at 0.
  auto copy = std::make_shared<BlinkingItemDef>(GetSource().GetElement(), GetValue());
  copy->SetMember(IsMember());
  return copy;
}

FightModifierPtr BlinkingItemDef::Clone() const {
  return CreateCopy();
}

BlinkTiming::Step BlinkTiming::Next(int counter, bool running, float inRate, float outRate) const {
  Step step;
  // The bounds are compared with the tick being entered. With bounds 10, 15, 35 and 40, tick 11
  // gives 51, ticks 15 to 35 give 255, tick 40 gives 0, and tick 41 ends the cycle.
  const int n = counter + 1;
  step.counter = n;
  if (n <= start) {
    // With a start delay, an item that is not running is held in the wait, and once running it
    // waits the full delay.
    if (!running) step.counter = 0;
  } else if (n <= fadeInEnd) {
    step.value = inRate * static_cast<float>(n - start);
    step.shown = true;
  } else if (n <= holdEnd) {
    step.value = 255.0f;
    step.shown = true;
  } else if (n <= fadeOutEnd) {
    step.value = 255.0f - outRate * static_cast<float>(n - holdEnd);
    step.shown = true;
  } else {
    step.counter = 0;
    step.ended = true;
  }
  return step;
}

bool BlinkingItemDef::Tick() {
  const BlinkTiming::Step step = timing_.Next(counter_, running_, fadeInRate_, fadeOutRate_);
  counter_ = step.counter;
  intensity_ = step.value;
  return true;
}

}  // namespace riposte
