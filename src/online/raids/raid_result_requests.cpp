/*
 * Turns a finished round's numbers into the two messages the raid result runners send, and reads a
 * won battle's answer back into a reward and a place. The functions keep no state of their own;
 * what they return follows from the arguments and from which player RaidClient finds as the own
 * one.
 */
#include "online/raids/raid_result_requests.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "online/raids/raid_client.h"
#include "rules/raid_round_report.h"

namespace riposte {

namespace {

// Appends a single entry carrying the count, so a count of 2 gives one entry with value 2, and a
// count of 0 or less leaves the list as it was.
void AddSpent(const RaidRoundReport& report, std::vector<std::shared_ptr<protocol::CountableItem>>& list) {
  if (report.consumableCount <= 0) return;
  auto spent = std::make_shared<protocol::CountableItem>();
  spent->set_name(report.consumableName);
  spent->set_value(report.consumableCount);
  list.push_back(std::move(spent));
}

}  // namespace

std::shared_ptr<protocol::RaidBattleFinishRoundRequest> RaidResultRequests::RoundReport(const RaidRoundReport& report) {
  auto request = std::make_shared<protocol::RaidBattleFinishRoundRequest>();
  request->set_base_damage(report.baseDamage);
  request->set_missile_damage(report.missileDamage);
  AddSpent(report, request->get_spent_consumables());
  request->get_hits() = report.hits;
  request->get_triggered_perks() = report.triggeredPerks;
  request->set_player_survived(report.survived);
  request->set_style(report.style);
  return request;
}

std::shared_ptr<protocol::RaidBattlePlayerFinishRequest> RaidResultRequests::PlayerFinish(const RaidRoundReport& report,
                                                                                          bool finalRoundWin) {
  auto request = std::make_shared<protocol::RaidBattlePlayerFinishRequest>();
  request->set_final_round_win(finalRoundWin);
  AddSpent(report, request->get_spent_consumables());
  return request;
}

RaidResultRequests::WonFinish RaidResultRequests::ReadWonFinish(const protocol::RaidBattleInfo* battle) {
  WonFinish read;
  if (!battle) return read;
  const RaidClient::PlayerPtr own = RaidClient::FindOwnPlayer(battle->get_players());
  if (!own) return read;
  // A negative place is raised to 0, so -1 ends up as the same value an unlisted player gets.
  read.place = std::max(0, RaidClient::GetPlace(battle->get_players(), own->get_player_id()));
  read.reward = own->get_reward();
  return read;
}

}  // namespace riposte
