/*
 * Hands the name to UiNamedInts::Find and returns its answer unchanged.
 */
#include "app/statistics_hooks.h"

#include "screens/ui_named_ints.h"

namespace riposte::app {

std::optional<std::int32_t> FightStatisticsNamedValue(const std::string& name) {
  return UiNamedInts::Find(name);
}

}  // namespace riposte::app
