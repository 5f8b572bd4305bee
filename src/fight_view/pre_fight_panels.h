#pragma once
// The pieces of the pre-fight entry panels: the base that asks the offer panel to show an entry
// again, the panel that cross-fades its two views in an endless loop (a tap swaps at once), the
// grade badge that turns a rating into a named grade picture, the mode icon and the countdown
// text of a timed entry.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/config/pre_fight_panel_settings.h"
#include "foundation/event_behaviour.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/value_bar.h"

namespace riposte {

class MapNode;
class RewardStrip;

// A getter and a setter of one alpha: a label's colour or a canvas group.
struct AlphaAccess {
  std::function<float()> get;
  std::function<void(float)> set;
  explicit operator bool() const { return get && set; }
  static AlphaAccess Of(const engine::Ref<engine::Graphic>& graphic);
  static AlphaAccess Of(const engine::Ref<engine::CanvasGroup>& group);
};

class PreFightEntryPanel : public EventBehaviour {
 public:
  // Raised with the entry (std::any) when the offer panel should show it again.
  static constexpr int32_t kShowAgainKey = 0;
};

class SwapViewPanel : public PreFightEntryPanel {
 public:
  engine::Ref<engine::Button> swapButton;
  bool flag = true;  // the first view is the shown one
  AlphaAccess secondView;
  AlphaAccess firstView;

  void ApplyViews();
  void StartSwapLoop();
  void SwapNow();
  void StopSwap();
  // Which view a loop starts with, from the first-view switch.
  void TakeFirstViewSwitch();
  bool IsSwapping() const { return sequence_ != nullptr; }
  void OnDestroy() override;

 protected:
  virtual bool JoinFades() const { return true; }
  virtual void OnSwapped() {}

 private:
  void AddFades(engine::tween::Sequence& sequence, const AlphaAccess& out, const AlphaAccess& in);
  std::shared_ptr<engine::tween::Sequence> sequence_;
  AlphaAccess shown_;
  AlphaAccess hidden_;
};

class GradeBadge : public engine::MonoBehaviour {
 public:
  // Where the grade pictures are (assets/builtin/riposte/ui/grades/).
  static constexpr const char* kGradeFolder = "ui/grades/";
  engine::Ref<ValueBar> gauge;
  engine::Ref<ResolutionImage> gradePicture;  // the gauge's inner image
  engine::Ref<LabelAlias> gradeLabel;

  void Show(float rating);
  int GetGradeIndex() const { return index_; }

 private:
  int index_ = 0;
};

class ModeIcon : public engine::MonoBehaviour {
 public:
  static constexpr const char* kIconFolder = "icons/";
  static constexpr std::array<const char*, 3> kModeSprites{"mode_training", "mode_fight", "mode_series"};

  engine::Ref<ResolutionImage> icon;

  void SetMode(int mode);
  int GetMode() const { return mode_; }
  void SetScale(float scale);
  float GetScale() const { return scale_; }

 private:
  int mode_ = 1;
  float scale_ = 1.0f;
};

// A profile counter against its definition's maximum.
class CounterBar : public engine::MonoBehaviour {
 public:
  engine::Ref<ValueBar> bar;
  // The counter's range becomes the bar's and its value is shown over the frames given (the
  // panels pass 0: at once). A name the profile has no counter of leaves the bar as it was.
  void Show(const std::string& counterName, float frames);
};

// Only the entry's title: a closed entry, one of type 17, a set-up shown by its title alone.
class TitleEntryPanel : public PreFightEntryPanel {
 public:
  engine::Ref<LabelAlias> titleLabel;
  void SetTitle(const std::string& alias);
};

// Entries of types 5 and 8: what the second stage pays and what the last pays, each on its
// strip under its header, at the player's level.
class TwoStageRewardPanel : public PreFightEntryPanel {
 public:
  static constexpr float kTextSize = 105.0f;
  static constexpr float kSmallTextSize = 80.0f;  // type 8
  static constexpr float kPictureHeight = 100.0f;

  engine::Ref<engine::GameObject> firstHeader;
  engine::Ref<engine::GameObject> secondHeader;
  engine::Ref<RewardStrip> firstStrip;
  engine::Ref<RewardStrip> secondStrip;
  engine::Ref<LabelAlias> titleLabel;

  void Setup(MapNode& entry);
};

struct TimedEntryTexts {
  static constexpr const char* kSeparator = ":";
  // The time left, two digits a part: minutes and seconds under an hour, else hours of the last day (whole days
  // are dropped), minutes and seconds.
  static std::string FormatCountdown(int64_t seconds);
};

}  // namespace riposte
