#pragma once
// The round clock of the fight screen with its pause button, both fighters' side panels,
// floating texts and the small objective counter. It counts the clock down one frame per fight
// tick while the round's clock runs, and turns the application's pause, a side panel's action
// and the debug button into commands for the controller (key 0 of its event map, an int).
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "fight/controller/fight_records.h"
#include "fight_view/fighter_side_panel.h"
#include "foundation/event_behaviour.h"
#include "platform/ui/button.h"
#include "ui/text/label_alias.h"

namespace riposte {

class MoveData;

// Progress of a fight objective: two running numbers (mode 0) or one against a target (mode 1).
class ScoreCounter : public engine::MonoBehaviour {
 public:
  engine::Ref<LabelAlias> firstLabel;
  engine::Ref<LabelAlias> separatorLabel;
  engine::Ref<LabelAlias> secondLabel;

  void Set(int32_t mode, int32_t target);
  void SetFirst(int32_t value);
  void SetSecond(int32_t value);
  int32_t GetFirst() const { return first_; }
  int32_t GetSecond() const { return second_; }
  int32_t GetMode() const { return mode_; }
  void SetMode(int32_t mode) { mode_ = mode; }

 private:
  int32_t first_ = 0;
  int32_t second_ = 0;
  int32_t target_ = 0;
  int32_t mode_ = 0;
};

class RoundTimer : public EventBehaviour {
 public:
  static constexpr int kCommandKey = 0;
  // Commands raised under key 0.
  static constexpr int32_t kPauseRequest = 0;
  static constexpr int32_t kPanelActionFalse = 3;
  static constexpr int32_t kPanelActionTrue = 5;
  static constexpr int32_t kDebugCommand = 7;

  engine::Ref<engine::GameObject> scoreTemplate;
  engine::Ref<engine::Button> pauseButton;
  engine::Ref<LabelAlias> clockLabel;
  engine::Ref<engine::GameObject> floatingTextTemplate;
  engine::Ref<engine::Transform> floatingTextParent;
  float floatStartY = 100.0f;
  float floatEndY = 450.0f;
  float floatDuration = 3.0f;
  FighterSidePanel playerPanel;
  FighterSidePanel opponentPanel;

  void Init(SideStatisticsPtr player, SideStatisticsPtr opponent);
  void Unsubscribe();
  void OnDestroy() override;

  void SetupRound(RoundState& state, FighterLoadout* player, FighterLoadout* opponent, bool showWinPips);
  void Reset();
  // The controller's start of fighting: the clock runs from here. Not named Start: the engine
  // calls a component's Start when it first shows, and a timer shown during the intro must not
  // start the round's clock.
  void StartClock();
  void Tick();
  void ViewTick();
  void CountDown();
  void OnRoundEnd();
  void ShowHitMessage(const MoveData* move, bool defenderIsPlayer, bool firstHit, bool head, bool critical,
                      bool blocked, bool knockdown);
  void ShowValueMessage(int32_t value, int32_t sideCode);
  void SetHoldMessages(bool hold);
  void SetBarsVisible(int32_t sideCode, bool visible);
  void SetBarsHold(bool player, int32_t hold);
  void ShowCombo(bool player, int32_t count, int32_t extraTicks);
  void ClearMessages();
  FighterSidePanel& GetPlayerPanel() { return playerPanel; }
  FighterSidePanel& GetOpponentPanel() { return opponentPanel; }
  FighterSidePanel* GetPanel(int32_t side);
  SideStatisticsPtr GetSideRecordOf(int32_t side);
  int32_t GetFramesLeft() const { return framesLeft_; }
  int32_t GetSecondsLeft() const { return secondsLeft_; }
  int32_t GetRoundDuration() const { return roundState_ ? roundState_->roundSeconds : 0; }
  int32_t GetRoundFrames() const { return GetRoundDuration() * 60; }
  void SetVisible(bool visible);
  void SetPauseButtonVisible(bool visible);
  void ShowFloatingText(const std::string& text);
  void ShowScore(int32_t mode, int32_t value);
  void SetScore(int32_t first, int32_t second);
  void RemoveScore();
  const engine::Ref<ScoreCounter>& GetScoreCounter() const { return scoreCounter_; }

  void OnApplicationPaused(bool paused);
  // The pause button asks the fight for its pause, as the application's pause does.
  void OnPauseButton() { Dispatch(kCommandKey, kPauseRequest); }
  void OnPanelAction(const std::any& value);
  void OnDebugButton();

  const SideStatisticsPtr& GetPlayerRecord() const { return playerRecord_; }
  void SetPlayerRecord(SideStatisticsPtr r) { playerRecord_ = std::move(r); }
  const SideStatisticsPtr& GetOpponentRecord() const { return opponentRecord_; }
  void SetOpponentRecord(SideStatisticsPtr r) { opponentRecord_ = std::move(r); }
  RoundState* GetRoundState() const { return roundState_; }
  void SetRoundState(RoundState* state) { roundState_ = state; }
  bool IsActive() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  bool GetPauseButtonAllowed() const { return pauseButtonAllowed_; }
  void SetPauseButtonAllowed(bool allowed) { pauseButtonAllowed_ = allowed; }

 private:
  void BindPanel(FighterSidePanel& panel, FighterLoadout* loadout, bool showWinPips);
  void SetPauseInteractable(bool on);
  void CreateDebugButton();
  template <class F>
  void ForSides(int32_t sideCode, F f) {
    if (sideCode == 1 || sideCode == 3) f(playerPanel);
    if (sideCode == 2 || sideCode == 3) f(opponentPanel);
  }

  SideStatisticsPtr playerRecord_;
  SideStatisticsPtr opponentRecord_;
  RoundState* roundState_ = nullptr;
  bool active_ = false;
  bool pauseButtonAllowed_ = true;
  bool subscribed_ = false;
  engine::Ref<ScoreCounter> scoreCounter_;
  engine::Ref<engine::GameObject> debugButton_;
  int32_t framesLeft_ = 0;
  int32_t secondsLeft_ = 0;
};

}  // namespace riposte
