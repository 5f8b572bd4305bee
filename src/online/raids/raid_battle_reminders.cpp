/*
 * Schedules a battle's expiry reminders on the server clock and detects the moment the boss's
 * health reaches zero. Schedule always clears the previous set through Stop, then registers the
 * actions built in the constructor, and Fire hands the text to the post callback.
 */
#include "online/raids/raid_battle_reminders.h"

#include <string>
#include <utility>

#include "online/raids/server_time_scheduler.h"

namespace riposte {

RaidBattleReminders::RaidBattleReminders(ServerTimeScheduler& scheduler, Post post)
    : scheduler_(scheduler), post_(std::move(post)) {
  // One action per entry of kMinutes, in the same order, so an index fits both. Stop hands the
  // scheduler these same actions.
  for (int minutes : kMinutes) {
    actions_.emplace_back(this, [this, minutes] { Fire(minutes); });
  }
}

// The actions capture this, so none may stay scheduled after the object is gone.
RaidBattleReminders::~RaidBattleReminders() { Stop(); }

void RaidBattleReminders::Schedule(const protocol::RaidBattleInfo& battle, std::int64_t nowMs) {
  // A battle set twice would otherwise post each reminder twice.
  Stop();
  const auto& expire = battle.get_expire_time();
  if (!expire) return;
  const std::int64_t ms = expire->get_value() - nowMs;
  for (std::size_t i = 0; i < std::size(kMinutes); ++i) {
    const std::int64_t offset = static_cast<std::int64_t>(kMinutes[i]) * 60000;
    // With 10 minutes left, 30 is skipped and 5, 1 and 0 are scheduled.
    if (offset >= ms) continue;  // that moment has passed
    scheduler_.Add(expire->get_value() - offset, actions_[i]);
    waiting_.push_back(kMinutes[i]);
  }
}

void RaidBattleReminders::Stop() {
  for (const auto& action : actions_) scheduler_.Remove(action);
  waiting_.clear();
}

void RaidBattleReminders::Fire(int minutes) {
  std::erase(waiting_, minutes);
  if (!post_) return;
  if (minutes <= 0) {
    post_(kExpiredAlias, {});
  } else {
    post_(kExpiryAlias, {std::to_string(minutes)});
  }
}

bool RaidBossWatch::Update(std::int32_t currentHp) {
  // Health of 40, 0, 0 gives false, true, false.
  const bool fell = lastHp_ > 0.0f && currentHp <= 0;
  lastHp_ = static_cast<float>(currentHp);
  return fell;
}

}  // namespace riposte
