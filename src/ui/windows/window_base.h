#pragma once
// The base of every numbered window. The window manager instantiates a fresh copy of the
// window's prefab for each open and calls OpenFromArgs; the engine's Start runs Refresh; a close
// raises the result event (key 0) once, unregisters the window and destroys the copy.
// Results: 1 first button (and the base close request), 0 second, 3 and 4 checkbox ticked and
// cleared; an empty result when a feature closes without one; a result may carry a record.
// Main thread.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/event_map_behaviour.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "ui/text/label_alias.h"
#include "ui/windows/attached_text_entry.h"
#include "ui/windows/window_args.h"
#include "ui/windows/window_button.h"

namespace riposte {

// A window's result: the number above, or none; a window that hands a record back (the clan raid
// room its raid after a leave) carries it beside the number.
class WindowResult : public std::optional<int> {
 public:
  using std::optional<int>::optional;
  WindowResult() = default;
  WindowResult(const std::optional<int>& value) : std::optional<int>(value) {}
  WindowResult(int value, std::any record) : std::optional<int>(value), record_(std::move(record)) {}

  // Two results are equal by their numbers; the records do not count.
  friend bool operator==(const WindowResult& a, const WindowResult& b) { return a.Number() == b.Number(); }
  friend bool operator!=(const WindowResult& a, const WindowResult& b) { return a.Number() != b.Number(); }
  const std::optional<int>& Number() const { return *this; }

  const std::any& record() const { return record_; }
  // The record as a shared T; null when there is none or it is of another type.
  template <class T>
  std::shared_ptr<T> Record() const {
    const auto* held = std::any_cast<std::shared_ptr<T>>(&record_);
    return held ? *held : nullptr;
  }

 private:
  std::any record_;
};

class WindowBase : public EventMapBehaviour<WindowResult> {
 public:
  static constexpr int kResultEvent = 0;
  static constexpr const char* kConfirmCaption = "button_ok";
  static constexpr const char* kCancelCaption = "button_cancel";
  static constexpr const char* kBackgroundName = "WindowBackground";
  static constexpr const char* kOverlayName = "WindowOverlay";
  // The windows are laid out, and their texts sized, for a screen about two and a half times
  // the headless one: their prefabs scale them by this.
  static constexpr float kLayoutScale = 0.4f;

  std::vector<engine::Ref<WindowButton>> shownButtons;
  std::vector<std::shared_ptr<AttachedTextEntry>> attachedEntries;
  engine::Ref<engine::RectTransform> topObject;
  engine::Ref<engine::RectTransform> bottomObject;
  engine::Ref<engine::GameObject> body;
  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<WindowButton> secondButton;
  engine::Ref<WindowButton> firstButton;
  bool noBlocker = false;
  std::string title;
  bool titleIsAlias = true;
  std::string firstCaption;
  bool firstCaptionIsAlias = true;
  int firstButtonStyle = 1;
  std::string secondCaption;
  bool secondCaptionIsAlias = true;
  int secondButtonStyle = 0;
  float scale = 1.0f;
  bool backDisabled = false;
  bool scriptOpened = false;
  int buttonMode = 0;
  engine::Ref<engine::GameObject> overlay;
  engine::Ref<engine::GameObject> background;
  // An int tag that some openers set.
  int tag = 0;

  virtual void OpenFromArgs(const std::any& args);
  // Opened with a callback holder (WindowHelpers::OpenWithHandler), the window runs it once when
  // it closes, or when it is destroyed without closing (a scene change), whichever comes first.
  void KeepClosedHandler(const std::any& args);
  virtual void Open(const std::string& title, const std::string& firstCaption,
                    const std::string& secondCaption, int buttonMode);
  virtual void Refresh();
  virtual void TearDown();
  virtual void RequestClose(const WindowResult& arg);
  virtual void CloseWithResult(const WindowResult& result);
  virtual void OnBack(int arg);
  virtual int GetDefaultResult() const;
  virtual void RefreshContent() {}
  virtual void PlaceSideObjects();
  virtual void SetButtonMode(int mode);
  virtual void PlaceButtons();
  virtual void SetupButton(const engine::Ref<WindowButton>& button, int kind);
  virtual void FitBody();
  virtual void DestroyWindow();
  virtual float GetPanelHalfHeight() const;
  virtual void SetTitle(const std::string& text);
  virtual void PlaceTitle();
  virtual void Relayout();
  virtual void RefreshEntries(const std::any& arg);
  virtual void Show();
  virtual void Hide();

  engine::Ref<engine::RectTransform> GetBodyRect() const;
  const engine::Ref<LabelAlias>& get_TitleLabel() const { return titleLabel; }
  const engine::Ref<WindowButton>& get_FirstButton() const { return firstButton; }
  const engine::Ref<WindowButton>& get_SecondButton() const { return secondButton; }
  bool get_IsClosed() const { return isClosed_; }
  void set_IsClosed(bool closed) { isClosed_ = closed; }
  bool IsOverlayVisible() const;
  void SetOverlayVisible(bool visible);
  void KeepLayerOrder(float deltaTime);
  engine::Ref<engine::GameObject> CreateFullScreenChild(const std::string& name);

  std::string DumpState() const override;

 protected:
  void Start() override { Refresh(); }
  // A window opened after the frame's start pass (by an answer that came late in the frame)
  // would be drawn once without what its Start fills in; a window whose Refresh may run twice
  // asks to be filled before the canvases are laid out instead (its Start still refreshes it).
  void FillBeforeDrawn();
  // Destroyed without its close (a scene change, a destroy by hand): the manager's list lets it
  // go, and the window under it is the top again.
  void OnDestroy() override;

 private:
  void OnButtonClicked(int value);
  void RunClosedHandler();
  CallbackHolder closed_handler_;
  bool isClosed_ = false;
  bool resultRaised_ = false;
  bool frameSubscribed_ = false;
  engine::FramePhases::Id fill_ = 0;
};

}  // namespace riposte
