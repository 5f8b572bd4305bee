/*
 * Reads a table of quests from XML text and runs each player's list of quests against it.
 * ReadFolder loads the text and Read turns it into a checked QuestTable, or into an error and no
 * quests. GiveStartingQuests, Renew and Force all draw through Next, which copies goal and rewards
 * out of the table, so a held quest no longer depends on it. The player's quests and the nextQuest
 * cursor are the shared state: AddProgress completes a quest, which Force requires, and RecordOf
 * turns the list into the message sent back. A quest with id 0 means that none was found.
 */
#include "server/quest_model.h"

#include "server/content_table_file.h"
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>

#include <pugixml.hpp>

#include "protocol/messages.h"
#include "server/game_server.h"
#include "server/player_book.h"

namespace riposte::game_server {
namespace {

namespace p = protocol;

constexpr std::int32_t kNotEnoughGems = static_cast<std::int32_t>(p::game::RequestErrorCode::NOT_ENOUGH_GEMS);

std::shared_ptr<p::Timestamp> QuestModelStamp(std::int64_t ms) {
  auto t = std::make_shared<p::Timestamp>();
  t->set_value(ms);
  return t;
}

// The pointer reaches into player.quests, so it holds until that vector grows or is replaced.
// Renew and Force keep one across their call to Next, which must therefore leave the vector alone.
ServerQuest* Find(ServerPlayer& player, std::int32_t id) {
  const auto it = std::find_if(player.quests.begin(), player.quests.end(),
                               [id](const ServerQuest& q) { return q.id == id; });
  return it == player.quests.end() ? nullptr : &*it;
}

Answer QuestsAnswer(const ServerPlayer& player) { return Answer::Ok(QuestModel::RecordOf(player)); }

// Carries the message of a failed check up to the catch in Read, so callers see an error text and
// no exception of this type.
struct QuestModelRefused {
  std::string message;
};

// A missing node or attribute reads as empty text in pugixml and is refused like any other
// non-number. The whole text must be digits with at most a leading minus: '12x', ' 12' and '+12'
// fail. Both bounds are included.
std::int32_t Number(pugi::xml_node node, const char* name, const std::string& where, std::int32_t low,
                    std::int32_t high) {
  const std::string_view text = node.attribute(name).value();
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    throw QuestModelRefused{where + " has " + name + " '" + std::string(text) +
                            "', which is not a number in [" + std::to_string(low) + ", " +
                            std::to_string(high) + "]"};
  }
  return value;
}

const QuestDefinition* Definition(const QuestTable& table, std::int32_t id) {
  const auto it = std::find_if(table.begin(), table.end(), [id](const QuestDefinition& q) { return q.id == id; });
  return it == table.end() ? nullptr : &*it;
}

}  // namespace

ContentQuests ContentQuestReader::Read(std::string_view text) {
  const std::string table(kTableName);
  ContentQuests result;
  pugi::xml_document document;
  if (!ParseContentTable(text, table, kMaxTableBytes, document, result.error)) return result;
  try {
    for (pugi::xml_node node : document.child("dailyQuests").children("quest")) {
      if (result.quests.size() == kMaxQuests)
        throw QuestModelRefused{"more than " + std::to_string(kMaxQuests) + " quests"};
      QuestDefinition quest;
      const std::string where = std::string("the quest '") + node.attribute("number").value() + "'";
      // Ids start at 1 because 0 marks "no quest" in what Next returns.
      quest.id = Number(node, "number", "a quest", 1, INT32_MAX);
      if (Definition(result.quests, quest.id)) throw QuestModelRefused{where + " is given twice"};
      quest.count = Number(node.child("goal"), "count", where + "'s goal", 1, INT32_MAX);
      std::size_t rewards = 0;
      for (pugi::xml_node reward : node.child("rewards").children("r")) {
        if (++rewards > kMaxRewards)
          throw QuestModelRefused{where + " has more than " + std::to_string(kMaxRewards) +
                                  " rewards"};
        const std::string_view kind = reward.attribute("kind").value();
        const std::int32_t value = Number(reward, "value", where + "'s reward", 0, 1000000000);
        if (kind == "coins") {
          // A second coins or gems reward replaces the first, while item rewards add up in the
          // list.
          quest.coins = value;
        } else if (kind == "gems") {
          quest.gems = value;
        } else if (kind == "item") {
          const std::string name = reward.attribute("id").value();
          if (name.empty() || name.size() > 64)
            throw QuestModelRefused{where + "'s item reward has no id of 1 to 64 bytes"};
          quest.items.emplace_back(name, value);
        } else {
          throw QuestModelRefused{where + " has a reward of kind '" + std::string(kind) + "'"};
        }
      }
      result.quests.push_back(std::move(quest));
    }
  } catch (const QuestModelRefused& refused) {
    // Quests read before the bad value are dropped too, so a caller gets the whole table or none
    // of it.
    result.quests.clear();
    result.error = table + ": " + refused.message;
  }
  return result;
}

ContentQuests ContentQuestReader::ReadFolder(const std::string& folder) {
  ContentQuests result;
  const std::optional<std::string> text = ReadContentTable(folder, kTableName, kMaxTableBytes, result.error);
  if (!text) return result;
  result = Read(*text);
  // A refusal from Read starts with the table name, so the text becomes, for example,
  // "folder/daily_quests.xml: the quest '7' is given twice".
  if (result.error) result.error = folder + "/" + *result.error;
  return result;
}

ServerQuest QuestModel::Next(ServerPlayer& player, const QuestTable& table) {
  const std::size_t count = std::size(kQuestIds);
  // Skips the ids the player holds and those the table lacks: one id, one quest.
  for (std::size_t tries = 0; tries < count; ++tries) {
    // The cursor moves on with each try, also past skipped ids, and the modulo wraps it: 7 gives
    // index 1, id 22. The loop makes at most one full round, so it ends even when nothing fits.
    const std::int32_t id = kQuestIds[player.nextQuest++ % count];
    const QuestDefinition* definition = Definition(table, id);
    if (definition == nullptr || Find(player, id) != nullptr) continue;
    ServerQuest quest;
    quest.id = id;
    quest.max = definition->count;
    quest.coins = definition->coins;
    quest.gems = definition->gems;
    quest.items = definition->items;
    return quest;
  }
  return {};
}

void QuestModel::GiveStartingQuests(ServerPlayer& player, const QuestTable& table) {
  player.quests.clear();
  player.nextQuest = 0;
  // A short table gives fewer than three quests. With just 22 and 11 in it, the first draw skips
  // 21 and takes 22, the second skips 23 and 24 and takes 11, and the third tries all six ids and
  // finds none.
  for (int i = 0; i < 3; ++i) {
    ServerQuest quest = Next(player, table);
    if (quest.id != 0) player.quests.push_back(std::move(quest));
  }
}

std::shared_ptr<p::DailyQuests> QuestModel::RecordOf(const ServerPlayer& player) {
  auto list = std::make_shared<p::DailyQuests>();
  list->set_season_id(kSeasonId);
  for (const ServerQuest& q : player.quests) {
    auto quest = std::make_shared<p::DailyQuest>();
    quest->set_id(q.id);
    quest->set_start_time(QuestModelStamp(0));
    // A stored 0 means that it has not happened, so the field stays unset instead of carrying time
    // 0.
    if (q.finishMs > 0) quest->set_finish_time(QuestModelStamp(q.finishMs));
    if (q.lastRenewMs > 0) quest->set_last_renew_date(QuestModelStamp(q.lastRenewMs));
    quest->set_cur_progress(q.cur);
    quest->set_max_progress(q.max);
    auto loot = std::make_shared<p::Loot>();
    loot->set_gems(q.gems);
    loot->set_rating(q.rating);
    if (q.coins > 0) {
      auto coins = std::make_shared<p::CountableItem>();
      coins->set_name("coins");
      coins->set_value(q.coins);
      loot->get_currencies().push_back(std::move(coins));
    }
    for (const auto& [name, count] : q.items) {
      auto item = std::make_shared<p::CountableItem>();
      item->set_name(name);
      item->set_value(count);
      loot->get_consumables().push_back(std::move(item));
    }
    quest->set_loot(std::move(loot));
    list->get_quests().push_back(std::move(quest));
  }
  return list;
}

void QuestModel::AddProgress(ServerPlayer& player, std::int32_t questId, std::int32_t amount, std::int64_t nowMs) {
  ServerQuest* quest = Find(player, questId);
  // A completed quest keeps its first finish time, whatever progress is reported later.
  if (quest == nullptr || quest->finishMs > 0 || amount <= 0) return;
  // Compares the amount with what is left instead of adding first, so a huge amount cannot
  // overflow. At 7 of 10 with amount 5, the 3 left are no more than 5 and cur becomes 10.
  quest->cur = quest->max - quest->cur <= amount ? quest->max : quest->cur + amount;
  if (quest->cur >= quest->max) quest->finishMs = nowMs;
}

Answer QuestModel::Renew(ServerPlayer& player, const QuestTable& table, std::int32_t questId, std::int64_t nowMs) {
  ServerQuest* quest = Find(player, questId);
  if (quest == nullptr) return Answer::Fail(1, "No such quest");
  if (quest->lastRenewMs > 0 && nowMs < quest->lastRenewMs + kRenewIntervalMs) {
    return Answer::Fail(1, "The quest was renewed too lately");
  }
  // The old quest is still in the list during the draw, so its own id cannot come straight back.
  // If none is found, the player keeps the old quest.
  ServerQuest next = Next(player, table);
  if (next.id == 0) return Answer::Fail(1, "No other quest to give");
  next.lastRenewMs = nowMs;
  *quest = next;
  return QuestsAnswer(player);
}

Answer QuestModel::Force(ServerPlayer& player, const QuestTable& table, const p::DailyQuestRenewForceRequest& request,
                         std::int64_t nowMs) {
  (void)nowMs;
  ServerQuest* quest = Find(player, request.get_quest_id());
  if (quest == nullptr || quest->finishMs <= 0) return Answer::Fail(1, "Only a completed quest is forced");
  if (request.get_force_gems() <= 0) return Answer::Fail(1, "No price");
  if (player.gems < request.get_force_gems()) return Answer::Fail(kNotEnoughGems, "Not enough gems");
  // The replacement is drawn before the gems are taken, so a player for whom there is none pays
  // nothing.
  ServerQuest next = Next(player, table);
  if (next.id == 0) return Answer::Fail(1, "No other quest to give");
  player.gems -= request.get_force_gems();
  *quest = next;
  return QuestsAnswer(player);
}

}  // namespace riposte::game_server
