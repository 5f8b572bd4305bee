#pragma once
// The server's daily quests of a player: three at the start, each replaced by the next of the
// shipped list when renewed free (once per interval) or forced for gems once completed; goals and
// rewards as the served content's table gives them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
  // The content's item rewards: name and count.
  std::vector<std::pair<std::string, std::int32_t>> items;
};

// A quest as the content's daily quests table gives it: its number, its goal's count and its
// rewards.
struct QuestDefinition {
  std::int32_t id = 0;
  std::int32_t count = 1;
  std::int32_t coins = 0;
  std::int32_t gems = 0;
  std::vector<std::pair<std::string, std::int32_t>> items;
};
using QuestTable = std::vector<QuestDefinition>;

// The daily quests table of the content the server serves (`daily_quests.xml`), read with the
// server's own reader.
struct ContentQuests {
  QuestTable quests;
  std::optional<std::string> error;  // names the table and the value; no quest is kept then
};

class ContentQuestReader {
 public:
  static constexpr std::string_view kTableName = "daily_quests.xml";
  static constexpr std::size_t kMaxTableBytes = 256 * 1024;
  static constexpr std::size_t kMaxQuests = 256;
  static constexpr std::size_t kMaxRewards = 16;
  static ContentQuests Read(std::string_view text);
  // The table of a content folder; a folder without one has no quests and no error.
  static ContentQuests ReadFolder(const std::string& folder);
};

class QuestModel {
 public:
  // The shipped quest numbers (assets/data/content/daily_quests.xml), in the order handed out.
  static constexpr std::int32_t kQuestIds[6] = {21, 22, 23, 24, 11, 12};
  static constexpr std::int64_t kRenewIntervalMs = 21600LL * 1000;
  static constexpr std::int32_t kSeasonId = 1;

  // The quests of the table, in the order of kQuestIds (an id the table lacks is skipped);
  // without a table a player has none.
  static void GiveStartingQuests(ServerPlayer& player, const QuestTable& table);
  static std::shared_ptr<protocol::DailyQuests> RecordOf(const ServerPlayer& player);
  // Progress as a fight reports it; a quest reaching its maximum is completed at that time.
  static void AddProgress(ServerPlayer& player, std::int32_t questId, std::int32_t amount, std::int64_t nowMs);
  static Answer Renew(ServerPlayer& player, const QuestTable& table, std::int32_t questId, std::int64_t nowMs);
  static Answer Force(ServerPlayer& player, const QuestTable& table, const protocol::DailyQuestRenewForceRequest& request,
                      std::int64_t nowMs);

 private:
  static ServerQuest Next(ServerPlayer& player, const QuestTable& table);
};

}  // namespace riposte::game_server
