#pragma once
// The fight screen's small panels that the presenter opens: the pause panel (leave and resume),
// the queued notice (a text that fades in, stays and fades out) and the result panels of a
// finished fight.
#include <cstdint>
#include <memory>
#include <string>

#include "fight/result/fight_reward_summary.h"
#include "fight_view/result_panels.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "ui/text/label_alias.h"

namespace riposte {

class PausePanel : public engine::MonoBehaviour {
 public:
  // The panel's small record: nothing in it yet, and the fight never asks for one.
  struct Record {};
  // Marks of the saved sound switches, the setup's title as a hint.
  engine::Ref<engine::Component> musicOnMark;
  engine::Ref<engine::Component> musicOffMark;
  engine::Ref<engine::Component> soundOnMark;
  engine::Ref<engine::Component> soundOffMark;
  engine::Ref<engine::GameObject> panelObject;
  engine::Ref<LabelAlias> hintLabel;
  // The switch buttons: of each pair one is visible.
  engine::Ref<engine::GameObject> musicOnButton;
  engine::Ref<engine::GameObject> musicOffButton;
  engine::Ref<engine::GameObject> soundOnButton;
  engine::Ref<engine::GameObject> soundOffButton;
  engine::Ref<engine::Button> leaveButton;
  engine::Ref<engine::Button> resumeButton;

  engine::Event<> LeaveClicked;
  engine::Event<> ResumeClicked;

  // The marks follow the saved switches, the fight's sounds pause, the hint follows the set-up.
  void Refresh();
  void RefreshHint();
  engine::Ref<engine::GameObject> GetPanelObject() const { return panelObject; }
  static std::shared_ptr<Record> NewRecord() { return std::make_shared<Record>(); }
  void MuteMusic();
  void UnmuteMusic();
  void MuteSound();
  void UnmuteSound();
  // Leave: the paused sounds resume, no button sound. Resume: they resume, then the button sound.
  void OnActionA();
  void OnActionB();
  int GetRefreshCount() const { return refreshCount_; }
  // The buttons call the handlers above.
  void Awake() override;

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

}  // namespace riposte
