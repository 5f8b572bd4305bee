#pragma once
// Buttons bound to panels so that one panel shows at a time; an owner hears every change. A
// tab without a panel never becomes selected, but choosing it can tell the owner of a notice.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/ui/button.h"

namespace riposte {

// A tab's page: shown and hidden by the group (the default switches its object).
class TabPanel : public engine::MonoBehaviour {
 public:
  virtual void Show();
  virtual void Hide();
};

class ITabGroupOwner {
 public:
  virtual ~ITabGroupOwner() = default;
  virtual void OnTabSelected(int32_t index) = 0;
  virtual void OnTabDeselected(int32_t index) = 0;
  virtual void OnTabNotice(int32_t index) = 0;
  virtual void OnTabChanging(engine::Button* oldButton, TabPanel* oldPanel, int32_t oldIndex,
                             engine::Button* newButton, TabPanel* newPanel, int32_t newIndex) = 0;
};

class TabGroup {
 public:
  static constexpr float kNoPanelAlpha = 80.0f / 255.0f;

  void Init(ITabGroupOwner* owner);
  int32_t AddTab(const engine::Ref<engine::Button>& button, const engine::Ref<TabPanel>& panel);
  int32_t Count() const { return static_cast<int32_t>(tabs_.size()); }
  engine::Ref<engine::Button> GetButton(int32_t index) const;
  engine::Ref<TabPanel> GetPanel(int32_t index) const;
  void SetTabEnabled(int32_t index, bool enabled);
  void SetTabNotice(int32_t index, std::string text);
  int32_t SelectedIndex() const { return selected_; }
  engine::Ref<TabPanel> SelectedPanel() const { return GetPanel(selected_); }
  engine::Ref<TabPanel> Select(int32_t index);
  // An index below 0, at or above the count, or the selected one is refused with an error.
  void SelectTab(int32_t index);
  engine::Ref<TabPanel> SelectNeighbour();
  std::string DumpState() const;

 private:
  ITabGroupOwner* owner_ = nullptr;
  int32_t selected_ = -1;
  std::vector<std::pair<engine::Ref<engine::Button>, engine::Ref<TabPanel>>> tabs_;
  std::map<int32_t, std::string> notices_;
};
using TabSet = TabGroup;

}  // namespace riposte
