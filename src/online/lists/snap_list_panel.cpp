/*
 * Builds one map view per usable map, puts the views into a snapping scroller and passes the
 * scroller's and the views' events on to its own listeners. Init comes first: it finds the
 * scroller, creates the content list and joins the two, and a view added without a scroller
 * appears in no lookup. The view list is not stored but read from the scroller on each call, so
 * lookups follow its present items. Single-map mode is fixed in Init and overrides later requests
 * to enable dragging or the scroller.
 */
#include "online/lists/snap_list_panel.h"

#include <algorithm>

#include "foundation/log.h"
#include "online/lists/item_row_view.h"
#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"
#include "profile/game_data.h"

namespace riposte {

// Gives each event a handler that does nothing, so neither is without one when it is invoked.
SnapListPanel::SnapListPanel() {
  NodeSelected.Add(engine::Delegate<void(MapNodePtr)>([](MapNodePtr) {}));
  CurrentChanged.Add(engine::Delegate<void(engine::Ref<NodeMapPanel>)>([](engine::Ref<NodeMapPanel>) {}));
}

void SnapListPanel::Init(bool singleMapMode) {
  single_map_mode_ = singleMapMode;
  scroller_ = GetComponent<SnappingListScroller>();
  if (!scroller_) {
    Log::Error("The snap list has no scroller");
    return;
  }
  scroller_->moveAxesOnly = true;
  // Relies on scroller_ and single_map_mode_ being set above. Dragging stays off until a caller
  // enables it.
  SetScrollEnabled(false);
  auto object = contentPrefab ? engine::Object::Instantiate(contentPrefab) : engine::Ref<engine::GameObject>();
  content_ = object ? object->GetComponent<PaddedList>() : engine::Ref<PaddedList>();
  if (!content_) {
    Log::Error("The snap list's content carries no list");
    return;
  }
  scroller_->Init(content_);
  scroller_->set_enabled(!single_map_mode_);
  // The handler is kept in a member because OnDestroy has to remove this same one.
  current_handler_ = engine::Event<engine::Ref<PanelBase>>::Handler::Of(this, &SnapListPanel::OnCurrentChanged);
  scroller_->CurrentChanged.Add(current_handler_);
  scroller_->flickThreshold = kFlickThreshold;
  scroller_->maxGlide = kMaxGlide;
  content_->spacing = kSpacing;
  content_->ApplySpacing();
  // The handler is already attached, so a change of current view reported from here on goes out
  // through CurrentChanged.
  scroller_->SetCurrentIndex(0);
  scroller_->Recenter();
  if (auto graphic = GetComponent<engine::Graphic>(); graphic && graphic->raycastTarget()) {
    graphic->set_raycastTarget(false);
    Log::Error("The snap list's background caught pointer hits; switched off");
  }
}

void SnapListPanel::SetScrollEnabled(bool enabled) {
  if (!scroller_) return;
  // Single-map mode wins over the caller: enabling there still gives false, which also ends a drag
  // in progress below.
  const bool on = enabled && !single_map_mode_;
  scroller_->SetDragEnabled(on);
  scroller_->set_horizontal(on);
  scroller_->set_vertical(false);
  if (!on) scroller_->SetDragging(false);
}

void SnapListPanel::SetInteractive(bool interactive) {
  if (scroller_) scroller_->set_enabled(interactive && !single_map_mode_);
  // Markers follow the flag even in single-map mode, where the scroller itself stays disabled; the
  // one map's nodes can still be picked.
  for (const auto& view : Views()) {
    if (view) view->SetMarkersEnabled(interactive);
  }
}

void SnapListPanel::ReloadMaps() { AddMaps(GameData::GetFirstGroups()); }

void SnapListPanel::AddMaps(const std::vector<EntryGroupPtr>& maps) {
  if (single_map_mode_) Log::Error("Maps added to a single-map list");
  for (const auto& map : maps) AddMap(map);
}

void SnapListPanel::SetSingleMap(const EntryGroupPtr& map) {
  if (!single_map_mode_) Log::Error("A single map given to a list of many");
  if (single_map_) {
    Log::ErrorFormat("The single map {0} replaced by {1}", single_map_->Name, map ? map->Name : std::string());
  }
  // Remembered even when AddMap turns the map down, so SingleMap() may name a map that has no
  // view.
  single_map_ = map;
  AddMap(map);
}

void SnapListPanel::AddMap(const EntryGroupPtr& map) {
  if (!map || MapHighlights::IsDisabled(*map)) return;
  // At least one unlocked node is needed. A map with no entries is left out too, because none_of
  // is true for an empty range, and null nodes count as locked.
  if (std::none_of(map->Entries.begin(), map->Entries.end(),
                   [](const MapNodePtr& node) { return node && node->IsUnlocked(); })) {
    return;
  }
  auto object = viewPrefab ? engine::Object::Instantiate(viewPrefab) : engine::Ref<engine::GameObject>();
  auto view = object ? object->GetComponent<NodeMapPanel>() : engine::Ref<NodeMapPanel>();
  if (!view) {
    Log::Error("The map view prefab carries no map panel");
    // Nothing else refers to the new object yet, so it would stay behind without a view.
    if (object) engine::Object::Destroy(object);
    return;
  }
  view->SetMap(map);
  // Attached before SelectDefault, so a selection reported by the default pick also goes out
  // through NodeSelected. At that moment the view is not yet in the scroller, and Views() does not
  // contain it.
  view->SelectionChanged.Add(this, &SnapListPanel::OnNodeSelected);
  view->SelectDefault();
  if (scroller_) {
    scroller_->Add(view);
    scroller_->Recenter();
  }
}

// Returns a fresh vector with one element per scroller item, so a position in it is also the index
// that ScrollTo and CurrentIndex use. Without a scroller it is empty, and the index lookups then
// give -1.
std::vector<engine::Ref<NodeMapPanel>> SnapListPanel::Views() const {
  std::vector<engine::Ref<NodeMapPanel>> views;
  if (!scroller_) return views;
  for (const auto& item : scroller_->Items()) views.push_back(engine::RefCast<NodeMapPanel>(item));
  return views;
}

engine::Ref<NodeMapPanel> SnapListPanel::ViewAt(int index) const {
  const auto views = Views();
  return index >= 0 && index < static_cast<int>(views.size()) ? views[static_cast<std::size_t>(index)]
                                                               : engine::Ref<NodeMapPanel>();
}

int SnapListPanel::IndexOfView(const engine::Ref<NodeMapPanel>& view) const {
  const auto views = Views();
  const auto it = std::find(views.begin(), views.end(), view);
  return it == views.end() ? -1 : static_cast<int>(it - views.begin());
}

int SnapListPanel::IndexOfMapName(const std::string& name) const {
  const auto views = Views();
  for (std::size_t i = 0; i < views.size(); ++i) {
    if (views[i] && views[i]->MapName() == name) return static_cast<int>(i);
  }
  return -1;
}

bool SnapListPanel::ContainsView(const engine::Ref<NodeMapPanel>& view) const { return view && IndexOfView(view) >= 0; }

bool SnapListPanel::ContainsNode(const MapNodePtr& node) const {
  const auto views = Views();
  return std::any_of(views.begin(), views.end(), [&](const auto& v) { return v && v->MarkerOf(node); });
}

// Uses the first view that has a marker for the node and does nothing when none has. The selection
// goes to the nearest open node, which need not be the one asked for.
void SnapListPanel::ScrollToNode(const MapNodePtr& node, float duration) {
  for (const auto& view : Views()) {
    if (!view || !view->MarkerOf(node)) continue;
    view->SetSelected(view->NearestOpenNode(node));
    // The selection above changes in any case; only the scroll is left out when the view is
    // already current.
    if (view != CurrentView() && scroller_) scroller_->ScrollToView(view, duration);
    return;
  }
}

void SnapListPanel::ScrollTo(int index, float duration) {
  if (scroller_) scroller_->ScrollTo(index, duration);
}

int SnapListPanel::CurrentIndex() const { return scroller_ ? scroller_->CurrentIndex() : -1; }

engine::Ref<NodeMapPanel> SnapListPanel::CurrentView() const {
  return scroller_ ? engine::RefCast<NodeMapPanel>(scroller_->Current()) : engine::Ref<NodeMapPanel>();
}

void SnapListPanel::MoveSelection(float x, float y) {
  if (auto view = CurrentView()) view->MoveSelection(x, y);
}

void SnapListPanel::ClearViews() {
  if (scroller_) scroller_->Clear();
  single_map_.reset();
}

void SnapListPanel::OnCurrentChanged(engine::Ref<PanelBase> panel) {
  CurrentChanged.Invoke(engine::RefCast<NodeMapPanel>(panel));
}

void SnapListPanel::OnDestroy() {
  if (scroller_) {
    scroller_->Clear();
    scroller_->CurrentChanged.Remove(current_handler_);
  }
  if (content_) content_->onSelectionChanged.RemoveAllListeners();
}

}  // namespace riposte
