/*
 * Switches between tabs made of a button and an optional panel, with at most one tab selected.
 * AddTab ties a button press to SelectTab, which tells the owner first, then hides the old panel
 * and shows the new one. A tab without a panel cannot become selected; pressing it can lead to a
 * notice instead.
 */
#include "ui/widgets/tab_group.h"

#include "foundation/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text_format.h"
#include "platform/ui/image.h"
#include "ui/internal/widgets/ui_interaction.h"

namespace riposte {

void TabPanel::Show() { gameObject()->SetActive(true); }
void TabPanel::Hide() { gameObject()->SetActive(false); }

bool TabPage::IsShown() const { return gameObject()->activeSelf(); }

void TabPage::RaiseCallback(const std::any& argument) {
  // Calling an empty std::function would throw, so a page without a callback ignores the call.
  if (callback) callback(argument);
}

void TabGroup::Init(ITabGroupOwner* owner) {
  // The owner is a plain pointer and must outlive its use here. Tabs and notices already added
  // stay.
  owner_ = owner;
  selected_ = -1;
}

int32_t TabGroup::AddTab(const engine::Ref<engine::Button>& button,
                         const engine::Ref<TabPanel>& panel) {
  const auto index = Count();
  if (button) {
    button->onClick().RemoveAllListeners();
    // The index is the position the tab takes in tabs_ below. The listener holds this, so the
    // group must outlive the button's presses.
    button->onClick().AddListener([this, index] { SelectTab(index); });
    button->gameObject()->SetActive(true);
    if (!panel) {
      if (auto image = button->gameObject()->GetComponent<engine::Image>()) {
        engine::Color c = image->color();
        c.a = kNoPanelAlpha;
        image->set_color(c);
      }
    }
  }
  if (panel) panel->Hide();
  tabs_.emplace_back(button, panel);
  return index;
}

engine::Ref<engine::Button> TabGroup::GetButton(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return tabs_[static_cast<size_t>(index)].first;
}

engine::Ref<TabPanel> TabGroup::GetPanel(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return tabs_[static_cast<size_t>(index)].second;
}

void TabGroup::SetTabEnabled(int32_t index, bool enabled) {
  if (auto button = GetButton(index)) UiInteraction::SetSelectableState(button.get(), enabled ? 0 : 2);
}

void TabGroup::SetTabNotice(int32_t index, std::string text) { notices_[index] = std::move(text); }

engine::Ref<TabPanel> TabGroup::Select(int32_t index) {
  if (index >= Count()) return nullptr;
  SelectTab(index);
  // Returns the panel of the tab selected now. If the requested tab has no panel, that is still
  // the previous one, or null when nothing was selected.
  return GetPanel(selected_);
}

engine::Ref<TabPanel> TabGroup::SelectNeighbour() {
  // Goes one back, or forward from the start: -1 gives 0, 0 gives 1 and 3 gives 2. With a single
  // tab already selected, Select(1) returns null.
  return selected_ <= 0 ? Select(selected_ + 1) : Select(selected_ - 1);
}

void TabGroup::SelectTab(int32_t index) {
  // An index equal to the count would read past the tabs.
  if (index < 0 || index >= Count()) {
    Log::Error(engine::Format("Tab group: cannot select tab {0} of {1} (selected {2})", index,
                              Count(), selected_));
    return;
  }
  // A press on the tab already shown changes nothing and is no fault.
  if (index == selected_) return;
  const int32_t old_index = selected_;
  // On the first selection the old index is -1, so the owner receives null for the old button and
  // panel.
  engine::Ref<engine::Button> old_button = GetButton(old_index);
  engine::Ref<TabPanel> old_panel = GetPanel(old_index);
  engine::Ref<engine::Button> new_button = GetButton(index);
  engine::Ref<TabPanel> new_panel = GetPanel(index);
  if (owner_) {
    // Called before any state changes, and also when the new tab turns out to have no panel.
    owner_->OnTabChanging(old_button.get(), old_panel.get(), old_index, new_button.get(),
                          new_panel.get(), index);
  }
  if (new_panel) {
    // Set before the callbacks below, so an owner that asks for the selection already gets the new
    // tab.
    selected_ = index;
    if (old_button) UiInteraction::SetSelectableState(old_button.get(), 0);
    if (old_panel) {
      old_panel->Hide();
      if (owner_) owner_->OnTabDeselected(old_index);
    }
    if (new_button) UiInteraction::SetSelectableState(new_button.get(), 3);
    new_panel->Show();
    if (owner_) owner_->OnTabSelected(index);
    return;
  }
  const auto notice = notices_.find(index);
  // The selection stays as it was; a missing or empty text means no notice, so storing an empty
  // one turns it off.
  if (notice == notices_.end() || notice->second.empty()) return;
  if (owner_) owner_->OnTabNotice(selected_);
}

std::string TabGroup::DumpState() const {
  return engine::Format("tabs={0} selected={1}", Count(), selected_);
}

}  // namespace riposte
