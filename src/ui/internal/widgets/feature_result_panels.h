#pragma once
// The small panels that the clan raids and the pack purchase show to report a result. Each
// raises its closed event (its owner listens) from its close button or, for the self-closing
// one, from a timer in game time. The ray reward panel turns its two rays every frame and plays
// its frame animation, again each time it ends. RewardLine lists one amount. The features fill
// the texts, icons and amounts. Main thread.
#include <array>
#include <optional>
#include <string>

#include "platform/engine/coroutine_scheduler.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "ui/images/frame_animator.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"

namespace riposte {

class FeatureResultPanel : public engine::MonoBehaviour {
 public:
  engine::Event<> Closed;
  // The close button's handler.
  virtual void OnClose() { Closed.Invoke(); }
};

// The raid's notice: its two fixed texts.
class RaidNoticePanel : public FeatureResultPanel {
 public:
  std::string title = "raid_notice_title";
  std::string body = "raid_notice_body";
};

// A panel with a title and a close button (both titled panels of the raids).
class TitledResultPanel : public FeatureResultPanel {};

// The pack purchase's loot, shown by the item icon spawner of the fight view.
class PackResultPanel : public FeatureResultPanel {};

class RayRewardPanel : public FeatureResultPanel {
 public:
  static constexpr const char* kSheetPrefix = "ui/rewards/";
  static constexpr float kFrameSeconds = 0.081f;

  std::array<engine::Ref<engine::Transform>, 2> rays;
  engine::Ref<FrameAnimator> animator;
  std::string animationName;
  float rotationSpeed = -0.25f;  // degrees per frame
  float pulseSmallScale = 0.5f;
  float pulseLargeScale = 1.0f;
  float pulseSeconds = 1.0f;
  float pulsePause = 0.1f;
  float introStartScale = 0.5f;
  float introEndScale = 1.0f;
  float introSeconds = 0.3f;

  void StartAnimation();
  void PlayAnimation();
  void Update() override;
  bool Animating() const { return animating_; }

 protected:
  void Start() override { StartAnimation(); }
  void OnEnable() override;

 private:
  bool started_ = false;
  bool replayWired_ = false;
  bool animating_ = false;
};

// Closes itself when its time (game time) has run out.
class SelfClosingPanel : public FeatureResultPanel {
 public:
  void StartCloseTimer(float seconds);
  void Close();
  void OnClose() override { Close(); }

 private:
  engine::Routine CloseAfter(float seconds);
  engine::Coroutine timer_;
};

class RewardLine : public engine::MonoBehaviour {
 public:
  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<LabelAlias> valueLabel;
  engine::Ref<ResolutionImage> icon;

  // The labels' texts; none without the label.
  std::optional<std::string> GetTitle() const;
  std::optional<std::string> GetValue() const;
  void ReloadIcon();
};

}  // namespace riposte
