#include "screens/inventory_screen.h"

#include "platform/engine/number_format.h"
#include "screens/hub/hub_navigation.h"

namespace riposte {

void InventoryScreen::RefreshPanels() {
  // The panels are not built yet: each refresh is counted so callers can be checked.
  ++panel_refreshes_;
}

void InventoryScreen::OnShown() {
  SimpleScreen::OnShown();
  HubNavigation::ShowItemCountersIfPresent(true);
}

std::string InventoryScreen::DumpState() const {
  std::string out;
  if (selected_.definition) out += "selected=" + selected_.definition->Id;
  const auto add = [&out](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
  if (!second_panel_entry_.empty()) add("entry=" + second_panel_entry_);
  if (panel_refreshes_ > 0) add("refreshes=" + engine::FormatInt(panel_refreshes_));
  return out;
}

}  // namespace riposte
