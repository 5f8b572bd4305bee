/*
 * Reads three fighter actions from their XML elements. Each constructor calls Load for timing and
 * side, then reads its own attributes. Counter actions also consult one process-wide switch that
 * zeroes their amounts.
 */
#include "content/fight/fighter_actions.h"

#include "content/fight/definition_names.h"
#include "data/xml_ext.h"
#include "foundation/log.h"

namespace riposte {
namespace n = fight_names;

namespace {
bool& AmountSwitch() {
  static bool off = false;
  return off;
}
}  // namespace

CounterAction::CounterAction(pugi::xml_node element) : MoveEvent(n::kFighterActionCodes[0]) {
  Load(element);
  const std::string_view word = element.attribute(n::kMode).value();
  // Only the second word selects mode 1; the first word and unknown ones keep the default 0, and
  // just the unknown ones are logged.
  if (word == n::kCounterModeWords[1]) {
    mode_ = 1;
  } else if (word != n::kCounterModeWords[0]) {
    Log::Error("Counter action: unknown mode '" + std::string(word) + "', the meter is changed");
  }
  amount_ = XmlExt::GetInt(element, n::kAmount, 0);
  // The switch is consulted only here, so flipping it later leaves actions already built
  // unchanged.
  if (AmountSwitch()) amount_ = 0;
}

void CounterAction::SetAmountsOff(bool off) { AmountSwitch() = off; }
bool CounterAction::AmountsOff() { return AmountSwitch(); }

SoundAction::SoundAction(pugi::xml_node element) : MoveEvent(n::kFighterActionCodes[1]) {
  Load(element);
  soundName_ = element.attribute(n::kSoundName).value();
}

IndicatorAction::IndicatorAction(pugi::xml_node element) : MoveEvent(n::kFighterActionCodes[2]) {
  Load(element);
  value_ = XmlExt::GetInt(element, n::kValue, 0);
  indicatorName_ = element.attribute(n::kName).value();
}

}  // namespace riposte
