#pragma once
// The raid client's sources for tests that only need it to hold a battle: nothing is sent (each
// request answers with id 1), the fight screen stands and its boss fight runs, and the screens,
// triggers, dialogs and toasts it would reach are silent.
#include <string>
#include <string_view>

#include "online/raids/raid_client.h"
#include "online/raids/server_time_scheduler.h"

namespace riposte::testing {

inline RaidClient::Sources QuietRaidSources(ServerTimeScheduler& scheduler) {
  RaidClient::Sources sources;
  sources.send = [](std::string_view, const protocol::Message&, ResultHandler) { return 1; };
  sources.scheduler = [&scheduler] { return &scheduler; };
  sources.currentScreen = [] { return 5; };
  sources.openBattleScreen = [] {};
  sources.fireTrigger = [](int) {};
  sources.showBattleOverDialog = [](const std::string&) {};
  sources.showToast = [](const std::string&, const std::string&) {};
  sources.fightRunning = [] { return true; };
  sources.bossFight = [](std::int32_t) { return true; };
  return sources;
}

}  // namespace riposte::testing
