/*
 * Turns the fight controller's calls into changes on the timer, banner and panels, and sends the
 * player's choices back as events. Initialize clones the timer and banner from their templates and
 * binds their events; pause, result and notice panels are cloned when they are first needed.
 * ViewTick runs the countdowns that keep a round from waiting forever and closes queued
 * milestones, while TickTimer advances the round clock and the tick total that the result panels
 * show. Calls for a piece that does not exist do nothing, so the pieces must be made before the
 * calls that are meant to show something. Bindings carry this object as their owner, which lets
 * teardown remove them with RemoveAll(this).
 */
#include "fight_view/fight_screen_presenter.h"

#include "fight_view/fight_hud_prefabs.h"

#include "content/fight/rule_actions.h"
#include "core/sound/sound_cues.h"
#include "fight/controller/fight_controller.h"
#include "content/moves/move_data.h"
#include "fight_view/hud_names.h"
#include "generic/object_util.h"
#include "platform/engine/object.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

void FightScreenPresenter::OnDestroy() {
  // The pieces go with this object; none calls back into it in between.
  if (timer_) timer_->RemoveAllListeners();
  if (banner_) banner_->Finished.RemoveAll(this);
  if (pausePanel_) {
    pausePanel_->LeaveClicked.RemoveAll(this);
    pausePanel_->ResumeClicked.RemoveAll(this);
  }
  if (notice_) notice_->Completed.RemoveAll(this);
  // Weak references handed out by AsPresenter expire here, before the base class tears down. The
  // pointer has an empty deleter, so the reset does not delete this object.
  self_.reset();
  PopupBase::OnDestroy();
}

// Clones a template under the parent and reanchors it; a null template gives null, which callers
// take as "nothing to show".
engine::Ref<engine::GameObject> FightScreenPresenter::Make(const engine::Ref<engine::GameObject>& source,
                                                           const engine::Ref<engine::Transform>& parent) {
  if (!source) return nullptr;
  auto clone = engine::Object::Instantiate(source, parent, false);
  if (clone) FightHudPrefabs::Reanchor(*clone->transform());
  return clone;
}

// --- set-up and teardown ---

void FightScreenPresenter::SetSetup(FightSetup& setup) {
  // Kept as a plain pointer, not owned: the set-up must outlive its use here. The banner receives
  // it when Initialize creates the banner, so it is stored first.
  setup_ = &setup;
  Initialize(nullptr, nullptr);
}

// Makes the timer and the banner only where they are missing, so a repeated call creates no
// duplicates and binds no listener twice. After ClearAll both are made anew.
void FightScreenPresenter::Initialize(SideStatisticsPtr player, SideStatisticsPtr opponent) {
  if (!timer_) {
    if (auto go = Make(templates_.timer, transform())) {
      timer_ = go->GetComponent<RoundTimer>();
      if (timer_) {
        timer_->AddListener(RoundTimer::kCommandKey,
                            EventBehaviour::Listener::Of(this, &FightScreenPresenter::OnTimerCommand));
        timer_->Init(std::move(player), std::move(opponent));
        for (int side = 0; side < 2; ++side) {
          if (FighterSidePanel* panel = timer_->GetPanel(side)) {
            // The side is the panel's place in the timer.
            panel->AddHandler(FighterSidePanel::kMeterEventKey,
                              FighterSidePanel::Callback(this, [this, side](const std::any& e) { OnSidePanelMeter(side, e); }));
          }
        }
      }
    }
  }
  if (!banner_) {
    if (auto go = Make(templates_.banner, transform())) {
      banner_ = go->GetComponent<FightBanner>();
      go->SetActive(false);
      if (banner_) {
        banner_->Finished.Add(engine::Delegate<void(int32_t)>::Of(this, &FightScreenPresenter::OnBannerFinished));
        banner_->SetSetup(setup_);
      }
    }
  }
  // Runs on each call, also when the timer already existed, so the timer stays hidden until
  // SetTimerVisible(true).
  SetTimerVisible(false);
}

void FightScreenPresenter::ClearAll() {
  if (banner_) banner_->Finished.RemoveAll(this);
  {
    auto t = transform();
    std::vector<engine::Ref<engine::GameObject>> children;
    // The children are gathered first, because destroying them while walking by index could change
    // the list being walked.
    for (int i = 0; i < t->childCount(); ++i) children.push_back(t->GetChild(i)->gameObject());
    for (auto& child : children) ObjectUtil::DestroyAndDeactivate(child);
  }
  timer_ = nullptr;
  banner_ = nullptr;
  pausePanel_ = nullptr;
}

void FightScreenPresenter::SetVisible(bool visible) { gameObject()->SetActive(visible); }

void FightScreenPresenter::SetTimerVisible(bool visible) {
  if (timer_) timer_->SetVisible(visible);
}

void FightScreenPresenter::SetPauseButtonVisible(bool visible) {
  if (timer_) timer_->SetPauseButtonVisible(visible);
}

// --- clock ---

void FightScreenPresenter::SetupRound(RoundState& state, FighterLoadout& player, FighterLoadout& opponent,
                                      bool sidePanelFlag) {
  if (timer_) timer_->SetupRound(state, &player, &opponent, sidePanelFlag);
}

void FightScreenPresenter::StartClock() {
  if (timer_) timer_->StartClock();
}

void FightScreenPresenter::TickTimer() {
  // Held ticks count neither on the round clock nor in the total. The total is not reset between
  // rounds: three rounds of 1800 ticks give 5400, which GetClockSeconds reports as 90 seconds.
  if (timer_ && !clockHold_) {
    timer_->Tick();
    ++clockTicks_;
  }
}

// Called once per view step, independent of the clock hold. The countdowns run even without a
// controller; only their effect needs one.
void FightScreenPresenter::ViewTick() {
  if (timer_) timer_->ViewTick();
  FightController* c = FightController::Current();
  // A count of -1 means idle and the first test keeps it from being decremented. Armed with 90, it
  // reaches 0 on the 90th step and acts once, and only if the fight is still in the ready state.
  if (readyCountdown_ > 0 && --readyCountdown_ == 0) {
    readyCountdown_ = -1;
    if (c && c->GetFightState() == kFightReady) ShowStartBanner();
  }
  if (outroCountdown_ > 0 && --outroCountdown_ == 0) {
    outroCountdown_ = -1;
    // Skipped when the fight has already moved on or a round result is still pending, so a late
    // countdown cannot end the outro a second time.
    if (c && c->GetFightState() == kFightRoundOver && !c->roundResultPending) c->OnOutroFinished();
  }
  // One queued milestone closes per view step.
  if (queuedToClose_ > 0) {
    // Lowered before the controller is told, so an item queued from inside that call is counted
    // correctly and closes on a later step.
    --queuedToClose_;
    if (c) c->OnQueuedItemClosed();
  }
}

void FightScreenPresenter::OnRoundEnd() {
  // Armed even without a timer, so the round can still go on. The next round's banner disarms it.
  outroCountdown_ = kOutroTicks;
  if (timer_) timer_->OnRoundEnd();
}

// --- side panels ---

void FightScreenPresenter::ResetSidePanel(int side) {
  if (!timer_) return;
  if (FighterSidePanel* panel = timer_->GetPanel(side)) panel->ResetRound();
}

SideStatisticsPtr FightScreenPresenter::GetSideRecord(int side) const {
  return timer_ ? timer_->GetSideRecordOf(side) : nullptr;
}

// Both overloads end in the same timer call. This one turns the side number into a flag, side 0
// becoming true for the player, and its stagger value fills the place that the other overload
// gives to knockdown.
void FightScreenPresenter::ShowHitMessage(const MoveData* move, int defenderSide, bool first, bool head,
                                          bool critical, bool blocked, bool stagger) {
  // The fight's flag is 1 when the defender is on the opponent's side.
  if (timer_) timer_->ShowHitMessage(move, defenderSide == 0, first, head, critical, blocked, stagger);
}

void FightScreenPresenter::ShowHitMessage(const std::shared_ptr<MoveData>& move, bool defenderIsPlayer,
                                          bool firstHit, bool head, bool critical, bool blocked, bool knockdown) {
  if (timer_) timer_->ShowHitMessage(move.get(), defenderIsPlayer, firstHit, head, critical, blocked, knockdown);
}

void FightScreenPresenter::ShowCombo(bool isPlayer, int32_t value, int32_t counter) {
  if (timer_) timer_->ShowCombo(isPlayer, value, counter);
}

void FightScreenPresenter::ShowValueMessage(int32_t value, int32_t sideCode) {
  if (timer_) timer_->ShowValueMessage(value, sideCode);
}

void FightScreenPresenter::ShowSidePanelCount(int side, int32_t count) {
  // Side numbers start at 0 but the timer's side codes at 1: a count of 5 for side 1 becomes
  // ShowValueMessage(5, 2).
  ShowValueMessage(count, side == 0 ? 1 : 2);
}

void FightScreenPresenter::OnSidePanelMeter(int32_t side, const std::any& e) {
  // The pointer form of any_cast yields null for another payload type instead of throwing, so such
  // events are dropped, as are events that arrive with no listener set.
  const auto* meter = std::any_cast<MeterEvent>(&e);
  if (!meter || !sidePanelListener_) return;
  // Held: the listener may set another one while it runs.
  const std::shared_ptr<const SidePanelListener> listener = sidePanelListener_;
  (*listener)(SidePanelEvent{meter->level, meter->levelName, meter->fill, meter->value != 0, side});
}

void FightScreenPresenter::FillSidePanel(int side, int32_t value) {
  if (!timer_) return;
  if (FighterSidePanel* panel = timer_->GetPanel(side)) panel->AddMeter(static_cast<float>(value));
}

void FightScreenPresenter::SetHoldMessages(bool hold) {
  if (timer_) timer_->SetHoldMessages(hold);
}

void FightScreenPresenter::SetBarsVisible(int32_t sideCode, bool visible) {
  if (timer_) timer_->SetBarsVisible(sideCode, visible);
}

void FightScreenPresenter::ShowFloatingText(const std::string& text) {
  if (timer_) timer_->ShowFloatingText(text);
}

void FightScreenPresenter::ShowScore(int32_t mode, int32_t value) {
  if (timer_) timer_->ShowScore(mode, value);
}

void FightScreenPresenter::SetScore(int32_t first, int32_t second) {
  if (timer_) timer_->SetScore(first, second);
}

void FightScreenPresenter::RemoveScore() {
  if (timer_) timer_->RemoveScore();
}

void FightScreenPresenter::ResetMessages() {
  if (timer_) timer_->ClearMessages();
}

// An effect is known by its action's definition, so a lasting copy finds its icon.
void FightScreenPresenter::ShowEffectIndicator(bool playerPanel, const ActionInstance& instance) {
  if (!timer_) return;
  // Two instances with the same definition share one key. Without a definition the key is the
  // instance's own address, so removal must then be given the very same object. Showing, removing
  // and updating must derive the key alike, or the icon is not found.
  const void* key = instance.definition ? static_cast<const void*>(instance.definition) : &instance;
  (playerPanel ? timer_->playerPanel : timer_->opponentPanel).AddEffectIcon(key, instance.iconPath, instance.columnText);
}

void FightScreenPresenter::RemoveEffectIndicator(bool playerPanel, const ActionInstance& instance) {
  if (!timer_) return;
  const void* key = instance.definition ? static_cast<const void*>(instance.definition) : &instance;
  (playerPanel ? timer_->playerPanel : timer_->opponentPanel).RemoveEffectIcon(key);
}

void FightScreenPresenter::UpdateEffectIndicator(bool playerPanel, const ActionInstance& found, const ActionInstance&,
                                                 bool count) {
  // With count false nothing changes. The icon is looked up by the instance found in the list, not
  // by the one that triggered the update.
  if (!timer_ || !count) return;
  const void* key = found.definition ? static_cast<const void*>(found.definition) : &found;
  (playerPanel ? timer_->playerPanel : timer_->opponentPanel).OnEffectTriggered(1, key);
}

// --- banner ---

void FightScreenPresenter::ShowIntro(FighterLoadout& player, const std::vector<LoadoutPtr>& opponents,
                                     int32_t position, bool, bool introFlagB, bool introFlagA, bool specialEntry) {
  if (!banner_) return;
  banner_->Clear();
  // The element types matter to whoever unpacks them: each opponent is stored as a LoadoutPtr,
  // while the player below is stored as a raw FighterLoadout pointer, and any_cast needs the exact
  // type.
  std::vector<std::any> items(opponents.begin(), opponents.end());
  banner_->ShowIntro(std::any(&player), std::move(items), position, introFlagB, introFlagA, specialEntry);
}

void FightScreenPresenter::ShowRoundBanner(int32_t roundNumber, bool useSetupNumber) {
  // The next round has begun: the outro of the last one is over.
  outroCountdown_ = -1;
  // The outro countdown is cancelled before this check, so that happens even without a banner.
  if (!banner_) return;
  banner_->ShowRound(roundNumber, useSetupNumber);
  if (timer_) timer_->Reset();
}

void FightScreenPresenter::ShowRaidRoundBanner() {
  outroCountdown_ = -1;
  if (!banner_) return;
  banner_->ShowRaidRound();
  if (timer_) timer_->Reset();
}

void FightScreenPresenter::ShowBannerText() {
  if (banner_) banner_->ShowText();
}

void FightScreenPresenter::ShowStartBanner() {
  if (banner_) banner_->ShowStart();
}

void FightScreenPresenter::ShowRoundResult(bool won) {
  if (!banner_) return;
  banner_->ShowResult(won);
  // Only a win touches the player's panel; a loss changes the banner alone.
  if (won && timer_) timer_->GetPlayerPanel().CountRoundWon();
}

void FightScreenPresenter::ShowFinalBlow(bool perfect) {
  // The controller shows the final blow for the side that won it.
  (void)perfect;
  ShowRoundResult(true);
}

void FightScreenPresenter::ShowReasonBanner3() {
  // The four reason banners differ only in the code passed on: 9, 10, 11 for a decided win and 12
  // for a decided loss.
  if (banner_) banner_->ShowReason(9);
}
void FightScreenPresenter::ShowReasonBanner4() {
  if (banner_) banner_->ShowReason(10);
}
void FightScreenPresenter::ShowDecidedWin() {
  if (banner_) banner_->ShowReason(11);
}
void FightScreenPresenter::ShowDecidedLoss() {
  if (banner_) banner_->ShowReason(12);
}

void FightScreenPresenter::HideBanner() {
  if (banner_) banner_->Hide();
}

void FightScreenPresenter::SetPaused(bool paused) {
  if (banner_) banner_->SetPaused(paused);
}

void FightScreenPresenter::OnBannerFinished(int32_t state) {
  // Hidden before the event, so a banner that a listener opens in response stays visible.
  if (banner_) banner_->Hide();
  if (state == 5) readyCountdown_ = -1;
  BannerFinished.Invoke(state);
  FightController* c = FightController::Current();
  // Tested after the listeners ran, since they may have changed the fight state. If state 2 or 3
  // ends while the fight is ready, 90 view steps later ViewTick shows the start banner; state 5
  // ending cancels that wait.
  if ((state == 2 || state == 3) && c && c->GetFightState() == kFightReady) readyCountdown_ = kReadyTicks;
}

void FightScreenPresenter::OnTimerCommand(HubEvent& e) {
  // Timer commands and the pause panel's buttons leave through the same event; a payload that is
  // not an int32_t is ignored.
  if (const auto* code = std::any_cast<int32_t>(&e.data())) CommandEvent.Invoke(*code);
}

// --- pause, results, notices ---

void FightScreenPresenter::PlayPauseCue() {
  ++pauseCues_;
  SoundCues::PlayUi(1.0f);
}

void FightScreenPresenter::ShowPause() {
  // An open panel is kept, so a second call only plays the cue.
  if (templates_.pausePanel && !pausePanel_) {
    if (auto go = Make(templates_.pausePanel, transform())) {
      pausePanel_ = go->GetComponent<PausePanel>();
      go->SetActive(true);
      go->transform()->SetAsLastSibling();
      if (pausePanel_) {
        pausePanel_->LeaveClicked.Add(engine::Delegate<void()>::Of(this, &FightScreenPresenter::OnLeaveClicked));
        pausePanel_->ResumeClicked.Add(engine::Delegate<void()>::Of(this, &FightScreenPresenter::OnResumeClicked));
        // This call also pauses the effects. The panel's button handlers resume them before their
        // click events arrive here.
        pausePanel_->Refresh();
      }
    }
  }
  PlayPauseCue();
}

void FightScreenPresenter::HidePause() {
  if (pausePanel_) {
    // Unbound before the object is destroyed, so a dying panel cannot send another command. The
    // cue below plays even if no panel was open.
    pausePanel_->LeaveClicked.RemoveAll(this);
    pausePanel_->ResumeClicked.RemoveAll(this);
    ObjectUtil::DestroyAndDeactivate(pausePanel_->gameObject());
  }
  pausePanel_ = nullptr;
  PlayPauseCue();
}

// Result panels go beside this object rather than under it, so SetVisible(false) and ClearAll
// leave them alone. Only an object without a parent holds them itself.
engine::Ref<engine::Transform> FightScreenPresenter::ResultParent() {
  auto own = transform();
  auto parent = own->parent();
  return parent ? parent : own;
}

engine::Ref<ResultPanelBase> FightScreenPresenter::ShowResultFrom(const engine::Ref<engine::GameObject>& source,
                                                                  const FightRewardSummary& summary) {
  auto go = Make(source, ResultParent());
  if (!go) return nullptr;
  auto panel = go->GetComponent<ResultPanelBase>();
  go->SetActive(true);
  go->transform()->SetAsLastSibling();
  if (panel) {
    // Sides and time are set before Show, so the panel has them when it fills itself in. The
    // records come from the timer and are null once ClearAll has dropped it.
    panel->SetSides(GetSideRecord(0), GetSideRecord(1), GetClockSeconds());
    panel->Show(summary);
  }
  return panel;
}

void FightScreenPresenter::ShowFightResult(const FightRewardSummary& summary) {
  if (summary.fightKind == 18) {
    // Kind 18 has its own template and does not fall back to the ordinary panel when that template
    // is missing.
    if (!templates_.versusResultPanel) return;
    versusResultPanel_ = ShowResultFrom(templates_.versusResultPanel, summary);
    return;
  }
  if (!templates_.resultPanel) return;
  resultPanel_ = ShowResultFrom(templates_.resultPanel, summary);
}

void FightScreenPresenter::ShowResultPanelC(const FightRewardSummary& summary) {
  if (templates_.resultC) resultPanelC_ = ShowResultFrom(templates_.resultC, summary);
}

void FightScreenPresenter::ShowResultPanelD(const FightRewardSummary& summary) {
  if (templates_.resultD) resultPanelD_ = ShowResultFrom(templates_.resultD, summary);
}

// The controller hands its result records over untyped; they are reward summaries.
void FightScreenPresenter::ShowResultView(const std::shared_ptr<void>& data) {
  // The cast has no run-time check: the pointer must really refer to a FightRewardSummary. Null
  // shows nothing.
  if (data) ShowFightResult(*static_cast<const FightRewardSummary*>(data.get()));
}

void FightScreenPresenter::ShowRaidRoundView(const std::shared_ptr<void>& data) {
  if (data) ShowResultPanelC(*static_cast<const FightRewardSummary*>(data.get()));
}

void FightScreenPresenter::ShowRaidEndView(const std::shared_ptr<void>& data) {
  if (data) ShowResultPanelD(*static_cast<const FightRewardSummary*>(data.get()));
}

void FightScreenPresenter::ShowNotice(const std::string& text) {
  if (!templates_.notice) {
    // With no template the notice counts as done at once, so a caller waiting for the event is not
    // held up.
    NoticeDone.Invoke();
    return;
  }
  if (notice_) return;  // one at a time: the new one is dropped
  auto go = Make(templates_.notice, transform());
  if (!go) return;
  notice_ = go->GetComponent<TweenPanel>();
  go->SetActive(true);
  if (!notice_) return;
  // Bound before the sequence starts, so its end cannot be missed. A dropped notice gets no
  // NoticeDone of its own.
  notice_->Completed.Add(engine::Delegate<void()>::Of(this, &FightScreenPresenter::OnNoticeDone));
  notice_->Bind(text);
  notice_->BuildSequence();
}

void FightScreenPresenter::OnNoticeDone() {
  if (notice_) {
    notice_->Completed.RemoveAll(this);
    ObjectUtil::DestroyAndDeactivate(notice_->gameObject());
  }
  // Cleared before the event, so a listener can call ShowNotice straight away and is not turned
  // down as a second notice.
  notice_ = nullptr;
  NoticeDone.Invoke();
}

void FightScreenPresenter::ShowQueuedItem(const MilestoneEntry& item) {
  (void)item;
  // Only the number of items is kept. Three items queued in one step are reported closed over the
  // next three ViewTick calls.
  ++queuedToClose_;
}

}  // namespace riposte
