/*
 * Spends and refills the current profile's energy and keeps two local notices in step with it.
 * Both methods look up the profile first and do nothing without one, then change the energy
 * through AddEnergy under the GetMaxEnergy cap. SpendEnergy picks the notices from the energy read
 * back afterwards, while RefillEnergy asks for a save and cancels both.
 */
#include <limits>

#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"
#include "rules/rules_services.h"

namespace riposte {

namespace {

constexpr int kEnergyFullNotice = 8;
constexpr int kEnergyNextNotice = 4;

}  // namespace

bool GameRules::SpendEnergy(int64_t amount) {
  const auto& profile = GameData::Profile();
  if (!profile) return false;
  if (amount < 0) {
    // Spending less than nothing would fill the energy.
    Log::ErrorFormat("An energy spend of {0} is refused", amount);
    return false;
  }
  const bool spent = profile->AddEnergy(-amount, GetMaxEnergy());
  RulesServices& services = RulesServices::Current();
  const int64_t energy = profile->GetEnergy();
  const int64_t cap = GetMaxEnergy();
  if (energy > 0 && energy < cap) {
    services.CancelNotification(kEnergyNextNotice);
  } else if (energy == 0) {
    // Empty energy needs cap refills to be full: a cap of 10 at 600 seconds each gives 6000. The
    // division tests for overflow before multiplying, because signed overflow is undefined.
    const int64_t refill = GetEnergyRefillSeconds();
    // (cap - energy) x refill seconds, kept inside the range.
    const int64_t full = refill > 0 && cap > std::numeric_limits<int64_t>::max() / refill ? std::numeric_limits<int64_t>::max()
                                                                                        : cap * refill;
    services.ScheduleNotification(kEnergyFullNotice, full);
    services.ScheduleNotification(kEnergyNextNotice, refill);
  } else if (energy >= cap) {
    services.CancelNotification(kEnergyNextNotice);
    services.CancelNotification(kEnergyFullNotice);
  }
  return spent;
}

void GameRules::RefillEnergy() {
  const auto& profile = GameData::Profile();
  if (!profile) return;
  profile->AddEnergy(GetMaxEnergy(), GetMaxEnergy());
  profile->RequestSave(false);
  RulesServices::Current().CancelNotification(kEnergyNextNotice);
  RulesServices::Current().CancelNotification(kEnergyFullNotice);
}

}  // namespace riposte
