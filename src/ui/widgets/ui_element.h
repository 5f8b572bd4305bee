#pragma once
// The game's clickable element: an engine button that reports pointer down (key 0), pointer
// up (1) and click (2) to keyed handlers together with its element index, with an optional
// highlight that blinks while on, clicks delayed by a class-wide number of frames, a shown
// state that restores itself, and an invisible touch area. MarkerFlag decides whether an
// element may be used while the tutorial overlay is shown.
#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "generic/event_map.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

namespace riposte {

class ResolutionImage;

class UiElement : public engine::Button {
 public:
  // Handlers get the element index.
  using Handler = EventMap<std::any>::Callback;
  enum Key : int { kPointerDown = 0, kPointerUp = 1, kClick = 2 };
  static constexpr const char* kHighlightName = "Highlight";
  static constexpr const char* kTouchAreaName = "TouchArea";
  static constexpr const char* kHintImageName = "HintImage";

  UiElement() = default;

  // Frames a click waits before it takes effect (a console command sets it).
  static int32_t ClickDelayFrames;

  // 1 new key, 0 appended, -1 no handler.
  int AddHandler(int key, Handler handler) { return handlers_.AddHandler(key, std::move(handler)); }
  // 1 no such key, 0 removed, -1 no handler.
  int RemoveHandler(int key, const Handler& handler) { return handlers_.RemoveHandler(key, handler); }
  void RemoveKey(int key) { handlers_.RemoveKey(key); }
  void ClearHandlers() { handlers_.Clear(); }
  // Not interactable: true and nobody called; else true when the key had no handler.
  bool Raise(int key, const std::any& argument);

  int32_t index() const { return index_; }
  void set_index(int32_t v) { index_ = v; }
  bool firstOption() const { return first_option_; }
  void set_firstOption(bool v) { first_option_ = v; }
  bool secondOption() const { return second_option_; }
  void set_secondOption(bool v) { second_option_ = v; }
  bool startLocked() const { return start_locked_; }
  void set_startLocked(bool v) { start_locked_ = v; }
  float blinkSpeed() const { return blink_speed_; }
  void set_blinkSpeed(float v) { blink_speed_ = v; }
  float highlightAlpha() const { return highlight_alpha_; }
  bool clickPending() const { return click_pending_; }

  // Highlight.
  bool State() const { return highlight_state_; }
  void SetState(bool on);
  engine::Ref<engine::Graphic> highlight() const { return highlight_; }
  void set_highlight(const engine::Ref<engine::Graphic>& g) { highlight_ = g; }
  void CreateHighlight(const std::string& spritePath);
  // A child picture of the sprite at its native size, over the element. A second call reuses
  // the first picture, so a hint shown again does not stack pictures.
  engine::Ref<engine::Graphic> SetHintImage(const std::string& spritePath);
  engine::Ref<engine::Graphic> hintImage() const { return hint_image_; }

  // Looks and simulated presses.
  void ShowPressed();
  void ShowNormal();
  void ShowState(SelectionState state, bool restoreLater);
  void ShowPressedState(bool restoreLater) { ShowState(SelectionState::Pressed, restoreLater); }
  void RestoreState();
  void StopRestore();
  std::optional<SelectionState> savedState() const { return saved_state_; }

  engine::Ref<engine::RectTransform> touchArea() const { return touch_area_; }
  void SetTouchArea(const engine::Vector2& size, const engine::Vector2& anchoredPosition);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;

  std::string DumpState() const override;

 protected:
  virtual void PressFeedback() {}
  virtual void PerformClick(engine::PointerEventData& eventData);
  // Called by the button's click event; empty here.
  virtual void OnClicked() {}

 private:
  engine::Routine DelayedClick(engine::PointerEventData eventData, int32_t frames);
  engine::Routine RestoreLater(float delay);

  EventMap<std::any> handlers_;
  engine::Ref<engine::Graphic> highlight_;
  engine::Ref<engine::Graphic> hint_image_;
  bool first_option_ = true;
  bool second_option_ = true;
  bool highlight_state_ = false;
  bool start_locked_ = false;
  float highlight_alpha_ = 0.0f;
  float blink_speed_ = 10.0f;
  bool blink_rising_ = false;
  std::optional<SelectionState> saved_state_;
  engine::Routine restore_routine_;
  engine::Ref<engine::RectTransform> touch_area_;
  bool click_pending_ = false;
  int32_t index_ = -1;
  bool destroyed_ = false;
};

// The same idea on the engine's toggle (used from prefabs).
class UiToggle : public engine::Toggle {
 public:
  UiToggle() = default;
  bool State() const { return highlight_state_; }
  void SetState(bool on);
  void CreateHighlight(const std::string& spritePath);
  void ShowPressed();
  void ShowNormal();
  void Update() override;
  int32_t optionA() const { return option_a_; }
  void set_optionA(int32_t v) { if (v != option_a_) option_a_ = v; }
  int32_t optionB() const { return option_b_; }
  void set_optionB(int32_t v) { if (v != option_b_) option_b_ = v; }
  int32_t highlightAlpha() const { return highlight_alpha_; }

 private:
  engine::Ref<ResolutionImage> highlight_;
  int32_t option_a_ = -1;
  int32_t option_b_ = 0;
  engine::Color color_a_ = engine::Color::white();
  engine::Color color_b_ = engine::Color::white();
  bool highlight_state_ = false;
  bool blink_rising_ = false;
  int32_t highlight_alpha_ = 0;
};

class ComponentUtil {
 public:
  static engine::Ref<engine::RectTransform> GetRectTransform(const engine::Component* c);
  // Active in hierarchy, interactable, active and enabled.
  static bool IsUsable(const engine::Selectable* s);
};

// The marker that lets an element through while the tutorial overlay is shown.
class MarkerFlag : public engine::MonoBehaviour {
 public:
  bool marker() const { return marker_; }
  void set_marker(bool v) { marker_ = v; }

  // An object without a marker: one error naming it, nothing changed.
  static void SetOn(engine::GameObject* object);
  static void ClearOn(engine::GameObject* object);
  static void Set(const engine::Component* c);
  static void Clear(const engine::Component* c);
  static bool IsMarked(const engine::GameObject* object);
  static bool IsMarked(const engine::Component* c);
  // All false at once while the overlay is not shown; none of them creates the overlay.
  static bool IsBlocked(const engine::GameObject* object);
  static bool IsGraphicBlocked(const engine::Component* c);
  static bool IsSelectableBlocked(const engine::Selectable* s);

 private:
  bool marker_ = false;
};

}  // namespace riposte
