// The countdown sources a countdown widget calls once per refresh, and the one-line forwarders
// of the game object to the profile service, the rules and the rewards.
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/item_record.h"
#include "profile/profile_service.h"
#include "profile/timed_entry.h"

namespace riposte {
namespace {

// The holder the source writes, or null (logged with the source's own text).
CountdownHolder* HolderOf(CountdownBinding* binding, const char* source) {
  if (binding == nullptr || !binding->holder) {
    Log::Error(std::string("A countdown without binding: ") + source);
    return nullptr;
  }
  return binding->holder.get();
}

}  // namespace

std::int64_t GameData::TimedEntryCountdown() {
  const std::int64_t elapsed = TimedEntry::GetElapsed();
  if (elapsed < 1) return 0;
  const std::int64_t left = TimedEntry::GetDuration() - elapsed;
  return left < 1 ? 0 : left;
}

void GameData::EnergyCountdown(CountdownBinding* binding) {
  if (CountdownHolder* holder = HolderOf(binding, "energy")) holder->remaining = EnergyCountdown();
}

void GameData::TimedEntryCountdown(CountdownBinding* binding) {
  if (CountdownHolder* holder = HolderOf(binding, "timed entries")) holder->remaining = TimedEntryCountdown();
}

void GameData::ItemTimerCountdown(CountdownBinding* binding) {
  if (CountdownHolder* holder = HolderOf(binding, "item timer")) {
    holder->remaining = ItemTimerCountdown(binding->item.get());
  }
}

void GameData::DeadlineCountdown(CountdownBinding* binding) {
  if (CountdownHolder* holder = HolderOf(binding, "deadline")) holder->remaining = DeadlineCountdown();
}

void GameData::NamedTimeCountdown(CountdownBinding* binding) {
  if (CountdownHolder* holder = HolderOf(binding, "named time")) {
    holder->remaining = binding->text ? NamedTimeCountdown(&*binding->text) : 0;
  }
}

void GameData::ReloadProfileService() { ProfileService::Instance().Start(); }

void GameData::ApplyRuleAction(std::int32_t argument) {
  GameServices::Current().SyncMilestones(argument);
}

bool GameData::ApplyRewardOf(const RewardHolder* holder) {
  if (holder == nullptr) return false;
  const RewardSummary* summary = holder->GetRewardSummary();
  return summary != nullptr && ApplyReward(*summary);
}

}  // namespace riposte
