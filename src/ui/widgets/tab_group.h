#pragma once
// Buttons bound to panels so that one panel shows at a time; an owner hears every change. A
// tab without a panel never becomes selected, but choosing it can tell the owner of a notice.
#include <any>
#include <cstdint>
#include <functional>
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

// A page that windows show and hide: its own active flag tells whether it is shown (whatever
// its parents), and it reports to its owner through one callback (a close request, say). A
// popup that finds its pages among its children tells them apart by their id.
class TabPage : public TabPanel {
 public:
  std::function<void(const std::any&)> callback;
  int32_t id = -1;
  int32_t GetId() const { return id; }
  void SetId(int32_t value) { id = value; }

  bool IsShown() const;
  // Without an owner's callback nothing happens.
  void RaiseCallback(const std::any& argument = {});
  void RequestClose() { RaiseCallback(); }
  virtual void SetData(const std::any& data) { (void)data; }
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
  void SetTabText(int32_t index, std::string text) { SetTabNotice(index, std::move(text)); }
  engine::Ref<TabPanel> GetPage(int32_t index) const { return GetPanel(index); }
  int32_t CurrentIndex() const { return selected_; }
  engine::Ref<TabPanel> CurrentPage() const { return SelectedPanel(); }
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
