/*
 * Shows the list screen and turns taps and controller commands into a picked map node and its
 * fight. Each show rebuilds the offline maps first and opens the two lists last, because a
 * remembered pick can be scrolled to only once its map exists. Taps and the confirm command meet
 * in OnNodeSelected, which opens the panel before the fight or, without a panel, starts the fight
 * itself. While that panel is open it takes the commands, and none reaches the map beneath. The
 * controller and key listeners are added once and stay until OnDestroy.
 */
#include "online/list_screen.h"

#include <algorithm>

#include "core/input/handler_registry.h"
#include "fight_view/offer_panel.h"
#include "foundation/log.h"
#include "online/lists/currency_display.h"
#include "online/lists/list_header.h"
#include "online/lists/list_screen_controller.h"
#include "online/lists/node_map_panel.h"
#include "online/internal/lists/switch_button_pair.h"
#include "rules/game_rules.h"
#include "ui/widgets/named_item_view.h"

namespace riposte {

void ListScreen::OnShown() {
  SimpleScreen::OnShown();
  if (currencies) currencies->gameObject()->SetActive(true);
  CloseOffer();
  ShowMenu();
  if (!controller) return;
  controller->Show();
  controller->ClearList();
  controller->Refresh();
  controller->SnapOpen();
  // The screen can be shown many times; the flag keeps a second show from adding the handlers
  // again, which would answer one tap twice.
  if (!listening_) {
    controller->NodeSelected.Add(this, &ListScreen::OnNodeSelected);
    controller->CurrentChanged.Add(this, &ListScreen::OnCurrentChanged);
    listening_ = true;
  }
  ListenToKeys(true);
  controller->ScrollTo(0, 0.0f);
  // Each map shows its default node in the selected look; the panel closes over the map, so a
  // tap on the selected node opens it again.
  for (int i = 0; i < controller->Count(); ++i) {
    if (auto view = controller->ViewAt(i)) view->SetSelectedTappable(static_cast<bool>(offerPanel));
  }
  // Called directly, so the row has its title whether or not the scroll raised CurrentChanged.
  if (auto view = controller->CurrentView()) OnCurrentChanged(view);
  OpenLists();
}

void ListScreen::RefreshList() {
  if (!controller) return;
  // Read before the list is cleared, since the old maps are gone afterwards. If index 4 of five
  // maps was current and three maps remain, the clamp below gives 2, the last one.
  const int current = controller->CurrentIndex();
  controller->ClearList();
  controller->Refresh();
  const int count = controller->Count();
  for (int i = 0; i < count; ++i) {
    if (auto view = controller->ViewAt(i)) view->RefreshMarkers();
  }
  // An empty list has no valid index, and std::clamp needs an upper bound that is not below the
  // lower one.
  if (count == 0) return;
  controller->ScrollTo(std::clamp(current, 0, count - 1), 0.0f);
  if (auto view = controller->CurrentView()) OnCurrentChanged(view);
}

void ListScreen::ShowMenu() {
  if (!menu) return;
  // Made again at each show: a countdown starts from the clock of the moment.
  menu->ShowAll();
  menu->SetSecondGroupVisible(false);
  menu->SetFirstGroupVisible(true);
  for (const auto& view : menu->Views()) {
    if (!view) continue;
    // The name is copied into the listener, so a press needs neither the view nor its record.
    const std::string name = view->Record().Name;
    // A script may take the press; otherwise the button tells what it stands for.
    view->onClick().AddListener([name] { HubEntryItemFactory::OnMenuButton(name); });
  }
}

void ListScreen::Update() {
  SimpleScreen::Update();
  // The rows are updated even while the screen is hidden; everything after the shown check is not.
  if (controller) controller->UpdateRow();
  if (onlinePage_) onlinePage_->UpdateRow();
  if (!shown()) return;
  const bool busy = IsBusy();
  if (header && header->onlineAction) header->onlineAction->set_interactable(!busy);
  // While a page slides both it and the page it uncovers show their maps.
  if (busy) {
    if (onlinePage_) onlinePage_->SetListVisible(true);
    if (incomingPage_) incomingPage_->SetListVisible(true);
    return;
  }
  if (onlinePage_) onlinePage_->SetListVisible(mode_ == 1);
  if (controller) controller->SetListVisible(mode_ == 0);
}

// Either list may report a map, so both pages are asked and the one that holds the view gets the
// title on its row.
void ListScreen::OnCurrentChanged(engine::Ref<NodeMapPanel> view) {
  if (!view || !view->Map()) return;
  for (ListScreenController* page : {static_cast<ListScreenController*>(controller.get()),
                                     static_cast<ListScreenController*>(onlinePage_.get())}) {
    if (page && page->ContainsView(view)) page->SelectRow(page->IndexOfView(view), view->Map()->GetTitle());
  }
}

namespace {

// The commands: confirm, the d-pad and the left stick's directions, the bumpers.
constexpr int kConfirm = 0;
constexpr int kCancel = 1;
constexpr int kLeftBumper = 18;
constexpr int kRightBumper = 20;

// The direction of a d-pad or left-stick command (right, left, up, down); none for others.
bool DirectionOf(int command, float& x, float& y) {
  // Stick commands 8 to 11 fold onto the d-pad's 4 to 7: 10 becomes 6, which is up (0, 1). Other
  // commands return false and leave x and y as they were.
  const int d = command >= 8 && command <= 11 ? command - 4 : command;
  switch (d) {
    case 4: x = 1.0f, y = 0.0f; return true;
    case 5: x = -1.0f, y = 0.0f; return true;
    case 6: x = 0.0f, y = 1.0f; return true;
    case 7: x = 0.0f, y = -1.0f; return true;
    default: return false;
  }
}

}  // namespace

void ListScreen::ListenToKeys(bool on) {
  if (on == keys_) return;
  // Removal gets a handler built anew, so object and method have to be the same as when it was
  // added.
  const auto handler = HandlerRegistry::CommandHandler::Of(this, &ListScreen::OnCommandPressed);
  if (on) {
    HandlerRegistry::Instance()->GetTable1().Add(handler, InputPriority::kNormal);
  } else if (auto registry = HandlerRegistry::Existing()) {
    registry->GetTable1().Remove(handler);
  }
  keys_ = on;
}

void ListScreen::OnCommandPressed(int, int, int command) {
  if (IsOfferOpen() && gameObject()->activeInHierarchy()) {
    if (command == kConfirm) {
      if (auto button = offerPanel->GetFightButton(); button && button->gameObject()->activeInHierarchy()) {
        offerPanel->OnFightClick();
      }
    } else if (command == kCancel) {
      CloseOffer();
    }
    return;
  }
  const auto page = CurrentPage();
  if (!page || !gameObject()->activeInHierarchy() || !page->IsOpen() || IsBusy()) return;
  float x = 0.0f;
  float y = 0.0f;
  if (DirectionOf(command, x, y)) {
    // A move may report the node it lands on through NodeSelected; with the flag set
    // OnNodeSelected ignores it, so steering opens no panel and starts no fight.
    steering_ = true;
    page->MoveSelection(x, y);
    steering_ = false;
  } else if (command == kLeftBumper || command == kRightBumper) {
    page->Step(command == kRightBumper ? 1 : -1);
  } else if (command == kConfirm) {
    EnterSelected();
  }
}

void ListScreen::EnterSelected() {
  const auto page = CurrentPage();
  if (!page) return;
  // The map may have no selection or a locked one; OnNodeSelected turns both away.
  if (auto view = page->CurrentView()) OnNodeSelected(view->Selected());
}

void ListScreen::OnNodeSelected(MapNodePtr node) {
  if (steering_ || !node || !node->IsUnlocked()) return;
  // Comes before both ways into the fight, so the pick is applied even when the node turns out to
  // have no open fight.
  ApplySelection(node);
  if (!offerPanel) {
    // Without the panel the node's first open fight starts at once.
    auto setup = node->FindFirstOpenFight();
    if (!setup) {
      Log::InfoFormat("The map node {0} has no open fight", node->GetId());
      return;
    }
    GameRules::StartFight(setup, false, node, true, false, false);
    return;
  }
  OpenOffer(node);
}

void ListScreen::OpenOffer(const MapNodePtr& node) {
  if (!offerPanel) return;
  if (offerLayer) offerLayer->SetActive(true);
  offerPanel->Show(node);
}

void ListScreen::CloseOffer() {
  if (offerPanel) offerPanel->HideAll();
  if (offerLayer) offerLayer->SetActive(false);
}

bool ListScreen::IsOfferOpen() const { return offerPanel && offerLayer && offerLayer->activeSelf(); }

void ListScreen::OnDestroy() {
  if (controller && listening_) {
    controller->NodeSelected.Remove(this, &ListScreen::OnNodeSelected);
    controller->CurrentChanged.Remove(this, &ListScreen::OnCurrentChanged);
  }
  listening_ = false;
  ListenToKeys(false);
  // Undoes what OpenLists bound, so that no outside event calls a screen that is gone.
  CloseLists();
  SimpleScreen::OnDestroy();
}

}  // namespace riposte
