#pragma once
// Plays a sprite sheet's frames one after another on a child object, forwards or backwards,
// for a number of passes or endlessly, and raises OnComplete when the last pass ends. Either
// the engine's Update advances it (auto-update) or the owner calls Advance with its own time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/engine/vector2.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/unity_event.h"
#include "ui/images/sprite_view.h"

namespace riposte {

class FrameAnimator : public engine::MonoBehaviour {
 public:
  static constexpr float kDefaultFrameDuration = 0.03f;
  static constexpr std::string_view kChildPrefix = "frames";

  engine::UnityEvent<> OnComplete;

  // Takes the sheet's sprites (kind 0: interface frames with the primary quality suffix; other
  // kinds: scene frames with the secondary suffix); false when the sheet has no frames.
  bool Init(std::string_view sheetName, int32_t kind);
  // Takes the given frames as the sheet (the frames of a caller that loaded them itself).
  bool LoadFrames(std::vector<engine::Ref<engine::Sprite>> frames, int32_t kind);
  // A negative last means the sheet's last frame. An invalid range is logged and still stored;
  // frames outside the sheet are never shown.
  void SetRange(int32_t first, int32_t last);
  void PlayForward();
  void PlayBackward();
  // Stops playing where it is (the frame stays on screen).
  void Stop();
  void Advance(float seconds);
  void Update() override;
  void Step();
  void ShowFrame(int32_t index);
  void Seek(float fraction);
  float GetTotalDuration() const;
  void Clear();

  bool GetResizeToFrame() const { return resize_to_frame_; }
  void SetResizeToFrame(bool on) { resize_to_frame_ = on; }
  bool GetAutoUpdate() const { return auto_update_; }
  void SetAutoUpdate(bool on) { auto_update_ = on; }
  int32_t GetFrameCount() const { return frame_count_; }
  void SetFrameCount(int32_t count) { frame_count_ = count; }
  int32_t RangeLength() const { return frame_count_; }
  bool get_IsPlaying() const { return playing_; }
  bool IsPlaying() const { return playing_; }
  void SetPlaying(bool on) { playing_ = on; }
  int32_t GetRepeatCount() const { return repeat_count_; }
  void SetRepeatCount(int32_t count) { repeat_count_ = count; }
  float GetFrameDuration() const { return frame_duration_; }
  // A duration of 0 or less is refused (logged; the old one stays).
  void SetFrameDuration(float seconds);
  const std::vector<engine::Ref<engine::Sprite>>& GetFrames() const { return frames_; }
  void SetFrames(std::vector<engine::Ref<engine::Sprite>> frames) { frames_ = std::move(frames); }
  const engine::Ref<engine::RectTransform>& GetRectTransform() const { return rectangle_; }
  void SetRectTransform(const engine::Ref<engine::RectTransform>& r) { rectangle_ = r; }
  // The flag of the callers that name it: set, the animator hides its frame when it completes.
  void SetFlag(bool hideOnComplete) { hide_on_complete_ = hideOnComplete; }

  int32_t GetCurrent() const { return current_; }
  int32_t GetFirst() const { return first_; }
  int32_t GetLast() const { return last_; }
  int32_t GetDirection() const { return direction_; }
  float GetElapsed() const { return elapsed_; }
  int32_t GetKind() const { return kind_; }
  // The index of the frame last drawn; -1 for none.
  int32_t GetShownFrame() const { return shown_; }
  SpriteView* GetFrameView() const { return view_.get(); }
  const engine::Ref<engine::GameObject>& GetFrameChild() const { return child_; }
  // What the frames move with: the frame child once made, else the animator's own object.
  engine::Ref<engine::Transform> GetTarget() const { return child_ ? child_->transform() : transform(); }

  // Frame-view pass-throughs (after a successful Init).
  engine::Color GetColor() const;
  void SetColor(const engine::Color& color);
  float GetAlpha() const;
  void SetAlpha(float alpha);
  void SetImageType(SpriteImageType type);
  engine::Vector2 GetPivot() const;
  void SetPivot(float x, float y);
  engine::Vector2 GetSize() const;
  void SetSize(float width, float height);

 private:
  bool Prepare(int32_t kind);

  bool resize_to_frame_ = true;
  bool auto_update_ = false;
  int32_t frame_count_ = 0;
  bool playing_ = false;
  int32_t repeat_count_ = 0;
  float frame_duration_ = 0.0f;
  std::vector<engine::Ref<engine::Sprite>> frames_;
  engine::Ref<engine::RectTransform> rectangle_;
  engine::Ref<engine::GameObject> child_;
  std::unique_ptr<SpriteView> view_;
  float elapsed_ = 0.0f;
  int32_t current_ = 0;
  int32_t first_ = 0;
  int32_t last_ = 0;
  int32_t direction_ = 1;
  int32_t kind_ = 0;
  int32_t shown_ = -1;
  bool hide_on_complete_ = false;
};

}  // namespace riposte
