#pragma once
// The templates of the list screen's pieces, built by code and registered on first use: the
// row's button and glow, one map view and a menu button. Names of the objects are in list_names.h.
#include "platform/engine/game_object.h"

namespace riposte {

struct ListPrefabs {
  static constexpr const char* kRowButton = "lists/RowButton";
  static constexpr const char* kRowGlow = "lists/RowGlow";
  static constexpr const char* kMapView = "lists/MapView";
  static constexpr const char* kListContent = "lists/ListContent";
  static constexpr const char* kMenuButton = "lists/MenuButton";

  static engine::Ref<engine::GameObject> RowButton();
  static engine::Ref<engine::GameObject> RowGlow();
  // A map view of the list's page size with its background and the marker template.
  static engine::Ref<engine::GameObject> MapView();
  // The row of map views the snap list scrolls: a padded list laid out left to right.
  static engine::Ref<engine::GameObject> ListContent();
  // A menu button: the view of one menu record with its icon, frames and countdown badge.
  static engine::Ref<engine::GameObject> MenuButton();
};

}  // namespace riposte
