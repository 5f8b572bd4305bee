#pragma once
// Screen 4: the list screen. Its scene, built by code (online/lists/list_screen_builder.h),
// holds the list of maps with its row, the switch pair, the menu buttons and the currency
// display under the hub. When it shows, the list holds the game data's first groups; a tapped
// open node opens the panel before its fight (whose fight button enters it), and the row follows
// the list's current map. Keys and controller: the directions move the selection on the current
// map, the bumpers step between maps, confirm opens the selected node's panel and, on the panel,
// presses its fight button; cancel closes the panel.
#include "core/screens/simple_screen.h"
#include "profile/map_node.h"

namespace riposte {

class CurrencyDisplay;
class OfferPanel;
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
  // The panel before a fight over the screen, on its layer (a backdrop that closes it).
  engine::Ref<OfferPanel> offerPanel;
  engine::Ref<engine::GameObject> offerLayer;
  // The menu buttons of the map list (its first group); a click fires the button's entry trigger.
  engine::Ref<NamedItemGroup> menu;

  void Update() override;
  void OnDestroy() override;

  // The game's commands while the screen shows (source, device, command).
  void OnCommandPressed(int source, int device, int command);
  // Makes the menu buttons again (at each show): the first group's shown, the second's hidden.
  void ShowMenu();
  // Opens the panel before a fight for the current map's selected node, when it is open.
  void EnterSelected();
  // Shows the node on the panel before its fight; closes the panel.
  void OpenOffer(const MapNodePtr& node);
  void CloseOffer();
  bool IsOfferOpen() const;
  // Makes the list's maps again from the game data (a map opened since shows, one closed since
  // goes) and keeps the current map's place.
  void RefreshList();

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
