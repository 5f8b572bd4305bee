/*
 * Surrounds a fight with recording objects, so a test can run it without a HUD, a camera or moving
 * tweens, set their fields and read their logs. The presenter also keeps a small round clock:
 * SetupRound sets the frame count, StartClock lets TickTimer lower it, and IsTimeOver looks at the
 * whole seconds left. ScopedFightHosts installs the rules alone; presenter, view and tweens are
 * for the test to hand over. MakeLoadout and MakeSetup build the input of a fight.
 */
#pragma once
// Recording stand-ins of what the fight calls above it: the presenter, the view and the game
// rules. Each keeps a log of the calls it got, in order, as short texts.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fight/controller/fight_controller.h"
#include "fight/controller/fight_hosts.h"
#include "fight/controller/fight_tweens.h"

namespace riposte::testing {

// Queries, timer ticks, notices, queued items and the side panels' listener leave no text in
// `calls`, so a test has to look for them in the fields.
class RecordingPresenter : public FightPresenter {
 public:
  std::vector<std::string> calls;
  // The round clock: SetupRound arms it, StartClock starts it (setting the round state's flag as
  // the real clock does), TickTimer counts down.
  RoundState* roundState = nullptr;
  int framesLeft = 0;
  // Separate from the flag in the round state: StartClock sets both, while SetupRound,
  // ShowRoundBanner and OnRoundEnd clear this one and leave the round state's as it is.
  bool clockRunning = false;
  // Just the answer to HasTimer; clearing it does not stop the countdown.
  bool hasTimer = true;
  bool panels = true;
  int displayMode = 0;
  int lastRoundBanner = 0;
  std::vector<std::string> notices;
  std::vector<MilestoneEntry> queued;
  // Counts pausing and resuming alike.
  int pausedCalls = 0;

  void Record(std::string call) { calls.push_back(std::move(call)); }
  // Compares the whole text, arguments included: "ShowRoundBanner(2)" is found, "ShowRoundBanner"
  // is not.
  bool Saw(const std::string& call) const {
    for (const auto& c : calls) {
      if (c == call) return true;
    }
    return false;
  }

  void SetPaused(bool paused) override {
    ++pausedCalls;
    Record(paused ? "SetPaused(true)" : "SetPaused(false)");
  }
  void ShowPause() override { Record("ShowPause"); }
  void HidePause() override { Record("HidePause"); }
  void TickTimer() override {
    // Stopping at 0 keeps GetSecondsLeft from going negative.
    if (clockRunning && framesLeft > 0) --framesLeft;
  }
  bool HasTimer() const override { return hasTimer; }
  bool HasSidePanel(int side) const override { (void)side; return panels; }
  // The side panels' listener the controller last handed over.
  SidePanelListener sidePanels;
  void ListenToSidePanels(SidePanelListener listener) override { sidePanels = std::move(listener); }
  void SetupRound(RoundState& state, FighterLoadout&, FighterLoadout&, bool) override {
    // A pointer to the caller's object, used again by StartClock and ShowRoundBanner, so the state
    // has to live as long as they may be called.
    roundState = &state;
    // 60 seconds give 3601 frames. Thanks to the extra one, the first tick leaves 3600, still 60
    // whole seconds, where it would otherwise drop to 59 at once.
    framesLeft = state.roundSeconds * 60 + 1;
    clockRunning = false;
    Record("SetupRound");
  }
  void StartClock() override {
    clockRunning = true;
    // Without an earlier SetupRound there is no state to mark, and the countdown runs on whatever
    // framesLeft the test set.
    if (roundState) roundState->clockRunning = true;
    Record("StartClock");
  }
  // Rounds down: 60 frames left give 1 second and 59 give 0, so IsTimeOver turns true with 59
  // frames still on the count. It is also true before a round is set up.
  int32_t GetSecondsLeft() const override { return framesLeft / 60; }
  bool IsTimeOver() const override { return GetSecondsLeft() <= 0; }
  void ShowIntro(FighterLoadout&, const std::vector<LoadoutPtr>&, int32_t, bool, bool, bool, bool) override {
    Record("ShowIntro");
  }
  void ShowRoundBanner(int32_t round) override {
    lastRoundBanner = round;
    // Rearms the clock for the next round from the state SetupRound kept; without one the count is
    // 0 and time is over. The clock then stands until StartClock.
    framesLeft = roundState ? roundState->roundSeconds * 60 + 1 : 0;
    clockRunning = false;
    Record("ShowRoundBanner(" + std::to_string(round) + ")");
  }
  void ShowRaidRoundBanner() override { Record("ShowRaidRoundBanner"); }
  void ShowStartBanner() override { Record("ShowStartBanner"); }
  void ShowDecidedWin() override { Record("ShowDecidedWin"); }
  void ShowDecidedLoss() override { Record("ShowDecidedLoss"); }
  void ShowReasonBanner3() override { Record("ShowReasonBanner3"); }
  void ShowReasonBanner4() override { Record("ShowReasonBanner4"); }
  // The two cases log different texts, so Saw("ShowFinalBlow") stays false after a perfect one.
  void ShowFinalBlow(bool perfect) override { Record(perfect ? "ShowFinalBlow(perfect)" : "ShowFinalBlow"); }
  int32_t GetDisplayMode() const override { return displayMode; }
  void OnRoundEnd() override {
    clockRunning = false;
    Record("OnRoundEnd");
  }
  void ShowNotice(const std::string& text) override { notices.push_back(text); }
  void ShowQueuedItem(const MilestoneEntry& item) override { queued.push_back(item); }
  void SetVisible(bool visible) override { Record(visible ? "SetVisible(true)" : "SetVisible(false)"); }
  void ShowResultView(const std::shared_ptr<void>&) override { Record("ShowResultView"); }

  // HUD relays.
  void SetupClockPanel(int32_t a, int32_t b, float x, float y, float value) override {
    // The floats are cut to whole numbers, which keeps decimals out of the text: 0, 1, 2.5, 3 and
    // 40 log as "SetupClockPanel(0,1,2,3,40)".
    Record("SetupClockPanel(" + std::to_string(a) + "," + std::to_string(b) + "," +
           std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + "," +
           std::to_string(static_cast<int>(value)) + ")");
  }
  void SetClockPanelValue(int32_t a, int32_t b) override {
    Record("SetClockPanelValue(" + std::to_string(a) + "," + std::to_string(b) + ")");
  }
  void ShowSidePanelCount(int side, int32_t count) override {
    Record("ShowSidePanelCount(" + std::to_string(side) + "," + std::to_string(count) + ")");
  }
  void SetClockHold(bool hold) override { Record(hold ? "SetClockHold(true)" : "SetClockHold(false)"); }
  void ShowLeaveConfirmation(int gameController) override {
    Record("ShowLeaveConfirmation(" + std::to_string(gameController) + ")");
  }
  void ShowEffectIndicator(bool playerPanel, const ActionInstance&) override {
    Record(playerPanel ? "ShowEffectIndicator(player)" : "ShowEffectIndicator(opponent)");
  }
  void RemoveEffectIndicator(bool playerPanel, const ActionInstance&) override {
    Record(playerPanel ? "RemoveEffectIndicator(player)" : "RemoveEffectIndicator(opponent)");
  }
  void UpdateEffectIndicator(bool playerPanel, const ActionInstance&, const ActionInstance&,
                             bool count) override {
    // Gives "UpdateEffectIndicator(player,count)" or, without the count,
    // "UpdateEffectIndicator(player)". The leading std::string is needed because two character
    // pointers cannot be added.
    Record(std::string("UpdateEffectIndicator(") + (playerPanel ? "player" : "opponent") +
           (count ? ",count)" : ")"));
  }
  // Side 0 is the player; other sides get null, so no perks are recorded for them here.
  SideStatisticsPtr GetSideRecord(int side) const override {
    return side == 0 ? playerRecord : nullptr;
  }
  // The player side's round record: the perks it was told of, as (id, frame).
  class PerkRecord : public SideStatistics {
   public:
    void AddTriggeredPerk(int perkId, int frame) override { perks.emplace_back(perkId, frame); }
    std::vector<std::pair<int, int>> perks;
  };
  std::shared_ptr<PerkRecord> playerRecord = std::make_shared<PerkRecord>();
};

// Fight results and time divisors are kept in order of arrival; rounds and restarts are just
// counted, without their arguments.
class RecordingRules : public FightRulesHost {
 public:
  std::vector<FightResultHandOver> applied;
  std::vector<int32_t> divisors;
  int recordedRounds = 0;
  bool doubleSpeed = false;
  float slowMotionDuration = 0.5f;
  int32_t slowMotionDivisor = 4;

  void ApplyFightResult(const FightResultHandOver& handOver) override { applied.push_back(handOver); }
  int startAgainCalls = 0;
  void StartFightAgain(FightSetup&) override { ++startAgainCalls; }
  void SetTimeDivisor(int32_t d) override {
    divisors.push_back(d);
    // The base class still gets the value, so recording it does not take away its effect.
    FightRulesHost::SetTimeDivisor(d);
  }
  bool IsDoubleSpeed() const override { return doubleSpeed; }
  float GetSlowMotionDuration() const override { return slowMotionDuration; }
  int32_t GetSlowMotionDivisor() const override { return slowMotionDivisor; }
  void RecordRound(int32_t, Fighter*, Fighter*, int32_t, int32_t, SideStatisticsPtr, SideStatisticsPtr) override {
    ++recordedRounds;
  }
};

// A view that keeps its camera's two values and counts the command entries it is handed.
class RecordingView : public FightView {
 public:
  float valueA = 0.0f;
  float valueB = 0.0f;
  std::vector<const MoveEvent*> entries;
  std::vector<const MoveEvent*> effects;

  float GetViewValueA() const override { return valueA; }
  float GetViewValueB() const override { return valueB; }
  void SetViewValueA(float v) override { valueA = v; }
  void SetViewValueB(float v) override { valueB = v; }
  // Keeps the address, not a copy: a test can compare identity, but may look inside only while the
  // record is alive.
  void ApplyCommandEntry(const MoveEvent& record) override { entries.push_back(&record); }
  void PlayCommandEffect(const MoveEvent& record) override { effects.push_back(&record); }
};

// Tweens that keep what they were asked; Finish runs each to its end value.
class RecordingTweens : public FightTweens {
 public:
  struct Request {
    Getter getter;
    Setter setter;
    float to = 0.0f;
    float seconds = 0.0f;
  };
  std::vector<Request> requests;

  // Nothing moves here; the tweened value stays as it is until Finish.
  void TweenFloat(Getter getter, Setter setter, float to, float seconds) override {
    requests.push_back({std::move(getter), std::move(setter), to, seconds});
  }
  // Applies the end values in the order asked, so of two tweens on the same value the later one
  // wins. Durations are ignored, and the requests stay listed, so a second Finish sets them all
  // again.
  void Finish() {
    for (const Request& r : requests) r.setter(r.to);
  }
};

// Installs the recording rules for one test and takes them out again.
class ScopedFightHosts {
 public:
  ScopedFightHosts() : rules(std::make_shared<RecordingRules>()) {
    FightHosts hosts;
    hosts.rules = rules;
    FightHosts::Install(hosts);
  }
  // Resets the hosts as a whole and does not bring back ones installed before this scope.
  ~ScopedFightHosts() { FightHosts::ResetForTests(); }
  ScopedFightHosts(const ScopedFightHosts&) = delete;
  ScopedFightHosts& operator=(const ScopedFightHosts&) = delete;

  std::shared_ptr<RecordingRules> rules;
};

// A loadout with full health.
inline LoadoutPtr MakeLoadout(bool isPlayer, float maxHealth = 100.0f) {
  auto loadout = std::make_shared<FighterLoadout>();
  loadout->isPlayer = isPlayer;
  // The opponent's side is marked as controlling itself, the player's is not.
  loadout->autoControl = !isPlayer;
  loadout->maxHealth = maxHealth;
  // Has to come after maxHealth is set, since full health depends on it.
  loadout->ResetHealth();
  return loadout;
}

// A set-up of the given kind: roundCount wins needed, rounds of roundSeconds.
inline FightSetupPtr MakeSetup(int kind, int roundCount = 2, int roundSeconds = 60) {
  auto setup = std::make_shared<FightSetup>();
  setup->SetKind(kind);
  setup->roundCount = roundCount;
  setup->roundSeconds = roundSeconds;
  return setup;
}

}  // namespace riposte::testing
