#pragma once
// The one component through which the fight controller shows a fight. It makes its pieces from
// templates (the round timer with both side panels, the banner, the pause panel, the result
// panels and the queued notice), forwards each of the controller's calls to the piece that
// shows it, and reports the player's choices and the end of its banners and notices through
// three events. Every template may be missing: the call is then a silent no-op and queries
// answer 0, false or null.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fight/controller/fight_hosts.h"
#include "fight/result/fight_reward_summary.h"
#include "fight_view/fight_banner.h"
#include "fight_view/fight_screen_panels.h"
#include "fight_view/round_timer.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "ui/popup_base.h"

namespace riposte {

// The templates the scene sets (prefab templates; any may be null).
struct FightScreenTemplates {
  engine::Ref<engine::GameObject> timer;
  engine::Ref<engine::GameObject> banner;
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::GameObject> resultPanel;
  engine::Ref<engine::GameObject> versusResultPanel;
  engine::Ref<engine::GameObject> resultC;
  engine::Ref<engine::GameObject> resultD;
  engine::Ref<engine::GameObject> notice;
};

class FightScreenPresenter : public PopupBase, public FightPresenter {
 public:
  static constexpr const char* kPopupName = "FightScreenPresenter";
  // CommandEvent codes.
  static constexpr int32_t kCommandPause = 0;
  static constexpr int32_t kCommandLeave = 1;
  static constexpr int32_t kCommandResume = 2;
  static constexpr int kReadyTicks = 90;
  static constexpr int kOutroTicks = 90;

  FightScreenPresenter() = default;

  // The controller holds its presenter weakly: this reference ends with the component.
  PresenterRef AsPresenter() const { return self_; }
  void OnDestroy() override;

  engine::Event<int32_t> CommandEvent;
  engine::Event<int32_t> BannerFinished;
  engine::Event<> NoticeDone;

  void SetTemplates(FightScreenTemplates templates) { templates_ = std::move(templates); }
  const FightScreenTemplates& GetTemplates() const { return templates_; }
  // The presenter's own object: the whole fight interface.
  engine::Ref<engine::GameObject> GetRootObject() const { return gameObject(); }

  // Set-up and teardown.
  void SetSetup(FightSetup& setup) override;
  void Initialize(SideStatisticsPtr player, SideStatisticsPtr opponent) override;
  void ClearAll();
  void ResetComponents() override { ClearAll(); }
  void SetVisible(bool visible) override;
  void SetTimerVisible(bool visible);
  void SetPauseButtonVisible(bool visible);
  void SetFighterCount(int count) override { fighterCount_ = count; }
  int GetFighterCount() const { return fighterCount_; }

  // Clock.
  engine::Ref<RoundTimer> GetTimer() const { return timer_; }
  bool HasTimer() const override { return static_cast<bool>(timer_); }
  int32_t GetSecondsLeft() const override { return timer_ ? timer_->GetSecondsLeft() : 0; }
  int32_t GetFramesLeft() const override { return timer_ ? timer_->GetFramesLeft() : 0; }
  int32_t GetFramesElapsed() const override {
    return timer_ ? timer_->GetRoundFrames() - timer_->GetFramesLeft() : 0;
  }
  int32_t GetRoundFrames() const override { return timer_ ? timer_->GetRoundFrames() : 0; }
  bool IsTimeOver() const override { return timer_ ? timer_->GetSecondsLeft() <= 0 : false; }
  void SetupRound(RoundState& state, FighterLoadout& player, FighterLoadout& opponent, bool sidePanelFlag) override;
  void StartClock() override;
  void TickTimer() override;
  void ViewTick() override;
  void OnRoundEnd() override;
  // The controller's clock hold (while a held direction waits): the clock does not count.
  void SetClockHold(bool hold) override { clockHold_ = hold; }
  bool GetClockHold() const { return clockHold_; }

  // Side panels.
  bool HasSidePanel(int side) const override { return timer_ && (side == 0 || side == 1); }
  void ResetSidePanel(int side) override;
  SideStatisticsPtr GetSideRecord(int side) const override;
  void ShowHitMessage(const MoveData* move, int defenderSide, bool first, bool head, bool critical, bool blocked,
                      bool stagger) override;
  void ShowHitMessage(const std::shared_ptr<MoveData>& move, bool defenderIsPlayer, bool firstHit, bool head,
                      bool critical, bool blocked, bool knockdown) override;
  void ShowCombo(bool isPlayer, int32_t value, int32_t counter) override;
  void ShowValueMessage(int32_t value, int32_t sideCode);
  void ShowSidePanelCount(int side, int32_t count) override;
  // The developer's fill of a side's panel (0 the player's, 1 the opponent's): its meter takes
  // the value and the panel raises its meter event.
  void FillSidePanel(int side, int32_t value) override;
  // Both side panels' meter events (key 0) reach the listener as side panel events.
  void ListenToSidePanels(SidePanelListener listener) override {
    sidePanelListener_ = listener ? std::make_shared<const SidePanelListener>(std::move(listener)) : nullptr;
  }
  void SetHoldMessages(bool hold);
  void SetBarsVisible(int32_t sideCode, bool visible);
  void ShowFloatingText(const std::string& text);
  void ShowScore(int32_t mode, int32_t value);
  void SetScore(int32_t first, int32_t second);
  void RemoveScore();
  void ResetMessages() override;
  // The effect icons of the player's or the opponent's panel: one per lasting effect.
  void ShowEffectIndicator(bool playerPanel, const ActionInstance& instance) override;
  void RemoveEffectIndicator(bool playerPanel, const ActionInstance& instance) override;
  void UpdateEffectIndicator(bool playerPanel, const ActionInstance& found, const ActionInstance& by,
                             bool count) override;

  // Banner.
  engine::Ref<FightBanner> GetBanner() const { return banner_; }
  int32_t GetBannerState() const { return banner_ ? banner_->GetState() : 0; }
  void ShowIntro(FighterLoadout& player, const std::vector<LoadoutPtr>& opponents, int32_t position, bool stageList,
                 bool introFlagB, bool introFlagA, bool specialEntry) override;
  void ShowRoundBanner(int32_t roundNumber) override { ShowRoundBanner(roundNumber, false); }
  void ShowRoundBanner(int32_t roundNumber, bool useSetupNumber);
  void ShowRaidRoundBanner() override;
  void ShowBannerText();
  void ShowRaidText() override { ShowBannerText(); }
  void ShowStartBanner() override;
  void ShowRoundResult(bool won);
  void ShowFinalBlow(bool perfect) override;
  void ShowReasonBanner3() override;
  void ShowReasonBanner4() override;
  void ShowDecidedWin() override;
  void ShowDecidedLoss() override;
  void HideBanner();
  void ClearBanner() override { HideBanner(); }
  void SetPaused(bool paused) override;

  // Pause, results and notices.
  void ShowPause() override;
  void HidePause() override;
  engine::Ref<PausePanel> GetPausePanel() const { return pausePanel_; }
  void ShowFightResult(const FightRewardSummary& summary);
  void ShowResultPanelC(const FightRewardSummary& summary);
  void ShowResultPanelD(const FightRewardSummary& summary);
  // The raid round's result runners: the round's report, or the player's finish.
  void OpenRoundReportRunner(const FightRewardSummary& summary) { ShowResultPanelC(summary); }
  void OpenPlayerFinishRunner(const FightRewardSummary& summary) { ShowResultPanelD(summary); }
  void ShowResultView(const std::shared_ptr<void>& data) override;
  void ShowRaidRoundView(const std::shared_ptr<void>& data) override;
  void ShowRaidEndView(const std::shared_ptr<void>& data) override;
  engine::Ref<ResultPanelBase> GetResultPanel() const { return resultPanel_; }
  engine::Ref<ResultPanelBase> GetVersusResultPanel() const { return versusResultPanel_; }
  engine::Ref<ResultPanelBase> GetResultPanelC() const { return resultPanelC_; }
  engine::Ref<ResultPanelBase> GetResultPanelD() const { return resultPanelD_; }
  void ShowNotice(const std::string& text) override;
  engine::Ref<TweenPanel> GetNotice() const { return notice_; }
  // A milestone shown after the fight: closed at the next view step (reported to the
  // controller).
  void ShowQueuedItem(const MilestoneEntry& item) override;

  // The handlers the presenter binds.
  void OnLeaveClicked() { CommandEvent.Invoke(kCommandLeave); }
  void OnResumeClicked() { CommandEvent.Invoke(kCommandResume); }
  void OnTimerCommand(HubEvent& e);
  void OnBannerFinished(int32_t state);
  void OnNoticeDone();
  void OnSidePanelMeter(int32_t side, const std::any& e);

  // How often the pause cue played (the interface sound of the pause menu).
  int GetPauseCueCount() const { return pauseCues_; }

 private:
  engine::Ref<engine::GameObject> Make(const engine::Ref<engine::GameObject>& source,
                                       const engine::Ref<engine::Transform>& parent);
  engine::Ref<engine::Transform> ResultParent();
  engine::Ref<ResultPanelBase> ShowResultFrom(const engine::Ref<engine::GameObject>& source,
                                              const FightRewardSummary& summary);
  void PlayPauseCue();

  std::shared_ptr<FightPresenter> self_{static_cast<FightPresenter*>(this), [](FightPresenter*) {}};
  FightScreenTemplates templates_;
  FightSetup* setup_ = nullptr;
  engine::Ref<RoundTimer> timer_;
  // Shared, so each event holds it while it runs without copying it.
  std::shared_ptr<const SidePanelListener> sidePanelListener_;
  engine::Ref<FightBanner> banner_;
  engine::Ref<PausePanel> pausePanel_;
  engine::Ref<ResultPanelBase> resultPanel_;
  engine::Ref<ResultPanelBase> versusResultPanel_;
  engine::Ref<ResultPanelBase> resultPanelC_;
  engine::Ref<ResultPanelBase> resultPanelD_;
  engine::Ref<TweenPanel> notice_;
  int fighterCount_ = 0;
  bool clockHold_ = false;
  int queuedToClose_ = 0;
  // Fighters whose entry or end moves never report keep a round waiting: after these counts
  // of view steps the round goes on, as with the headless presenter.
  int readyCountdown_ = -1;
  int outroCountdown_ = -1;
  int pauseCues_ = 0;
 public:
  // result panels: the seconds the clock ran over the whole fight (fight ticks of 1/60 s).
  float GetClockSeconds() const { return static_cast<float>(clockTicks_) / 60.0f; }

 private:
  int64_t clockTicks_ = 0;
};

}  // namespace riposte
