#pragma once
// What the raid battle screen keeps per battle besides its view: the expiry reminders (30, 5, 1
// and 0 minutes before the battle's expiry, on the server clock) and the boss's fall (trigger 38
// once per death seen). Setting a battle again stops the reminders still waiting first, so each
// reminder is posted once. Main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "protocol/raid_messages.h"

namespace riposte {

class ServerTimeScheduler;

class RaidBattleReminders {
 public:
  static constexpr int kMinutes[4] = {30, 5, 1, 0};
  static constexpr const char* kExpiryAlias = "raid.chat.expires_in";
  static constexpr const char* kExpiredAlias = "raid.chat.expired";

  // post: the reminder's text alias and its argument (the minutes, none for the expiry itself).
  using Post = std::function<void(const std::string& alias, const std::vector<std::string>& arguments)>;
  RaidBattleReminders(ServerTimeScheduler& scheduler, Post post);
  ~RaidBattleReminders();
  RaidBattleReminders(const RaidBattleReminders&) = delete;
  RaidBattleReminders& operator=(const RaidBattleReminders&) = delete;

  // Stops the waiting reminders, then schedules those still ahead of the battle's expiry.
  void Schedule(const protocol::RaidBattleInfo& battle, std::int64_t nowMs);
  void Stop();
  // The minutes of the reminders waiting, in the order scheduled.
  const std::vector<int>& Waiting() const { return waiting_; }

 private:
  void Fire(int minutes);

  ServerTimeScheduler& scheduler_;
  Post post_;
  std::vector<int> waiting_;
  std::vector<engine::Delegate<void()>> actions_;
};

// The boss's health as the raid screens last saw it, shared by every screen of the process, so
// that trigger 38 fires once per death seen.
class RaidBossWatch {
 public:
  // True when this update is the boss's fall (its health was above 0 and is 0 or less now).
  bool Update(std::int32_t currentHp);
  float LastHp() const { return lastHp_; }

 private:
  float lastHp_ = 100.0f;
};

}  // namespace riposte
