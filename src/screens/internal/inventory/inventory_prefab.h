#pragma once
// Builds screen 3's panels by code on a canvas of the screen's own (names: inventory_panels.h).
namespace riposte {
class InventoryScreen;
}

namespace riposte::inventory_prefab {

// The canvas, the tab bar, the list, the slide panel with the item view, the detail panel and
// the purchase panel; each kept in the screen's members.
void Build(InventoryScreen& screen);

}  // namespace riposte::inventory_prefab
