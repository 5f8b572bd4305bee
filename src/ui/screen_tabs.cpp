/*
 * Looks up the texts of a screen's tab in a fixed table indexed by screen id. The four getters go
 * through Text, which picks the column by member pointer and gives an empty string for a screen
 * without a tab. ToScreenId goes from a scene name to an id and leaves the parsing to ScreenIds.
 */
#include "ui/internal/screen_tabs.h"

#include <array>

#include "core/screens/screen_ids.h"

namespace riposte {
namespace {

struct TabTexts {
  const char* label;
  const char* icon;
  const char* selected;
  const char* current;
};

// A row's position is its screen id, so the empty rows must stay in place. Id 2 gives the hub row,
// id 5 meets a null label and gives null, and id 9 is out of range.
const TabTexts* Tab(int screen) {
  static const std::array<TabTexts, 9> tabs = {{
      {},
      {},
      {"tab_hub", "ui/tabs/hub", "ui/tabs/hub_selected", "ui/tabs/hub_current"},
      {"tab_inventory", "ui/tabs/inventory", "ui/tabs/inventory_selected", "ui/tabs/inventory_current"},
      {"tab_clan", "ui/tabs/clan", "ui/tabs/clan_selected", "ui/tabs/clan_current"},
      {},
      {"tab_collection", "ui/tabs/collection", "ui/tabs/collection_selected", "ui/tabs/collection_current"},
      {"tab_options", "ui/tabs/options", "ui/tabs/options_selected", "ui/tabs/options_current"},
      {},
  }};
  // The range tests come first, so the label is read only for a valid index.
  if (screen < 0 || screen >= static_cast<int>(tabs.size()) || tabs[static_cast<std::size_t>(screen)].label == nullptr) {
    return nullptr;
  }
  return &tabs[static_cast<std::size_t>(screen)];
}

std::string Text(int screen, const char* TabTexts::*column) {
  const TabTexts* tab = Tab(screen);
  // The null test also keeps the null columns of an empty row from reaching std::string, which
  // cannot be built from a null pointer.
  return tab ? tab->*column : std::string();
}

}  // namespace

std::string ScreenTabs::GetLabel(int screen) { return Text(screen, &TabTexts::label); }
std::string ScreenTabs::GetIcon(int screen) { return Text(screen, &TabTexts::icon); }
std::string ScreenTabs::GetSelectedIcon(int screen) { return Text(screen, &TabTexts::selected); }
std::string ScreenTabs::GetCurrentIcon(int screen) { return Text(screen, &TabTexts::current); }
int ScreenTabs::ToScreenId(std::string_view sceneName) { return ScreenIds::Parse(sceneName); }

}  // namespace riposte
