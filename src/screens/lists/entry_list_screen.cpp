/*
 * Keeps one selected entry in a list view and rebuilds the list around it. Refreshes here go
 * through InvokeContent, which drops the selection, so a caller that wants one must select again
 * afterwards. The entry screen's Setup readies the view before its first refresh.
 */
#include "screens/lists/entry_list_screen.h"

#include "platform/engine/debug.h"
#include "platform/engine/number_format.h"

namespace riposte {

void EntryListView::InvokeContent() {
  if (contentAction) contentAction();
  selected_.reset();
}

void EntryListView::Select(const ListScreenEntry& entry) {
  if (!ready_) engine::Debug::LogError("The entry list is not ready for entry " + engine::FormatInt(entry.id), this);
  if (selected_) {
    engine::Debug::Log("Entry list selection " + engine::FormatInt(selected_->id) + " -> " + engine::FormatInt(entry.id), this);
  }
  selected_ = entry;
  if (show) show(entry);
}

EntryListView* ListScreenBase::View() {
  if (!list) list = gameObject()->GetComponentInChildren<EntryListView>(true);
  return list.get();
}

void ListScreenBase::Setup() {
  if (auto* view = View()) view->SetReady(true);
}

void ListScreenBase::RefreshList(bool keepSelection) {
  auto* view = View();
  if (!view) return;
  // A copy, not a reference: InvokeContent resets the view's selection, and Select then puts this
  // one back and runs the show callback again.
  const auto kept = view->Selected();
  view->InvokeContent();
  if (keepSelection && kept) view->Select(*kept);
}

void EntryListScreen::Setup() {
  ListScreenBase::Setup();
  RefreshList(false);
}

std::string EntryListScreen::GetCaption() const {
  const auto* view = View();
  if (!view || !view->Selected()) return {};
  const auto& entry = *view->Selected();
  return std::string(kCaptionPrefix) + engine::FormatInt(entry.number) + kCaptionSeparator + entry.name;
}

void EntryListScreen::OnEntrySelected(const ListScreenEntry& entry) {
  auto* view = View();
  if (!view) return;
  // Clearing first means Select finds no earlier entry, so it logs no selection change.
  view->InvokeContent();
  view->Select(entry);
}

}  // namespace riposte
