/*
 * Runs the fight's round clock and passes round events to the two fighter side panels. Init
 * supplies the statistics records, SetupRound binds the panels and resets the clock, and
 * StartClock lets Tick count down. Two switches govern time: active_ decides whether the panels
 * tick at all, and the round state's clockRunning whether the clock moves with them. Pause
 * requests, panel actions and the debug button leave as commands through Dispatch. Floating texts
 * and the score counter are copies of templates, made on demand.
 */
#include "fight_view/round_timer.h"

#include <algorithm>

#include "core/startup/app_root.h"
#include "device/build_config.h"
#include "fight_view/hud_names.h"
#include "fight_view/internal/hud_text.h"
#include "generic/object_util.h"
#include "platform/engine/object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

// --- ScoreCounter ---

void ScoreCounter::Set(int32_t mode, int32_t target) {
  // Mode 1 shows the first score against the target, mode 0 the two scores as a pair. Another mode
  // is stored but leaves the labels as they are.
  mode_ = mode;
  target_ = target;
  if (mode == 1) {
    if (firstLabel) firstLabel->SetText(hud_text::Digits(first_));
    if (secondLabel) secondLabel->SetText(hud_text::Digits(target_));
    if (separatorLabel) separatorLabel->SetText(hud_names::kScoreSeparatorTarget);
  } else if (mode == 0) {
    if (firstLabel) firstLabel->SetText(hud_text::Digits(first_));
    if (secondLabel) secondLabel->SetText(hud_text::Digits(second_));
    if (separatorLabel) separatorLabel->SetText(hud_names::kScoreSeparatorPair);
  }
}

// Without a label the value is not stored either, so first_ keeps matching what the label was last
// given.
void ScoreCounter::SetFirst(int32_t value) {
  if (value == first_ || !firstLabel) return;
  first_ = value;
  firstLabel->SetText(hud_text::Digits(value));
}

void ScoreCounter::SetSecond(int32_t value) {
  if (value == second_ || !secondLabel) return;
  second_ = value;
  secondLabel->SetText(hud_text::Digits(value));
}

// --- RoundTimer ---

void RoundTimer::Init(SideStatisticsPtr player, SideStatisticsPtr opponent) {
  playerRecord_ = std::move(player);
  opponentRecord_ = std::move(opponent);
  active_ = false;
  pauseButtonAllowed_ = true;
  // Init can be called for each new pair of records; the flag keeps the pause handlers from being
  // added again, which would send each request twice.
  if (!subscribed_) {
    AppRoot::OnPause().Add(engine::Delegate<void(bool)>::Of(this, &RoundTimer::OnApplicationPaused));
    if (pauseButton) pauseButton->onClick().AddListener([this]() { OnPauseButton(); });
    subscribed_ = true;
  }
}

void RoundTimer::Unsubscribe() {
  if (!subscribed_) return;
  // Removal works with a freshly built delegate, so it must name the same object and method as the
  // one added in Init.
  AppRoot::OnPause().Remove(engine::Delegate<void(bool)>::Of(this, &RoundTimer::OnApplicationPaused));
  subscribed_ = false;
}

void RoundTimer::OnDestroy() {
  Unsubscribe();
}

void RoundTimer::SetPauseInteractable(bool on) {
  if (pauseButton) pauseButton->set_interactable(on);
}

// The wins needed go into the loadout before the panel is bound to it. The handler is removed and
// then added, so binding the same panel each round leaves one handler, not one per round.
void RoundTimer::BindPanel(FighterSidePanel& panel, FighterLoadout* loadout, bool showWinPips) {
  if (loadout && roundState_) loadout->winsNeeded = roundState_->winsNeeded;
  panel.Bind(loadout, showWinPips);
  panel.RemoveHandler(FighterSidePanel::kActionEventKey,
                      FighterSidePanel::Callback::Of(this, &RoundTimer::OnPanelAction));
  panel.AddHandler(FighterSidePanel::kActionEventKey, FighterSidePanel::Callback::Of(this, &RoundTimer::OnPanelAction));
}

void RoundTimer::SetupRound(RoundState& state, FighterLoadout* player, FighterLoadout* opponent,
                            bool showWinPips) {
  // The timer keeps a pointer to the caller's state, so the state has to outlive its use here. It
  // is set before BindPanel, which reads winsNeeded from it.
  roundState_ = &state;
  SetPauseInteractable(false);
  BindPanel(playerPanel, player, showWinPips);
  BindPanel(opponentPanel, opponent, showWinPips);
  // A null record leaves the panel's own in place.
  if (playerRecord_) playerPanel.SetStatistics(playerRecord_);
  if (opponentRecord_) opponentPanel.SetStatistics(opponentRecord_);
  if (BuildConfig::IsDebugMode()) CreateDebugButton();
  Reset();
}

void RoundTimer::CreateDebugButton() {
  // SetupRound comes here for each round in debug mode; the button made the first time is kept.
  if (debugButton_) return;
  debugButton_ = engine::GameObject::CreateWith<engine::RectTransform>(hud_names::kDebugButtonObject, transform());
  auto* rect = dynamic_cast<engine::RectTransform*>(debugButton_->transform().get());
  if (rect) rect->set_sizeDelta({40.0f, 40.0f});
  engine::Vector3 at = clockLabel ? clockLabel->transform()->localPosition() : engine::Vector3{};
  at.y += 25.0f;
  debugButton_->transform()->set_localPosition(at);
  auto image = debugButton_->AddComponent<engine::Image>();
  image->set_color({1.0f, 0.0f, 1.0f, 0.5f});
  auto button = debugButton_->AddComponent<engine::Button>();
  button->onClick().AddListener(this, &RoundTimer::OnDebugButton);
}

void RoundTimer::Reset() {
  active_ = false;
  // The extra frame is used up by the CountDown call below, so the clock opens on the full time:
  // 60 seconds give 3601 frames, then 3600, shown as 60. The first running tick leaves 3599, shown
  // as 59.
  framesLeft_ = GetRoundDuration() * 60 + 1;
  playerPanel.ResetRound();
  opponentPanel.ResetRound();
  CountDown();
  SetPauseInteractable(false);
}

// The pause button stays disabled from SetupRound or Reset until this call.
void RoundTimer::StartClock() {
  if (roundState_) roundState_->clockRunning = true;
  active_ = true;
  SetPauseInteractable(true);
}

// The division rounds towards zero, so 600 frames show 10 and 599 show 9, the first value in the
// low format. Frames may run below zero; only the displayed number is held at 0. The count goes on
// without a label.
void RoundTimer::CountDown() {
  framesLeft_ -= 1;
  secondsLeft_ = framesLeft_ / 60;
  if (!clockLabel) return;
  const int32_t s = std::max(0, secondsLeft_);
  clockLabel->SetText(secondsLeft_ < 10 ? hud_text::Format(hud_names::kClockLowFormat, s) : hud_text::Digits(s));
}

// When active_ is set but the clock is held, the panels still tick and are told that time stands
// still. Effects are updated even while the timer is inactive, so those under way can finish
// before a round starts or after a reset.
void RoundTimer::Tick() {
  if (active_) {
    const bool running = roundState_ && roundState_->clockRunning;
    if (running) CountDown();
    playerPanel.Tick(running);
    opponentPanel.Tick(running);
  }
  playerPanel.UpdateEffects();
  opponentPanel.UpdateEffects();
}

void RoundTimer::ViewTick() {
  if (!active_) return;
  playerPanel.ViewTick();
  opponentPanel.ViewTick();
}

// Leaves active_ as it is, so Tick goes on serving the panels until Reset.
void RoundTimer::OnRoundEnd() {
  playerPanel.OnRoundEnd();
  opponentPanel.OnRoundEnd();
}

void RoundTimer::ShowHitMessage(const MoveData* move, bool defenderIsPlayer, bool firstHit, bool head,
                                bool critical, bool blocked, bool knockdown) {
  // The messages go to the defender's panel; the other side is only touched at the end, when an
  // unblocked hit clears its fresh flag.
  FighterSidePanel& panel = defenderIsPlayer ? playerPanel : opponentPanel;
  FighterSidePanel& other = defenderIsPlayer ? opponentPanel : playerPanel;
  if (knockdown) panel.ShowKnockdown();
  if (critical) panel.ShowCritical();
  // A blocked hit stops here, after any knockdown or critical message but before the hit,
  // first-hit and head messages.
  if (blocked) {
    panel.RaiseMeterEvent(1);
    return;
  }
  panel.OnHit(move);
  if (firstHit) panel.ShowFirstHit();
  if (head) panel.ShowHead();
  other.SetFresh(false);
}

void RoundTimer::ShowValueMessage(int32_t value, int32_t sideCode) {
  ForSides(sideCode, [value](FighterSidePanel& p) { p.ShowValue(value); });
}

void RoundTimer::SetHoldMessages(bool hold) {
  playerPanel.SetHoldMessages(hold);
  opponentPanel.SetHoldMessages(hold);
}

void RoundTimer::SetBarsVisible(int32_t sideCode, bool visible) {
  ForSides(sideCode, [visible](FighterSidePanel& p) { p.SetBarsVisible(visible); });
}

void RoundTimer::SetBarsHold(bool player, int32_t hold) { (player ? playerPanel : opponentPanel).SetBarsHold(hold); }

void RoundTimer::ShowCombo(bool player, int32_t count, int32_t extraTicks) {
  (player ? playerPanel : opponentPanel).ShowCombo(count, extraTicks);
}

void RoundTimer::ClearMessages() {
  playerPanel.ClearMessages();
  opponentPanel.ClearMessages();
}

// Sides other than 0 and 1 give null, which GetSideRecordOf turns into a null record.
FighterSidePanel* RoundTimer::GetPanel(int32_t side) {
  if (side == 0) return &playerPanel;
  if (side == 1) return &opponentPanel;
  return nullptr;
}

SideStatisticsPtr RoundTimer::GetSideRecordOf(int32_t side) {
  FighterSidePanel* panel = GetPanel(side);
  return panel ? panel->GetStatistics() : nullptr;
}

void RoundTimer::SetVisible(bool visible) {
  gameObject()->SetActive(visible);
  // The button is set apart from the timer's own object, so showing the timer again does not bring
  // back a button that SetPauseButtonVisible(false) took away.
  if (pauseButton) pauseButton->gameObject()->SetActive(visible && pauseButtonAllowed_);
}

void RoundTimer::SetPauseButtonVisible(bool visible) {
  pauseButtonAllowed_ = visible;
  if (pauseButton) pauseButton->gameObject()->SetActive(visible);
}

void RoundTimer::ShowFloatingText(const std::string& text) {
  if (!floatingTextTemplate || !floatingTextParent) return;
  auto copy = engine::Object::Instantiate(floatingTextTemplate, floatingTextParent, false);
  if (!copy) return;
  // Text and full opacity are set before the copy is activated, so it does not appear with the
  // template's own. A copy without a label still moves and is removed.
  if (auto label = copy->GetComponent<LabelAlias>()) {
    label->SetText(text);
    engine::Color c = label->color();
    c.a = 1.0f;
    label->set_color(c);
  }
  copy->SetActive(true);
  copy->transform()->set_localPosition({0.0f, floatStartY, 0.0f});
  auto sequence = engine::tween::DOTween::Sequence();
  sequence->Append(engine::tween::DOLocalMoveY(copy->transform(), floatEndY, floatDuration)
                       ->SetEase(engine::tween::Ease::Linear));
  // Runs once the move is over. The callback holds its own reference to the copy, as the local one
  // is gone by then.
  sequence->AppendCallback([copy]() { ObjectUtil::DestroyAndDeactivate(copy); });
}

void RoundTimer::ShowScore(int32_t mode, int32_t value) {
  // A counter already shown is kept, whatever the new mode; RemoveScore has to come first to
  // change it.
  if (scoreCounter_ || !scoreTemplate) return;
  auto copy = engine::Object::Instantiate(scoreTemplate, transform(), false);
  if (!copy) return;
  scoreCounter_ = copy->GetComponent<ScoreCounter>();
  if (scoreCounter_) scoreCounter_->Set(mode, value);
}

void RoundTimer::SetScore(int32_t first, int32_t second) {
  if (!scoreCounter_) return;
  scoreCounter_->SetFirst(first);
  // In mode 1 the second label holds the target, which a second score would overwrite.
  if (scoreCounter_->GetMode() == 0) scoreCounter_->SetSecond(second);
}

void RoundTimer::RemoveScore() {
  if (scoreCounter_) ObjectUtil::DestroyAndDeactivate(scoreCounter_->gameObject());
  scoreCounter_ = nullptr;
}

// Only going into the background sends a request; coming back does not resume the fight from here.
void RoundTimer::OnApplicationPaused(bool paused) {
  if (paused) Dispatch(kCommandKey, kPauseRequest);
}

void RoundTimer::OnPanelAction(const std::any& value) {
  // The pointer form of any_cast gives null for another type instead of throwing, so a value that
  // is not a bool is sent as the false action.
  const bool* flag = std::any_cast<bool>(&value);
  Dispatch(kCommandKey, (flag && *flag) ? kPanelActionTrue : kPanelActionFalse);
}

void RoundTimer::OnDebugButton() { Dispatch(kCommandKey, kDebugCommand); }

}  // namespace riposte
