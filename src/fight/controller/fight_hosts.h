#pragma once
// What the fight calls in the folders above it: the fight screen's presenter and view
// (presentation), the game rules, the game state and profile, the HUD, the online client and
// raids, the UI framework and the developer console. Those folders sit above fight/, so app/
// installs their implementations at start-up (each owner adds what it serves). Until then the
// defaults stand for a fight without them: no presenter, a view that shows nothing and centres
// on the arena, rules with a time divisor of 1 and no double speed, nothing recorded or applied.
//
// Tests install recording fakes (tests/support/fight_fakes.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/rules/side_reward_breakdown.h"
#include "base/points.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "fight/controller/fight_records.h"
#include "fight/tracking/fight_stat_def.h"

namespace riposte {

struct HitMessageEntry;
struct HitInfo;
class MoveData;
class MoveEvent;
class ActionInstance;

class Fighter;
class FightSetup;
class FightController;

// The presenter's per-side record: the side record the game rules read at the fight's end (its
// raid hits and triggered perks, named values and reward totals) and what the hit messages count.
class SideStatistics : public SideRewardBreakdown {
 public:
  virtual ~SideStatistics() = default;
  // rule actions: a perk of this side triggered at the frame (ticks while the round clock runs).
  virtual void AddTriggeredPerk(int perkId, int frame);
  // hit resolution: a raid round's hit on the boss at the frame, by the attack interval of the id,
  // with the damage it is reported with.
  virtual void AddRaidHit(const HitInfo& hit, int32_t frame, int32_t attackIntervalId, float damage);

  // hit messages: what the side's message stack counts (the result panels read it).
  int32_t firstHits = 0;
  int32_t headHits = 0;
  int32_t criticals = 0;
  int32_t knockdowns = 0;
  int32_t longestCombo = 0;
  int32_t roundsWon = 0;
  int32_t extraCount = 0;
  int32_t highestLevel = 0;
  std::string highestLevelName;
};
using SideStatisticsPtr = std::shared_ptr<SideStatistics>;

// A milestone reached during the fight, shown after the fight (larger order first).
struct MilestoneEntry {
  int32_t order = 0;
  std::string key;
  int32_t amount = 0;
};

// What a HUD side panel reports to the fight (its key-0 event): a new panel index for its side's
// fighter (side 0 player, 1 opponent), the index's name, the panel's fill and whether the
// change came from a hit.
struct SidePanelEvent {
  int32_t index = 0;
  std::string text;
  float position = 0.0f;
  bool flag = false;
  int32_t side = 0;
};
using SidePanelListener = std::function<void(const SidePanelEvent&)>;

// The fight screen's presenter as the controller calls it. The controller holds it weakly: a
// presenter that is gone is skipped. Banners report their end with
// FightController::OnBannerFinished(kind), commands with OnPresenterCommand(code), a closed queued
// item with OnQueuedItemClosed().
class FightPresenter {
 public:
  virtual ~FightPresenter() = default;

  virtual void SetPaused(bool paused) { (void)paused; }
  virtual void ShowPause() {}
  virtual void HidePause() {}
  virtual void ViewTick() {}
  // Before each fight tick, where a shown fight's frame ends its banners.
  virtual void BeforeTick() {}
  virtual void TickTimer() {}
  virtual void SetSetup(FightSetup& setup) { (void)setup; }
  virtual void SetFighterCount(int count) { (void)count; }
  virtual void SetVisible(bool visible) { (void)visible; }
  virtual void ResetComponents() {}
  virtual void Initialize(SideStatisticsPtr player, SideStatisticsPtr opponent) {
    (void)player;
    (void)opponent;
  }

  // Round clock.
  virtual bool HasTimer() const { return false; }
  virtual void SetupRound(RoundState& state, FighterLoadout& player, FighterLoadout& opponent,
                          bool sidePanelFlag) {
    (void)state, (void)player, (void)opponent, (void)sidePanelFlag;
  }
  virtual void StartClock() {}
  virtual bool IsTimeOver() const { return false; }
  virtual int32_t GetSecondsLeft() const { return 0; }
  virtual int32_t GetFramesLeft() const { return 0; }
  virtual int32_t GetFramesElapsed() const { return 0; }
  virtual int32_t GetRoundFrames() const { return 0; }
  virtual void OnRoundEnd() {}
  // Side panels: side 0 player, 1 opponent. A missing panel answers false / 3 / null.
  virtual bool HasSidePanel(int side) const { (void)side; return false; }
  // Whether this presenter draws side panels at all (a missing one is then an error).
  virtual bool DrawsSidePanels() const { return true; }
  virtual int32_t GetSidePanelValue(int side) const { (void)side; return 3; }
  virtual void ResetSidePanel(int side) { (void)side; }
  virtual void ShowEndOnSidePanel(int side, bool on) { (void)side, (void)on; }
  virtual void ShowCombo(bool isPlayer, int32_t value, int32_t counter) {
    (void)isPlayer, (void)value, (void)counter;
  }
  virtual SideStatisticsPtr GetSideRecord(int side) const { (void)side; return nullptr; }
  virtual void AddSideIcon(bool playerPanel, const std::shared_ptr<void>& record) {
    (void)playerPanel, (void)record;
  }
  virtual void RemoveSideIcon(bool playerPanel, const std::shared_ptr<void>& record) {
    (void)playerPanel, (void)record;
  }
  virtual void UpdateSideIcon(bool playerPanel, float a, float b) { (void)playerPanel, (void)a, (void)b; }
  // From now on both side panels' events go to the listener (null: to nobody). The controller
  // listens at every round set-up; the presenter holds the last listener only.
  virtual void ListenToSidePanels(SidePanelListener listener) { (void)listener; }
  virtual void SetPanelValueA(float a, float b) { (void)a, (void)b; }
  virtual void SetPanelValueB(float a, float b) { (void)a, (void)b; }

  // Banners: 1 intro, 2 round, 3 raid round, 4 raid text, 5 start, 6..12 round end.
  virtual void ShowIntro(FighterLoadout& player, const std::vector<LoadoutPtr>& opponents,
                         int32_t position, bool stageList, bool introFlagB, bool introFlagA,
                         bool specialEntry) {
    (void)player, (void)opponents, (void)position, (void)stageList, (void)introFlagB,
        (void)introFlagA, (void)specialEntry;
  }
  virtual void ClearBanner() {}
  virtual void ShowRoundBanner(int32_t roundNumber) { (void)roundNumber; }
  virtual void ShowRaidRoundBanner() {}
  virtual void ShowRaidText() {}
  virtual void ShowStartBanner() {}
  virtual void ShowDecidedWin() {}
  virtual void ShowDecidedLoss() {}
  virtual void ShowReasonBanner3() {}
  virtual void ShowReasonBanner4() {}
  virtual void ShowFinalBlow(bool perfect) { (void)perfect; }
  virtual int32_t GetDisplayMode() const { return 0; }

  // Messages, notices and the post-fight queue.
  virtual void ShowNotice(const std::string& text) { (void)text; }
  virtual void ShowQueuedItem(const MilestoneEntry& item) { (void)item; }
  virtual void ResetMessages() {}
  virtual void ShowHitMessage(const std::shared_ptr<MoveData>& move, bool defenderIsPlayer,
                              bool firstHit, bool head, bool critical, bool blocked,
                              bool knockdown) {
    (void)move, (void)defenderIsPlayer, (void)firstHit, (void)head, (void)critical, (void)blocked,
        (void)knockdown;
  }

  // Result views (they pause the controller).
  virtual void ShowResultView(const std::shared_ptr<void>& data) { (void)data; }
  virtual void ShowRaidRoundView(const std::shared_ptr<void>& data) { (void)data; }
  virtual void ShowRaidEndView(const std::shared_ptr<void>& data) { (void)data; }

  // hits
  virtual void ShowHitMessage(const MoveData* move, int defenderSide, bool first, bool head,
                              bool critical, bool blocked, bool stagger) {
    (void)move, (void)defenderSide, (void)first, (void)head, (void)critical, (void)blocked,
        (void)stagger;
  }

  // HUD relays: the round clock's side panel, the side panels' counts, the clock hold.
  virtual void SetupClockPanel(int32_t a, int32_t b, float x, float y, float value) {
    (void)a, (void)b, (void)x, (void)y, (void)value;
  }
  virtual void SetClockPanelValue(int32_t a, int32_t b) { (void)a, (void)b; }
  virtual void ShowSidePanelCount(int side, int32_t count) { (void)side, (void)count; }
  virtual void SetClockHold(bool hold) { (void)hold; }
  // developer: fills the side's panel, which raises its event with the value.
  virtual void FillSidePanel(int side, int32_t value) { (void)side, (void)value; }
  // The leave dialog; its confirmation calls FightController::LeaveFight. The game controller
  // to answer it with, -1 for any.
  virtual void ShowLeaveConfirmation(int gameController) { (void)gameController; }
  // The HUD effect panels (the player's or the opponent's) show, update and remove the
  // indicator of a lasting rule action.
  virtual void ShowEffectIndicator(bool playerPanel, const ActionInstance& instance) {
    (void)playerPanel, (void)instance;
  }
  virtual void RemoveEffectIndicator(bool playerPanel, const ActionInstance& instance) {
    (void)playerPanel, (void)instance;
  }
  virtual void UpdateEffectIndicator(bool playerPanel, const ActionInstance& found,
                                     const ActionInstance& by, bool count) {
    (void)playerPanel, (void)found, (void)by, (void)count;
  }
};
using PresenterRef = std::weak_ptr<FightPresenter>;

// The scene-side view of the fight. The default shows nothing; its reference point is the
// arena's middle on the floor.
class FightView {
 public:
  virtual ~FightView() = default;

  virtual void SetArena(const FightArena& arena) { arena_ = arena; }
  virtual void SetPresenter(PresenterRef presenter) { (void)presenter; }
  virtual void SetHudVisible(bool visible) { (void)visible; }
  virtual void SetSpecialStage(bool special) { (void)special; }
  virtual void SetActive(bool active) { (void)active; }
  virtual int AddFighter(Fighter& fighter, bool isPlayer, bool a, bool b) {
    (void)fighter, (void)isPlayer, (void)a, (void)b;
    return nextIndex_++;
  }
  virtual void RemoveFighter(Fighter& fighter) { (void)fighter; }
  virtual void SetFighterVisible(Fighter& fighter, bool visible) { (void)fighter, (void)visible; }
  virtual void RefreshFighter(Fighter& fighter) { (void)fighter; }
  virtual void StepCamera() {}
  virtual void StepCameraFollow() {}
  virtual void StepRig() {}
  virtual void Step() {}
  virtual Point3 GetReferencePoint() const {
    return {(arena_.left + arena_.right) * 0.5f, 0.0f, 0.0f};
  }
  // The camera rig of the special stage (kind 18).
  virtual float GetRigVisibleWidth() const { return 0.0f; }
  virtual float GetRigOffsetX() const { return 0.0f; }
  virtual float GetRigScale() const { return 1.0f; }
  virtual void ResetEffectLayers() {}
  virtual void ResetRoundDecorations() {}
  virtual void ShowZone(const std::string& a, const std::string& b, float width) {
    (void)a, (void)b, (void)width;
  }
  virtual void PlaceZone(float x, float y, float alpha) { (void)x, (void)y, (void)alpha; }
  virtual void HideZone() {}
  virtual void FadeZone(float step) { (void)step; }
  virtual void ShowNodeText(const Point3& at, const Point2& direction, const std::string& text,
                            float a, float b) {
    (void)at, (void)direction, (void)text, (void)a, (void)b;
  }
  virtual void ApplyEntry(const std::shared_ptr<void>& entry) { (void)entry; }
  virtual void PlayEffect(const std::shared_ptr<void>& entry) { (void)entry; }
  // The view entry and the effect entry that a move's frame action hands the fight.
  virtual void ApplyCommandEntry(const MoveEvent& record) { (void)record; }
  virtual void PlayCommandEffect(const MoveEvent& record) { (void)record; }
  virtual float GetViewValueA() const { return 0.0f; }
  virtual float GetViewValueB() const { return 0.0f; }
  virtual void SetViewValueA(float v) { (void)v; }
  virtual void SetViewValueB(float v) { (void)v; }
  virtual void Clear() {}
  virtual void Destroy() {}
  // True when the arena the fight needs could not be read or shown (neither the set-up's nor
  // the default): the controller then leaves the fight. The empty view needs no arena.
  virtual bool IsArenaMissing() const { return false; }

 protected:
  FightArena arena_;
  int nextIndex_ = 0;

 public:
  // hits
  virtual void ShowHitEffect(const Point3& from, const Point3& to, int kind) {
    (void)from, (void)to, (void)kind;
  }
  virtual void ApplyEntry(const HitMessageEntry& entry) { (void)entry; }

  // event tracker: the HUD's element switches (0..5) and the round's view effect.
  virtual void SetHudElementVisible(int element, bool visible) { (void)element, (void)visible; }
  virtual void StartViewEffect(const std::shared_ptr<void>& effect) { (void)effect; }
  virtual void PlayViewEffect() {}
  virtual void SetViewEffectValue(float value) { (void)value; }

  // developer: the display switch of the view (its debug drawing).
  virtual void ToggleDisplay() { displayOn_ = !displayOn_; }
  bool IsDisplayOn() const { return displayOn_; }

 private:
  bool displayOn_ = false;
};

// What a finished (or left) fight hands to the game rules, in the order they take it; the rules
// build their reward summary from it.
struct FightResultHandOver {
  SideStatisticsPtr playerRecord;
  FightSetup* setup = nullptr;
  LoadoutPtr winner;
  LoadoutPtr loser;
  int32_t outcome = 0;
  SideStatisticsPtr opponentRecord;
  int32_t consumablesSpent = 0;
  int32_t modelResult = 0;
  float fightDuration = 0.0f;
  float durationSeconds = 0.0f;
};

// The game rules as the fight controller calls them.
class FightRulesHost {
 public:
  virtual ~FightRulesHost() = default;

  virtual void SetArenaLeft(float left) { arenaLeft_ = left; }
  virtual void SetArenaWidth(float width) { arenaWidth_ = width; }
  virtual float GetArenaLeft() const { return arenaLeft_; }
  virtual float GetArenaWidth() const { return arenaWidth_; }
  virtual void SetTimeDivisor(int32_t d) { timeDivisor_ = d; }
  virtual int32_t GetTimeDivisor() const { return timeDivisor_; }
  virtual bool IsDoubleSpeed() const { return false; }
  virtual float GetSlowMotionDuration() const { return 0.5f; }
  virtual int32_t GetSlowMotionDivisor() const { return 4; }
  virtual float GetBannerThreshold() const { return 0.25f; }
  virtual std::shared_ptr<void> GetStatisticSet(FightSetup& setup) { (void)setup; return nullptr; }
  virtual int32_t GetFightDifficulty(FightSetup& setup) { (void)setup; return 0; }
  virtual void RefreshHubs() {}
  virtual void SendFightStartNotice() {}
  virtual LoadoutPtr GetStageLoadout(int stage) { (void)stage; return nullptr; }
  virtual void RecordRound(int32_t roundNumber, Fighter* player, Fighter* opponent,
                           int32_t secondsLeft, int32_t roundSeconds, SideStatisticsPtr side0,
                           SideStatisticsPtr side1) {
    (void)roundNumber, (void)player, (void)opponent, (void)secondsLeft, (void)roundSeconds,
        (void)side0, (void)side1;
  }
  // Once per applied result.
  virtual void ApplyFightResult(const FightResultHandOver& handOver) { (void)handOver; }
  virtual void AfterFight() {}
  virtual std::shared_ptr<MilestoneEntry> FindReachedMilestone(const std::string& key, int32_t amount) {
    (void)key, (void)amount;
    return nullptr;
  }
  virtual bool IsSpecialSlotItem(const FighterLoadout& loadout, bool slotF) const {
    (void)loadout, (void)slotF;
    return false;
  }
  virtual std::string GetDefaultItemId(const std::string& slotKey) const { (void)slotKey; return {}; }
  // The fight entered again from its set-up (the developer's restart); nothing by default.
  virtual void StartFightAgain(FightSetup& setup) { (void)setup; }

  // statistics: the definition set counted in this fight and the fight's difficulty ratio.
  virtual StatisticDefinitions GetStatisticDefinitions(FightSetup& setup) {
    (void)setup;
    return {};
  }
  virtual float GetDifficultyRatio(FightSetup& setup) { (void)setup; return 0.0f; }

 private:
  float arenaLeft_ = 0.0f;
  float arenaWidth_ = 0.0f;
  int32_t timeDivisor_ = 1;

 public:
  // level milestone: the profile's progress toward its next level and the rules' level table
  // The gain a fight gives the profile's progress (won or lost).
  virtual int64_t GetFightGain(const FightSetup& setup, bool won) const { (void)setup, (void)won; return 0; }
  virtual int64_t GetProgressValue() const { return 0; }
  // The progress that completes the level; none: no level to reach.
  virtual std::optional<int64_t> GetProgressThreshold() const { return std::nullopt; }
  virtual int32_t GetProfileLevel() const { return 0; }
  // The level of the last row of the rules' level table; none for an empty table.
  virtual std::optional<int32_t> GetLastLevelRow() const { return std::nullopt; }
};

// The game state, profile, HUD, online client, UI framework and console as the fight calls them.
class FightStateHost {
 public:
  virtual ~FightStateHost() = default;
  virtual void AfterFight() {}
  virtual void SettleProtectedRecords() {}
  virtual void SaveProfileRecords() {}
  virtual void MarkProgressSyncPending() {}
  virtual void ClearTypeCache() {}
  virtual void TraceRound(const std::string& setupKey, int32_t round) { (void)setupKey, (void)round; }
  virtual void StopAllSounds() {}
  virtual void PlayMusicOnce(const std::string& track) { (void)track; }
  virtual bool HasEnoughMemory() const { return true; }
  virtual void ClearModelCache() {}
  virtual void PreloadModels(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    (void)a, (void)b;
  }
  // HUD.
  virtual void SetupHud(bool slotF, bool slotE, bool raidCharge) { (void)slotF, (void)slotE, (void)raidCharge; }
  virtual void ResetHudIndicators() {}
  virtual void SetFightingFlag(bool on) { (void)on; }
  virtual void SetIndicator(int32_t kind, float percent, float count) { (void)kind, (void)percent, (void)count; }
  virtual void SetIndicatorCount(int32_t kind, int32_t count) { (void)kind, (void)count; }
  // Online client and raids.
  virtual bool IsOnlineOrConnecting() const { return true; }
  virtual void StartOnline() {}
  virtual int32_t GetConsumable(const std::string& id) const { (void)id; return 0; }
  // Developer console: the replacement of the player's starting slots (debug builds only).
  virtual const SlotRecord* CheatSlots() const { return nullptr; }
  // Developer console: its overlay is shown (the fight keys wait while it is).
  virtual bool IsConsoleVisible() const { return false; }
  // The interface's canvases that the developer's interface toggle may hide; none without one.
  virtual std::vector<engine::Ref<engine::Behaviour>> InterfaceCanvases() const { return {}; }

  // raid charges: the content service's raid table (names to whole numbers)
  virtual std::optional<int32_t> RaidTableValue(const std::string& name) const { (void)name; return std::nullopt; }
};

// The installed set; null members take the defaults. The game state's host is the fight
// controller's own (its constructor argument).
struct FightHosts {
  std::shared_ptr<FightRulesHost> rules;
  // Makes the fight's view for the set-up (one per controller); null takes the empty view.
  std::function<std::shared_ptr<FightView>(const FightSetup& setup)> makeView;

  static void Install(FightHosts hosts);
  static void ResetForTests();
  static FightRulesHost& Rules();
  static std::shared_ptr<FightView> MakeView(const FightSetup& setup);
};

}  // namespace riposte
