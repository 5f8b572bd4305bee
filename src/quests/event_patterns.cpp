/*
 * Turns a kind number into a pattern object that the caller owns.
 */
#include "quests/event_patterns.h"

namespace riposte {

std::unique_ptr<EventPattern> EventPattern::Create(int kind) {
  if (kind == TextListEventPattern::kKind) return std::make_unique<TextListEventPattern>();
  return nullptr;
}

}  // namespace riposte
