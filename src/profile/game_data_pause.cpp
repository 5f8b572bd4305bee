/*
 * Decides on resume whether the service data is old enough to load again, and shows a busy overlay
 * while that load runs. The host's hooks supply the clock, the age limit and the overlay, and an
 * empty hook falls back to a default. A load that starts ends in OnServiceDataLoaded, which hides
 * the overlay and removes its own handler.
 */
#include <cstdlib>

#include <fmt/format.h>

#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/profile_hosts.h"
#include "profile/profile_service.h"

namespace riposte {
namespace {

constexpr char kServiceDataHandler[] = "GameData.OnServiceDataLoaded";

const GameData::PauseHooks& Hooks() { return ProfileHosts::Current().pause; }

}  // namespace

bool& GameData::PauseFlag() {
  static bool flag = false;
  return flag;
}

void GameData::OnApplicationPause(bool paused) {
  const PauseHooks& h = Hooks();
  const bool hud = h.fightHudAlive && h.fightHudAlive();
  const std::optional<std::int64_t> received =
      h.receptionTime ? h.receptionTime() : std::optional<std::int64_t>();
  if (hud || paused || PauseFlag() || !received) {
    Log::Info(fmt::format("Resume: no reload (fight {}, paused {}, flag {}, received {})", hud,
                          paused, PauseFlag(), received ? fmt::format("{}", *received) : "never"));
    return;
  }
  const std::int64_t now = h.localNow ? h.localNow() : 0;
  const std::int64_t elapsed = now - *received;
  const std::int64_t interval = h.refreshInterval ? h.refreshInterval() : 0;
  // The absolute difference: a reception time in the future counts too.
  const std::int64_t distance = elapsed < 0 ? -elapsed : elapsed;
  // With an interval of 300 and data received at 1000, a resume at 1299 returns here, while 1300
  // reloads; so does 600, whose distance is 400.
  if (distance < interval) {
    Log::Info(fmt::format("Resume: service data is {} s old, refreshed every {} s", elapsed,
                          interval));
    return;
  }
  if (h.showBusy) h.showBusy();
  ProfileService& service = ProfileService::Instance();
  // Removed before it is added, so repeated resumes leave one handler under this name.
  service.RemoveLoaded(kServiceDataHandler);
  if (service.Started) {
    // The service sends its request once per process: nothing will answer this resume, so the
    // overlay must not stay up.
    if (h.hideBusy) h.hideBusy();
    return;
  }
  service.AddLoaded(kServiceDataHandler, [] { OnServiceDataLoaded(); });
  service.Start();
}

void GameData::OnServiceDataLoaded() {
  if (Hooks().hideBusy) Hooks().hideBusy();
  ProfileService::Instance().RemoveLoaded(kServiceDataHandler);
}

}  // namespace riposte
