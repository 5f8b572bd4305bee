// Giving back the counter cost of an item job.
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"

namespace riposte {

bool GameData::RefundJobCost() {
  if (!Profile()) return false;
  std::vector<CounterEntry> cost;
  if (!GameServices::Current().GetSelectedJobCost(cost)) return false;
  return RefundJobCost(cost);
}

bool GameData::RefundJobCost(const std::vector<CounterEntry>& cost) {
  const auto& profile = Profile();
  if (!profile) return false;
  for (const CounterEntry& entry : cost) profile->AddCounter(entry.GetDefinition(), entry.GetCount());
  // The scripted step waits for this switch to know the refund happened.
  profile->GetOptions().SetInventoryFlag(true);
  profile->RequestSave(false);
  GameServices::Current().RefreshHubSecondPanel();
  GameServices::Current().RefreshAfterJobRefund();
  return true;
}

}  // namespace riposte
