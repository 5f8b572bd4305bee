/*
 * Hands out and tracks a player's quests in place, inside player.quests. Next builds a quest from
 * the fixed id list and moves the player.nextQuest cursor; GiveStartingQuests, Renew and Force all
 * take their quests from it. AddProgress sets finishMs, which Force needs before it replaces a
 * quest. Renew and Force answer with the whole list as RecordOf builds it.
 */
#include "tools/game_server/quest_model.h"

#include <algorithm>

#include "protocol/messages.h"
#include "tools/game_server/game_server.h"
#include "tools/game_server/player_book.h"

namespace riposte::game_server {
namespace {

namespace p = protocol;

constexpr std::int32_t kNotEnoughGems = static_cast<std::int32_t>(p::game::RequestErrorCode::NOT_ENOUGH_GEMS);

std::shared_ptr<p::Timestamp> Stamp(std::int64_t ms) {
  auto t = std::make_shared<p::Timestamp>();
  t->set_value(ms);
  return t;
}

// Returns a pointer into player.quests, or null when the id is not held. Adding or removing quests
// may invalidate it; Next does neither, so Renew and Force can call it and then write through the
// pointer.
ServerQuest* Find(ServerPlayer& player, std::int32_t id) {
  const auto it = std::find_if(player.quests.begin(), player.quests.end(),
                               [id](const ServerQuest& q) { return q.id == id; });
  return it == player.quests.end() ? nullptr : &*it;
}

Answer QuestsAnswer(const ServerPlayer& player) { return Answer::Ok(QuestModel::RecordOf(player)); }

}  // namespace

ServerQuest QuestModel::Next(ServerPlayer& player) {
  const std::size_t count = std::size(kQuestIds);
  // Skips the ids the player holds: one id, one quest.
  for (std::size_t tries = 0; tries < count; ++tries) {
    // The cursor wraps over the list and moves on for skipped ids too. With 21, 22 and 23 held at
    // the start, the next call gives 24.
    const std::int32_t id = kQuestIds[player.nextQuest++ % count];
    if (Find(player, id) != nullptr) continue;
    ServerQuest quest;
    quest.id = id;
    // Goal and reward follow from the id alone: 21 gives max 3, 110 coins, no gems and rating 21;
    // 22 gives max 2000, 120 coins, 5 gems and rating 22.
    quest.max = id == 22 ? 2000 : id % 2 == 0 ? 2 : 3;
    quest.coins = 100 + 10 * (id % 10);
    quest.gems = id % 2 == 0 ? 5 : 0;
    quest.rating = 20 + id % 10;
    return quest;
  }
  return {};
}

void QuestModel::GiveStartingQuests(ServerPlayer& player) {
  player.quests.clear();
  player.nextQuest = 0;
  for (int i = 0; i < 3; ++i) player.quests.push_back(Next(player));
}

std::shared_ptr<p::DailyQuests> QuestModel::RecordOf(const ServerPlayer& player) {
  auto list = std::make_shared<p::DailyQuests>();
  list->set_season_id(kSeasonId);
  for (const ServerQuest& q : player.quests) {
    auto quest = std::make_shared<p::DailyQuest>();
    quest->set_id(q.id);
    quest->set_start_time(Stamp(0));
    // A zero time means it has not happened, so the field stays unset.
    if (q.finishMs > 0) quest->set_finish_time(Stamp(q.finishMs));
    if (q.lastRenewMs > 0) quest->set_last_renew_date(Stamp(q.lastRenewMs));
    quest->set_cur_progress(q.cur);
    quest->set_max_progress(q.max);
    auto loot = std::make_shared<p::Loot>();
    loot->set_gems(q.gems);
    loot->set_rating(q.rating);
    auto coins = std::make_shared<p::CountableItem>();
    coins->set_name("coins");
    coins->set_value(q.coins);
    loot->get_currencies().push_back(std::move(coins));
    quest->set_loot(std::move(loot));
    list->get_quests().push_back(std::move(quest));
  }
  return list;
}

void QuestModel::AddProgress(ServerPlayer& player, std::int32_t questId, std::int32_t amount, std::int64_t nowMs) {
  ServerQuest* quest = Find(player, questId);
  if (quest == nullptr || quest->finishMs > 0 || amount <= 0) return;
  // Compares the remainder rather than the sum, so a huge amount cannot overflow. At 1990 of 2000,
  // an amount of 15 stops at 2000.
  quest->cur = quest->max - quest->cur <= amount ? quest->max : quest->cur + amount;
  if (quest->cur >= quest->max) quest->finishMs = nowMs;
}

Answer QuestModel::Renew(ServerPlayer& player, std::int32_t questId, std::int64_t nowMs) {
  ServerQuest* quest = Find(player, questId);
  if (quest == nullptr) return Answer::Fail(1, "No such quest");
  if (quest->lastRenewMs > 0 && nowMs < quest->lastRenewMs + kRenewIntervalMs) {
    return Answer::Fail(1, "The quest was renewed too lately");
  }
  // The old quest is still held here, so Next cannot return the same id.
  ServerQuest next = Next(player);
  next.lastRenewMs = nowMs;
  *quest = next;
  return QuestsAnswer(player);
}

Answer QuestModel::Force(ServerPlayer& player, const p::DailyQuestRenewForceRequest& request, std::int64_t nowMs) {
  (void)nowMs;
  ServerQuest* quest = Find(player, request.get_quest_id());
  if (quest == nullptr || quest->finishMs <= 0) return Answer::Fail(1, "Only a completed quest is forced");
  if (request.get_force_gems() <= 0) return Answer::Fail(1, "No price");
  if (player.gems < request.get_force_gems()) return Answer::Fail(kNotEnoughGems, "Not enough gems");
  player.gems -= request.get_force_gems();
  *quest = Next(player);
  return QuestsAnswer(player);
}

}  // namespace riposte::game_server
