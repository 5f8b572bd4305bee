#pragma once
// The one object that owns a duel from the moment the game rules start it until the fight screen
// is left: both sides' loadouts and fighters, the round state and result, the rule runtime, the
// move selector, the event tracker, the statistics and the view. The fight screen steps it once
// per rendered frame (Update: one fixed tick of 1/60 s, two at double speed); it resolves
// contacts and hits, runs the round and fight flow, and hands the result to the game rules.
//
// One class, its operations spread over a file per topic: construction and exit
// (fight_controller.cpp), the tick (fight_tick.cpp), rounds (round_flow.cpp), the fight end
// (fight_end.cpp), fighters and their events (fighter_creation.cpp), the raid feed, forced
// knock-out and relays (controller_relays.cpp).
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/fight/attack_data.h"
#include "fight/controller/fight_hosts.h"
#include "platform/engine/routine.h"
#include "fight/controller/fight_records.h"
#include "fight/fighter/control_hook.h"
#include "fight/fighter/fight_context.h"
#include "fight/fighter/move_builder.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/runtime/fight_event_snapshot.h"
#include "fight/setup/fight_setup.h"
#include "foundation/random/fight_random.h"
#include "generic/snapshot_pool.h"

namespace riposte {

class Fighter;
class RuleRuntime;
class MoveSelector;
class FightEventTracker;
class FightStatistics;
class AttackInterval;
class FightRuleActionHost;
class MoveComponent;
class AttackInterval;
class MoveData;
class MoveEvent;
struct HitInfo;
struct FighterEventArgs;
struct HitMessageEntry;
class AttackData;

using FighterPtr = std::shared_ptr<Fighter>;

// An entry that can decide a round (the result provider): 1 the player side won, 2 the
// opponent side, anything else undecided.
class RoundDecider {
 public:
  virtual ~RoundDecider() = default;
  virtual int GetDecidedSide() const = 0;
};

class FightController : public FightContext {
 public:
  // Refuses (std::invalid_argument) a missing setup or an empty opponent list. The fight's
  // generators start from `seed`; without one they go on from the shared generators' states
  // (a caller that seeded those for the fight gets the same fight). `state` answers what the
  // fight asks of the game state, HUD, online client and console; null: the default host
  // (nothing recorded, enough memory, online, no console). `moves` gives every fighter of the
  // fight its moves and reactions; the default: every move of the definitions store and no
  // reaction entries.
  FightController(FightSetupPtr setup, LoadoutPtr player, std::vector<LoadoutPtr> opponents,
                  PresenterRef presenter, std::optional<int32_t> seed = std::nullopt,
                  std::shared_ptr<FightStateHost> state = nullptr, MoveBuilder moves = {});
  ~FightController() override;
  FightController(const FightController&) = delete;
  FightController& operator=(const FightController&) = delete;

  // --- static ---
  static FightController* Current();
  static void SetCurrent(FightController* controller);
  static float GetLastPreparationTime();
  static void SetLastPreparationTime(float seconds);
  static bool GetTimerSwitch();
  // The switch flags' fight report switch.
  static bool ReportSwitch();
  // Fight kind 5 logs the fighters' items instead of preloading their models.
  static inline bool diagnosticSwitch = false;

  // --- queries ---
  int32_t GetKind() const;
  bool IsRaidFight() const { return GetKind() == 21; }
  bool IsKindZero() const { return GetKind() == 0; }
  bool IsFighting() const { return fightState == kFightFighting; }
  bool IsNotStarted() const { return fightState == kFightNotStarted; }
  bool IsFightFinished() const { return fightFinished; }
  int32_t GetFrame() const { return frameCount; }
  int32_t GetTickCount() const { return tickCount; }
  int32_t GetRoundNumber() const { return roundState.roundNumber; }
  int32_t GetFightState() const { return fightState; }
  FightSetup& GetSetup() { return *setup; }
  const FightSetupPtr& GetSetupPtr() const { return setup; }
  void SetSetup(FightSetupPtr s);
  RoundState& GetRoundState() { return roundState; }
  const FightArena& GetArena() const { return arena; }
  FightView* GetView() { return view.get(); }
  RuleRuntime* GetRuleRuntime() { return rules.get(); }
  FighterLoadout& GetPlayerLoadout() { return *playerLoadout; }
  FighterLoadout& GetOpponentDefinition() { return *opponentLoadout; }
  const LoadoutPtr& GetOpponentLoadoutPtr() const { return opponentLoadout; }
  // What the fighters ask of the fight.
  Fighter* GetPlayerFighter() const override { return playerFighter.get(); }
  Fighter* GetOpponentFighter() const override { return opponentFighter.get(); }
  int GetFightKind() const override { return GetKind(); }
  std::vector<Fighter*> GetFighters() const override;
  void RecordReaction(Fighter& fighter) override { OnReactionStarted(fighter); }
  Fighter* GetInputFighter(int side);
  int GetOpponentControlKind() const;
  bool IsPlayerRoundDecided() const { return playerLoadout->flagD; }
  bool IsSlowMotionHeld() const { return slowMotionHeld; }
  void SetMirrorInput(bool on) { mirrorInput = on; }
  int32_t GetSecondsLeft() const;
  int32_t GetFramesLeft() const;
  int32_t GetFramesElapsed() const;
  int32_t GetRoundFrames() const;
  bool IsSpecialSlotFItem() const;
  bool IsSpecialSlotEItem() const;
  bool IsRaidChargeIndicatorOn() const;
  FightResult& GetResult() { return result; }
  const RoundResult& GetRoundResult() const { return roundResult; }
  const std::vector<FighterPtr>& GetActiveFighters() const { return activeFighters; }
  const std::vector<FighterPtr>& GetPendingFighters() const { return pendingFighters; }
  bool IsPaused() const { return paused; }
  std::shared_ptr<FightPresenter> GetPresenter() const { return presenter.lock(); }
  // The game state's host the fight calls (never null).
  FightStateHost& GetStateHost() const { return *stateHost_; }
  // Replaces the host from the next call on; null: the default host.
  void SetStateHost(std::shared_ptr<FightStateHost> state);
  // The fight's own generators: every draw of the fight comes from them, nothing else does.
  FightRandom& GetRandom() { return random_; }
  const FightRandom& GetRandom() const { return random_; }

  // --- lifecycle ---
  void ExitFight();
  void DestroyFighter(Fighter* fighter);
  void ResetFightersForRound();
  void ReturnFightersHome();
  bool ForceKnockOut(int side, bool settle);
  void Pause();
  void Resume(bool reason);
  void TogglePause();
  void ApplyRaidDamage(const std::string& name, int32_t damage, int32_t bossHealthLeft);
  void ShowNextDamageNotice();

  // --- tick ---
  void Update();
  void FixedStep();
  void Tick();
  void ViewStep();
  void PlaceFighters();
  void AlignFighters(const std::vector<Fighter*>& started);
  void SeparateFighters();
  void UpdateLinks();
  void ResolveAttacks();
  void CheckZones();
  void FlushRemovedFighters();
  void EndFighterTicks();
  void SetSlowMotion(bool on, bool force);
  void SetSlowMotionHeld(bool on);
  void ApplySlowMotionRequest();
  // The move's frame windows (the segments the fighter raises), not its condition nodes.
  void OnComponentStarted(Fighter& fighter, Fighter* other, const AttackInterval& component);
  void OnComponentEnded(Fighter& fighter, Fighter* other, const AttackInterval& component);

  // --- rounds ---
  void SetupRound();
  // Round retry and restart: each does nothing in fight kind 0.
  void TakeSnapshots();
  static void RestoreFighter(Fighter& fighter, const RoundSnapshot& snapshot);
  // The last round again from its start values.
  void RetryRound();
  // The match again from the last round's start values, round count and wins cleared.
  void Rematch();
  // From the first opponent again. Every loadout gains one health point: no full heal.
  void RestartFight();
  // RestartFight, then the fight entered again through the game rules.
  void RestartThroughRules();
  const RoundSnapshot& GetPlayerSnapshot() const { return playerSnapshot; }
  const RoundSnapshot& GetOpponentSnapshot() const { return opponentSnapshot; }
  static void FillRoundIntro(FightSetup& setup, FighterLoadout& player, FighterLoadout& opponent,
                             const std::vector<LoadoutPtr>& opponents, int32_t index,
                             RoundIntro& intro);
  void StartNextRound();
  void BeginRoundIntro();
  void StartFighting();
  void OnBannerFinished(int kind);
  void SetFightState(int32_t state);
  void OnFighterMoveEvent(Fighter& fighter, const MoveData* move);
  void RoundFlow();
  LoadoutPtr GetRoundWinner(bool winner) const;
  void EndRound(LoadoutPtr winner, LoadoutPtr loser, int32_t reason);
  void FinishRound();
  void RecordRoundStatistics(const LoadoutPtr& winner);
  void NextMatch(bool nextOpponent);
  void ResetRound();
  void SetResultProvider(FightModifierPtr item);
  void SetControlsEnabled(bool on);
  void ReplayHeldDirections();
  int32_t GetSidePanelValue(int side) const;

  // --- fight end ---
  void RecordFightEvent(int32_t type, int32_t side);
  // Both main fighters' values as the tracker's last event saw them.
  const FightEventSnapshot& GetEventSnapshot() const { return eventSnapshot; }
  void FillResult(int32_t type);
  void ClearRoundValues();
  void EndFight(LoadoutPtr winner, LoadoutPtr loser);
  void RecordFightStatistics(const LoadoutPtr& winner);
  void ShowEndOnSidePanels(bool on);
  void FinishFight();
  void FinishRaidFight();
  void FinishWithResult(int32_t outcome);
  // A raid round that can no longer count ends as the opponent's win.
  void EndAsLost() { FinishWithResult(2); }
  void Surrender();
  // The player leaves (the pause panel's quit, confirmed): the rules count the fight lost.
  void LeaveFight();
  // A person's leave, taken with the presses at the next update (LeaveFight then).
  void RequestLeave();
  void LeaveFightNow() { FinishWithResult(-1); }
  // The fight's result was handed over, at its end or because the player left it.
  bool IsOverAndSettled() const { return resultApplied && (fightFinished || leftFight_); }
  void OnMilestoneCounted(const std::string& key, int32_t amount);
  void ShowNextQueued();
  void OnQueuedItemClosed();
  void SortQueue();
  void ShowFightResult(const std::shared_ptr<void>& data);
  void ShowRaidRoundResult(const std::shared_ptr<void>& data);
  void ShowRaidEndResult(const std::shared_ptr<void>& data);
  // The presenter's user-interface events: commands, and the notice panel's close.
  void OnPresenterCommand(int code);
  void OnNoticeDone() {}

  // --- fighters and their events ---
  FighterPtr CreateFighter(const LoadoutPtr& loadout);
  void SubscribeFighter(Fighter& fighter);
  void AddPendingFighter(const FighterPtr& fighter);
  void OnChildFighterCreated(const FighterPtr& fighter) { AddPendingFighter(fighter); }
  void RemoveFighter(Fighter* fighter);
  void RemoveFighterAt(int index, Fighter* fighter);
  void DetachFromLists(Fighter* fighter);
  Fighter* GetFighterBySide(int side);
  Fighter* GetFighterByIndex(int index);
  static bool IsValidSideIndex(int index);
  void ResetSideMeter(int side);
  void SetOpponentControllerByName(const std::string& name);
  void SaveCarryOver(Fighter* fighter);
  void RestoreCarryOver(Fighter* fighter);
  void RegisterRules();
  void RegisterFighterRules(Fighter* fighter);
  void RefreshPlayerRecords();
  void RefreshOpponentRecords();
  void ApplyRoundEntries(const LoadoutPtr& loadout);
  void RecreatePlayerFighter();
  // The common end of RetryRound, Rematch and RestartFight.
  void ResetForReplay(bool showViews);
  void RecreateOpponentFighter();
  // Replaces the fighter in the slot with a new one from the loadout, keeping its carry-over.
  void RecreateFighter(FighterPtr& slot, const LoadoutPtr& loadout);
  void BuildAllLinks();
  void BuildLinks(Fighter* fighter);
  void QueueLinkedForRemoval(Fighter* child);
  void PreloadFighterModels();
  void CollectModelNames(std::vector<std::string>& a, std::vector<std::string>& b) const;
  static bool SameAsLastPreload(const std::vector<std::string>& a, const std::vector<std::string>& b);
  static void RememberPreload(std::vector<std::string> a, std::vector<std::string> b);
  void LogFighterItems() const;
  void OnMoveBegun(Fighter& fighter, const MoveData* move);
  // The round-end banner, once per round, chosen by the winner's reason (from OnMoveBegun).
  void ShowRoundEndBanner();
  void OnFighterTicked(Fighter& fighter);
  void OnFighterSelected(Fighter* chosen) { (void)chosen; }
  void OnIndicatorChanged(int32_t kind, float value, int32_t count, int32_t sideIndex);
  void OnIndicatorCount(int32_t kind, int32_t count);
  void OnComboEnded(Fighter& fighter);
  void OnGotUp(Fighter& fighter, int32_t value);
  void OnReactionStarted(Fighter& fighter);
  void OnCommandCleared(Fighter& fighter);
  // The four command events of a fighter (its action signals D, A, B and C). The owner of the
  // rule command and of the camera tween is the raising fighter.
  void OnRuleCommand(MoveEvent& record);
  void OnViewCommand(MoveEvent& record);
  void OnViewEffectCommand(MoveEvent& record);
  void OnCameraTweenCommand(MoveEvent& record);
  // Only the outro of a round that ended and is not yet finished counts: a late report (the
  // screen's outro runs on while the next round's banner shows) must not end a round twice.
  void OnOutroFinished() {
    if (RoundAwaitsOutro()) outroDone = true;
  }
  bool RoundAwaitsOutro() const;

  // --- view and camera relays ---
  void ShowZone(const std::string& a, const std::string& b, float width);
  void PlaceZone(uint8_t side, float x, float y, float alpha = 255.0f);
  void HideZone();
  void FadeZone(float step);
  void SetFighterVisible(Fighter& fighter, bool visible);
  void ShowNodeText(const Point3& at, const Point2& direction, const std::string& text, float a, float b);

  // --- fields, in declared order ---
  CarryOver carryOver;
  bool pauseAllowed = false;
  bool paused = false;
  int32_t tickCount = 0;
  int32_t frameCount = 0;
  FightSetupPtr setup;
  std::vector<FighterPtr> activeFighters;
  // This tick's fighters for the attack checks, which a hit may add to.
  SnapshotPool<FighterPtr> attackSnapshots;
  std::vector<FighterPtr> pendingFighters;
  std::vector<FighterPtr> removedFighters;
  RoundState roundState;
  // The records handed to the fight's modifiers with an event; reset with each round.
  ModifierEventRecord modifierEvents[2];
  bool firstHitLanded = false;
  bool viewEnabled = true;
  bool simulationEnabled = true;
  FightArena arena;
  std::shared_ptr<FightView> view;
  std::deque<std::pair<std::string, int32_t>> damageNotices;
  bool noticeSlotFree = true;
  bool fightFinished = false;
  bool outroDone = false;
  bool viewReady = false;
  bool leaving = false;
  bool resultApplied = false;
  bool leftFight_ = false;
  std::vector<LoadoutPtr> opponents;
  LoadoutPtr playerLoadout;
  LoadoutPtr opponentLoadout;
  LoadoutPtr savedLoadout;
  FighterPtr playerFighter;
  FighterPtr opponentFighter;
  std::shared_ptr<ControlProfile> opponentControl;
  FightResult result;
  FightModifierPtr resultProvider;
  // This fight's side factors of the attacks (boosts and decays): the shared records stay as loaded.
  AttackSideFactors attackFactors;
  int32_t roundEndReason = 0;
  std::shared_ptr<FightStatistics> statistics;
  bool queueRequested = false;
  std::vector<MilestoneEntry> postFightQueue;
  bool queueShowing = false;
  bool roundResultPending = false;
  bool fightersRebuilt = false;
  bool queueWaiting = false;
  bool exchangeThisTick = false;
  RoundResult roundResult;
  SlotRecord playerSlots, opponentSlots;
  bool mirrorInput = false;
  float fightDuration = 0.0f;
  bool noRoundLost = true;
  FightTally tally;
  bool clampActive = false;
  uint8_t clampSide = 0;
  float clampMinX = -3.4028235e38f;
  float clampMaxX = -3.4028235e38f;
  float clampWidth = 0.0f;
  int32_t exchangeTicks = 0;
  bool roundEndShown = false;
  bool slowMotion = false;
  bool fightersSettled = false;
  float slowMotionTime = 0.0f;
  bool slowMotionHeld = false;
  bool slowMotionRequest = false;
  RoundSnapshot playerSnapshot, opponentSnapshot;
  bool playerKnockedDown = false;
  bool knockOutDeferred = false;
  bool knockOutFailed = false;
  int32_t opponentIndex = 0;
  std::string viewRoot;
  int32_t fightState = kFightNotStarted;
  PresenterRef presenter;
  std::shared_ptr<FightStateHost> stateHost_;
  MoveBuilder moveBuilder_;
  std::shared_ptr<MoveSelector> moveSelector;
  std::shared_ptr<FightEventTracker> tracker;
  std::shared_ptr<RuleRuntime> rules;
  std::weak_ptr<HitInfo> lastHit;
  // Taken afresh before every event the tracker is handed.
  FightEventSnapshot eventSnapshot;

  // hits
  // The rule hooks around the defender's critical roll and the application of a resolved hit.
  void OnBeforeCritical(FighterEventArgs& event);
  void OnAfterCritical(FighterEventArgs& event);
  void ResolveHit(FighterEventArgs& event);
  // ResolveHit's steps: the rules' say on the critical, stagger and knockdown rolls; the push
  // back; the damage and what it heals the attacker; the tally; the statistics.
  void SettleHitRolls(Fighter& defender, HitInfo& hit, const AttackData& attack, int kind);
  void PushDefender(Fighter& defender, const HitInfo& hit, const Fighter& attacker, const AttackData& attack);
  void ApplyHitDamage(Fighter& defender, HitInfo& hit, const AttackData& attack);
  void CountHitInTally(const HitInfo& hit, const FighterLoadout& defender);
  void RecordHitStatistics(const HitInfo& hit, const FighterLoadout& defender, const Fighter& attacker);
  void FireHitRuleEvent(Fighter& fighter, HitInfo& hit, int eventKind);
  // True when the fighter is no longer alive; nothing in fight kind 0.
  bool ChangeHealth(Fighter& fighter, float delta) override;
  // Sides 1 (player) and 2 (opponent); others log an error.
  bool ChangeHealthBySide(int side, float delta);
  void ZeroHealthBySide(int side);
  void GainFromDamage(Fighter* fighter, float damage);
  void RecordExchange(const HitInfo& hit, int side);
  // A raid round's hit on the boss, appended to the player side's record of the presenter.
  void RecordRaidHit(const HitInfo& hit, const AttackData& attack);
  static std::string StrongestAttackEntry(const AttackData* attack);
  static bool HasExcludedAttackEntry(const AttackData* attack);
  static const HitMessageEntry* HitMessageFor(bool critical, bool headUnblocked, bool knockdown);

 private:
  // The constructor's steps, in their order.
  void SeedGenerators(std::optional<int32_t> seed);
  // The selector, rules, rule action host and statistics; this fight made current.
  void MakeOwnedParts();
  // The opponent's loadout and both sides' saved slots and home points on the arena.
  void TakeSides();
  // A raid boss round's boss health; true for a standalone raid (it keeps no statistics).
  bool SetRaidBossHealth();
  void StartTracker();
  void MakeView();
  void MakeFighters();
  void ConnectPresenter(PresenterRef presenterArg);
  void BeginFirstRound();
  // Tick's steps.
  void UpdateFighters(std::vector<Fighter*>& started);
  // The fighters spawned since the last tick get their first update and join the active ones.
  void UpdateArrivingFighters();
  // The tick's event to the tracker, the camera and rig, and both main fighters redrawn.
  void StepViewOfTick();
  // The slow motion's clock, and its end after the rules' duration.
  void StepSlowMotion();
  // StartNextRound's steps: the round's flags cleared, its banner, each fighter's round begun.
  void ClearRoundFlags();
  void ShowRoundStartBanner();
  void BeginFightersRound();
  // ExitFight's steps.
  void LetGoOfCurrent();
  void SendFightersHome();
  void ReleaseFightData();
  // Fills the result and the event snapshot, then routes the event to the tracker.
  void HandToTracker(int32_t type, int32_t side);
  void DestroyAllFighters();
  void StopNoticeTimer();
  bool exited_ = false;
  FightRandom random_{0};
  engine::Routine noticeJob_;
  // Fighters that the tick's fighter loops must not see yet (spawned while the arriving ones
  // had their first update).
  bool flushingPending_ = false;
  std::vector<FighterPtr> lateFighters_;
  // Presses and releases since the last tick, in the order they came.
  std::vector<ControlPress> waitingPresses_;
  void ApplyPress(const ControlPress& press);

 public:
  // arena zone and input mirror
  // The zone applies and x lies within its bounds (both bounds inside).
  bool ZoneContains(float x) const;
  // Sets the fighter's zone flag from its root node; entering fires rule event 12, leaving 13.
  void CheckZone(Fighter& fighter);
  // With the input mirror on, directions 1..8 are mirrored (1 <-> 5, 2 <-> 6, ...).
  int32_t MirrorDirection(int32_t index) const;

  // attack boosts: the set-up's kind-11 entries switch on the boosts of their moves' attacks
  // in this fight's side factors when it starts (the first entry of a side wins) and off at its
  // exit; the shared move records are never touched.
  void ApplyAttackBoosts();
  void UndoAttackBoosts();

  // raid charges and the level milestone
  // Raid boss round: a player loadout with a raid item gets the online player's count of that
  // consumable as raid charges, and the raid table's damage and second factors.
  void ApplyRaidCharges();
  // Counts the level milestone when the fight's gain completes the profile's level and the
  // rules' level table goes on to the next level.
  void CheckLevelMilestone(bool won);

  // HUD relays and the event tracker's round effects
  void RelayPanelSetup(int32_t a, int32_t b, float x, float y, float value);
  void RelayPanelValue(int32_t a, int32_t b);
  // The hit-count condition's two counts on the round clock's panel.
  void ShowHitCounts(int32_t player, int32_t opponent) { RelayPanelValue(player, opponent); }
  void SetViewEffectValue(float value);
  void StartViewEffect(const std::shared_ptr<void>& effect);
  void PlayViewEffect();
  // The side panels' extra values: side 1 player, 2 opponent, 3 both.
  void SetPanelValueA(int32_t side, bool on);
  void SetPanelValueB(int32_t side, bool on);
  // Directions and buttons from the HUD, the keys and a second controller (player 0 the
  // player's fighter, 1 the opponent's), and the person's pause and resume (OnPresenterCommand).
  // They come between ticks, whenever a frame runs, so
  // they wait for the controller's next update and take effect at its start, before the tick,
  // through the control hook (which records or replays them): a fight played by keys, by
  // touches or from its record takes them at the same tick.
  void PressDirection(int32_t player, int32_t direction);
  void ReleaseDirection(int32_t player, int32_t direction);
  // The waiting presses taken now (the start of each update and fixed step does it).
  void TakePresses();
  const std::vector<ControlPress>& GetWaitingPresses() const { return waitingPresses_; }
  void OnPausePanelButton(int32_t button);
  void KnockOutFromPanel(int32_t button);
  void OnCinematicStarted();
  void OnCinematicEnded();
  void RequestPause() { Pause(); }
  void RequestPauseAgain() { Pause(); }
  void EnterRoundOver() { SetFightState(kFightRoundOver); }
  void SetSecondLocalPlayer(bool present);
  // A side panel (side 0 player, 1 opponent) reports a new panel index for its fighter.
  void OnSidePanelEvent(int32_t index, const std::string& text, float position, bool flag,
                        int32_t side);
  // What the controller hands its presenter's side panels: OnSidePanelEvent while this
  // controller lives and has not exited.
  SidePanelListener SidePanelRelay();
  void ScaleFighterTime(bool restore);
  void ResetAllMeters();
  void ClearRoundDisplay();
  bool IsResultApplied() const { return resultApplied; }
  FightEventTracker* GetTracker() const { return tracker.get(); }
  FightStatistics* GetStatistics() const { return statistics.get(); }

  // rule actions: the host the rule actions reach this fight through, installed for the
  // fight's life and taken away at its exit (or destruction) once.
  const std::shared_ptr<FightRuleActionHost>& GetRuleActionHost() const { return ruleActionHost; }
  std::shared_ptr<FightRuleActionHost> ruleActionHost;

  // no arena: a view that could show no arena leaves the fight at the first round set-up or
  // tick, once, through the leave path (the rules get an abandoned result); nothing runs after.
  bool IsArenaMissing() const { return arenaMissing_; }
  bool LeftWithoutArena() const { return leftWithoutArena_; }
  // True when the fight was left now or before.
  bool LeaveIfArenaMissing();

 private:
  // Dropped at the exit: a relay still held by a presenter then reaches nothing.
  std::shared_ptr<int> relayToken_ = std::make_shared<int>(0);
  bool arenaMissing_ = false;
  bool leftWithoutArena_ = false;
};

// The fixed texts of the controller.
namespace controller_names {
inline constexpr const char* kViewRoot = "FightViewRoot";
inline constexpr const char* kMusicTrack = "menu_theme";
inline constexpr const char* kKnockOutGroup = "knockout";
inline constexpr const char* kRaidDamageFactor = "raidDamageFactor";
inline constexpr const char* kRaidSecondFactor = "raidSecondFactor";
inline constexpr const char* kAutoControlProfile = "auto";
// The control profile of a side a person plays (the constants' input profile).
inline constexpr const char* kInputControlProfile = "player";
inline constexpr const char* kNoticeFormat = "{} -{}";
}  // namespace controller_names

}  // namespace riposte
