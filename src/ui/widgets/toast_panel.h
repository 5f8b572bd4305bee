#pragma once
// The game's one toast: slides in over the current screen with an icon, a text built from its
// items and an optional button, stays until tapped (after its display time) or its button is
// pressed, and reports the outcome once to its callback (1 for the button, 0 otherwise; a
// refused toast reports 0 at once). Kept across scene loads; one instance at a time.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

class LabelAlias;
class ResolutionImage;

// What the toast needs of the layers above the interface; the default is inert but for the
// screen manager's current screen.
class ToastHost {
 public:
  virtual ~ToastHost() = default;
  // The screen manager's current state (-1 without one).
  virtual int CurrentScreen();
  // A fight of a kind other than 0 is on screen (no toast then).
  virtual bool InSpecialFight() { return false; }
  // The toast's body label shows the text.
  virtual void SetBodyText(const std::string& text) { (void)text; }
  virtual void PushOnWindowStack() {}
  virtual void PopFromWindowStack() {}
};

class ToastPanel : public engine::MonoBehaviour {
 public:
  using Callback = std::function<void(const std::any& outcome)>;
  static constexpr const char* kPrefabPath = "ui/toast";
  static constexpr const char* kObjectName = "ToastPanel";
  static constexpr const char* kIconFolder = "ui/toasts/";
  static constexpr float kAnimation = 0.5f;
  // Above the windows, below the loading and error overlays.
  static constexpr int kSortingOrder = 100;
  static constexpr float kWidth = 900.0f;
  static constexpr float kHeight = 160.0f;
  static constexpr float kTopMargin = 24.0f;
  static constexpr float kSideMargin = 16.0f;

  static engine::Ref<ToastPanel> Instance();
  // The same toast once the window system's root exists: a caller that may run before any
  // window opened gets the toast with the root it is shown over.
  static engine::Ref<ToastPanel> WithRoot();
  // Null when none was made.
  static engine::Ref<ToastPanel> Existing();
  // The prefab built by code (toast_prefab.cpp), registered on first use.
  static void EnsurePrefab();

  // The items are the display items' texts, one line each.
  void Show(const std::string& iconText, const std::vector<std::string>& items, Callback callback,
            const std::string& caption = {}, int buttonStyle = 1, int kind = 0, int keepCallback = 0,
            float displayTime = 2.0f, bool showTapBlocker = false);
  // Closes a showing toast with the close animation (outcome 0 when a callback is pending).
  static void Dismiss();
  // The same without animation.
  static void CloseNow();
  // Kept for the window manager's call.
  static void DismissCurrent() { Dismiss(); }
  static bool CanShowInState();
  // The screen pixels from the left edge that a side drawer covers (0: none). The toast keeps
  // to the rest of the screen: centred there, and scaled down where the rest is narrower.
  static void SetCoveredLeft(float pixels);
  static float CoveredLeft();
  // The configuration switch of the extra close entry.
  static bool Switch();

  // Never null. Whether the toast may show asks the existing toast's host (the default
  // without a toast).
  std::shared_ptr<ToastHost> host = std::make_shared<ToastHost>();
  // The extra close entry (outcome 0), when the switch is on.
  void CloseBySwitch();

  bool IsShowing() const { return showing_; }
  int Kind() const { return kind_; }
  bool closable() const { return closable_; }
  // Raised when a toast has closed; while a new toast waits for the old one to go, the old
  // one's close still raises it (ReshowPending is then true).
  engine::Event<>& Closed() { return closed_; }
  bool ReshowPending() const { return reshow_pending_; }
  const std::string& bodyText() const { return body_text_; }

  // The button's press (outcome 1) and a tap (outcome 0), while showing.
  void CloseWithOutcome(bool outcome);

  // Set by the prefab's builder.
  void SetParts(const engine::Ref<engine::GameObject>& panelRoot, const engine::Ref<ResolutionImage>& icon,
                const engine::Ref<engine::GameObject>& contentArea, const engine::Ref<engine::Button>& button,
                const engine::Ref<engine::GameObject>& tapBlocker);
  // The body shows the text as it stands (it carries players' names); the caption is an alias.
  void SetLabels(const engine::Ref<LabelAlias>& body, const engine::Ref<LabelAlias>& caption);
  engine::Ref<LabelAlias> bodyLabel() const { return body_label_; }
  const std::string& caption() const { return caption_; }
  int buttonStyle() const { return button_style_; }
  engine::Ref<engine::Button> button() const { return button_; }
  engine::Ref<engine::GameObject> tapBlocker() const { return tap_blocker_; }
  engine::Ref<engine::GameObject> panelRoot() const { return panel_root_; }
  // 0 closed .. 1 fully open.
  float openness() const { return openness_; }
  // The panel's scale that keeps it clear of a covered left side (1 with none).
  float fit() const { return fit_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  std::string DumpState() const override;

  static void ResetForTests();

 private:
  void Present();
  void Close(float seconds);
  void Deliver(bool outcome);
  void OnFullyOpen();
  void OnFullyClosed();
  void SetUp();
  void OnButton();
  void FitRoot();
  void ApplyCover();
  engine::Routine Timer(float seconds);
  engine::Routine Slide(bool open, float seconds);

  engine::Event<> closed_;
  bool showing_ = false;
  bool closable_ = false;
  bool reshow_pending_ = false;
  bool result_ = false;
  float openness_ = 0.0f;
  float fit_ = 1.0f;
  bool set_up_ = false;
  engine::Ref<ResolutionImage> icon_;
  engine::Ref<engine::GameObject> content_area_;
  engine::Ref<engine::Button> button_;
  engine::Ref<engine::GameObject> tap_blocker_;
  engine::Ref<engine::GameObject> panel_root_;
  engine::Ref<LabelAlias> body_label_;
  engine::Ref<LabelAlias> caption_label_;
  std::vector<engine::Ref<engine::RectTransform>> hit_areas_;
  std::string icon_text_;
  std::string body_text_;
  std::string caption_;
  int button_style_ = 1;
  float display_time_ = 0.0f;
  int kind_ = 0;
  int keep_callback_ = 0;
  std::vector<std::string> items_;
  Callback callback_;
  engine::Routine timer_;
  engine::Routine slide_;
};

}  // namespace riposte
