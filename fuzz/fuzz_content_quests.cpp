// The game server's reader of the served daily quests table over any text: an error keeps no
// quest, the quests stay within their bounds, and what it reads is handed out to a player.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "server/player_book.h"
#include "server/quest_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace riposte::game_server;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ContentQuests read = ContentQuestReader::Read(text);
  if (read.error && !read.quests.empty()) __builtin_trap();
  if (read.quests.size() > ContentQuestReader::kMaxQuests) __builtin_trap();
  for (const QuestDefinition& quest : read.quests) {
    if (quest.count < 1 || quest.items.size() > ContentQuestReader::kMaxRewards) __builtin_trap();
  }
  ServerPlayer player;
  QuestModel::GiveStartingQuests(player, read.quests);
  if (player.quests.size() > 3) __builtin_trap();
  QuestModel::RecordOf(player);
  return 0;
}
