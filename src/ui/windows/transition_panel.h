#pragma once
// The progress strip of a scene change: one icon per entry, the first N marked done; the row
// slides until icon N stands at the panel's centre, that icon grows and the others fade.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/vector2.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

// What the strip asks of an icon; the icon views of the result panels are such icons.
class TransitionIcon {
 public:
  virtual ~TransitionIcon() = default;
  virtual void SetIconSprite(const std::string& name) = 0;
  virtual void MarkDone() = 0;
  virtual void FitTo(float width, float height) = 0;
  virtual void FitFrameTo(float width, float height) = 0;
  virtual engine::Ref<engine::Graphic> FadingImage() const = 0;
  virtual engine::Ref<engine::Graphic> FadingFrame() const = 0;
};

// One entry of the strip.
struct TransitionEntry {
  std::string sprite;
};

// A plain icon for the strip: an image, a frame and a done mark.
class StripIcon : public engine::MonoBehaviour, public TransitionIcon {
 public:
  static constexpr const char* kPrefabPath = "ui/transition_icon";
  static constexpr const char* kSpriteFolder = "ui/transition/";
  static void RegisterPrefab();

  engine::Ref<engine::Graphic> image;
  engine::Ref<engine::Graphic> frame;
  engine::Ref<engine::GameObject> doneMark;

  void SetIconSprite(const std::string& name) override;
  void MarkDone() override;
  void FitTo(float width, float height) override;
  void FitFrameTo(float width, float height) override;
  engine::Ref<engine::Graphic> FadingImage() const override { return image; }
  engine::Ref<engine::Graphic> FadingFrame() const override { return frame; }
};

class TransitionPanel : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefabPath = "ui/transition_panel";
  static void RegisterPrefab();

  engine::Vector2 currentScale{1.4f, 1.4f};
  engine::Vector2 lastItemSize{150.0f, 150.0f};
  engine::Vector2 lastFrameSize{170.0f, 170.0f};
  float fadeAlpha = 0.4f;
  float startDelay = 0.2f;
  float moveDuration = 0.6f;
  float pauseDelay = 0.1f;
  float growDuration = 0.3f;
  float endDelay = 0.4f;
  engine::Ref<engine::GameObject> itemPrefab;
  engine::Ref<engine::RectTransform> container;
  engine::Ref<engine::HorizontalLayoutGroup> layout;

  // Builds the row and starts the sequence; the current index must be below the entry count
  // (otherwise logged, nothing played).
  void Play(const std::vector<TransitionEntry>& entries, int current, bool fit);
  float get_TotalDuration() const { return totalDuration_; }
  bool get_KeepAfterTransition() const { return keepAfterTransition_; }
  void set_KeepAfterTransition(bool keep) { keepAfterTransition_ = keep; }
  void KeepAfterTransition() { keepAfterTransition_ = true; }
  const std::vector<engine::Ref<engine::GameObject>>& Items() const { return items_; }
  void OnDestroy() override;

 private:
  float totalDuration_ = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> items_;
  bool keepAfterTransition_ = false;
  std::shared_ptr<engine::tween::Sequence> sequence_;
};

}  // namespace riposte
