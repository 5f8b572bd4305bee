#pragma once
// The drop-down menu of the main screens (2, 3, 4 and 6): closed by default, action 23 opens it;
// it grows with a tween to show one entry per screen, takes the game actions on input layer 1
// while open (directions move between the entries, confirm jumps, cancel or 23 closes), pauses a
// running fight and hides its HUD, and shrinks back when closed. States: 3 closed, 0 opening,
// 1 open, 2 closing. One live instance; scripted steps open, close and query it. Opened for a
// value other than 0, its own keys and entry clicks wait until it closes. Main thread.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/popup_base.h"
#include "ui/text/label_alias.h"

namespace riposte {

class ScreenMenuPanel;

// One screen of the menu: its alias, its picture by state and the glow while selected.
class ScreenMenuEntry : public engine::MonoBehaviour {
 public:
  int screenId = 2;
  engine::Ref<LabelAlias> label;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> glow;
  engine::Ref<ScreenMenuPanel> panel;
  bool selected = false;

  static std::string AliasOf(int screenId);
  void SetScreen(const engine::Ref<ScreenMenuPanel>& owner, int id);
  void SetSelected(bool on);
  // Closes the menu for the screen shown now, else shows the entry's screen.
  void OnClick();
  std::string DumpState() const override;
};

class ScreenMenuPanel : public PopupBase {
 public:
  static constexpr int kClosed = 3, kOpening = 0, kOpen = 1, kClosing = 2;
  static constexpr int kMenuAction = 23;
  static constexpr int kNoticeAction = 22;
  static constexpr int kLayer = 1;
  static constexpr int kScreens[] = {2, 3, 4, 6};

  // What the menu asks of the fight and the screens; the default has no fight and no hints.
  class Hooks {
   public:
    virtual ~Hooks() = default;
    virtual bool FightRunning() { return false; }
    virtual void SetFightPaused(bool paused) { (void)paused; }
    virtual void SetFightHudEnabled(bool enabled) { (void)enabled; }
    virtual bool IsHintBlocked(int hint) {
      (void)hint;
      return false;
    }
    virtual void ShowFixedNotice() {}
  };
  // The installed ones (`UiHosts::screenMenu`).
  static Hooks& CurrentHooks();

  engine::Ref<engine::RectTransform> panel;
  engine::Ref<engine::RectTransform> header;
  engine::Ref<engine::RectTransform> footer;
  engine::Ref<engine::Transform> entriesParent;
  engine::Ref<ScreenMenuEntry> entryTemplate;
  float duration = 0.5f;
  int ease = 1;
  engine::Event<int> stateEvent;
  std::set<int> screenSet;
  std::vector<engine::Ref<ScreenMenuEntry>> entries;
  engine::Ref<ScreenMenuEntry> currentEntry;
  engine::Vector2 closedSize;
  engine::Vector2 openSize;

  static engine::Ref<ScreenMenuPanel> Instance();
  int State() const { return state_; }
  int OpenedFor() const { return openedFor_; }
  float Duration() const { return duration; }
  engine::Event<int>& StateEvent() { return stateEvent; }

  void Open(int openedFor);
  void Close();
  void Toggle();
  void SelectScreen(int screenId);
  static bool IsHintBlocked(int hint) { return CurrentHooks().IsHintBlocked(hint); }
  // A screen has an entry when the screens know its scene.
  static bool IsValidScreen(int screenId);

  // Made by code under the parent, closed; its first show is run at once.
  static engine::Ref<ScreenMenuPanel> Create(engine::Transform* parent);
  std::string DumpState() const override;

 protected:
  void OnFirstShow() override;
  void OnRelease() override;

 private:
  void RebuildEntries();
  void Select(const engine::Ref<ScreenMenuEntry>& entry);
  void SetState(int state);
  void StartTween(engine::Vector2 size, void (ScreenMenuPanel::*done)());
  void OpenDone();
  void CloseDone();
  void OnClosedReleased(int source, int device, int action);
  void OnOpenPressed(int source, int device, int action);
  void OnOpenReleased(int source, int device, int action);
  int CurrentIndex() const;

  int state_ = kClosed;
  int openedFor_ = 0;
  bool layerPushed_ = false;
  bool closedHandlerAdded_ = false;
  std::shared_ptr<engine::tween::Tween> tween_;
};

}  // namespace riposte
