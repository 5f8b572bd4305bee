#pragma once
// Screen 4: the list screen. Its scene, built by code (online/lists/list_screen_builder.h),
// holds the list of maps with its row, the switch pair, the menu buttons and the currency
// display under the hub. When it shows, the
// list holds the game data's first groups; a tapped open node enters the node's first open
// fight, and the row follows the list's current map. Keys and controller: the directions move
// the selection on the current map, the bumpers step between maps, confirm enters the selected
// node.
#include "core/screens/simple_screen.h"
#include "profile/map_node.h"

namespace riposte {

class CurrencyDisplay;
class FixedListScreenController;
class NamedItemGroup;
class NodeMapPanel;
class SwitchButtonPair;

class ListScreen : public SimpleScreen<ListScreen, 4> {
 public:
  const char* TypeName() const override { return "ListScreen"; }
  // Whether one of its panels is busy (a switch click waits); the screen never is yet.
  virtual bool IsBusy() const { return false; }

  engine::Ref<FixedListScreenController> controller;
  engine::Ref<SwitchButtonPair> switchPair;
  engine::Ref<CurrencyDisplay> currencies;
  // The menu buttons of the map list (its first group); a click fires the button's entry trigger.
  engine::Ref<NamedItemGroup> menu;

  void Update() override;
  void OnDestroy() override;

  // The game's commands while the screen shows (source, device, command).
  void OnCommandPressed(int source, int device, int command);
  // Makes the menu buttons again (at each show): the first group's shown, the second's hidden.
  void ShowMenu();
  // Enters the current map's selected node, when it is open.
  void EnterSelected();

 protected:
  void OnShown() override;

 private:
  void OnNodeSelected(MapNodePtr node);
  void OnCurrentChanged(engine::Ref<NodeMapPanel> view);
  void ListenToKeys(bool on);
  bool listening_ = false;
  bool keys_ = false;
  // A direction moves the selection without entering it.
  bool steering_ = false;
};

}  // namespace riposte
