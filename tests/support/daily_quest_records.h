/*
 * Builds quest messages from plain numbers: a test sets the fields it cares about in a
 * QuestFields, MakeQuest turns them into a protocol record, and MakeQuests gathers several records
 * into one list. A time of 0 leaves its timestamp out of the record altogether.
 */
#pragma once
// Daily quest records as the server sends them, for the tests of the service and its windows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/player_messages.h"
#include "protocol/session_messages.h"

namespace riposte::testing {

// The defaults give an open quest at 2 of 5 whose loot is 30 rating, 150 coins and no gems.
struct QuestFields {
  std::int32_t id = 1;
  std::int32_t cur = 2;
  std::int32_t max = 5;
  std::int64_t finishMs = 0;  // 0: still open
  std::int64_t renewMs = 0;   // 0: never renewed
  std::int32_t gems = 0;
  std::int32_t rating = 30;
  std::int32_t coins = 150;   // 0: no currency
};

inline std::shared_ptr<protocol::Timestamp> Stamp(std::int64_t ms) {
  auto t = std::make_shared<protocol::Timestamp>();
  t->set_value(ms);
  return t;
}

inline std::shared_ptr<protocol::DailyQuest> MakeQuest(const QuestFields& fields) {
  auto quest = std::make_shared<protocol::DailyQuest>();
  quest->set_id(fields.id);
  quest->set_cur_progress(fields.cur);
  quest->set_max_progress(fields.max);
  auto loot = std::make_shared<protocol::Loot>();
  loot->set_rating(fields.rating);
  loot->set_gems(fields.gems);
  // With 0 the currency list stays empty, which differs from a "coins" entry worth 0.
  if (fields.coins > 0) {
    auto coins = std::make_shared<protocol::CountableItem>();
    coins->set_name("coins");
    coins->set_value(fields.coins);
    loot->get_currencies().push_back(coins);
  }
  quest->set_loot(loot);
  if (fields.finishMs > 0) quest->set_finish_time(Stamp(fields.finishMs));
  if (fields.renewMs > 0) quest->set_last_renew_date(Stamp(fields.renewMs));
  return quest;
}

inline std::shared_ptr<const protocol::DailyQuests> MakeQuests(std::vector<std::shared_ptr<protocol::DailyQuest>> quests) {
  auto list = std::make_shared<protocol::DailyQuests>();
  // Pointers are moved, not quests: a test that kept its own pointer still shares the quest with
  // the list.
  for (auto& q : quests) list->get_quests().push_back(std::move(q));
  return list;
}

}  // namespace riposte::testing
