// The list screen's remembered picks, the scripts' selections and marks, and the overlay of
// script-placed objects.
#include "fight_view/offer_panel.h"
#include "online/list_screen.h"
#include "online/lists/item_row_view.h"
#include "online/lists/list_screen_controller.h"
#include "online/lists/node_map_panel.h"
#include "online/lists/script_object_host.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/setup_links.h"
#include "rules/game_rules.h"
#include "ui/ui_manager.h"

namespace riposte {

// An empty first key part ends the lookup without a search. The group is looked up on each call,
// and GetEntry and GetSubEntry build on the result and pass a null on.
EntryGroupPtr SelectionMemo::GetGroup() const {
  return key.GetFirst().empty() ? nullptr : GameData::FindGroupByName(key.GetFirst());
}

MapNodePtr SelectionMemo::GetEntry() const {
  const EntryGroupPtr group = GetGroup();
  if (!group) return nullptr;
  // Null slots in the group are skipped, and with a repeated id the first entry wins.
  for (const auto& entry : group->Entries) {
    if (entry && entry->GetId() == key.GetSecond()) return entry;
  }
  return nullptr;
}

FightSetupPtr SelectionMemo::GetSubEntry() const {
  const MapNodePtr entry = GetEntry();
  return entry ? entry->FindLoadedChild(key.GetThird()) : nullptr;
}

void ListScreen::ReadSelections() {
  const auto& profile = GameData::Profile();
  // Both memos are emptied before the profile is checked, so without a profile no earlier pick
  // lingers.
  offlineMemo_ = {};
  onlineMemo_ = {};
  if (!profile) return;
  offlineMemo_.key = profile->GetPrimaryEntryKey();
  onlineMemo_.key = profile->GetSecondaryEntryKey();
}

void ListScreen::RestoreSelection(const SelectionMemo& memo) { SelectEntry(memo.GetEntry(), 0.0f); }

void ListScreen::ApplySelection(const MapNodePtr& node) {
  const auto& profile = GameData::Profile();
  if (!node || !profile) return;
  // Only a node with a fight is a pick worth keeping.
  if (!GameRules::GetLastFightOfNode(*node)) return;
  const std::string key = node->GetKey();
  // Mode 1 writes the secondary key, every other mode the primary. Both memos are then read back
  // from the profile, so they follow what it holds.
  if (mode_ == 1) {
    profile->SetSecondaryEntryKeyText(key);
  } else {
    profile->SetPrimaryEntryKeyText(key);
  }
  ReadSelections();
}

void ListScreen::SelectRecord(const FightSetupPtr& record, float seconds) {
  if (!record) return;
  if (const MapNodePtr entry = GetSetupOwner(*record)) SelectEntry(entry, seconds);
}

void ListScreen::SelectByKeyText(const std::string& text, float seconds) {
  const TwoPartKey key(text);
  // A found record ends the search even when it has no owner and so selects nothing.
  if (const FightSetupPtr record = GameData::FindByKey(key)) {
    SelectRecord(record, seconds);
    return;
  }
  // A key of a node with no fight built yet still names its node.
  SelectionMemo memo{key};
  // Only the first two key parts matter here; if they name no node, SelectEntry is called with
  // null.
  SelectEntry(memo.GetEntry(), seconds);
}

engine::Ref<NodeMapPanel> ListScreen::FindCard(const std::string& groupName) const {
  // The casts give both elements one pointer type, which a braced list in a range-for needs. The
  // page in controller is asked first, so it wins when both pages have the group.
  for (const ListScreenController* page : {static_cast<const ListScreenController*>(controller.get()),
                                           static_cast<const ListScreenController*>(onlinePage_.get())}) {
    if (!page) continue;
    const int index = page->IndexOfMapName(groupName);
    if (index >= 0) return page->ViewAt(index);
  }
  return {};
}

void ListScreen::SelectGroupByName(const std::string& name, float seconds) {
  const engine::Ref<NodeMapPanel> view = FindCard(name);
  if (!view) return;
  // The card's own selection comes first, then the first unlocked node in map order: with nodes
  // locked, open, open, the second is taken. If none is unlocked, SelectEntry gets null.
  MapNodePtr entry = view->Selected();
  if (!entry && view->Map()) {
    for (const auto& node : view->Map()->Entries) {
      if (node && node->IsUnlocked()) {
        entry = node;
        break;
      }
    }
  }
  SelectEntry(entry, seconds);
}

void ListScreen::ShowCardValues(const TwoPartKey& key, int a, int b, int c) {
  const engine::Ref<NodeMapPanel> view = FindCard(key.GetFirst());
  if (view) view->ShowValues(key.GetSecond(), a, b, c);
}

void ListScreen::MarkEntry(const MapNodePtr& entry) {
  if (!entry || !entry->GetProgress() || !entry->GetGroup()) return;
  if (const engine::Ref<NodeMapPanel> view = FindCard(entry->GetGroup()->GetName())) view->UpdateMarker(entry);
}

int ListScreen::CountOfflineHighlights() {
  if (!controller || !controller->itemRow) return 0;
  controller->RefilterRow();
  return static_cast<int>(controller->itemRow->LitButtons().size());
}

void ListScreen::ResetToOffline() {
  if (overlayHost) overlayHost->Clear();
  if (controller) {
    // Made again where it stands: the change back slides it in.
    controller->ClearList();
    controller->Refresh();
  }
  if (onlinePage_ && onlineIndex_ >= 0 && onlineIndex_ < static_cast<int>(groups_.size())) {
    onlinePage_->SetGroup(groups_[static_cast<std::size_t>(onlineIndex_)]);
  }
  // ApplySelection chooses the profile key by mode_, so the mode goes to 0 before the saved pick
  // is selected; picks applied in this mode land in the primary key.
  mode_ = 0;
  SetPlace(kOfflinePlace);
  BeginOffline();
  ReadSelections();
  RestoreSelection(offlineMemo_);
  ShowCurrentRow();
}

void ListScreen::OnTintChanged(const engine::Color& colour) {
  if (controller) controller->SetViewsColor(colour.r, colour.g, colour.b, colour.a);
}

void ListScreen::MarkOverlayDirty() { overlayDirty_ = true; }

void ListScreen::LateUpdate() {
  SimpleScreen::LateUpdate();
  if (!overlayDirty_) return;
  // Cleared before the refresh, so a mark set while it runs is kept for the next LateUpdate.
  // Several marks before one LateUpdate cost a single refresh.
  overlayDirty_ = false;
  RefreshOverlayNow();
}

void ListScreen::BindOutsideEvents(bool on) {
  // Repeating the present state does nothing, so no handler is added twice. The events are given
  // this screen's pointer, so it must be unbound with false before it is destroyed.
  if (on == outsideBound_) return;
  UiObjectRegistry& registry = UiManager::Instance().Objects();
  if (on) {
    PlayerProfile::TagColorChanged().Add(this, &ListScreen::OnTintChanged);
    registry.Added.Add(this, &ListScreen::OnRegistryChanged);
    registry.Removed.Add(this, &ListScreen::OnRegistryChanged);
    registry.Cleared.Add(this, &ListScreen::MarkOverlayDirty);
  } else {
    PlayerProfile::TagColorChanged().Remove(this, &ListScreen::OnTintChanged);
    registry.Added.Remove(this, &ListScreen::OnRegistryChanged);
    registry.Removed.Remove(this, &ListScreen::OnRegistryChanged);
    registry.Cleared.Remove(this, &ListScreen::MarkOverlayDirty);
  }
  outsideBound_ = on;
}

}  // namespace riposte
