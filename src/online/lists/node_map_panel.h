#pragma once
// One map of the list screen: its background picture and one marker per node (nodes of type
// 16 get none), placed at twice the node's coordinates. One node is selected at a time, by a
// tap on its marker or by a direction from the stick or the keys. The map is a group of
// entries of the definitions and its nodes are the map nodes; a node's open flag is the
// node's unlocked flag, its saved state's two flags are the marker's alternate look and its
// hidden flag. Main thread.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "online/lists/map_marker.h"
#include "platform/engine/color.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "profile/entry_group.h"
#include "profile/map_node.h"
#include "ui/images/resolution_image.h"
#include "ui/lists/panel_base.h"

namespace riposte {

class NodeMapPanel : public PanelBase {
 public:
  static constexpr std::int32_t kUnmarkedType = 16;
  static constexpr const char* kBackgroundFolder = "ui/maps/";
  static constexpr float kOpenFade = 0.5f;
  static constexpr float kCastRange = 5000.0f;
  static constexpr float kCastRadiusFactor = 0.3f;
  static constexpr float kAngleTolerance = 50.0f;

  NodeMapPanel();

  engine::Ref<engine::GameObject> markerPrefab;
  engine::Ref<ResolutionImage> background;

  // Raised with the selected node after a tap, a direction or a notifying change.
  engine::Event<MapNodePtr> SelectionChanged;

  void SetMap(const EntryGroupPtr& map);
  const EntryGroupPtr& Map() const { return map_; }
  const std::string& MapName() const;
  const MapNodePtr& Selected() const { return selected_; }
  void SetSelected(const MapNodePtr& node) { selected_ = node; }
  const std::vector<engine::Ref<MapMarker>>& Markers() const { return markers_; }

  MapNodePtr SelectById(const std::string& id);
  void SelectAndNotify(const MapNodePtr& node);
  void NotifySelection();
  void SelectDefault();
  void RefreshMarkers();
  engine::Ref<MapMarker> MarkerOf(const MapNodePtr& node) const;
  engine::Ref<MapMarker> MarkerOf(const std::string& id) const;
  void UpdateMarker(const MapNodePtr& node);
  // A map has no counts to show: the named node's marker is drawn again from its state.
  void ShowValues(const std::string& id, int a, int b, int c);
  void MoveSelection(float x, float y);
  // The open, shown node whose marker lies nearest the node's marker; none when the node has
  // no marker.
  MapNodePtr NearestOpenNode(const MapNodePtr& node) const;
  // A selected node that has since closed or hidden gives way to the open node nearest it,
  // announced; an open selection, or none nearer, stays without a word.
  void ReplaceBlockedSelection();
  void SetBackgroundColor(float r, float g, float b, float a);
  const engine::Color& BackgroundColor() const { return background_colour_; }
  void SetMarkersEnabled(bool enabled);
  // A screen whose node panel closes over the map lets the selected marker take a tap too (it
  // keeps its selected look), so the player can open the selected node's panel again.
  void SetSelectedTappable(bool on);
  bool SelectedTappable() const { return selected_tappable_; }
  void SetNodeOpen(const MapNodePtr& node, int index, bool open, bool notify, bool instant);
  void SetNodeOpenById(const std::string& id, bool open, bool notify, bool instant);
  void SetNodeOpenByType(std::int32_t type, bool open, bool notify, bool instant);
  // Ordinal comparison of the map names (a panel without a map counts as "").
  static int CompareByMapName(const NodeMapPanel* a, const NodeMapPanel* b);

  // The six picture names of a node and its two saved flags.
  static std::array<std::string, 6> ImagesOf(const MapNode& node);
  static bool AlternateLookOf(const MapNode& node) { return node.IsProgressFirstFlag(); }
  static bool HiddenOf(const MapNode& node) { return node.IsProgressSecondFlag(); }

  void OnDestroy() override;
  std::string DumpState() const override;

 private:
  engine::Ref<MapMarker> CreateMarker(const MapNodePtr& node);
  void OnMarkerTapped(const engine::Ref<MapMarker>& marker);
  MapNodePtr FindNeighbour(const engine::Ref<MapMarker>& from, float x, float y) const;
  int IndexOfMarkedNode(const std::string& id) const;

  EntryGroupPtr map_;
  MapNodePtr selected_;
  std::vector<engine::Ref<MapMarker>> markers_;
  engine::Color background_colour_{1.0f, 1.0f, 1.0f, 1.0f};
  bool selected_tappable_ = false;
};

}  // namespace riposte
