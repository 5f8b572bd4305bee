/*
 * Builds a fight from its setup and loadouts, holds it as the process-wide current one, and takes
 * it apart again. The constructor goes through seeding, parts, sides, raid health, tracker, view,
 * fighters and presenter in that order, since later steps read what earlier ones stored. Leaving
 * runs through ExitFight, which gives up the current slot, sends the fighters home, destroys them
 * and then releases the view and fight data. The destructor repeats the essential part for a fight
 * that was not exited. The fighter lists, the setup and the current slot are the state these steps
 * share.
 */
#include "fight/controller/fight_controller.h"

#include "fight/internal/controller/fight_controls.h"
#include "core/system/channel_log.h"

#include <algorithm>
#include <stdexcept>

#include "content/config/attack_boost_entry.h"
#include "base/switch_flags.h"
#include "fight/internal/controller/controller_parts.h"
#include "fight/controller/fighter_ops.h"
#include "fight/rules/fight_rule_action_host.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/random.h"

namespace riposte {
namespace {

// The pointer lives inside a function, so it is set up on first use whatever the order of static
// initialisation. The reference returned lets callers read and write the same slot.
FightController*& CurrentSlot() {
  static FightController* current = nullptr;
  return current;
}

float& PreparationTime() {
  static float seconds = 0.0f;
  return seconds;
}

}  // namespace

FightController* FightController::Current() { return CurrentSlot(); }

// One controller cannot replace another directly: the slot has to be cleared with null first.
// Setting the value it already holds is refused and logged as well, including null over null.
// MakeOwnedParts writes the slot itself and does not pass through this check.
void FightController::SetCurrent(FightController* controller) {
  FightController*& current = CurrentSlot();
  if (controller == current || (controller != nullptr && current != nullptr)) {
    Log::Error("FightController: refused change of the current controller");
    return;
  }
  current = controller;
}

float FightController::GetLastPreparationTime() { return PreparationTime(); }
void FightController::SetLastPreparationTime(float seconds) { PreparationTime() = seconds; }
bool FightController::GetTimerSwitch() { return !SwitchFlags::Get26(); }

FightController::FightController(FightSetupPtr setupArg, LoadoutPtr player,
                                 std::vector<LoadoutPtr> opponentList, PresenterRef presenterArg,
                                 std::optional<int32_t> seed, std::shared_ptr<FightStateHost> state,
                                 MoveBuilder moves)
    : moveBuilder_(std::move(moves)) {
  // Refused before anything is touched: the fight cannot run without these.
  if (!setupArg) throw std::invalid_argument("FightController: no fight setup");
  if (!player) throw std::invalid_argument("FightController: no player loadout");
  if (opponentList.empty() || !opponentList.front()) {
    throw std::invalid_argument("FightController: no opponent to fight");
  }
  SetStateHost(std::move(state));

  SeedGenerators(seed);
  MakeOwnedParts();
  viewRoot = controller_names::kViewRoot;
  setup = std::move(setupArg);
  opponents = std::move(opponentList);
  playerLoadout = std::move(player);
  // The shared fight data starts clean.
  parts::ResetMovesForFight();
  TakeSides();
  // True just for a standalone raid, which then goes without the statistics set-up.
  const bool standalone = SetRaidBossHealth();
  StartTracker();
  FightRulesHost& rulesHost = FightHosts::Rules();
  // Comes after TakeSides, which may have replaced the arena. An arena from 100 to 900 is passed
  // on as left 100 and width 800.
  rulesHost.SetArenaLeft(arena.left);
  rulesHost.SetArenaWidth(arena.right - arena.left);
  if (!standalone) parts::StatsSetup(statistics.get(), *this);
  MakeView();
  MakeFighters();
  ConnectPresenter(std::move(presenterArg));
  BeginFirstRound();
  rulesHost.SetTimeDivisor(1);
  if (!SwitchFlags::Get6()) opponentLoadout->autoControl = false;
  fightersSettled = false;
  FightControls::Enable();
}

void FightController::SetStateHost(std::shared_ptr<FightStateHost> state) {
  // A missing host is replaced by a default one, so that GetStateHost has an object to return.
  stateHost_ = state ? std::move(state) : std::make_shared<FightStateHost>();
}

// With a seed, the fight's draws can be repeated. Without one, both generators start from the
// present state of the shared ones, which is copied and not advanced.
void FightController::SeedGenerators(std::optional<int32_t> seed) {
  // The fight's generators before anything draws.
  if (seed) {
    random_.Seed(*seed);
  } else {
    random_.Game().SetState(RandomUtils::Generator().State());
    random_.Engine().set_state(engine::Random::state());
  }
  // The current generator points at a member of this controller, so LetGoOfCurrent and the
  // destructor both have to clear it.
  FightRandom::SetCurrent(&random_);
}

void FightController::MakeOwnedParts() {
  moveSelector = parts::MakeSelector(*this);
  rules = parts::MakeRules();
  ruleActionHost = FightRuleActionHost::InstallFor(*this);
  statistics = parts::MakeStatistics();
  CurrentSlot() = this;
  FightContext::SetCurrent(this);
}

void FightController::TakeSides() {
  // Needs opponentIndex within the list and a loadout at that place; the constructor has checked
  // the first entry only.
  opponentLoadout = opponents[static_cast<size_t>(opponentIndex)];
  opponentControl = opponentLoadout->controlProfile;
  playerLoadout->SaveSlots(playerSlots);
  opponentLoadout->SaveSlots(opponentSlots);
  // The arena's start points become the loadouts' home points.
  if (setup->hasArena) arena = setup->arena;
  playerLoadout->homePoint = arena.playerStart;
  opponentLoadout->homePoint = arena.opponentStart;
}

// Sets the boss's starting health for kind 21 with a raid setup and leaves other fights alone. The
// result tells the constructor whether the raid is standalone.
bool FightController::SetRaidBossHealth() {
  if (GetKind() != 21 || !setup->IsRaidSetup()) return false;
  if (setup->IsStandaloneRaid()) {
    opponentLoadout->raidValue = -1;
    int32_t divisor = opponentLoadout->raidDivisor;
    if (divisor <= 0) {
      // A divisor of 0 or -1 (the default) would start the boss dead or negative.
      Log::ErrorFormat("FightController: raid divisor {0} of a standalone boss, full health used", divisor);
      opponentLoadout->SetHealth(static_cast<float>(opponentLoadout->maxHealthBase));
    } else {
      // A base health of 1000 with a divisor of 4 starts the boss at 250.
      opponentLoadout->SetHealth(static_cast<float>(opponentLoadout->maxHealthBase / divisor));
    }
    return true;
  }
  // Without a game server no feed gives the boss its health: the set-up's own raid health
  // stands in for it (the boss's full health when the data gives none).
  float boss = setup->GetBossHealth();
  // Written as a negated test so that NaN falls back too. A setup health of 0 with raidValue 5000
  // gives 5000; with raidValue 0 or less the loadout's maxHealth is used.
  if (!(boss > 0.0f)) {
    boss = opponentLoadout->raidValue > 0 ? static_cast<float>(opponentLoadout->raidValue) : opponentLoadout->maxHealth;
  }
  opponentLoadout->SetHealth(boss);
  return false;
}

// Runs before MakeFighters, so the loadouts already carry the tracker's texts, names and
// exclusions when the fighters are created from them.
void FightController::StartTracker() {
  tracker = parts::MakeTracker(*this, *setup);
  // The round number may still be 0 here, and the tracker is then started with round 1.
  parts::TrackerStartRound(tracker.get(), std::max(roundState.roundNumber, 1));
  setup->RefreshCurrentStage();
  parts::TrackerApplyRoundSettings(tracker.get(), *setup);
  parts::TrackerApplyLoadout(tracker.get(), *playerLoadout, true);
  parts::TrackerApplyLoadout(tracker.get(), *opponentLoadout, false);
}

void FightController::MakeView() {
  view = FightHosts::MakeView(*setup);
  view->SetArena(arena);
  arenaMissing_ = view->IsArenaMissing();
}

// Charges are set on the finished player fighter, so they follow its creation. Kind 0 skips the
// preloading of models.
void FightController::MakeFighters() {
  playerFighter = CreateFighter(playerLoadout);
  opponentFighter = CreateFighter(opponentLoadout);
  ApplyRaidCharges();
  ApplyAttackBoosts();
  if (GetKind() != 0) PreloadFighterModels();
  BuildAllLinks();
}

void FightController::ConnectPresenter(PresenterRef presenterArg) {
  viewReady = true;
  presenter = std::move(presenterArg);
  if (auto p = presenter.lock()) {
    p->SetSetup(*setup);
    p->SetFighterCount(GetTimerSwitch() ? 1 : 0);
  }
  // Needs the view from MakeView; the HUD starts out hidden.
  view->SetPresenter(presenter);
  view->SetHudVisible(false);
  view->SetSpecialStage(GetKind() == 18);
  // The charge indicator looks at playerFighter, so this has to follow MakeFighters.
  GetStateHost().SetupHud(IsSpecialSlotFItem(), IsSpecialSlotEItem(), IsRaidChargeIndicatorOn());
}

// Kind 0 starts its first round right here. The other kinds are just marked as in a fight and
// return with the round number still 0.
void FightController::BeginFirstRound() {
  roundState.roundNumber = 0;
  if (GetKind() != 0) {
    setup->SetInFight(true);
    return;
  }
  GetStateHost().PlayMusicOnce(controller_names::kMusicTrack);
  ResetRound();
  RegisterRules();
  BeginRoundIntro();
  SetControlsEnabled(true);
  FightRulesHost& rulesHost = FightHosts::Rules();
  rulesHost.RefreshHubs();
  rulesHost.SendFightStartNotice();
}

// Also runs after ExitFight, so each global is cleared only if it still points here; otherwise a
// newer fight would lose its own.
FightController::~FightController() {
  StopNoticeTimer();
  // A controller that was never exited still must not leave a dangling Current.
  if (CurrentSlot() == this) {
    CurrentSlot() = nullptr;
    FightControls::Disable();
  }
  DestroyAllFighters();
  if (FightContext::Current() == this) FightContext::SetCurrent(nullptr);
  if (FightRandom::Current() == &random_) FightRandom::SetCurrent(nullptr);
  if (ruleActionHost) ruleActionHost->Uninstall();
}

void FightController::StopNoticeTimer() {
  // The running job only: a controller that goes with the scene must not bring up a runner.
  if (noticeJob_) {
    // The job is looked up by its handle, since it may have ended by now, and is stopped only when
    // found.
    if (auto job = RunnerJob::Find(noticeJob_)) job->Stop();
  }
  noticeJob_ = engine::Routine();
}

// Null is ignored, because GetKind and others use setup without a check.
void FightController::SetSetup(FightSetupPtr s) {
  if (s) setup = std::move(s);
}

// The flag goes up before anything else, so a second call, even one made from within these steps,
// does nothing. Fighters are sent home before they are destroyed, because that step walks
// activeFighters.
void FightController::ExitFight() {
  if (exited_) return;
  exited_ = true;
  StopNoticeTimer();
  // The pacing log reads the fight it closes before the fight lets go of Current.
  if (ChannelFightReport* report = ChannelLog::DebugFightReport()) report->OnFightExit();
  LetGoOfCurrent();
  setup->SetInFight(false);
  setup->ApplyPendingReroll();
  SendFightersHome();
  // Every fighter goes, the ones still waiting for their first tick too.
  DestroyAllFighters();
  UndoAttackBoosts();
  parts::SelectorClear(moveSelector.get());
  parts::ReleaseSkeletonPool();
  if (GetKind() != 0) GetStateHost().PlayMusicOnce(controller_names::kMusicTrack);
  if (view) {
    view->Clear();
    view->Destroy();
    // From here on, view calls that test the pointer do nothing.
    view.reset();
  }
  ReleaseFightData();
  if (ruleActionHost) ruleActionHost->Uninstall();
}

// The token is reset before the presenter's listener is removed, so a copy of the listener kept
// elsewhere goes quiet as well.
void FightController::LetGoOfCurrent() {
  // The side panels stop reporting to this fight.
  relayToken_.reset();
  if (auto p = presenter.lock()) p->ListenToSidePanels(nullptr);
  FightControls::Disable();
  SetCurrent(nullptr);
  if (FightContext::Current() == this) FightContext::SetCurrent(nullptr);
  if (FightRandom::Current() == &random_) FightRandom::SetCurrent(nullptr);
}

void FightController::SendFightersHome() {
  ResetFightersForRound();
  FightHosts::Rules().SetTimeDivisor(1);
  parts::TrackerResetState(tracker.get());
  ReturnFightersHome();
}

void FightController::ReleaseFightData() {
  FightStateHost& state = GetStateHost();
  // The model cache survives the fight while there is enough memory.
  if (!state.HasEnoughMemory()) state.ClearModelCache();
  parts::ResetMovesForFight();
  state.AfterFight();
  state.SettleProtectedRecords();
  state.ClearTypeCache();
}

// UndoAttackBoosts walks the same list with the same filter, so the setup's entries must stay the
// same between the two for the factors to come back.
void FightController::ApplyAttackBoosts() {
  for (const auto& entry : setup->GetOpponentList()) {
    if (!entry || entry->GetKind() != 11) continue;
    if (const auto* boost = dynamic_cast<const AttackBoostEntry*>(entry.get())) boost->Apply(attackFactors);
  }
}

void FightController::UndoAttackBoosts() {
  for (const auto& entry : setup->GetOpponentList()) {
    if (!entry || entry->GetKind() != 11) continue;
    if (const auto* boost = dynamic_cast<const AttackBoostEntry*>(entry.get())) boost->Undo(attackFactors);
  }
}

// Gathers active, pending and late fighters into one list that keeps them alive until the end. The
// original lists are emptied first, so the calls below find no fighter waiting in them.
void FightController::DestroyAllFighters() {
  std::vector<FighterPtr> doomed;
  doomed.swap(activeFighters);
  doomed.insert(doomed.end(), pendingFighters.begin(), pendingFighters.end());
  doomed.insert(doomed.end(), lateFighters_.begin(), lateFighters_.end());
  pendingFighters.clear();
  lateFighters_.clear();
  removedFighters.clear();
  // The destroyed ones are kept in activeFighters while DestroyFighter runs, so that the others
  // drop them as opponents.
  activeFighters = doomed;
  for (const auto& f : doomed) {
    if (f) DestroyFighter(f.get());
  }
  activeFighters.clear();
  playerFighter.reset();
  opponentFighter.reset();
}

// Cuts the links to parent, view, opponents, rules and selector before the fighter itself is
// destroyed, so none of them is left with a dead fighter. The caller must hold a reference, as
// only a bare pointer comes in.
void FightController::DestroyFighter(Fighter* fighter) {
  if (fighter == nullptr) {
    Log::Error("FightController: no fighter to destroy");
    return;
  }
  if (Fighter* parent = fighter_ops::GetParent(*fighter)) fighter_ops::RemoveChild(*parent, *fighter);
  if (view) view->RemoveFighter(*fighter);
  for (const auto& f : activeFighters) {
    if (!f || f.get() == fighter) continue;
    fighter_ops::RemoveOpponent(*f, *fighter);
    // Once the fighter is off the list, the others choose a target again, so that none keeps
    // aiming at it.
    fighter_ops::RetargetOpponent(*f);
  }
  parts::RulesRemoveFighter(rules.get(), *fighter);
  parts::SelectorRemoveFighter(moveSelector.get(), *fighter);
  fighter_ops::Destroy(*fighter);
}

void FightController::ResetFightersForRound() {
  for (const auto& f : activeFighters) {
    if (!f) continue;
    fighter_ops::SetKnockedDown(*f, false);
    fighter_ops::SetStaggered(*f, false);
    LoadoutPtr loadout = fighter_ops::GetLoadout(*f);
    if (!loadout) continue;
    // The heal is given once: fightersSettled is set below, so a second call clears the flags
    // again but adds no health until something lowers it.
    if (!fightersSettled) loadout->AddHealthClamped(setup->roundHeal);
    loadout->flagH = true;
    loadout->flagJ = false;
    loadout->auxInt4 = 0;
    loadout->flagC = false;
    loadout->flagD = false;
    loadout->defeated = false;
    loadout->flagE = true;
    loadout->RefreshStats();
  }
  fightersSettled = true;
  if (auto p = presenter.lock()) {
    for (int side = 0; side < 2; ++side) {
      if (p->HasSidePanel(side)) p->ResetSidePanel(side);
    }
  }
}

// Fighters with a parent are queued on the way and removed by the flush at the end; those without
// one stay in the fight.
void FightController::ReturnFightersHome() {
  // Copied: queueing a linked fighter for removal must not disturb the walk.
  std::vector<FighterPtr> fighters = activeFighters;
  for (const auto& f : fighters) {
    if (!f) continue;
    fighter_ops::ReturnHome(*f);
    if (fighter_ops::GetParent(*f) != nullptr) QueueLinkedForRemoval(f.get());
  }
  // Running rules and queued moves are dropped before the flush takes the linked fighters out.
  parts::RulesClearActive(rules.get());
  parts::SelectorClearQueues(moveSelector.get());
  FlushRemovedFighters();
}

// Needs a presenter, permission and a fight not yet paused. Without a presenter the state stays
// unpaused, as there would be no panel to resume from.
void FightController::Pause() {
  auto p = presenter.lock();
  if (!p || !pauseAllowed || paused) return;
  paused = true;
  p->ShowPause();
}

// The reason goes to the log and does not change the outcome. Unlike Pause, this does not ask
// pauseAllowed, so a paused fight can still go on after pausing has been forbidden.
void FightController::Resume(bool reason) {
  Log::InfoFormat("FightController: resume (from the pause panel: {0})", reason);
  auto p = presenter.lock();
  if (!p || !paused) return;
  paused = false;
  p->HidePause();
}

void FightController::TogglePause() {
  if (GetKind() == 0) return;
  if (paused) {
    Resume(false);
  } else {
    Pause();
  }
}

// --- queries ---

std::vector<Fighter*> FightController::GetFighters() const {
  std::vector<Fighter*> fighters;
  // Active fighters come first, then pending ones; those in lateFighters_ are not listed. The
  // pointers are bare and hold no fighter alive.
  for (const auto* list : {&activeFighters, &pendingFighters}) {
    for (const auto& f : *list) {
      if (f) fighters.push_back(f.get());
    }
  }
  return fighters;
}


int32_t FightController::GetKind() const { return setup->GetKind(); }

Fighter* FightController::GetInputFighter(int side) {
  if (side == 0) return playerFighter.get();
  if (side == 1) return opponentFighter.get();
  return nullptr;
}

// Gives 1 for an opponent under automatic control and 2 otherwise.
int FightController::GetOpponentControlKind() const { return opponentLoadout->autoControl ? 1 : 2; }

int32_t FightController::GetSecondsLeft() const { return roundState.SecondsLeft(); }

int32_t FightController::GetFramesLeft() const { return roundState.framesLeft; }

// The clock counts down, so a round of 3600 frames with 3000 left has run for 600.
int32_t FightController::GetFramesElapsed() const { return roundState.RoundFrames() - roundState.framesLeft; }

int32_t FightController::GetRoundFrames() const { return roundState.RoundFrames(); }

bool FightController::IsSpecialSlotFItem() const {
  return FightHosts::Rules().IsSpecialSlotItem(*playerLoadout, true);
}

bool FightController::IsSpecialSlotEItem() const {
  return FightHosts::Rules().IsSpecialSlotItem(*playerLoadout, false);
}

// The indicator needs a raid fight, at least one charge left and the same slot test as
// IsSpecialSlotFItem. Before the player fighter exists the answer is false.
bool FightController::IsRaidChargeIndicatorOn() const {
  return IsRaidFight() && playerFighter && fighter_ops::GetRaidCharges(*playerFighter) > 0 &&
         FightHosts::Rules().IsSpecialSlotItem(*playerLoadout, true);
}

}  // namespace riposte
