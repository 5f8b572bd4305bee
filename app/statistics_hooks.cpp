#include "app/statistics_hooks.h"

#include <string>
#include <utility>

#include "fight/tracking/fight_statistics.h"
#include "screens/ui_named_ints.h"

namespace riposte::app {

void InstallFightStatisticsHooks() {
  FightStatisticsHooks hooks = FightStatisticsHooks::Get();
  hooks.namedValue = [](const std::string& name) { return UiNamedInts::Find(name); };
  FightStatisticsHooks::Install(std::move(hooks));
}

}  // namespace riposte::app
