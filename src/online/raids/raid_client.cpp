/*
 * Holds the player's current raid battle and turns server pushes, answers, timers and screen
 * changes into updates of it. Battle records arrive through OnBattleInfo, OnBattleStarted or
 * OnBattleFinished and go through ApplyBattleInfo, which merges them into battle_, asks for the
 * names and sets the end timer; single rounds and player changes are merged on their own.
 * CheckBattleOver then decides by state_ whether to show a dialog, end the fight or show a toast.
 * LeaveBattle and OnWentOffline drop the battle together with its timers. Changes to a held battle
 * are made on a clone that is then swapped in, so readers keep the record they took. Calls out to
 * the game go through sources_ first, and to the real services when a hook is not set.
 */
#include "online/raids/raid_client.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "content/rules/text_key.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "online/online_services.h"
#include "core/sound/sound_cues.h"
#include "core/util/stage_variables.h"
#include "fight/controller/fight_controller.h"
#include "fight/setup/fight_setup.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "online/clans/clan_feed_service.h"
#include "online/clans/clan_raid_client.h"
#include "online/online_hosts.h"
#include "online/online_players.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_battle_over_notice.h"
#include "online/raids/server_time_scheduler.h"
#include "profile/game_data.h"
#include "protocol/command_table.h"
#include "rules/game_rules.h"
#include "ui/text/localization.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

using protocol::Command;
using protocol::RaidPlayerStatus;

constexpr const char* kToastTitle = "raid.toast.title";
constexpr const char* kToastRunning = "raid.toast.running";
constexpr const char* kToastStarted = "raid.toast.started";
constexpr const char* kToastCaption = "raid.toast.go";
// Not a whole alias: BattleOverTextAlias appends the variant, 1 to 5, so each of the five texts
// must exist under this prefix.
constexpr const char* kBattleOverPrefix = "raid.battle_over.text";
constexpr const char* kBattleOverTitle = "raid.battle_over.title";
constexpr const char* kConfirm = "online.close";
// Also a switch: ShowToastNow compares its text with this alias to pick the toast without a tap
// action, so no toast that should lead to the battle may reuse it.
constexpr const char* kBattleOverToast = "raid.battle_over.toast";
constexpr const char* kPlayerLeft = "raid.chat.player_left";
// The inventory tabs whose kind / 2 is 3 (6 and 7) are the raid tabs: no cue over them.
constexpr int kRaidTabPair = 3;

// A null entry counts as a repeat too, since it also needs the rebuild in ApplyBattleInfo, which
// skips nulls. A list that passes here has neither nulls nor doubles and can be held as it came.
bool HasRepeatedPlayers(const protocol::RaidBattleInfo& info) {
  std::set<std::int64_t> seen;
  for (const auto& player : info.get_players()) {
    if (!player || !seen.insert(player->get_player_id()).second) return true;
  }
  return false;
}

}  // namespace

// Keeps "no time given" apart from a time of 0, so a missing stamp does not pass for a cool-down
// that ended long ago.
std::optional<std::int64_t> RaidClient::TimeOf(const std::shared_ptr<const protocol::Timestamp>& stamp) {
  if (!stamp) return std::nullopt;
  return stamp->get_value();
}

namespace {

// The newest live client: what Existing answers without making one.
RaidClient*& Newest() {
  // A static inside the function is ready at its first use, even when a client is built during the
  // start-up of another file's statics.
  static RaidClient* newest = nullptr;
  return newest;
}

}  // namespace

RaidClient* RaidClient::Existing() { return Newest(); }

// The newest client takes over Existing at once. Setting the state raises StateChanged, though
// nobody can have subscribed to this object yet. The screen manager may not be there this early;
// RegisterPushes makes the screen subscription again for that case.
RaidClient::RaidClient() {
  Newest() = this;
  battleEndAction_ = engine::Delegate<void()>::Of(this, &RaidClient::OnBattleEndTimer);
  coolDownAction_ = engine::Delegate<void()>::Of(this, &RaidClient::OnCoolDownOver);
  SetState(kStateNone);
  OnlineClient::WentOffline().Add(this, &RaidClient::OnWentOffline);
  if (ScreenManager* screens = ScreenManager::Existing()) {
    screens->ScreenChanged.Remove(this, &RaidClient::OnScreenChanged);
    screens->ScreenChanged.Add(this, &RaidClient::OnScreenChanged);
  }
}

RaidClient& RaidClient::Instance() {
  if (const auto client = OnlineServices::Current().Raids()) return *client;
  // A set of services with the slot emptied by a test still answers with one client.
  static RaidClient fallback;
  // Built only when the slot is first found empty, and kept until the program ends. Building it
  // also makes it the client that Existing returns.
  return fallback;
}

RaidClient::~RaidClient() {
  // An older client may die after a newer one was made, as when the services are replaced; the
  // pointer is cleared only if it still names this one, or the newer client would be lost to
  // Existing.
  if (Newest() == this) Newest() = nullptr;
  OnlineClient::WentOffline().RemoveAll(this);
  if (ScreenManager* screens = ScreenManager::Existing()) screens->ScreenChanged.RemoveAll(this);
}


void RaidClient::RegisterPushes(PushRegistry& registry) {
  // The client of the slot when the push arrives, so a reset set of services is followed.
  registry.Add(Command::RaidRoundFinished, [](const RequestResult& r) { Instance().OnFinishRoundEvent(r); });
  registry.Add(Command::RaidBattleMatched, [](const RequestResult& r) { Instance().OnBattleStarted(r); });
  registry.Add(Command::RaidBattleUpdated, [](const RequestResult& r) { Instance().OnBattleFinished(r); });
  registry.Add(Command::RaidPlayerUpdated, [](const RequestResult& r) { Instance().OnPlayerChanged(r); });
  if (ScreenManager* screens = ScreenManager::Existing()) {
    RaidClient& client = Instance();
    // Removing before adding keeps one subscription when the constructor has already made it; two
    // would run OnScreenChanged twice for one change.
    screens->ScreenChanged.Remove(&client, &RaidClient::OnScreenChanged);
    screens->ScreenChanged.Add(&client, &RaidClient::OnScreenChanged);
  }
}

// ---- sources ----

std::int32_t RaidClient::Send(std::string_view command, const protocol::Message& message, ResultHandler callback) {
  if (sources_.send) return sources_.send(command, message, std::move(callback));
  // A screen may wait on the answer: the command's time-out ends it.
  return OnlineClient::SendWithTimeout(command, message, std::move(callback));
}

// Null while there is no online client, so callers check it before they add or remove a timer.
ServerTimeScheduler* RaidClient::Scheduler() {
  if (sources_.scheduler) return sources_.scheduler();
  const auto client = OnlineClient::Existing();
  return client ? &client->Scheduler() : nullptr;
}

// Answers -1 without a screen manager, so the comparisons with the list and fight screens simply
// fail.
int RaidClient::CurrentScreen() {
  if (sources_.currentScreen) return sources_.currentScreen();
  ScreenManager* screens = ScreenManager::Existing();
  return screens ? screens->GetCurrentScreen() : -1;
}

void RaidClient::OpenBattleScreen() {
  if (sources_.openBattleScreen) {
    sources_.openBattleScreen();
    return;
  }
  WindowHelpers::OpenWithCallback();
}

void RaidClient::FireTrigger(int trigger) {
  if (sources_.fireTrigger) {
    sources_.fireTrigger(trigger);
    return;
  }
  GameData::FireTrigger(trigger);
}

bool RaidClient::FightRunning() {
  if (sources_.fightRunning) return sources_.fightRunning();
  const std::optional<int> kind = OnlineHost::Current().FightKind();
  return kind && *kind != 0;
}

std::string RaidClient::BossFightKey(std::int32_t bossId) const {
  if (sources_.bossFightKey) return sources_.bossFightKey(bossId);
  const FightSetupPtr setup = GameRules::FindRaidFight(bossId, false);
  return setup && setup->key ? setup->key->ToString() : std::string();
}

// Must run before FireTrigger, because the scripts a trigger starts read the boss and the result
// from this context. A boss without a fight gives an empty key, and without a context nothing is
// written.
void RaidClient::FillScriptContext(std::int32_t bossId, const std::string& resultText) const {
  const StageVariablesPtr context = GameData::GetScriptContext();
  if (!context) return;
  const TextKey key(BossFightKey(bossId));
  context->entryKey = {key.GetFirst(), key.GetSecond()};
  context->keySecondPart = key.GetSecond();
  context->resultText = resultText;
}

bool RaidClient::HasBossFight(std::int32_t bossId) const {
  if (sources_.bossFight) return sources_.bossFight(bossId);
  return static_cast<bool>(GameRules::FindRaidFight(bossId, false));
}

std::int64_t RaidClient::LastLeftBattleId() {
  if (sources_.lastLeftBattleId) return sources_.lastLeftBattleId();
  return GameData::Instance().GetUserStorage().GetLastLeftRaidBattleId();
}

void RaidClient::SetLastLeftBattleId(std::int64_t id) {
  if (sources_.setLastLeftBattleId) {
    sources_.setLastLeftBattleId(id);
    return;
  }
  GameData::Instance().GetUserStorage().SetLastLeftRaidBattleId(id);
}

// ---- flags ----

void RaidClient::SetState(int state) {
  state_ = state;
  StateChanged.Invoke(state);
}

void RaidClient::SetOnline(bool online) {
  if (isOnline_ == online) return;
  isOnline_ = online;
  OnlineChanged.Invoke();
}

// Without a held battle the boss is dropped: there is no record to put it in.
void RaidClient::SetBoss(std::shared_ptr<protocol::RaidBoss> boss) {
  if (!battle_) return;
  // The held battle is shared with its readers: a new record keeps their copy as it was.
  auto next = battle_->Clone();
  next->set_boss(std::move(boss));
  battle_ = std::move(next);
}

// The sources are asked in order of freshness: waiting in the matcher counts as being in a raid,
// then the held battle decides, and only without one does the player's status from the server
// speak. The own entry needs no null check, as FindOwnPlayer makes one when the list has none.
bool RaidClient::IsInRaid() const {
  if (inMatcher_) return true;
  if (battle_) {
    const PlayerPtr own = FindOwnPlayer(battle_->get_players());
    return own->get_status() != RaidPlayerStatus::OUT_OF_RAID && !RaidBattleInfoUtil::IsOver(battle_.get());
  }
  return PlayerState::GetStatus() == protocol::PlayerStatus::IN_RAID_BATTLE;
}

// Not the plain opposite of IsInRaid. A battle that is over but still held, with the player not
// marked as out of it, makes both answer false: it has to be left before the next one can be
// joined.
bool RaidClient::CanJoinMatcher() const {
  if (inMatcher_) return false;
  if (battle_) return FindOwnPlayer(battle_->get_players())->get_status() == RaidPlayerStatus::OUT_OF_RAID;
  return PlayerState::GetStatus() != protocol::PlayerStatus::IN_RAID_BATTLE;
}

// ---- players ----

RaidClient::PlayerPtr RaidClient::FindOwnPlayer(const PlayerList& players) {
  const std::int64_t own = RaidBattleInfoUtil::OwnPlayerId();
  for (const auto& player : players) {
    if (player && player->get_player_id() == own) return player;
  }
  Log::Error("Raid battle: the own player is not in the battle");
  auto fresh = std::make_shared<protocol::RaidBattlePlayer>();
  fresh->set_player_id(own);
  fresh->set_damage_done(0);
  fresh->set_status(RaidPlayerStatus::IN_RAID);
  fresh->set_started(true);
  return fresh;
}

void RaidClient::MergePlayer(protocol::RaidBattleInfo* battle, const PlayerPtr& entry) {
  if (!battle) {
    Log::Error("Raid battle: a player entry came without a battle");
    return;
  }
  if (!entry) return;
  auto& players = battle->get_players();
  for (auto& stored : players) {
    if (!stored || stored->get_player_id() != entry->get_player_id()) continue;
    // A late entry with less damage is an older state of the same player.
    if (entry->get_damage_done() < stored->get_damage_done()) continue;
    // Stored as a copy, so the battle does not share the record that came with the message. Equal
    // damage replaces the stored entry too, which lets a change of status alone come through: an
    // entry at 40 gives way to another at 40, but not to one at 25.
    stored = std::make_shared<protocol::RaidBattlePlayer>(*entry);
    return;
  }
}

void RaidClient::MergePlayerIntoBattle(const PlayerPtr& entry) {
  if (!battle_) {
    // Passing no battle on lets MergePlayer log the error in one place.
    MergePlayer(nullptr, entry);
    return;
  }
  auto next = battle_->Clone();
  MergePlayer(next.get(), entry);
  battle_ = std::move(next);
}

// Players with equal damage share a place and the next place skips past them. With damages 50, 30,
// 30 and 10 the groups are 50:1, 30:2, 10:1; a player with 30 passes the group of 50, so the place
// goes from 1 to 2, and the one with 10 gets 1 + 1 + 2 = 4. An id that is not in the list gives
// -1.
std::int32_t RaidClient::GetPlace(const PlayerList& players, std::int64_t playerId) {
  // Damage to the number of players who did it, highest first.
  std::map<std::int32_t, std::int32_t, std::greater<>> groups;
  const protocol::RaidBattlePlayer* found = nullptr;
  for (const auto& player : players) {
    if (!player) continue;
    ++groups[player->get_damage_done()];
    if (!found && player->get_player_id() == playerId) found = player.get();
  }
  if (!found) return -1;
  std::int32_t place = 1;
  for (const auto& [damage, count] : groups) {
    if (damage == found->get_damage_done()) return place;
    place += count;
  }
  return -1;
}

// The same places as GetPlace, for the whole list with one sort instead of a map per player. The
// result runs parallel to the input, so a null player takes a -1 and later indexes still match.
std::vector<std::int32_t> RaidClient::GetPlaces(const PlayerList& players) {
  std::vector<std::int32_t> damages;
  damages.reserve(players.size());
  for (const auto& player : players) {
    if (player) damages.push_back(player->get_damage_done());
  }
  std::sort(damages.begin(), damages.end(), std::greater<>());
  std::vector<std::int32_t> places;
  places.reserve(players.size());
  for (const auto& player : players) {
    if (!player) {
      places.push_back(-1);
      continue;
    }
    // One more than the number of entries with more damage.
    const auto first = std::lower_bound(damages.begin(), damages.end(), player->get_damage_done(), std::greater<>());
    places.push_back(static_cast<std::int32_t>(first - damages.begin()) + 1);
  }
  return places;
}

void RaidClient::RequestPlayerNames() {
  if (!battle_) return;
  const auto cache = OnlinePlayers::Current();
  if (!cache) return;
  protocol::PlayerIds ids;
  for (const auto& player : battle_->get_players()) {
    if (player) ids.get_values().push_back(player->get_player_id());
  }
  // Only the cache's loading matters: the names are read from it later.
  cache->Get(ids, PlayersCallback(this, [](std::shared_ptr<const protocol::ShortPlayers>) {}));
}

// ---- matcher ----

std::int32_t RaidClient::JoinMatcher(std::int32_t raidId, ResultHandler callback) {
  // Set before the request goes out, so IsInRaid already answers true to the answer's callback and
  // to the MatcherJoined listeners.
  inMatcher_ = true;
  protocol::JoinRaidMatcherRequest request;
  request.set_raid_id(raidId);
  const std::int32_t id = Send(Command::JoinRaidMatcher, request, std::move(callback));
  MatcherJoined.Invoke();
  return id;
}

// With send false only the local side is undone and the server is told nothing. The flag falls
// before MatcherLeft, so a listener that asks CanJoinMatcher does not see the old wait.
void RaidClient::LeaveMatcher(bool send) {
  inMatcher_ = false;
  if (send) Send(Command::LeaveRaidMatcher, protocol::NullDTO(), nullptr);
  MatcherLeft.Invoke();
}

// ---- battle ----

void RaidClient::RequestBattleInfo(std::optional<std::int64_t> battleId) {
  if (battle_) {
    if (!RaidBattleInfoUtil::IsOver(battle_.get())) ShowBattleToast(kToastTitle, kToastRunning);
    return;
  }
  if (!battleId) return;
  protocol::RaidBattleId request;
  request.set_value(*battleId);
  Send(Command::GetRaidBattleInfo, request, [](const RequestResult& r) { Instance().OnBattleInfo(r); });
}

// The one way for a whole battle record to become the held one. The pending cool-down end is
// replaced on each call, even by nothing, so an end from an earlier answer does not outlive a
// newer record. Battle fields such as the boss come from the new record; the player list is
// handled apart, by whether the battle is the same one.
void RaidClient::ApplyBattleInfo(BattlePtr info, std::optional<std::int64_t> coolDownEnd) {
  pendingCoolDownEnd_ = coolDownEnd;
  if (!info) return;
  if (battle_ && battle_->get_battle_id() == info->get_battle_id()) {
    // The same battle: the stored list keeps its entries and order, newer entries replace theirs.
    auto kept = info->Clone();
    kept->get_players() = battle_->Clone()->get_players();
    for (const auto& player : info->get_players()) MergePlayer(kept.get(), player);
    battle_ = std::move(kept);
  } else if (HasRepeatedPlayers(*info)) {
    // The server's list is outside input: a player listed twice keeps one entry, merged.
    auto kept = info->Clone();
    kept->get_players().clear();
    for (const auto& player : info->get_players()) {
      if (!player) continue;
      // The kept list holds no nulls, because they were skipped above, so its entries can be read
      // without a check. An id listed with damage 40, then 25, then 60 is pushed once, keeps 40
      // against 25 and ends at 60.
      const bool known = std::any_of(kept->get_players().begin(), kept->get_players().end(),
                                     [&](const auto& p) { return p->get_player_id() == player->get_player_id(); });
      if (known) {
        MergePlayer(kept.get(), player);
      } else {
        kept->get_players().push_back(player);
      }
    }
    battle_ = std::move(kept);
  } else {
    battle_ = std::move(info);
  }
  // Called only for its log line, which tells early that the record lacks the own player; the
  // result is not needed.
  FindOwnPlayer(battle_->get_players());
  RequestPlayerNames();
  ScheduleBattleEnd(*battle_);
  // The raid chat starts anew with each battle, and the clan's raid views redraw.
  if (const auto feed = ClanFeedService::Current()) feed->OnBattleInfo(battle_.get());
  if (ClanRaidClient* raids = ClanRaidClient::Current()) raids->RefreshAllRaids();
}

// The timer goes off at the start of the last round, not at the very end of the battle. A battle
// that is finished or already in that round sets no new one.
void RaidClient::ScheduleBattleEnd(const protocol::RaidBattleInfo& info) {
  if (info.get_finished() || RaidBattleInfoUtil::IsInLastRound(info)) return;
  ServerTimeScheduler* scheduler = Scheduler();
  if (!scheduler) return;
  // The same battle may be applied many times; taking the old entry out first keeps a single
  // timer, at the newest time.
  scheduler->Remove(battleEndAction_);
  scheduler->Add(RaidBattleInfoUtil::GetLastRoundStart(info), battleEndAction_);
}

void RaidClient::OnBattleInfo(const RequestResult& result) {
  if (!result.IsOk()) {
    Log::Error("Raid battle: the battle information could not be had");
    return;
  }
  const auto answer = result.GetPayload<protocol::RaidBattleGetInfoResponse>();
  if (!answer || !answer->get_battle()) return;
  const auto& battle = answer->get_battle();
  const std::int32_t bossId = battle->get_boss() ? battle->get_boss()->get_boss_id() : 0;
  // Checked before the record is applied, so a refused battle never becomes the held one and sets
  // no timer. Records whose id is not above 0 skip the check.
  if (battle->get_battle_id() > 0 && !HasBossFight(bossId)) {
    // A boss this game has no fight for cannot be played: the server takes the player out.
    Log::Error("Raid battle: no fight for boss " + std::to_string(bossId) + ", the battle is left");
    protocol::RaidBattleId leave;
    leave.set_value(battle->get_battle_id());
    Send(Command::LeaveRaidBattle, leave, nullptr);
    return;
  }
  ApplyBattleInfo(battle, TimeOf(answer->get_cool_down_finish_time()));
  // Sends nothing: a battle is held by now, so this call takes the toast branch and tells the
  // player that it is running, unless it is over.
  if (battle_) RequestBattleInfo(battle_->get_battle_id());
}

void RaidClient::OnBattleStarted(const RequestResult& result) {
  if (!result.IsOk()) return;
  const auto info = result.GetPayload<protocol::RaidBattleInfo>();
  if (!info) return;
  const std::int32_t bossId = info->get_boss() ? info->get_boss()->get_boss_id() : 0;
  if (!HasBossFight(bossId)) {
    // A battle the game cannot fight is left at once; the player is not kept waiting in it.
    Log::Error("Raid battle: a battle started for boss " + std::to_string(bossId) + ", which has no fight; it is left");
    protocol::RaidBattleId leave;
    leave.set_value(info->get_battle_id());
    Send(Command::LeaveRaidBattle, leave, nullptr);
    return;
  }
  ApplyBattleInfo(info, std::nullopt);
  // Only a player who is on the list screen and online is taken straight in; anywhere else a toast
  // offers the way, so a screen in use is not covered.
  if (CurrentScreen() == kListScreen && isOnline_) {
    OpenBattleScreen();
  } else {
    ShowBattleToast(kToastTitle, kToastStarted);
  }
  FillScriptContext(bossId, std::string());
  FireTrigger(kTriggerBattleStarted);
}

// Reached by the push. The new record goes in first, because CheckBattleOver reads the reward and
// the boss's health from the held battle.
void RaidClient::OnBattleFinished(const RequestResult& result) {
  const auto info = result.GetPayload<protocol::RaidBattleInfo>();
  if (!info) {
    Log::Error("Raid battle: a finished battle came without its record");
    return;
  }
  ApplyBattleInfo(info, std::nullopt);
  CheckBattleOver(false);
}

void RaidClient::OnBattleEndTimer() { CheckBattleOver(true); }

// Silent is true from the timer and false from the server's push. The timer still ends a running
// fight but gives no dialog, notice or toast; those wait for the push, whose record can carry the
// reward.
void RaidClient::CheckBattleOver(bool silent) {
  bool noReward = true;
  if (battle_) {
    noReward = !FindOwnPlayer(battle_->get_players())->get_reward();
    // A kill is shown by the round's own result.
    if (RaidBattleInfoUtil::IsBossDead(battle_.get())) return;
  }
  switch (state_) {
    case kStateShown:
      if (noReward && !silent) {
        // The clamp holds the variant within the five texts whatever the random source gives: a
        // draw of 2 becomes variant 3 and the alias raid.battle_over.text3.
        const std::string alias = BattleOverTextAlias(std::clamp(RandomUtils::Next(5) + 1, 1, 5));
        if (sources_.showBattleOverDialog) {
          sources_.showBattleOverDialog(alias);
        } else {
          WindowHelpers::ShowDialog41(kBattleOverTitle, alias, std::string(kConfirm), std::string(), nullptr, 1, 0);
        }
      }
      return;
    case kStateRound:
      // Hooked before the fight is ended or the list is shown, so the screen change that follows
      // is caught even if it is raised at once. It is what brings the player back to the battle
      // screen.
      if (ScreenManager* screens = ScreenManager::Existing()) {
        screens->ScreenChanged.Remove(this, &RaidClient::OnScreenChangedOnce);
        screens->ScreenChanged.Add(this, &RaidClient::OnScreenChangedOnce);
      }
      if (CurrentScreen() == kFightScreen) {
        EndFightAsLost();
        // Told once the player is off the fight: parked until the league service lets group 0 go.
        if (!silent) NoticeQueue::Instance().Add(std::make_shared<RaidBattleOverNotice>(), true);
      } else if (ScreenManager* screens = ScreenManager::Existing()) {
        screens->Show(kListScreen);
      }
      return;
    default:
      if (!silent) ShowBattleOverToast();
      return;
  }
}

void RaidClient::EndFightAsLost() {
  if (sources_.endFightAsLost) {
    sources_.endFightAsLost();
    return;
  }
  // A fight that has its result already keeps it; only one still going is turned into a loss.
  if (FightController* fight = FightController::Current(); fight && !fight->IsFightFinished()) fight->EndAsLost();
}

std::string RaidClient::BattleOverTextAlias(int variant) {
  return std::string(kBattleOverPrefix) + std::to_string(variant);
}

// The order matters. The id is noted first, so a second call for the same battle stops at the
// check above it; the reward and the boss are read while the battle is still held; the trigger
// comes last, when the state, the status and the chat are already reset, so its scripts meet a
// player without a battle.
void RaidClient::LeaveBattle(bool fireTrigger) {
  if (!battle_) return;
  const std::int64_t id = battle_->get_battle_id();
  if (id == LastLeftBattleId()) {
    Log::Error("Raid battle: battle " + std::to_string(id) + " was left already");
    return;
  }
  SetLastLeftBattleId(id);
  const bool rewarded = static_cast<bool>(FindOwnPlayer(battle_->get_players())->get_reward());
  FillScriptContext(battle_->get_boss() ? battle_->get_boss()->get_boss_id() : 0,
                    rewarded ? kLeftWithReward : kLeftWithoutReward);
  if (RaidBattleInfoUtil::IsOver(battle_.get()) && !RaidBattleInfoUtil::IsExpired(*battle_)) {
    protocol::RaidBattleId leave;
    leave.set_value(id);
    Send(Command::LeaveRaidBattle, leave, nullptr);
  }
  ClearBattle();
  PlayerState::ClearLastRaidBattleId();
  PlayerState::SetStatus(protocol::PlayerStatus::ONLINE);
  SetState(kStateNone);
  // The left battle's chat goes with it.
  if (const auto feed = ClanFeedService::Current()) feed->ClearChannel(ClanFeedService::kRaidBattle);
  if (fireTrigger) FireTrigger(kTriggerBattleLeft);
}

// Both timers go with the battle, or they would fire later for one no longer held. Without a
// scheduler the battle is still dropped.
void RaidClient::ClearBattle() {
  ServerTimeScheduler* scheduler = Scheduler();
  if (scheduler) scheduler->Remove(coolDownAction_);
  battle_.reset();
  if (scheduler) scheduler->Remove(battleEndAction_);
}

void RaidClient::RefreshItemsBeforeFirstRound(const protocol::RaidBattleInfo& battle) {
  // Only a player who has not started yet asks for the counts. A player missing from the list is
  // taken as started, by the entry FindOwnPlayer makes, and asks for nothing.
  if (FindOwnPlayer(battle.get_players())->get_started()) return;
  Send(Command::GetCurrencies, protocol::NullDTO(), [](const RequestResult& r) { Instance().OnCountableItems(r); });
}

// On a failed answer the counts already held stay as they are.
void RaidClient::OnCountableItems(const RequestResult& result) {
  const auto items = result.GetPayload<protocol::CountableItems>();
  if (!result.IsOk() || !items) {
    Log::Error("Raid battle: the counted items could not be had");
    return;
  }
  PlayerState::ApplyCountableItems(*items);
}

// ---- pushes ----

void RaidClient::OnFinishRoundEvent(const RequestResult& result) {
  const auto event = result.GetPayload<protocol::RaidBattleFinishRoundEvent>();
  if (!result.IsOk() || !event) {
    Log::Error("Raid battle: a finished round came without its record");
    return;
  }
  // The event's boss is copied, so the held battle has a record of its own. This and the player's
  // merge come before the checks on the state, because they must happen with or without a fight
  // running.
  if (battle_ && event->get_boss()) SetBoss(std::make_shared<protocol::RaidBoss>(*event->get_boss()));
  // The player's entry too, so a battle screen opened later (after a fight of one's own, when no
  // screen took the push) shows the damage that lowered the boss.
  if (battle_ && event->get_player()) MergePlayerIntoBattle(event->get_player());
  if (state_ != kStateRound || !FightRunning()) return;
  const auto& player = event->get_player();
  // The own damage is already in the player's running fight; applying the event for it would count
  // it twice. Only other players' hits are passed on.
  if (!player || player->get_player_id() == RaidBattleInfoUtil::OwnPlayerId()) return;
  FightController* fight = FightController::Current();
  if (!fight) return;
  const auto cache = OnlinePlayers::Current();
  const std::string name = cache ? cache->GetDisplayName(player->get_player_id(), true).value_or("") : "";
  fight->ApplyRaidDamage(name, event->get_damage(), event->get_boss() ? event->get_boss()->get_cur_hp() : 0);
}

void RaidClient::OnPlayerChanged(const RequestResult& result) {
  const auto entry = result.GetPayload<protocol::RaidBattlePlayer>();
  if (!entry) {
    Log::Error("Raid battle: a player change came without its record");
    return;
  }
  // Merged before the status is looked at, so the held battle already shows the player as out when
  // the chat line appears.
  MergePlayerIntoBattle(entry);
  if (entry->get_status() == RaidPlayerStatus::OUT_OF_RAID) {
    const auto cache = OnlinePlayers::Current();
    const std::string name = cache ? cache->GetDisplayName(entry->get_player_id(), true).value_or("") : "";
    Log::Info(PlayerLeftText(name));
    // The battle's chat tells it, without marking it unread.
    if (const auto feed = ClanFeedService::Current()) feed->AddSystemMessage(PlayerLeftText(name), ClanFeedService::kRaidBattle, false);
  }
}

std::string RaidClient::PlayerLeftText(const std::string& displayName) {
  // The name is the server's text: it goes in as an argument, never looked up as an alias.
  return Localization::Get(kPlayerLeft, {displayName});
}

// The screen and state are read first, to decide whether closing the top window should lead back
// to the battle. SetOnline comes last, so OnlineChanged listeners find the battle cleared, the
// season rows emptied and the status offline.
void RaidClient::OnWentOffline() {
  const int screen = CurrentScreen();
  if (state_ == kStateRound && (screen == ScreenIds::kHub || screen == kFightScreen)) {
    const auto handler = WindowBase::Callback::Of(this, &RaidClient::OnWindowResult);
    // Once: a second loss under the same window does not open the screen twice.
    WindowHelpers::RemoveTopWindowResultHandler(handler);
    WindowHelpers::AddTopWindowResultHandler(handler);
  }
  ClearBattle();
  if (const auto seasons = OnlineServices::Current().Seasons()) {
    seasons->ClearRows();
    seasons->ResetRefreshTimes();
  }
  PlayerState::SetStatus(protocol::PlayerStatus::OFFLINE);
  SetOnline(false);
}

void RaidClient::OnWindowResult(WindowResult result) {
  // The result may be empty, as when a window closes without a choice; only a result of 1 opens
  // the screen.
  if (result && *result == 1) OpenBattleScreen();
}

void RaidClient::OnScreenChanged(int) {
  // The wish to show the battle stays set while none is held, and is met at the first screen
  // change after one arrives. It is cleared before the screen opens, so a change raised by the
  // opening does not come round again.
  if (!showOnNextScreen_ || !battle_) return;
  showOnNextScreen_ = false;
  OpenBattleScreen();
}

void RaidClient::OnScreenChangedOnce(int) {
  OpenBattleScreen();
  if (ScreenManager* screens = ScreenManager::Existing()) screens->ScreenChanged.Remove(this, &RaidClient::OnScreenChangedOnce);
}

// ---- cool-down ----

void RaidClient::SetCoolDownTimer(std::int64_t finishMs) {
  // 0 means that no end is known, and a timer already set is then left alone. Any other time
  // replaces it, so at most one cue is waiting.
  if (finishMs == 0) return;
  ClearCoolDownTimer();
  if (ServerTimeScheduler* scheduler = Scheduler()) scheduler->Add(finishMs, coolDownAction_);
}

void RaidClient::ClearCoolDownTimer() {
  if (ServerTimeScheduler* scheduler = Scheduler()) scheduler->Remove(coolDownAction_);
}

// The cue calls the player back to a battle that can be fought again, so it is kept quiet during a
// round, over the raid tabs, and when there is no battle or it is over or won. The tab test is a
// whole division: 6 and 7 give 3, while 5 gives 2 and 8 gives 4.
void RaidClient::OnCoolDownOver() {
  if (state_ == kStateRound) return;
  const std::optional<int> tab = OnlineHost::Current().InventoryTabKind();
  if (tab && *tab / 2 == kRaidTabPair) return;
  if (!battle_ || RaidBattleInfoUtil::IsOver(battle_.get()) || RaidBattleInfoUtil::HasWon(battle_.get())) return;
  ++coolDownCues_;
  SoundCues::Play7();
}

// Hands the end over once: a second call gets nothing until another record brings a new one.
std::optional<std::int64_t> RaidClient::TakePendingCoolDownEnd() {
  std::optional<std::int64_t> end = pendingCoolDownEnd_;
  pendingCoolDownEnd_.reset();
  return end;
}

void RaidClient::ShowBattleToast(const std::string& title, const std::string& text) {
  // A toast about a running or started battle would lie over the fight. The toast of a battle's
  // end does not pass through here and is shown regardless.
  if (FightRunning()) return;
  ShowToastNow(title, text);
}

void RaidClient::ShowBattleOverToast() { ShowToastNow(kToastTitle, kBattleOverToast); }

void RaidClient::ShowToastNow(const std::string& title, const std::string& text) {
  if (sources_.showToast) {
    sources_.showToast(title, text);
    return;
  }
  const auto toast = ToastPanel::WithRoot();
  if (!toast) {
    // Without a place for toasts the text goes to the log, so the message leaves some trace.
    Log::Info("Raid battle: " + Localization::Get(text));
    return;
  }
  // The tap takes the player to a battle still on, on screen 4; the end's toast only tells.
  const std::string line = Localization::Get(title) + ": " + Localization::Get(text);
  if (text == kBattleOverToast) {
    toast->Show("", {line}, nullptr);
    return;
  }
  toast->Show("", {line}, [](const std::any& outcome) {
    // The pointer form of any_cast gives null for an outcome of another type instead of throwing,
    // and such an outcome counts as no tap. The handler captures nothing, so it does not depend on
    // the client that showed the toast still being alive.
    const int* tapped = std::any_cast<int>(&outcome);
    if (tapped && *tapped != 0) GoToBattle();
  }, kToastCaption);
}

void RaidClient::GoToBattle() {
  // Looked up at the tap, since the toast may outlast the client that showed it. Without a client
  // the windows are still closed, but no screen is opened.
  RaidClient* raids = Existing();
  // The toast takes the player there itself: the window hooked when the game went offline no
  // longer opens the screen as it closes.
  if (raids) WindowHelpers::RemoveTopWindowResultHandler(WindowBase::Callback::Of(raids, &RaidClient::OnWindowResult));
  if (WindowManager* windows = WindowManager::Existing()) windows->CloseUntilPinned();
  if (!raids) return;
  ScreenManager* screens = ScreenManager::Existing();
  if (screens && screens->GetCurrentScreen() != kListScreen) {
    // The battle screen opens over the list once the list is shown.
    screens->ScreenChanged.Remove(raids, &RaidClient::OnScreenChangedOnce);
    screens->ScreenChanged.Add(raids, &RaidClient::OnScreenChangedOnce);
    screens->Show(kListScreen);
    return;
  }
  // Reached when the list is already the current screen, where no change would come to run the
  // hook, and also when there is no screen manager.
  raids->OpenBattleScreen();
}

}  // namespace riposte
