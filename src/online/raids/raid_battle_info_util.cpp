/*
 * Answers questions about a raid battle from its protocol message alone: how much time is left,
 * whether the boss is dead, whether the own player won and whether the battle is over. The clock,
 * the round length, the own player's id and the reward rules come from the live sources when set
 * there, otherwise from the game's own services. The time helpers build on the end time, and the
 * verdicts combine those times with boss health, own damage and the qualifying threshold. Nothing
 * is cached, so an answer can change between two calls as the server clock moves.
 */
#include "online/raids/raid_battle_info_util.h"

#include <memory>
#include <string>
#include <utility>

#include "core/services/game_content.h"
#include "data/content_service.h"
#include "foundation/log.h"
#include "online/online_hosts.h"
#include "online/online_services.h"
#include "online/online_session.h"
#include "online/player_state.h"

namespace riposte {
namespace {

const RaidBattleSources& Live() {
  return OnlineServices::Current().raidBattleSources;
}

// The list may hold null entries, which are skipped. The returned pointer belongs to the battle
// and must not outlive it; null means the player is not in the list.
const protocol::RaidBattlePlayer* FindOwn(const protocol::RaidBattleInfo& info) {
  const std::int64_t own = RaidBattleInfoUtil::OwnPlayerId();
  for (const auto& player : info.get_players()) {
    if (player && player->get_player_id() == own) return player.get();
  }
  return nullptr;
}

// A missing stamp counts as 0, so a battle without a start time ends at its bare duration.
std::int64_t TimeOf(const std::shared_ptr<const protocol::Timestamp>& stamp) { return stamp ? stamp->get_value() : 0; }

}  // namespace


std::int64_t RaidBattleInfoUtil::ServerNowMs() {
  return Live().serverNowMs ? Live().serverNowMs() : OnlineClient::ServerNowMs();
}

std::int64_t RaidBattleInfoUtil::RoundMs() {
  if (Live().roundMs) return Live().roundMs();
  const auto content = GameContent::Service();
  // Without a content service, the round length comes from default-constructed settings.
  return content ? content->GetOnlineSettings().GetRaidRoundMs() : OnlineSettings().GetRaidRoundMs();
}

std::int64_t RaidBattleInfoUtil::OwnPlayerId() {
  return Live().ownPlayerId ? Live().ownPlayerId() : PlayerState::GetPlayerId();
}

std::int64_t RaidBattleInfoUtil::GetEndTime(const protocol::RaidBattleInfo& info) {
  return TimeOf(info.get_start_time()) + info.get_max_duration_ms();
}

std::int64_t RaidBattleInfoUtil::GetTimeLeftMs(const protocol::RaidBattleInfo& info) {
  return GetEndTime(info) - ServerNowMs();
}

// The latest moment at which a full round still fits. An end of 1,600,000 and a round of 120,000
// give 1,480,000.
std::int64_t RaidBattleInfoUtil::GetLastRoundStart(const protocol::RaidBattleInfo& info) {
  return GetEndTime(info) - RoundMs();
}

// Goes negative once a full round no longer fits: 100,000 ms left with a 120,000 ms round gives
// -20,000.
std::int64_t RaidBattleInfoUtil::GetRoundTimeLeftMs(const protocol::RaidBattleInfo& info) {
  return GetTimeLeftMs(info) - RoundMs();
}

bool RaidBattleInfoUtil::IsInLastRound(const protocol::RaidBattleInfo& info) {
  const std::int64_t now = ServerNowMs();
  // Both ends are inclusive, and one clock reading serves both comparisons.
  return now >= GetLastRoundStart(info) && GetEndTime(info) >= now;
}

bool RaidBattleInfoUtil::IsExpired(const protocol::RaidBattleInfo& info) {
  const auto& expire = info.get_expire_time();
  // No expiry stamp means the battle doesn't expire; reaching the stamp exactly counts as expired.
  return expire && expire->get_value() - ServerNowMs() <= 0;
}

std::int32_t RaidBattleInfoUtil::GetBossMaxHp(const protocol::RaidBattleInfo& info) {
  return info.get_boss() ? info.get_boss()->get_max_hp() : 0;
}

bool RaidBattleInfoUtil::IsBossDead(const protocol::RaidBattleInfo* info) {
  // A battle without a boss has nobody left to kill.
  return info && (!info->get_boss() || info->get_boss()->get_cur_hp() <= 0);
}

std::int32_t RaidBattleInfoUtil::GetOwnDamage(const protocol::RaidBattleInfo& info) {
  const protocol::RaidBattlePlayer* own = FindOwn(info);
  return own ? own->get_damage_done() : 0;
}

float RaidBattleInfoUtil::GetQualifyingDamage(const protocol::RaidBattleInfo& info) {
  return QualifyingDamageOf(info.get_boss() ? info.get_boss()->get_boss_id() : 0);
}

float RaidBattleInfoUtil::QualifyingDamageOf(std::int32_t bossId) {
  return Live().qualifyingDamage ? Live().qualifyingDamage(bossId) : QualifyingDamageFromRules(bossId);
}

std::map<std::int32_t, RaidPlaceReward> RaidBattleInfoUtil::PlaceRewards(std::int32_t bossId) {
  return Live().placeRewards ? Live().placeRewards(bossId) : PlaceRewardsFromRules(bossId);
}

bool RaidBattleInfoUtil::IsBelowQualifyingDamage(const protocol::RaidBattleInfo& info) {
  // Strict, so damage equal to the threshold qualifies.
  return GetQualifyingDamage(info) > static_cast<float>(GetOwnDamage(info));
}

bool RaidBattleInfoUtil::HasWon(const protocol::RaidBattleInfo* info) {
  return info && IsBossDead(info) && !IsBelowQualifyingDamage(*info);
}

bool RaidBattleInfoUtil::IsOver(const protocol::RaidBattleInfo* info) {
  if (!info) return true;
  const protocol::RaidBattlePlayer* own = FindOwn(*info);
  if (own && own->get_reward()) return true;
  const bool dead = IsBossDead(info);
  if (dead && IsBelowQualifyingDamage(*info)) return true;
  // Running out of time ends the battle only after the grace period, and only while the boss
  // lives.
  if (GetTimeLeftMs(*info) <= -kOverGraceMs && !dead) return true;
  if (IsExpired(*info)) return true;
  // A finished battle that was won stays open until the reward is on the own entry or the battle
  // expires.
  return info->get_finished() && !HasWon(info);
}

std::string RaidBattleInfoUtil::Describe(const protocol::RaidBattleInfo* info) {
  if (!info) {
    Log::Error("Raid battle: nothing to describe");
    return {};
  }
  std::string text = "battle " + std::to_string(info->get_battle_id()) + "\n";
  if (const auto& boss = info->get_boss()) {
    text += "boss " + std::to_string(boss->get_boss_id()) + " hp " + std::to_string(boss->get_cur_hp()) + "\n";
  } else {
    text += "no boss\n";
  }
  text += "start " + std::to_string(TimeOf(info->get_start_time())) + "\n";
  text += "duration " + std::to_string(info->get_max_duration_ms()) + "\n";
  text += std::string("finished ") + (info->get_finished() ? "true" : "false") + "\n";
  text += info->get_expire_time() ? "expires " + std::to_string(info->get_expire_time()->get_value()) : std::string("no expiry");
  Log::Info(text);
  return text;
}

std::int64_t RaidBattleInfoUtil::SkipPrice(std::int64_t remainingMs, std::int32_t gemsPerStep, std::int32_t stepSeconds) {
  // Widened before multiplying so that long steps don't overflow 32 bits.
  const std::int64_t stepMs = static_cast<std::int64_t>(stepSeconds) * 1000;
  if (gemsPerStep <= 0 || stepMs <= 0 || remainingMs <= 0) return 0;
  // A started step is charged in full: 61,000 ms at 2 gems per 30 s is 2 whole steps plus 1, so 6
  // gems.
  const std::int64_t steps = remainingMs / stepMs + (remainingMs % stepMs != 0 ? 1 : 0);
  return steps * gemsPerStep;
}

}  // namespace riposte
