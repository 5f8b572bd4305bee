/*
 * Drives a set of layout containers from buttons, with current_ selecting the one that is shown,
 * filled, cleared and scrolled. Start needs entries and buttons filled in beforehand: it rebuilds
 * the lists, selects the first container and then binds the clicks. Loop and snap are flipped on
 * all containers, but the labels report the current one, so they are refreshed after a switch as
 * well as after a toggle.
 */
#include "ui/lists/layout_container_test_panel.h"

#include "foundation/job_runner.h"
#include "platform/engine/ascii.h"
#include "platform/engine/number_format.h"
#include "platform/ui/text.h"

namespace riposte {

void LayoutContainerTestPanel::Start() {
  for (const Entry& entry : entries) {
    if (entry.container) entry.container->Rebuild();
  }
  // From -1 the step in NextContainer lands on index 0, so the first entry is the one shown.
  current_ = -1;
  NextContainer();
  using Call = void (LayoutContainerTestPanel::*)();
  // Buttons are bound by position, so this table must keep the order of the Operation enum.
  static constexpr std::array<Call, kOperationCount> calls = {
      &LayoutContainerTestPanel::NextContainer, &LayoutContainerTestPanel::AddItem,
      &LayoutContainerTestPanel::AddFive,       &LayoutContainerTestPanel::AddTen,
      &LayoutContainerTestPanel::ClearItems,    &LayoutContainerTestPanel::MoveNext,
      &LayoutContainerTestPanel::MovePrevious,  &LayoutContainerTestPanel::ToggleLoop,
      &LayoutContainerTestPanel::ToggleSnap,    &LayoutContainerTestPanel::StartAutoRepeat,
      &LayoutContainerTestPanel::StopAutoRepeat};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i]) buttons[i]->onClick().AddListener(this, calls[i]);
  }
  RefreshLabels();
}

engine::Ref<LayoutContainer> LayoutContainerTestPanel::GetCurrentContainer() const {
  if (current_ < 0 || current_ >= static_cast<int>(entries.size())) return nullptr;
  return entries[static_cast<std::size_t>(current_)].container;
}

void LayoutContainerTestPanel::NextContainer() {
  if (entries.empty()) return;
  // Wraps around: with three entries, index 2 is followed by 0.
  current_ = (current_ + 1) % static_cast<int>(entries.size());
  for (const Entry& entry : entries) {
    if (entry.root) entry.root->SetActive(false);
  }
  if (auto root = entries[static_cast<std::size_t>(current_)].root) root->SetActive(true);
  RefreshLabels();
}

void LayoutContainerTestPanel::AddItem() {
  auto container = GetCurrentContainer();
  if (!container || !itemPrefab) return;
  auto item = engine::Object::Instantiate(itemPrefab);
  if (!item) return;
  // Taken before the item joins the list: with four children the new one is named "Item5" and its
  // text reads "Item 5".
  const int n = container->ChildCount() + 1;
  item->gameObject()->set_name(kItemPrefix + engine::FormatInt(n));
  container->AddChild(item, true);
  for (const auto& text : item->GetComponentsInChildren<engine::Text>(true)) {
    // The object's name is lowered before the comparison, so the prefab's "Label" matches the
    // lower-case marker.
    if (engine::ToLowerAscii(text->gameObject()->name()) == kTextMarker) {
      text->set_text(kNumberPrefix + engine::FormatInt(n));
    }
  }
}

void LayoutContainerTestPanel::AddFive() {
  for (int i = 0; i < 5; ++i) AddItem();
}

void LayoutContainerTestPanel::AddTen() {
  for (int i = 0; i < 10; ++i) AddItem();
}

void LayoutContainerTestPanel::ClearItems() {
  if (auto container = GetCurrentContainer()) container->Clear();
}

void LayoutContainerTestPanel::MoveBy(int items) {
  if (auto container = GetCurrentContainer()) container->MoveByItems(items, moveEase, moveDuration);
}

void LayoutContainerTestPanel::ToggleLoop() {
  for (const Entry& entry : entries) {
    // Each container flips its own value, so containers that started out different stay different.
    if (entry.container) entry.container->SetLoop(!entry.container->Loop());
  }
  RefreshLabels();
}

void LayoutContainerTestPanel::ToggleSnap() {
  for (const Entry& entry : entries) {
    if (entry.container) entry.container->SetSnap(!entry.container->Snap());
  }
  RefreshLabels();
}

void LayoutContainerTestPanel::RefreshLabels() {
  auto container = GetCurrentContainer();
  if (!container) return;
  if (snapLabel) snapLabel->SetText(std::string(kSnapPrefix) + (container->Snap() ? kOnText : kOffText));
  if (loopLabel) loopLabel->SetText(std::string(kLoopPrefix) + (container->Loop() ? kOnText : kOffText));
}

void LayoutContainerTestPanel::StartAutoRepeat() {
  // Ends an earlier repeat first, because repeat_ can hold only one routine to stop later.
  StopAutoRepeat();
  auto runner = JobRunner::Instance();
  if (!runner) return;
  engine::Ref<LayoutContainerTestPanel> self(this);
  repeat_ = runner->Repeat(
      [self] {
        // AddItem looks up the current container on each run, so the repeat follows a switch made
        // by NextContainer.
        if (self) self->AddItem();
      },
      1, repeatInterval);
}

void LayoutContainerTestPanel::StopAutoRepeat() {
  if (!repeat_) return;
  if (auto runner = JobRunner::Instance()) runner->Stop(repeat_);
  // Cleared even when there is no runner, so IsRepeating turns false either way.
  repeat_ = engine::Routine();
}

}  // namespace riposte
