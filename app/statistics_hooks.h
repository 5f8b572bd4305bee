#pragma once
// The fight statistics' difficulty bounds read the interface's named integers (the rules install
// the kind names, see FightStatisticSets::InstallLoader).
namespace riposte::app {

void InstallFightStatisticsHooks();

}  // namespace riposte::app
