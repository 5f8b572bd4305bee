#pragma once
// A popup of tabs and pages for screen 7: selecting a tab shows the pages that carry its id.
// While shown it raises the input layer and takes the actions itself: 1 closes it, 21 and 19
// step through the tabs, each unless the tutorial has locked its hint on the screen's hint bar.
// Hidden, it lets the options screen select its current tab again. Main thread.
#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "ui/popup_base.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/tab_group.h"

namespace riposte {

class TabButton : public engine::MonoBehaviour {
 public:
  static constexpr const char* kFirstAlias = "options_tab_sound";
  static constexpr const char* kSecondAlias = "options_tab_game";

  engine::Ref<engine::Behaviour> highlight;
  engine::Ref<engine::Component> idlePart;
  engine::Ref<LabelAlias> label;
  int32_t id = -1;
  engine::Event<const engine::Ref<TabButton>&> clicked;

  // Ids 0 and 1 have their captions; any other id shows none.
  void SetId(int32_t value);
  void Select(bool playSound);
  void Deselect();
  void Click();
  bool IsSelected() const;
};

class TabPopup : public PopupBase {
 public:
  static constexpr int kInputLayer = 1;
  static constexpr int kCloseHint = 500;
  static constexpr int kStepHint = 505;
  static constexpr int kCloseAction = 1;
  static constexpr int kNextAction = 21;
  static constexpr int kPreviousAction = 19;

  engine::Ref<engine::Transform> buttonParent;
  // A registered prefab: each tab is a fresh copy.
  engine::Ref<engine::GameObject> buttonTemplate;
  std::vector<engine::Ref<TabButton>> buttons;
  engine::Ref<TabButton> current;
  std::vector<engine::Ref<TabPage>> pages;

  void AddTab(int32_t id);
  void Select(const engine::Ref<TabButton>& button) { Select(button, true); }
  void Select(const engine::Ref<TabButton>& button, bool playSound);
  // Without tabs there is nothing to step to.
  void SelectNext();
  void SelectPrevious();
  void ClearTabs();
  void CollectPages();
  // False while no hint bar is live.
  static bool IsHintBlocked(int hintId);

  // The acting handler takes released actions; the pressed one ignores them.
  void OnReleasedAction(int source, int device, int action);
  void OnPressedAction(int source, int device, int action);
  void OnDestroy() override;

 protected:
  void OnFirstShow() override;
  void OnRelease() override;
  void OnShown() override;
  void OnHidden() override;

 private:
  void OnTabClicked(const engine::Ref<TabButton>& button) { Select(button, true); }
  int IndexOfCurrent() const;
  void ReleaseInput();
  bool registered_ = false;
};

}  // namespace riposte
