/*
 * Drives the raid battle screen: it takes battle states from the server, merges pushes into them,
 * starts rounds and closes the screen on exit or when the client goes offline. SetBattle takes a
 * whole state, UpdateBoss and RefreshMerged take parts, and all three put a new object into
 * battle_ instead of changing the old one. A round goes from OnFightPressed through the round
 * window to StartRound and, after the server's answer, to OnRoundStarted. Many steps first look
 * for a function in sources_ and use the shared services when it is not set. Answers that come
 * late test alive_ before they touch the controller.
 */
#include "online/raids/raid_battle_controller.h"

#include <utility>

#include "core/screens/screen_manager.h"
#include "fight/fighter/cheat_switches.h"
#include "fight/runtime/raid_fight_setup.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "online/clans/clan_feed_service.h"
#include "online/common_ui/server_error_dialog.h"
#include "online/lobby/raid_lobby.h"
#include "online/online_hosts.h"
#include "online/online_players.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_battle_screen.h"
#include "online/raids/raid_client.h"
#include "online/raids/server_time_scheduler.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/raid_node.h"
#include "protocol/command_table.h"
#include "rules/game_rules.h"
#include "rules/rules_hosts.h"
#include "ui/text/localization.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

using protocol::Command;

// Shared by every controller of the process: a death is seen once, the hint re-armed at full health.
float gLastBossHp = 100.0f;
// While true, the next wound seen on a boss in a battle below the qualifying damage shows the
// player hints. It then stays false until UpdateBoss sees full health or ResetShared runs.
bool gHintArmed = true;

}  // namespace

float RaidBattleController::LastBossHp() { return gLastBossHp; }

// The two values outlive a controller, so without this a new battle is compared with the boss
// health left by the one before.
void RaidBattleController::ResetShared() {
  gLastBossHp = 100.0f;
  gHintArmed = true;
}

RaidBattleController::RaidBattleController(RaidBattleScreen* screen, BattlePtr battle, Sources sources)
    : screen_(screen), sources_(std::move(sources)) {
  // The reminders must exist before SetBattle runs below, since that schedules them and skips the
  // step when there are none. Without a scheduler the battle has no reminders.
  if (ServerTimeScheduler* scheduler = Scheduler()) {
    reminders_ = std::make_unique<RaidBattleReminders>(
        *scheduler, [this](const std::string& alias, const std::vector<std::string>& arguments) {
          PostReminder(alias, arguments);
        });
  }
  bossId_ = battle && battle->get_boss() ? battle->get_boss()->get_boss_id() : 0;
  if (screen_) screen_->SetBossId(bossId_);
  SetBattle(std::move(battle));
  OnlineClient::WentOffline().Add(this, &RaidBattleController::OnLeave);
  OnlineClient::Ready().Add(this, &RaidBattleController::OnReady);
  readyHooked_ = true;
  // The push handlers are all registered for this object, so Dispose can take them out with one
  // RemoveHandlersOf.
  if (PushRegistry* pushes = Pushes()) {
    pushes->Add(Command::RaidRoundFinished, ResultListener::Of(this, &RaidBattleController::OnFinishRoundEvent));
    pushes->Add(Command::ShortPlayerUpdated, ResultListener::Of(this, &RaidBattleController::OnShortPlayer));
    pushes->Add(Command::RaidPlayerUpdated, ResultListener::Of(this, &RaidBattleController::OnPlayerChanged));
    pushes->Add(Command::RaidBattleUpdated, ResultListener::Of(this, &RaidBattleController::OnBattleInfo));
    pushes->Add(Command::RaidBattleNotice, ResultListener::Of(this, &RaidBattleController::OnAllPlayersOut));
  }
  if (screen_) {
    screen_->FightPressed.Add(this, &RaidBattleController::OnFightPressed);
    screen_->ExitPressed.Add(this, &RaidBattleController::OnExitPressed);
  }
  if (battle_) {
    if (sources_.showLobby) {
      sources_.showLobby(*battle_);
    } else {
      ShowLobby();
    }
  }
  RequestPlayerNames();
}

void RaidBattleController::ShowLobby() {
  ScreenManager* screens = ScreenManager::Existing();
  if (screens) screens->ShowRaidLobby();
  RaidLobby* lobby = RaidLobby::Existing();
  if (!lobby) {
    // Before the tutorial's end there is none: the battle is shown without its chat.
    Log::Info("Raid battle: no raid lobby for the battle's chat");
    return;
  }
  // The battle's chat is the page in front, whether it was there before or not.
  if (lobby->PageOf(RaidLobby::kRaidPage)) {
    lobby->SelectPage(RaidLobby::kRaidPage);
  } else {
    lobby->AddPage(RaidLobby::kRaidPage, true);
  }
  // The feed gets the battle once the raid page is in place, and the lobby is updated after that.
  if (const auto feed = ClanFeedService::Current()) feed->OnBattleInfo(battle_.get());
  if (screens) screens->UpdateRaidLobby();
}

RaidBattleController::~RaidBattleController() {
  // Dispose unhooks the events, but answers still on their way hold a weak reference to alive_:
  // its lock fails once the controller is gone, and they return without using it.
  Dispose();
  *alive_ = false;
}

// ---- sources ----

std::int32_t RaidBattleController::Send(std::string_view command, const protocol::Message& message,
                                        ResultHandler callback) {
  if (sources_.send) return sources_.send(command, message, std::move(callback));
  // A screen may wait on the answer: the command's time-out ends it.
  return OnlineClient::SendWithTimeout(command, message, std::move(callback));
}

PushRegistry* RaidBattleController::Pushes() {
  if (sources_.pushes) return sources_.pushes();
  const auto client = OnlineClient::Existing();
  return client ? &client->PushHandlers() : nullptr;
}

ServerTimeScheduler* RaidBattleController::Scheduler() {
  if (sources_.scheduler) return sources_.scheduler();
  const auto client = OnlineClient::Existing();
  return client ? &client->Scheduler() : nullptr;
}

bool RaidBattleController::ScreenGone() const { return !screen_ || screen_->IsDestroyed(); }

// ---- the battle ----

void RaidBattleController::SetBattle(BattlePtr battle) {
  battle_ = std::move(battle);
  RaidClient::Instance().SetState(RaidClient::kStateShown);
  if (!battle_) {
    // Nothing to fight: no buttons but the exit.
    if (screen_) screen_->ShowFightControls(false);
    return;
  }
  if (sources_.setLastBattleId) {
    sources_.setLastBattleId(battle_->get_battle_id());
  } else {
    PlayerState::SetLastRaidBattleId(battle_->get_battle_id());
  }
  RaidClient::Instance().RefreshItemsBeforeFirstRound(*battle_);
  RefreshResult(*battle_);
  if (battle_->get_boss()) {
    UpdateBoss(*battle_->get_boss());
  } else if (screen_) {
    screen_->ShowFightControls(false);
  }
  // Comes after UpdateBoss, which has replaced battle_ by then, so the timer and the buttons are
  // worked out from the newest copy.
  RefreshTimer();
  ScheduleReminders();
}

void RaidBattleController::RefreshResult(const protocol::RaidBattleInfo& battle) {
  // Does nothing while the battle runs. Once it is over, a reward on the player's own entry makes
  // the result a won one, and the round window is closed so that no round is started from it.
  if (!RaidBattleInfoUtil::IsOver(&battle)) return;
  if (screen_) screen_->ShowResult(static_cast<bool>(RaidClient::FindOwnPlayer(battle.get_players())->get_reward()));
  if (sources_.closeRoundWindow) {
    sources_.closeRoundWindow();
  } else {
    WindowHelpers::CloseOpen(kRoundWindowId);
  }
}

void RaidBattleController::RefreshTimer() {
  if (!screen_ || !battle_) return;
  if (RaidBattleInfoUtil::IsOver(battle_.get())) {
    // The result the player earned: a won battle never turns into a lost one on the next tick.
    screen_->ShowResult(static_cast<bool>(RaidClient::FindOwnPlayer(battle_->get_players())->get_reward()));
    return;
  }
  // Milliseconds become whole seconds, so 61500 is passed on as 61. The fight buttons need a boss
  // and a battle not yet won.
  screen_->SetTimeLeft(RaidBattleInfoUtil::GetRoundTimeLeftMs(*battle_) / 1000);
  screen_->ShowFightControls(battle_->get_boss() && !RaidBattleInfoUtil::HasWon(battle_.get()));
}

// The boss is passed by value because the caller's may belong to battle_, which is replaced here
// and could take its old boss with it. The order matters: first the stored copies, then the
// screen, which still gets the previous health, then the result, death and hint checks.
// gLastBossHp is overwritten after all of them.
void RaidBattleController::UpdateBoss(protocol::RaidBoss boss) {
  RaidClient& client = RaidClient::Instance();
  if (client.Battle()) client.SetBoss(std::make_shared<protocol::RaidBoss>(boss));
  if (battle_) {
    // The battle may be shared, for instance with the round window that got it in its arguments,
    // so a clone is changed and put in its place.
    auto next = battle_->Clone();
    next->set_boss(std::make_shared<protocol::RaidBoss>(boss));
    battle_ = std::move(next);
  }
  if (screen_) screen_->UpdateBoss(boss, static_cast<std::int32_t>(gLastBossHp));
  if (battle_) RefreshResult(*battle_);
  const std::int32_t hp = boss.get_cur_hp();
  // With the last health at 0 the death has been handled already, so a further push with 0
  // triggers nothing: 40 to 0 fires once, 0 to 0 does not.
  if (gLastBossHp > 0.0f) {
    const bool below = battle_ && RaidBattleInfoUtil::IsBelowQualifyingDamage(*battle_);
    const std::int32_t maxHp = battle_ ? RaidBattleInfoUtil::GetBossMaxHp(*battle_) : boss.get_max_hp();
    if (hp <= 0) {
      if (sources_.fireTrigger) {
        sources_.fireTrigger(kTriggerBossFell);
      } else {
        GameData::FireTrigger(kTriggerBossFell);
      }
      if (below) {
        if (sources_.showMessageBox) {
          sources_.showMessageBox(kBossKilledTitle, kBossKilledText);
        } else {
          WindowHelpers::ShowMessageBox(kBossKilledTitle, kBossKilledText, std::string(kConfirmCaption), std::nullopt,
                                        nullptr);
        }
      }
    } else if (maxHp > 0 && hp / maxHp < 1) {
      // The division is between integers: 999 of 1000 gives 0, a wounded boss, and 1000 of 1000
      // gives 1, full health. A maximum of 0 skips the division and counts as full. Once shown,
      // the hints wait for the branch below to arm them again.
      if (gHintArmed && below) {
        if (screen_) screen_->ShowPlayerHints();
        gHintArmed = false;
      }
    } else {
      gHintArmed = true;
    }
  }
  gLastBossHp = static_cast<float>(hp);
  bossId_ = boss.get_boss_id();
}

void RaidBattleController::ShowCoolDown(std::int64_t serverMs) {
  if (screen_) screen_->SetCoolDownEnd(serverMs);
}

// ---- players ----

void RaidBattleController::RequestPlayerNames() {
  if (!battle_) return;
  std::vector<std::int64_t> ids;
  for (const auto& player : battle_->get_players()) {
    if (player) ids.push_back(player->get_player_id());
  }
  // The names can arrive after the controller is gone or disposed, so the callback checks for both
  // before it touches a row.
  std::weak_ptr<bool> alive = alive_;
  auto loaded = [this, alive] {
    if (alive.lock() && !disposed_) RefreshPlayers();
  };
  if (sources_.loadPlayers) {
    sources_.loadPlayers(ids, std::move(loaded));
    return;
  }
  const auto cache = OnlinePlayers::Current();
  if (!cache) return;
  protocol::PlayerIds request;
  request.get_values() = std::move(ids);
  // The answer's own list is not read: RefreshPlayers looks each player up again.
  cache->Get(request, PlayersCallback(this, [loaded](std::shared_ptr<const protocol::ShortPlayers>) { loaded(); }));
}

void RaidBattleController::RefreshPlayers() {
  if (!battle_) return;
  for (const auto& entry : battle_->get_players()) {
    if (entry) RefreshPlayer(*entry);
  }
}

void RaidBattleController::RefreshPlayer(const protocol::RaidBattlePlayer& entry) {
  if (ScreenGone()) return;
  std::shared_ptr<const protocol::ShortPlayer> player;
  if (sources_.findPlayer) {
    player = sources_.findPlayer(entry.get_player_id());
  } else if (const auto cache = OnlinePlayers::Current()) {
    player = cache->Find(entry.get_player_id());
  }
  // A player whose card is not known yet keeps the row as it is; the callback of
  // RequestPlayerNames tries again once the cards have been asked for.
  if (!player) return;
  screen_->SetPlayer(entry, *player);
}

// ---- rounds ----

std::shared_ptr<FightSetup> RaidBattleController::BuildFightSetup() {
  // The setup starts a raid boss at the battle's current health and gives the opponents its
  // maximum, so a boss at 400 of 1000 enters the round already wounded. The result is null when no
  // fight is found for the boss, and OnRoundStarted deals with that.
  const bool won = RaidBattleInfoUtil::HasWon(battle_.get());
  std::shared_ptr<FightSetup> setup =
      sources_.bossFight ? sources_.bossFight(bossId_, won) : GameRules::FindRaidFight(bossId_, false);
  if (!setup) return nullptr;
  setup->raidReportFlag = won;
  if (battle_ && battle_->get_boss()) {
    if (auto* raid = dynamic_cast<RaidFightSetup*>(setup.get())) {
      raid->SetBossHealth(static_cast<float>(battle_->get_boss()->get_cur_hp()));
    }
    for (const auto& loadout : setup->opponents) {
      if (loadout) loadout->maxHealth = static_cast<float>(battle_->get_boss()->get_max_hp());
    }
  }
  return setup;
}

void RaidBattleController::OnFightPressed(RaidBattleScreen*) {
  // No battle or no boss: nothing to fight (the buttons are hidden then).
  if (!battle_ || !battle_->get_boss()) return;
  RaidRoundWindowArgs args;
  args.roundTimeLeftMs = RaidBattleInfoUtil::GetRoundTimeLeftMs(*battle_);
  args.battle = battle_;
  if (sources_.bossDefinition) {
    args.boss = sources_.bossDefinition(bossId_);
  } else if (const auto& nodes = RulesHosts::Current().mapNodes) {
    for (const auto& node : nodes()) {
      auto raid = std::dynamic_pointer_cast<RaidNode>(node);
      if (raid && raid->GetBossId() == bossId_) args.boss = raid;
    }
  }
  const std::shared_ptr<const RaidNode> boss = args.boss;
  const std::int64_t coolDownEnd = screen_ ? screen_->GetCoolDownEnd() : 0;
  std::weak_ptr<bool> alive = alive_;
  // Runs when the window asks for a start, which can be after the controller was closed. The value
  // is the gems to pay; an empty one means a free start.
  auto onStart = [this, alive](std::optional<int> gems) {
    if (alive.lock() && !disposed_) StartRound(gems);
  };
  // Holds copies and no reference to the controller, so it does not depend on the controller's
  // lifetime. The range is the cool-down in milliseconds: 30 seconds give 0 to 30000.
  auto setUp = [boss, coolDownEnd](RaidRoundWindowSetup& window) {
    if (!boss) return;
    window.SetProgressRange(0, static_cast<std::int64_t>(boss->GetCoolDownSeconds()) * 1000);
    window.SetCoolDownEnd(coolDownEnd);
  };
  if (sources_.openRoundWindow) {
    sources_.openRoundWindow(std::move(args), std::move(onStart), setUp);
    return;
  }
  const WindowRef window = WindowHelpers::ShowRaidWindow(std::move(args));
  if (!window) return;
  // Without a boss definition the window gets neither a cool-down range nor a start handler.
  if (!boss) return;
  if (auto* roundWindow = dynamic_cast<RaidWindow*>(window.get())) {
    // The window's own bar takes fractions of its range; the controller speaks milliseconds.
    struct Setup final : RaidRoundWindowSetup {
      RaidWindow& window;
      explicit Setup(RaidWindow& w) : window(w) {}
      void SetProgressRange(std::int64_t fromMs, std::int64_t toMs) override {
        window.SetProgressRange(static_cast<float>(fromMs), static_cast<float>(toMs));
      }
      void SetCoolDownEnd(std::int64_t serverMs) override { window.SetCoolDownEnd(serverMs); }
    } setup(*roundWindow);
    setUp(setup);
  }
  if (auto* base = dynamic_cast<WindowBase*>(window.get())) {
    base->AddHandler(kStartRoundKey, WindowBase::Callback(this, [onStart](WindowResult gems) { onStart(gems); }));
  }
}

// Sends one start request, paid if gems are offered and free otherwise. Nothing is sent when the
// data check fails, a start is already out or the gems do not suffice.
void RaidBattleController::StartRound(std::optional<int> offered) {
  const bool valid = sources_.dataValid ? sources_.dataValid() : DebugInfo::ValidateData(1);
  // One start at a time: a press while a start is out sends nothing.
  if (!valid || roundRequestPending_) return;
  const int gems = offered.value_or(0);
  protocol::RaidBattleStartRoundRequest request;
  if (gems > 0) {
    const bool enough = sources_.checkGems ? sources_.checkGems(gems) : PlayerState::GetGems() >= gems;
    if (!enough) {
      // When a checkGems function refuses, no dialog is shown from here.
      if (!sources_.checkGems) ServerErrorDialog::ShowOnce(kNotEnoughGemsCode);
      return;
    }
    request.set_force_gems(gems);
  }
  const std::string potion =
      sources_.roundConsumable ? sources_.roundConsumable() : PlayerState::GetChosenConsumable(0);
  if (!potion.empty()) {
    const std::int64_t owned = sources_.consumableCount ? sources_.consumableCount(potion)
                                                        : PlayerState::GetConsumable(potion);
    // The chosen potion goes along only while the player still owns one; with none left the round
    // starts without it.
    if (owned > 0) request.get_potions().push_back(potion);
  }
  std::weak_ptr<bool> alive = alive_;
  const bool paid = gems > 0;
  // Set before Send because the answer's handler clears it: if the answer came during the call,
  // setting the flag afterwards would block later starts. The buttons are locked for the same span
  // and released on failure.
  roundRequestPending_ = true;
  if (screen_) screen_->SetButtonsInteractable(false);
  Send(Command::StartRaidRound, request, [this, alive, paid, gems](const RequestResult& result) {
    if (!alive.lock() || disposed_) return;
    if (paid) {
      // The gem skip is reported just for a start the server accepted.
      if (result.IsOk()) {
        if (sources_.reportGemSkip) {
          sources_.reportGemSkip(gems);
        } else {
          OnlineHost::Current().ReportGemSkip(gems);
        }
      }
      OnRoundStartedWithGems(result);
    } else {
      OnRoundStarted(result);
    }
  });
}

// Ends a free start and also the second half of a paid one. The pending flag is cleared first, so
// that the failure paths below leave the player able to try again; they also release the buttons,
// which stay locked when the fight starts.
void RaidBattleController::OnRoundStarted(const RequestResult& result) {
  roundRequestPending_ = false;
  if (!result.IsOk()) {
    if (sources_.showError) {
      sources_.showError(kStartFailedCode);
    } else {
      ServerErrorDialog::ShowOnce(kStartFailedCode);
    }
    if (screen_ && !screen_->IsDestroyed()) screen_->SetButtonsInteractable(true);
    return;
  }
  if (sources_.resetLobby) {
    sources_.resetLobby();
  } else if (ScreenManager* screens = ScreenManager::Existing()) {
    screens->ResetRaidLobby();
  }
  // The state moves to the round before the fight is built; if none can be built, it is set back
  // to shown.
  RaidClient::Instance().SetState(RaidClient::kStateRound);
  const std::shared_ptr<FightSetup> setup = BuildFightSetup();
  if (!setup) {
    // The client never holds a battle whose boss has no fight; should it, nothing is played.
    Log::Error("Raid battle: no fight for boss " + std::to_string(bossId_));
    RaidClient::Instance().SetState(RaidClient::kStateShown);
    if (screen_ && !screen_->IsDestroyed()) screen_->SetButtonsInteractable(true);
    return;
  }
  if (sources_.startFight) {
    sources_.startFight(setup);
  } else {
    GameRules::StartFight(setup, false, nullptr, true, true, false);
  }
}

void RaidBattleController::OnRoundStartedWithGems(const RequestResult& result) {
  if (!result.IsOk()) {
    // OnRoundStarted is not reached on this path, so the flag is cleared here.
    roundRequestPending_ = false;
    // kServerErrorCode is shown as a failed start, any other code as a lack of gems.
    const int code = result.GetCode() == kServerErrorCode ? kStartFailedCode : kNotEnoughGemsCode;
    if (sources_.showError) {
      sources_.showError(code);
    } else {
      ServerErrorDialog::ShowOnce(code);
    }
    if (screen_ && !screen_->IsDestroyed()) screen_->SetButtonsInteractable(true);
    return;
  }
  // The cool-down was paid away.
  RaidClient::Instance().ClearCoolDownTimer();
  // The screen keeps its own end time, which OnFightPressed hands to the next round window, so it
  // is cleared as well as the client's.
  if (screen_) screen_->SetCoolDownEnd(0);
  OnRoundStarted(result);
}

// ---- pushes ----

void RaidBattleController::OnFinishRoundEvent(const RequestResult& result) {
  if (ScreenGone()) return;
  const auto event = result.GetPayload<protocol::RaidBattleFinishRoundEvent>();
  if (!result.IsOk() || !event) {
    Log::Error("Raid battle screen: a finished round came without its record");
    return;
  }
  if (event->get_boss()) UpdateBoss(*event->get_boss());
  if (const auto& player = event->get_player()) {
    RefreshMerged(player);
  }
}

void RaidBattleController::OnShortPlayer(const RequestResult& result) {
  if (ScreenGone()) return;
  const auto player = result.GetPayload<protocol::ShortPlayer>();
  if (!result.IsOk() || !player) {
    Log::Error("Raid battle screen: a player's card came without its record");
    return;
  }
  screen_->UpdateShortPlayer(*player);
}

void RaidBattleController::OnPlayerChanged(const RequestResult& result) {
  if (ScreenGone()) return;
  const auto entry = result.GetPayload<protocol::RaidBattlePlayer>();
  if (!result.IsOk() || !entry) {
    Log::Error("Raid battle screen: a player change came without its record");
    return;
  }
  // The client and this controller each hold a battle, so the change is merged into both.
  RaidClient::Instance().MergePlayerIntoBattle(entry);
  RefreshMerged(entry);
}

void RaidBattleController::RefreshMerged(const std::shared_ptr<const protocol::RaidBattlePlayer>& entry) {
  if (!battle_) {
    RefreshPlayer(*entry);
    return;
  }
  // The row shows the merged entry: a late push with less damage is an older state and changes
  // nothing.
  auto next = battle_->Clone();
  RaidClient::MergePlayer(next.get(), entry);
  battle_ = std::move(next);
  for (const auto& stored : battle_->get_players()) {
    if (stored && stored->get_player_id() == entry->get_player_id()) {
      RefreshPlayer(*stored);
      return;
    }
  }
  // Reached when the merged list has no entry for this player; the pushed one is shown then.
  RefreshPlayer(*entry);
}

void RaidBattleController::OnBattleInfo(const RequestResult& result) {
  if (ScreenGone()) return;
  const auto info = result.GetPayload<protocol::RaidBattleInfo>();
  if (!info) {
    Log::Error("Raid battle screen: a finished battle came without its record");
    return;
  }
  SetBattle(info);
}

void RaidBattleController::OnAllPlayersOut(const RequestResult&) {
  if (ScreenGone()) return;
  screen_->MarkAllOutOfRaid();
}

// ---- reconnection ----

void RaidBattleController::OnReady() {
  // Only the first reconnection asks.
  OnlineClient::Ready().Remove(this, &RaidBattleController::OnReady);
  // Tells Dispose that this listener is already gone.
  readyHooked_ = false;
  if (!battle_) return;
  // The block stays on until the answer comes, so each path from here must lift it again,
  // including a request that did not go out.
  if (sources_.setBlocking) {
    sources_.setBlocking(true);
  } else if (ScreenManager* screens = ScreenManager::Existing()) {
    screens->SetBlocking(true, true);
  }
  protocol::RaidBattleId request;
  request.set_value(battle_->get_battle_id());
  std::weak_ptr<bool> alive = alive_;
  // Tests alive_ but not disposed_: after a disposal the block still has to be lifted, and
  // OnBattleInfoAnswer tests disposed_ once it has done so.
  const std::int32_t id = Send(Command::GetRaidBattleInfo, request, [this, alive](const RequestResult& result) {
    if (alive.lock()) OnBattleInfoAnswer(result);
  });
  if (id < 0) {
    // Nothing went out (the ready event of going offline): no answer will lift the block.
    Log::Error("Raid battle screen: the battle could not be asked for");
    if (sources_.setBlocking) {
      sources_.setBlocking(false);
    } else if (ScreenManager* screens = ScreenManager::Existing()) {
      screens->SetBlocking(false, true);
    }
  }
}

void RaidBattleController::OnBattleInfoAnswer(const RequestResult& result) {
  // The block is lifted before any check, or a failed answer would leave it on.
  if (sources_.setBlocking) {
    sources_.setBlocking(false);
  } else if (ScreenManager* screens = ScreenManager::Existing()) {
    screens->SetBlocking(false, true);
  }
  const auto answer = result.GetPayload<protocol::RaidBattleGetInfoResponse>();
  if (!result.IsOk() || !answer || !answer->get_battle()) {
    Log::Error("Raid battle screen: the battle could not be had again");
    return;
  }
  if (ScreenGone() || disposed_) return;
  SetBattle(answer->get_battle());
}

// ---- leaving ----

void RaidBattleController::OnExitPressed(RaidBattleScreen*) {
  RaidClient::Instance().LeaveBattle(true);
  Close();
}

void RaidBattleController::OnLeave() {
  RaidClient::Instance().LeaveBattle(false);
  Close();
}

void RaidBattleController::Close() {
  // Keeps a second exit or offline event from running the steps again.
  if (closing_) return;
  closing_ = true;
  const int progress = sources_.tutorialProgress ? sources_.tutorialProgress()
                                                 : (PlayerState::IsTutorialDone() ? kTutorialDone : 0);
  if (progress != kTutorialDone) {
    if (sources_.resetLobby) {
      sources_.resetLobby();
    } else if (ScreenManager* screens = ScreenManager::Existing()) {
      screens->ResetRaidLobby();
    }
  }
  // Unhooked before the screen closes, so a press event fired while closing no longer reaches this
  // object.
  Dispose();
  if (screen_ && !screen_->IsDestroyed()) screen_->Close();
}

void RaidBattleController::Dispose() {
  // Called by Close and again by the destructor; the second call returns here.
  if (disposed_) return;
  disposed_ = true;
  OnlineClient::WentOffline().RemoveAll(this);
  if (readyHooked_) OnlineClient::Ready().RemoveAll(this);
  readyHooked_ = false;
  if (PushRegistry* pushes = Pushes()) pushes->RemoveHandlersOf(this);
  if (screen_) {
    screen_->FightPressed.RemoveAll(this);
    screen_->ExitPressed.RemoveAll(this);
  }
  if (reminders_) reminders_->Stop();
}

// ---- reminders ----

void RaidBattleController::ScheduleReminders() {
  if (!reminders_ || !battle_) return;
  // Setting the battle again stops the waiting reminders first: each is posted once.
  reminders_->Schedule(*battle_, RaidBattleInfoUtil::ServerNowMs());
}

void RaidBattleController::PostReminder(const std::string& alias, const std::vector<std::string>& arguments) {
  const std::string text = Localization::Get(alias, arguments);
  // The text goes to the first taker: the postRaidChat function, then the clan feed, then the log.
  if (sources_.postRaidChat) {
    sources_.postRaidChat(text);
    return;
  }
  // The expiry reminders are lines of the raid chat, not device notifications.
  if (const auto feed = ClanFeedService::Current()) {
    feed->AddSystemMessage(text, ClanFeedService::kRaidBattle, true);
    return;
  }
  Log::Info("Raid chat: " + text);
}

// ---- developer console ----

void RaidBattleController::AddFakePlayers(int count, bool withDamage) {
  if (ScreenGone()) return;
  for (int i = 0; i < count; ++i) {
    // Random ids are offset by kFakeIdBase and drawn again while the screen already has a player
    // with that id, so a fake does not overwrite a row.
    std::int64_t id = 0;
    do {
      id = static_cast<std::int64_t>(RandomUtils::Next(0x7fffffff)) + kFakeIdBase;
    } while (screen_->HasPlayer(id));
    protocol::RaidBattlePlayer entry;
    entry.set_player_id(id);
    entry.set_damage_done(withDamage ? RandomUtils::Next(100) : 0);
    entry.set_status(protocol::RaidPlayerStatus::IN_RAID);
    entry.set_started(true);
    protocol::ShortPlayer player;
    player.set_player_id(id);
    player.set_dan(RandomUtils::Next(6) + 1);
    // Numbered by the fakes made so far, across calls: after three of them the next name ends in
    // 3.
    const std::string name = std::string(kFakePrefix) + engine::FormatInt(static_cast<std::int64_t>(fakePlayerIds_.size()));
    player.set_nickname(name);
    player.set_display_name(name);
    player.set_status(protocol::PlayerStatus::ONLINE);
    screen_->SetPlayer(entry, player);
    fakePlayerIds_.push_back(id);
  }
}

void RaidBattleController::ScrollPlayerList(int row, float seconds) {
  if (!ScreenGone() && screen_->PlayerList()) screen_->PlayerList()->ScrollTo(row, seconds);
}

}  // namespace riposte
