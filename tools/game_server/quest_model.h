#pragma once
// The server's daily quests of a player: three at the start, each replaced by the next of the
// shipped list when renewed free (once per interval) or forced for gems once completed.
#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/player_messages.h"

namespace riposte::game_server {

struct ServerPlayer;
struct Answer;

struct ServerQuest {
  std::int32_t id = 0;
  std::int32_t cur = 0;
  std::int32_t max = 1;
  std::int64_t finishMs = 0;  // 0: still open
  std::int64_t lastRenewMs = 0;
  std::int32_t coins = 0;
  std::int32_t gems = 0;
  std::int32_t rating = 0;
};

class QuestModel {
 public:
  // The shipped quest numbers (assets/data/content/daily_quests.xml), in the order handed out.
  static constexpr std::int32_t kQuestIds[6] = {21, 22, 23, 24, 11, 12};
  static constexpr std::int64_t kRenewIntervalMs = 21600LL * 1000;
  static constexpr std::int32_t kSeasonId = 1;

  static void GiveStartingQuests(ServerPlayer& player);
  static std::shared_ptr<protocol::DailyQuests> RecordOf(const ServerPlayer& player);
  // Progress as a fight reports it; a quest reaching its maximum is completed at that time.
  static void AddProgress(ServerPlayer& player, std::int32_t questId, std::int32_t amount, std::int64_t nowMs);
  static Answer Renew(ServerPlayer& player, std::int32_t questId, std::int64_t nowMs);
  static Answer Force(ServerPlayer& player, const protocol::DailyQuestRenewForceRequest& request, std::int64_t nowMs);

 private:
  static ServerQuest Next(ServerPlayer& player);
};

}  // namespace riposte::game_server
