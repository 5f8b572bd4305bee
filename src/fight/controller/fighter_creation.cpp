// The controller's fighters: creation, wiring, removal, and the handlers of their events.
#include <algorithm>

#include "content/fight/behaviour_nodes.h"
#include "content/fight/rule_event.h"
#include "fight/internal/controller/controller_parts.h"
#include "fight/controller/fight_controller.h"
#include "fight/controller/fighter_ops.h"
#include "fight/fighter/fighter.h"
#include "content/moves/move_data.h"
#include "fight/internal/rules/raid_rules.h"
#include "device/build_config.h"
#include "foundation/log.h"

namespace riposte {
namespace {

// A function-local static, so it is shared by all controllers and outlives a fight; a following
// fight with the same models can then skip the preload.
std::vector<std::vector<std::string>>& LastPreload() {
  static std::vector<std::vector<std::string>> names;
  return names;
}

void AddOnce(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

}  // namespace

// Links the new fighter with each one already listed, in both directions, then wires it to the
// view, events, rules and selector. It joins activeFighters last. If none could be made, null
// comes back and the list is unchanged.
FighterPtr FightController::CreateFighter(const LoadoutPtr& loadout) {
  loadout->auxInt = 10;
  FighterPtr f = fighter_ops::Make(loadout, moveBuilder_);
  if (!f) return nullptr;
  for (const auto& p : activeFighters) {
    if (!p) {
      Log::Error("FightController: a null fighter in the active list");
      continue;
    }
    if (p == f) continue;
    fighter_ops::LinkOpponent(*f, *p);
    fighter_ops::LinkOpponent(*p, *f);
  }
  if (view) fighter_ops::SetViewIndex(*f, view->AddFighter(*f, loadout->isPlayer, true, true));
  SubscribeFighter(*f);
  parts::RulesRegisterFighter(rules.get(), *f);
  parts::SelectorAddFighter(moveSelector.get(), *f);
  activeFighters.push_back(f);
  return f;
}

void FightController::SubscribeFighter(Fighter& fighter) {
  bool spawned = fighter_ops::IsSpawned(fighter);
  FightRulesHost& rulesHost = FightHosts::Rules();
  float left = rulesHost.GetArenaLeft();
  float width = rulesHost.GetArenaWidth();
  // The fighter takes its limits as minimum and maximum x.
  fighter_ops::SetArenaLimits(fighter, spawned ? 0.0f : 100.0f, spawned ? 0.0f : 30.0f, left, left + width);
  fighter_ops::Subscribe(fighter, *this);
}

// For fighters spawned during play. Unlike CreateFighter, this neither links them to the others
// nor adds them to the selector. They start as not shown, and OnMoveBegun makes them visible with
// their first move.
void FightController::AddPendingFighter(const FighterPtr& fighter) {
  if (!fighter) return;
  if (view) fighter_ops::SetViewIndex(*fighter, view->AddFighter(*fighter, false, false, false));
  // A fighter spawned while the tick brings in the pending ones waits for the next tick.
  if (flushingPending_) {
    lateFighters_.push_back(fighter);
  } else {
    pendingFighters.push_back(fighter);
  }
  SubscribeFighter(*fighter);
  parts::RulesRegisterFighter(rules.get(), *fighter);
  fighter_ops::SetShown(*fighter, false);
}

// A fighter outside the active list, such as one still pending, is destroyed directly. In that
// case the caller must hold a reference, since only a raw pointer is passed on.
void FightController::RemoveFighter(Fighter* fighter) {
  if (fighter == nullptr) return;
  auto it = std::find_if(activeFighters.begin(), activeFighters.end(),
                         [fighter](const FighterPtr& f) { return f.get() == fighter; });
  if (it != activeFighters.end()) {
    RemoveFighterAt(static_cast<int>(it - activeFighters.begin()), fighter);
  } else {
    DestroyFighter(fighter);
  }
}

void FightController::RemoveFighterAt(int index, Fighter* fighter) {
  if (index < 0 || index >= static_cast<int>(activeFighters.size())) return;
  // Held until destroyed: the list may have been the last owner.
  FighterPtr taken = activeFighters[static_cast<size_t>(index)];
  activeFighters.erase(activeFighters.begin() + index);
  (void)fighter;
  DestroyFighter(taken.get());
}

// Takes the fighter out of the active, pending and late lists but leaves removedFighters alone.
// One of these lists may hold the last reference, so a caller that goes on using the fighter needs
// its own.
void FightController::DetachFromLists(Fighter* fighter) {
  auto drop = [fighter](std::vector<FighterPtr>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [fighter](const FighterPtr& f) { return f.get() == fighter; }),
               list.end());
  };
  drop(activeFighters);
  drop(pendingFighters);
  drop(lateFighters_);
}

// Sides count from 1 here, while GetFighterByIndex counts from 0: the value 1 means the player in
// this method and the opponent in that one. Side 3 is logged; other unknown sides give null
// silently.
Fighter* FightController::GetFighterBySide(int side) {
  if (side == 1) return playerFighter.get();
  if (side == 2) return opponentFighter.get();
  if (side == 3) Log::ErrorFormat("FightController: side {0} names no single fighter", side);
  return nullptr;
}

Fighter* FightController::GetFighterByIndex(int index) {
  if (index == 0) return playerFighter.get();
  if (index == 1) return opponentFighter.get();
  Log::ErrorFormat("FightController: no fighter index {0}", index);
  return nullptr;
}

bool FightController::IsValidSideIndex(int index) {
  if (index == 0 || index == 1) return true;
  Log::ErrorFormat("FightController: no side index {0}", index);
  return false;
}

void FightController::ResetSideMeter(int side) {
  // Checked first so that side 3 is passed over quietly instead of being logged by
  // GetFighterBySide.
  if (side != 1 && side != 2) return;
  if (Fighter* f = GetFighterBySide(side)) fighter_ops::ResetMeter(*f);
}

void FightController::SetOpponentControllerByName(const std::string& name) {
  if (opponentFighter) fighter_ops::SetControllerByName(*opponentFighter, name);
}

// There is one carry-over record for both sides, so a save must be followed by its restore before
// the other side is saved. Without a fighter the earlier values stay.
void FightController::SaveCarryOver(Fighter* fighter) {
  if (fighter == nullptr) {
    Log::Error("FightController: no fighter to save the meter of");
    return;
  }
  carryOver.charges = fighter_ops::GetMeterCharges(*fighter);
  carryOver.meter = fighter_ops::GetMeter(*fighter);
}

void FightController::RestoreCarryOver(Fighter* fighter) {
  if (fighter == nullptr) {
    Log::Error("FightController: no fighter to restore the meter into");
    return;
  }
  fighter_ops::SetMeterCharges(*fighter, carryOver.charges);
  fighter_ops::SetMeter(*fighter, carryOver.meter);
}

// Clears before registering, so a repeated call starts afresh. Just the two main fighters are
// registered again here, the player first.
void FightController::RegisterRules() {
  parts::RulesClear(rules.get());
  RegisterFighterRules(playerFighter.get());
  RegisterFighterRules(opponentFighter.get());
}

// Each step builds on the one before: the loadout's effects are rebuilt, the tracker works on the
// rebuilt list, the fighter refreshes from it, and kind 21 filters the player's. Registration
// comes last so that the rules meet the finished effects.
void FightController::RegisterFighterRules(Fighter* fighter) {
  if (fighter == nullptr) return;
  LoadoutPtr loadout = fighter_ops::GetLoadout(*fighter);
  if (!loadout) return;
  loadout->RebuildEffects();
  parts::TrackerCollectGrants(tracker.get(), fighter == playerFighter.get(), loadout->effectsA);
  fighter_ops::RefreshEffects(*fighter);
  if (GetKind() == 21 && fighter == playerFighter.get()) RaidRules::FilterPlayerEffects(*fighter);
  parts::RulesRegisterFighter(rules.get(), *fighter);
}

// Starts again from the stored slots and applies the entries for the current round on top, so
// changes from an earlier round do not pile up. The slots before and after are compared, and the
// costly rebuild of the fighter happens only if they differ.
void FightController::RefreshPlayerRecords() {
  SlotRecord before;
  playerLoadout->SaveSlots(before);
  // The console's replacement slots act only in a build that allows developer tools.
  const SlotRecord* cheat = BuildConfig::Flag() ? GetStateHost().CheatSlots() : nullptr;
  playerLoadout->RestoreSlots(cheat ? *cheat : playerSlots);
  playerLoadout->RefreshStats();
  ApplyRoundEntries(playerLoadout);
  SlotRecord after;
  playerLoadout->SaveSlots(after);
  if (!(after == before)) RecreatePlayerFighter();
}

// The same steps as for the player, but without replacement slots.
void FightController::RefreshOpponentRecords() {
  SlotRecord before;
  opponentLoadout->SaveSlots(before);
  opponentLoadout->RestoreSlots(opponentSlots);
  opponentLoadout->RefreshStats();
  ApplyRoundEntries(opponentLoadout);
  SlotRecord after;
  opponentLoadout->SaveSlots(after);
  if (!(after == before)) RecreateOpponentFighter();
}

void FightController::ApplyRoundEntries(const LoadoutPtr& loadout) {
  savedLoadout = loadout;
  parts::TrackerEquipItems(tracker.get(), *loadout, roundState.roundNumber);
  loadout->RefreshItems();
  // Refreshed again because equipping may have changed the items since the caller's refresh.
  loadout->RefreshStats();
}

namespace {

// Null entries are counted too, so the number equals the place in the list: a fighter, a null and
// a fighter get 0 and 2.
void Renumber(std::vector<FighterPtr>& fighters) {
  int index = 0;
  for (const auto& f : fighters) {
    if (f) fighter_ops::SetListIndex(*f, index);
    ++index;
  }
}

}  // namespace

// The slot is a reference to playerFighter or opponentFighter, so assigning it replaces that side.
// The old fighter has to leave the active list before the new one is created, or CreateFighter
// would link the two as opponents. Charges and meter are saved before that and restored into the
// new fighter.
void FightController::RecreateFighter(FighterPtr& slot, const LoadoutPtr& loadout) {
  if (slot) {
    SaveCarryOver(slot.get());
    removedFighters.push_back(slot);
    FlushRemovedFighters();
  }
  // Creation can fail; the slot is then null and the restore is skipped, while the remaining
  // fighters are still reset.
  slot = CreateFighter(loadout);
  if (slot) {
    RestoreCarryOver(slot.get());
    BuildLinks(slot.get());
  }
  // The replacement is appended, so places shift: rebuilding the player in a list of player and
  // opponent leaves the opponent at 0 and the new player at 1.
  Renumber(activeFighters);
  // Fighters still waiting to arrive are dropped so that they do not enter the reset round.
  pendingFighters.clear();
  FlushRemovedFighters();
  ReturnFightersHome();
  ResetFightersForRound();
  fightersRebuilt = true;
}

void FightController::RecreatePlayerFighter() { RecreateFighter(playerFighter, playerLoadout); }

void FightController::RecreateOpponentFighter() {
  RecreateFighter(opponentFighter, opponentLoadout);
}

void FightController::BuildAllLinks() {
  for (size_t i = 0; i < activeFighters.size(); ++i) BuildLinks(activeFighters[i].get());
}

void FightController::BuildLinks(Fighter* fighter) {
  if (fighter == nullptr) return;
  // Linked fighters are made and dropped at once so that their models and rules are ready
  // before the round.
  for (const auto& move : fighter->GetMoves()) {
    if (!move) continue;
    for (const auto& component : move->Components.MainComponents) {
      // The cast gives null for every other component type, which skips it.
      const auto* linked = dynamic_cast<const LinkedFighterComponent*>(component.get());
      if (linked == nullptr || linked->disabled) continue;
      Fighter::Ptr child =
          fighter->SpawnLinked(linked->fighterReference, Point3(linked->x, linked->y, 0.0f), linked->name);
      if (!child) continue;
      // Moves the child to the removal list if the controller has it listed; the check that
      // follows covers a child found in neither list.
      QueueLinkedForRemoval(child.get());
      // A child the controller was not told of goes too.
      if (std::find(removedFighters.begin(), removedFighters.end(), child) == removedFighters.end()) {
        removedFighters.push_back(child);
      }
      // Taken out of the arrivals, so the next tick does not bring this trial child into the
      // fight.
      std::erase(pendingFighters, child);
    }
  }
  // Destroyed together after the loops, not while the fighter's moves are still being walked.
  FlushRemovedFighters();
}

// Queues a child at most once, so it is not destroyed twice. The lists are searched because the
// queue needs an owning pointer and only a raw one is given; a child found in neither list is not
// queued.
void FightController::QueueLinkedForRemoval(Fighter* child) {
  if (child == nullptr) return;
  Fighter* root = fighter_ops::GetRoot(*child);
  // Slow motion ends with the child when its root is gone or has used up its finisher readiness,
  // as OnComponentStarted does on a deciding hit. While the root is still ready, it is left as it
  // is.
  if (root == nullptr || !fighter_ops::IsFinisherReady(*root)) SetSlowMotion(false, false);
  for (const auto& f : removedFighters) {
    if (f.get() == child) return;
  }
  for (const auto* list : {&activeFighters, &pendingFighters}) {
    for (const auto& f : *list) {
      if (f.get() == child) {
        removedFighters.push_back(f);
        return;
      }
    }
  }
}

// The first list gathers the names of both sides, each once. The second keeps those that only one
// side uses: player x, y and opponent y, z give x, y, z and x, z. An opponent name toggles its
// entry in the second list, so a name listed twice there cancels itself.
void FightController::CollectModelNames(std::vector<std::string>& a, std::vector<std::string>& b) const {
  for (const auto& name : playerLoadout->modelNames) {
    AddOnce(a, name);
    AddOnce(b, name);
  }
  for (const auto& name : opponentLoadout->modelNames) {
    AddOnce(a, name);
    auto it = std::find(b.begin(), b.end(), name);
    if (it != b.end()) {
      b.erase(it);
    } else {
      b.push_back(name);
    }
  }
}

// The order of names counts as well as the names. Before the first preload the stored list is
// empty, so the size check fails and the models are loaded.
bool FightController::SameAsLastPreload(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  const auto& last = LastPreload();
  return last.size() == 2 && last[0] == a && last[1] == b;
}

void FightController::RememberPreload(std::vector<std::string> a, std::vector<std::string> b) {
  LastPreload() = {std::move(a), std::move(b)};
}

// Compares the wanted models with those of the last preload and touches the cache only when they
// differ.
void FightController::PreloadFighterModels() {
  std::vector<std::string> a, b;
  CollectModelNames(a, b);
  std::string text = "preload:";
  for (const auto* list : {&a, &b}) {
    for (const auto& name : *list) text += " [" + name + "]";
  }
  if (!a.empty() || !b.empty()) Log::Info(text);
  if (SameAsLastPreload(a, b)) {
    Log::Info("FightController: the models are already loaded");
  } else {
    RememberPreload(a, b);
    FightStateHost& state = GetStateHost();
    // The cache is emptied before loading; the other way round would throw out the models just
    // loaded.
    state.ClearModelCache();
    state.PreloadModels(a, b);
  }
  // The preparation time is shown by a developer command; no wall clock in the fight.
  SetLastPreparationTime(0.0f);
}

void FightController::LogFighterItems() const {
  std::vector<std::string> a, b;
  CollectModelNames(a, b);
  std::string text = "items:";
  for (const auto* list : {&a, &b}) {
    for (const auto& name : *list) text += " [" + name + "]";
  }
  Log::Info(text);
}

// --- event handlers ---

void FightController::OnIndicatorChanged(int32_t kind, float value, int32_t count, int32_t sideIndex) {
  // Indicators follow side 0 alone, except in kind 18, where both sides pass.
  if (sideIndex != 0 && GetKind() != 18) return;
  float percent = value * 100.0f;
  // Keeps a nearly full indicator of kind 12 visibly short of full: 0.985 becomes 98.5 and is
  // shown as 97, while exactly 1.0 stays 100.
  if (kind == 12 && percent > 97.0f && percent < 100.0f) percent = 97.0f;
  GetStateHost().SetIndicator(kind, percent, static_cast<float>(count));
}

void FightController::OnIndicatorCount(int32_t kind, int32_t count) {
  GetStateHost().SetIndicatorCount(kind, count);
}

// Accepts the two main fighters only. The combo value goes into that side's result before the
// event is recorded, so the result is up to date by then. Statistics count the player's combos
// alone, and the display is skipped when the presenter has no timer.
void FightController::OnComboEnded(Fighter& fighter) {
  bool isPlayer = &fighter == playerFighter.get();
  if (!isPlayer && &fighter != opponentFighter.get()) {
    Log::Error("FightController: a combo ended on a fighter of neither side");
    return;
  }
  int32_t value = fighter_ops::GetComboValue(fighter);
  (isPlayer ? result.player : result.opponent).comboValue = value;
  RecordFightEvent(11, isPlayer ? 1 : 2);
  if (isPlayer) parts::StatsCountCombo(statistics.get(), fighter_ops::GetComboLength(fighter));
  parts::RulesFire(rules.get(), fighter, 4, 0);
  if (auto p = presenter.lock()) {
    if (p->HasTimer()) p->ShowCombo(isPlayer, value, fighter_ops::GetComboCounter(fighter));
  }
}

void FightController::OnGotUp(Fighter& fighter, int32_t value) {
  // Set before the selector hears of the event, so the value is already on the fighter when the
  // selector handles it.
  fighter_ops::SetEventPayload(fighter, value);
  parts::SelectorFightEvent(moveSelector.get(), 15, fighter);
}

void FightController::OnReactionStarted(Fighter& fighter) {
  // A fighter with a parent is a linked one, and its reactions are not recorded as events of a
  // side.
  if (fighter_ops::GetParent(fighter) != nullptr) return;
  LoadoutPtr loadout = fighter_ops::GetLoadout(fighter);
  RecordFightEvent(7, loadout && loadout->isPlayer ? 1 : 2);
}

void FightController::OnCommandCleared(Fighter& fighter) {
  parts::SelectorCommandCleared(moveSelector.get(), fighter);
}

void FightController::OnFighterTicked(Fighter& fighter) {
  parts::RulesSetContextInt(rules.get(), std::string(rule_keys::kEventTickCount), exchangeTicks);
  // With the values: tick filters read the counter just set.
  parts::RulesFire(rules.get(), fighter, 2, 1);
  exchangeThisTick = true;
}

// Chooses the banner from the winner's loadout and runs once per round end. The flag at the end is
// set even if no banner was shown, for example with the presenter gone, and it also starts the
// fade in ViewStep.
void FightController::ShowRoundEndBanner() {
  // Only for the round that just ended: once the next one has begun (its banner still showing),
  // a move must not bring the old round's banner back over it.
  if (!RoundAwaitsOutro() || roundEndShown) return;
  LoadoutPtr w = GetRoundWinner(true);
  auto p = presenter.lock();
  switch (w->auxInt4) {
    case 2:
      if (p) {
        if (w->isPlayer) p->ShowDecidedWin();
        else p->ShowDecidedLoss();
      }
      break;
    case 4:
      if (p) p->ShowReasonBanner4();
      break;
    case 3:
      if (p) p->ShowReasonBanner3();
      break;
    default:
      // Without a special reason, a banner appears for the player's win, or for either side in
      // kind 18. flagE takes precedence; otherwise the winner's health must be at or below the
      // threshold: with 0.1, a winner at 0.08 gets the banner and one at 0.3 gets none.
      if (p && p->GetDisplayMode() != 2 && (w->isPlayer || GetKind() == 18)) {
        if (w->flagE) {
          p->ShowFinalBlow(true);
        } else if (w->GetHealthFraction() <= FightHosts::Rules().GetBannerThreshold()) {
          p->ShowFinalBlow(false);
        }
      }
      break;
  }
  roundEndShown = true;
}

void FightController::OnMoveBegun(Fighter& fighter, const MoveData* move) {
  ShowRoundEndBanner();
  // The move is put into the rules' context before the event fires, so that rules reacting to it
  // find this move and not the previous one.
  parts::RulesSetContextMove(rules.get(), move);
  parts::RulesFire(rules.get(), fighter, 9, 0);
  LoadoutPtr loadout = fighter_ops::GetLoadout(fighter);
  RecordFightEvent(4, loadout && loadout->isPlayer ? 1 : 2);
  // This is where a fighter added by AddPendingFighter first becomes visible; the shown mark keeps
  // later moves from repeating it.
  if (!fighter_ops::IsShown(fighter)) {
    SetFighterVisible(fighter, true);
    fighter_ops::SetShown(fighter, true);
  }
}

}  // namespace riposte
