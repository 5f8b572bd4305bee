#include "online/list_screen.h"

#include "foundation/log.h"
#include "online/lists/currency_display.h"
#include "online/lists/list_screen_controller.h"
#include "online/lists/node_map_panel.h"
#include "online/lists/switch_button_pair.h"
#include "rules/game_rules.h"

namespace riposte {

void ListScreen::OnShown() {
  SimpleScreen::OnShown();
  if (currencies) currencies->gameObject()->SetActive(true);
  if (!controller) return;
  controller->Show();
  controller->ClearList();
  controller->Refresh();
  controller->SnapOpen();
  if (!listening_) {
    controller->NodeSelected.Add(this, &ListScreen::OnNodeSelected);
    controller->CurrentChanged.Add(this, &ListScreen::OnCurrentChanged);
    listening_ = true;
  }
  controller->ScrollTo(0, 0.0f);
  // Each map shows its default node in the selected look.
  for (int i = 0; i < controller->Count(); ++i) {
    if (auto view = controller->ViewAt(i)) view->RefreshMarkers();
  }
  if (auto view = controller->CurrentView()) OnCurrentChanged(view);
}

void ListScreen::Update() {
  SimpleScreen::Update();
  if (controller) controller->UpdateRow();
}

void ListScreen::OnCurrentChanged(engine::Ref<NodeMapPanel> view) {
  if (!controller || !view || !view->Map()) return;
  controller->SelectRow(controller->IndexOfView(view), view->Map()->GetTitle());
}

void ListScreen::OnNodeSelected(MapNodePtr node) {
  if (!node || !node->IsUnlocked()) return;
  auto setup = node->FindFirstOpenFight();
  if (!setup) {
    Log::InfoFormat("The map node {0} has no open fight", node->GetId());
    return;
  }
  GameRules::StartFight(setup, false, node, true, false, false);
}

void ListScreen::OnDestroy() {
  if (controller && listening_) {
    controller->NodeSelected.Remove(this, &ListScreen::OnNodeSelected);
    controller->CurrentChanged.Remove(this, &ListScreen::OnCurrentChanged);
  }
  listening_ = false;
  SimpleScreen::OnDestroy();
}

}  // namespace riposte
