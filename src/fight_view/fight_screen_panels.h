#pragma once
// The fight screen's small panels that the presenter opens: the pause panel (leave and resume),
// the queued notice (a text that fades in, stays and fades out) and the result panels of a
// finished fight.
#include <cstdint>
#include <memory>
#include <string>

#include "fight/result/fight_reward_summary.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/ui/canvas.h"
#include "ui/text/label_alias.h"

namespace riposte {

class PausePanel : public engine::MonoBehaviour {
 public:
  engine::Event<> LeaveClicked;
  engine::Event<> ResumeClicked;
  // Re-reads the sound switches the panel shows.
  void Refresh() { ++refreshCount_; }
  void OnActionA() { LeaveClicked.Invoke(); }
  void OnActionB() { ResumeClicked.Invoke(); }
  int GetRefreshCount() const { return refreshCount_; }

 private:
  int refreshCount_ = 0;
};

// A notice: its text fades in, stays and fades out, then Completed is raised once.
class TweenPanel : public engine::MonoBehaviour {
 public:
  static constexpr float kFadeSeconds = 0.25f;
  static constexpr float kHoldSeconds = 1.5f;

  engine::Event<> Completed;
  engine::Ref<LabelAlias> label;
  engine::Ref<engine::CanvasGroup> group;

  void Bind(const std::string& text);
  void BuildSequence();
  bool IsRunning() const { return running_; }

 private:
  void Complete();
  bool running_ = false;
};

// A finished fight's result panel. Each closes itself.
class ResultPanelBase : public engine::MonoBehaviour {
 public:
  engine::Ref<LabelAlias> outcomeLabel;
  virtual void Show(const FightRewardSummary& summary);
  int GetShownOutcome() const { return shownOutcome_; }
  int GetShownKind() const { return shownKind_; }
  void Close();

 private:
  int shownOutcome_ = -2;
  int shownKind_ = 0;
};

class FightResultPanel : public ResultPanelBase {};
class VersusResultPanel : public ResultPanelBase {};

}  // namespace riposte
