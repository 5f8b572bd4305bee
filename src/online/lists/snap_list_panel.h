#pragma once
// The list screen's horizontally snapping list of map views, one per listed map of the game
// data (a map whose every fight is locked, or with no open node, is left out). It reports
// which view is current and which node the player picked. In single-map mode it shows one
// map and cannot be dragged.
#include <string>
#include <vector>

#include "online/lists/node_map_panel.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "profile/entry_group.h"
#include "ui/lists/padded_list.h"
#include "ui/lists/snap_scroller.h"

namespace riposte {

class SnapListPanel : public engine::MonoBehaviour {
 public:
  static constexpr float kFlickThreshold = 500.0f;
  // The longest glide after a release (seconds) and the gap between two maps.
  static constexpr float kMaxGlide = 0.25f;
  static constexpr float kSpacing = 0.0f;

  SnapListPanel();

  engine::Event<MapNodePtr> NodeSelected;
  engine::Event<engine::Ref<NodeMapPanel>> CurrentChanged;

  engine::Ref<engine::GameObject> contentPrefab;
  engine::Ref<engine::GameObject> viewPrefab;

  void Init(bool singleMapMode);
  void SetScrollEnabled(bool enabled);
  virtual void SetInteractive(bool interactive);
  void ReloadMaps();
  void AddMaps(const std::vector<EntryGroupPtr>& maps);
  void SetSingleMap(const EntryGroupPtr& map);
  void AddMap(const EntryGroupPtr& map);

  std::vector<engine::Ref<NodeMapPanel>> Views() const;
  engine::Ref<NodeMapPanel> ViewAt(int index) const;
  int IndexOfView(const engine::Ref<NodeMapPanel>& view) const;
  int IndexOfMapName(const std::string& name) const;
  bool ContainsView(const engine::Ref<NodeMapPanel>& view) const;
  bool ContainsNode(const MapNodePtr& node) const;
  void ScrollToNode(const MapNodePtr& node, float duration);
  void ScrollTo(int index, float duration);
  int CurrentIndex() const;
  engine::Ref<NodeMapPanel> CurrentView() const;
  void MoveSelection(float x, float y);
  void ClearViews();

  engine::Ref<SnappingListScroller> Scroller() const { return scroller_; }
  engine::Ref<PaddedList> ContentList() const { return content_; }
  bool SingleMapMode() const { return single_map_mode_; }
  const EntryGroupPtr& SingleMap() const { return single_map_; }

  void OnDestroy() override;

 private:
  void OnNodeSelected(MapNodePtr node) { NodeSelected.Invoke(node); }
  void OnCurrentChanged(engine::Ref<PanelBase> panel);

  engine::Ref<PaddedList> content_;
  engine::Ref<SnappingListScroller> scroller_;
  bool single_map_mode_ = false;
  EntryGroupPtr single_map_;
  engine::Event<engine::Ref<PanelBase>>::Handler current_handler_;
};

}  // namespace riposte
