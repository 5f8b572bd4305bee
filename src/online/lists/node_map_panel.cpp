/*
 * Turns a group of entries into markers on a background and keeps one selected node in step with
 * them. Taps, stick directions and open or close calls change the selected node, then redraw the
 * markers from the nodes' flags and raise SelectionChanged, except where the caller asked for no
 * notice. The marker list follows the order of the group's entries without the unmarked ones, and
 * the open and close calls find markers by that position. A direction is resolved first by a
 * physics cast and then by comparing angles.
 */
#include "online/lists/node_map_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/sound/sound_cues.h"
#include "foundation/log.h"
#include "platform/engine/text_format.h"
#include "platform/engine/transform.h"

namespace riposte {

namespace {

constexpr float kRadToDeg = 57.29578f;

// atan2 in degrees brought into 0..360.
float AngleOf(float x, float y) {
  float angle = std::atan2(y, x) * kRadToDeg;
  if (angle < 0.0f) angle += 360.0f;
  return angle;
}

// Asks the node's own state, so the answer holds even when its marker has not been refreshed yet.
bool IsShownNode(const MapNode& node) { return node.IsUnlocked() && !NodeMapPanel::HiddenOf(node); }

}  // namespace

NodeMapPanel::NodeMapPanel() { SelectionChanged.Add(engine::Delegate<void(MapNodePtr)>([](MapNodePtr) {})); }

const std::string& NodeMapPanel::MapName() const {
  // The result is a reference, so the empty name has to outlive the call.
  static const std::string kNone;
  return map_ ? map_->Name : kNone;
}

std::array<std::string, 6> NodeMapPanel::ImagesOf(const MapNode& node) {
  return {node.GetIconPath1(), node.GetIconPath2(), node.GetIconPath3(),
          node.GetIconPath4(), node.GetIconPath5(), node.GetIconPath6()};
}

void NodeMapPanel::SetMap(const EntryGroupPtr& map) {
  map_ = map;
  if (background) {
    background->SetPrefix(kBackgroundFolder);
    background->SetPath(MapName());
    background->set_color(background_colour_);
  }
  if (!map_) return;
  for (const auto& node : map_->Entries) {
    if (!node || node->GetType() == kUnmarkedType) continue;
    if (auto marker = CreateMarker(node)) markers_.push_back(marker);
  }
}

// Returns an empty reference when the prefab is unset or carries no MapMarker; in the second case
// the useless clone is destroyed again.
engine::Ref<MapMarker> NodeMapPanel::CreateMarker(const MapNodePtr& node) {
  if (!markerPrefab) {
    Log::Error("A map view without a marker prefab");
    return {};
  }
  auto object = engine::Object::Instantiate(markerPrefab, transform());
  auto marker = object ? object->GetComponent<MapMarker>() : engine::Ref<MapMarker>();
  if (!marker) {
    Log::Error("The map marker prefab carries no marker");
    if (object) engine::Object::Destroy(object);
    return {};
  }
  MapMarker::LayerMask();
  object->set_layer(MapMarker::kLayer);
  const auto [x, y] = node->GetPosition();
  const auto z = object->transform()->localPosition().z;
  // A node at (100, -40) lands at (200, -80); the depth of the prefab is kept.
  object->transform()->set_localPosition({2.0f * x, 2.0f * y, z});
  marker->SetImages(ImagesOf(*node), AlternateLookOf(*node));
  marker->SetTitleAlias(node->GetCaptionAlias());
  if (marker->button) {
    marker->button->onClick().AddListener([this, marker] { OnMarkerTapped(marker); });
  }
  marker->SetAlternateLook(AlternateLookOf(*node));
  // The node is set before the hidden flag because SetHidden works out visibility from the node,
  // and a marker without one would be switched off.
  marker->SetNode(node);
  marker->SetHidden(HiddenOf(*node));
  marker->OnCreated();
  return marker;
}

// The tapped node is only proposed here: NotifySelection replaces it if it is locked.
void NodeMapPanel::OnMarkerTapped(const engine::Ref<MapMarker>& marker) {
  if (!marker) return;
  SoundCues::Play5(1.0f);
  selected_ = marker->Node();
  NotifySelection();
}

MapNodePtr NodeMapPanel::SelectById(const std::string& id) {
  selected_ = map_ ? map_->FindEntry(id) : nullptr;
  return selected_;
}

void NodeMapPanel::SelectAndNotify(const MapNodePtr& node) {
  selected_ = node;
  NotifySelection();
}

// Repairs the selection before announcing it: a missing or locked node gives way to the default
// one. Markers are redrawn before the event, so listeners find them already matching the new
// selection.
void NodeMapPanel::NotifySelection() {
  if (!selected_ || !selected_->IsUnlocked()) SelectDefault();
  RefreshMarkers();
  SelectionChanged.Invoke(selected_);
}

// Takes the first unlocked node in entry order and does not look at the hidden flag. If none is
// unlocked, the first entry is taken although it is locked; without a map or entries the selection
// stays as it was.
void NodeMapPanel::SelectDefault() {
  if (!map_ || map_->Entries.empty()) return;
  for (const auto& node : map_->Entries) {
    if (node && node->IsUnlocked()) {
      selected_ = node;
      return;
    }
  }
  selected_ = map_->Entries.front();
}

void NodeMapPanel::RefreshMarkers() {
  for (const auto& marker : markers_) {
    if (!marker) continue;
    const auto& node = marker->Node();
    const bool hidden = node && HiddenOf(*node);
    if (marker->Hidden() != hidden) {
      marker->SetHidden(hidden);
    } else {
      // SetHidden refreshes visibility itself; this branch catches a node whose unlocked flag
      // changed while its hidden flag did not.
      marker->RefreshShown();
    }
    marker->SetSelected(node && node == selected_, selected_tappable_);
  }
}

void NodeMapPanel::SetSelectedTappable(bool on) {
  selected_tappable_ = on;
  RefreshMarkers();
}

engine::Ref<MapMarker> NodeMapPanel::MarkerOf(const MapNodePtr& node) const {
  if (!node) return {};
  for (const auto& marker : markers_) {
    if (marker && marker->Node() == node) return marker;
  }
  return {};
}

engine::Ref<MapMarker> NodeMapPanel::MarkerOf(const std::string& id) const {
  return map_ ? MarkerOf(map_->FindEntry(id)) : engine::Ref<MapMarker>();
}

void NodeMapPanel::UpdateMarker(const MapNodePtr& node) {
  // MarkerOf finds nothing for a null node, so the dereference is reached only with a real one.
  if (auto marker = MarkerOf(node)) marker->SetHidden(HiddenOf(*node));
  RefreshMarkers();
}

void NodeMapPanel::ShowValues(const std::string& id, int, int, int) {
  if (!map_) return;
  for (const auto& node : map_->Entries) {
    if (node && node->GetId() == id) {
      UpdateMarker(node);
      return;
    }
  }
}

// Compares squared distances, which order the same way as real ones and need no root. The node's
// own marker is not skipped, so a shown node can come back as its own nearest; a closed or hidden
// one is dropped by the shown test.
MapNodePtr NodeMapPanel::NearestOpenNode(const MapNodePtr& node) const {
  const auto from = MarkerOf(node);
  if (!from) return nullptr;
  const auto origin = from->transform()->position();
  MapNodePtr best;
  float bestDistance = 2147483647.0f;
  // Walking backwards with a strict comparison means that, of two markers equally far away, the
  // one later in the list wins.
  for (auto it = markers_.rbegin(); it != markers_.rend(); ++it) {
    const auto& marker = *it;
    if (!marker || !marker->Node() || !IsShownNode(*marker->Node()) || marker->Hidden()) continue;
    const auto at = marker->transform()->position();
    const float dx = at.x - origin.x;
    const float dy = at.y - origin.y;
    const float distance = dx * dx + dy * dy;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = marker->Node();
    }
  }
  return best;
}

void NodeMapPanel::ReplaceBlockedSelection() {
  if (!selected_ || IsShownNode(*selected_)) return;
  const MapNodePtr nearest = NearestOpenNode(selected_);
  if (!nearest || nearest == selected_) return;
  SelectAndNotify(nearest);
}

void NodeMapPanel::SetBackgroundColor(float r, float g, float b, float a) {
  background_colour_ = engine::Color(r, g, b, a);
  if (background) background->set_color(background_colour_);
}

void NodeMapPanel::SetMarkersEnabled(bool enabled) {
  for (const auto& marker : markers_) {
    if (marker) marker->set_enabled(enabled);
    if (marker && marker->button) marker->button->set_enabled(enabled);
  }
}

// Changes the node's unlocked flag and brings its marker and the selection along. An index out of
// range leaves everything untouched, while a missing marker is just logged and the flag still
// changes. Opening a node also selects it, even without notice; the selected looks are then
// redrawn at the next refresh.
void NodeMapPanel::SetNodeOpen(const MapNodePtr& node, int index, bool open, bool notify, bool instant) {
  if (!node) return;
  if (index < 0 || index >= static_cast<int>(markers_.size())) {
    Log::ErrorFormat("No map marker at index {0}", index);
    return;
  }
  auto marker = markers_[static_cast<std::size_t>(index)];
  if (marker && AlternateLookOf(*node) != marker->AlternateLook()) {
    // The look changed: a new marker takes the old one's place in the list.
    engine::Object::Destroy(marker->gameObject());
    marker->gameObject()->SetActive(false);
    marker = CreateMarker(node);
    // The slot is reused rather than appended to, because callers address markers by position.
    markers_[static_cast<std::size_t>(index)] = marker;
  }
  if (!marker) Log::ErrorFormat("The map node {0} has no marker", node->GetId());
  // The flag must change before the steps below: RefreshShown reads it to show the marker, and
  // SelectDefault reads it to pass over a node that was just closed.
  node->SetUnlocked(open);
  if (open) {
    if (marker) {
      if (instant) {
        marker->RefreshShown();
      } else {
        // Alpha drops to 0 before the marker appears, so it does not flash at full strength. The
        // fade in has to come after RefreshShown, since FadeTo on an inactive marker jumps
        // straight to its end value.
        marker->FadeTo(0.0f, 0.0f);
        marker->RefreshShown();
        marker->FadeTo(1.0f, kOpenFade);
      }
    }
    selected_ = node;
  } else {
    if (marker && marker->gameObject()->activeSelf()) marker->gameObject()->SetActive(false);
    if (selected_ == node) SelectDefault();
  }
  if (notify) NotifySelection();
}

int NodeMapPanel::IndexOfMarkedNode(const std::string& id) const {
  if (!map_) return -1;
  int index = 0;
  for (const auto& node : map_->Entries) {
    if (!node) continue;
    if (node->GetId() == id) return index;
    // Counts like SetMap does, leaving out unmarked nodes: with entries of types 3, 16 and 5, the
    // last one has index 1.
    if (node->GetType() != kUnmarkedType) ++index;
  }
  return -1;
}

void NodeMapPanel::SetNodeOpenById(const std::string& id, bool open, bool notify, bool instant) {
  const int index = IndexOfMarkedNode(id);
  if (index < 0) {
    Log::ErrorFormat("The map has no node {0}", id);
    return;
  }
  // An index of 0 or more means that a map is set, so map_ needs no test of its own here.
  SetNodeOpen(map_->FindEntry(id), index, open, notify, instant);
}

void NodeMapPanel::SetNodeOpenByType(std::int32_t type, bool open, bool notify, bool instant) {
  if (map_) {
    int index = 0;
    for (const auto& node : map_->Entries) {
      if (!node) continue;
      if (node->GetType() == type) {
        SetNodeOpen(node, index, open, notify, instant);
        // Just the first node of the type is changed. The error below is reached when there is no
        // map or no match.
        return;
      }
      if (node->GetType() != kUnmarkedType) ++index;
    }
  }
  Log::ErrorFormat("The map has no node of type {0}", type);
}

// Looks for the next node in a direction in two stages. The circle cast finds what lies straight
// ahead; if it gives no usable marker, the nearest marker roughly in that direction is taken. When
// both fail, the starting marker is bumped and null is returned.
MapNodePtr NodeMapPanel::FindNeighbour(const engine::Ref<MapMarker>& from, float x, float y) const {
  const auto origin = from->transform()->position();
  const float length = std::sqrt(x * x + y * y);
  if (from->collider && length > 0.0f) {
    // The cast starts inside this marker's own circle and would find it first, so its collider is
    // off for the cast and back on before the hit is looked at.
    from->collider->set_enabled(false);
    // The default marker radius of 32 gives a cast circle of 0.3 * 32 = 9.6, narrower than the
    // markers themselves.
    const auto hit = engine::Physics2D::CircleCast({origin.x, origin.y}, kCastRadiusFactor * from->collider->radius(),
                                                   {x / length, y / length}, kCastRange, MapMarker::LayerMask());
    from->collider->set_enabled(true);
    if (hit) {
      auto marker = hit.collider->gameObject()->GetComponent<MapMarker>();
      // The layer is shared by the markers of every map view, so a hit counts only when its node
      // belongs to the same group.
      if (marker && marker->Node() && from->Node() && marker->Node()->GetGroup() == from->Node()->GetGroup()) {
        return marker->Node();
      }
    }
  }
  // By angle: the nearest shown marker within the tolerance of the wanted direction.
  const auto reference = from->transform()->localPosition();
  struct Candidate {
    float distance;
    engine::Ref<MapMarker> marker;
  };
  std::vector<Candidate> candidates;
  for (const auto& marker : markers_) {
    if (!marker || marker == from || !marker->Node() || !IsShownNode(*marker->Node())) continue;
    const auto at = marker->transform()->localPosition();
    const float dx = at.x - reference.x;
    const float dy = at.y - reference.y;
    candidates.push_back({std::sqrt(dx * dx + dy * dy), marker});
  }
  // Near markers come first and the first within tolerance wins, so distance beats accuracy. For
  // direction (0, 1), wanted is 90; a marker offset by (60, 80) lies at about 53 degrees, 37 off,
  // and is taken before a farther one exactly ahead.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  const float wanted = AngleOf(x, y);
  for (const auto& candidate : candidates) {
    const auto at = candidate.marker->transform()->localPosition();
    const float angle = AngleOf(at.x - reference.x, at.y - reference.y);
    if (std::fabs(angle - wanted) < kAngleTolerance) return candidate.marker->Node();
  }
  from->Bump(x, y);
  return nullptr;
}

// From an unlocked selection this moves to a neighbour; without one the selection stays and no
// event is raised. With no selection, or a locked one, any direction just picks the default node.
void NodeMapPanel::MoveSelection(float x, float y) {
  if (selected_ && selected_->IsUnlocked()) {
    const auto from = MarkerOf(selected_);
    const auto next = from ? FindNeighbour(from, x, y) : nullptr;
    if (!next) return;
    selected_ = next;
    SoundCues::Play5(1.0f);
  } else {
    SelectDefault();
  }
  RefreshMarkers();
  SelectionChanged.Invoke(selected_);
}

int NodeMapPanel::CompareByMapName(const NodeMapPanel* a, const NodeMapPanel* b) {
  static const std::string kNone;
  const std::string& left = a ? a->MapName() : kNone;
  const std::string& right = b ? b->MapName() : kNone;
  const int order = left.compare(right);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void NodeMapPanel::OnDestroy() {
  for (const auto& marker : markers_) {
    // The click listeners hold this panel's raw pointer and a reference to their marker, so they
    // must not outlive the panel.
    if (marker && marker->button) marker->button->onClick().RemoveAllListeners();
  }
  SelectionChanged.Clear();
  PanelBase::OnDestroy();
}

std::string NodeMapPanel::DumpState() const {
  return engine::Format("map name={0} markers={1} selected={2}", MapName(), static_cast<int>(markers_.size()),
                        selected_ ? selected_->GetId() : std::string("-"));
}

}  // namespace riposte
