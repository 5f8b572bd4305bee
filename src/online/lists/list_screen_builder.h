#pragma once
// Builds screen 4's own canvas by code (drawn under the hub's): the sliding list of maps with
// its row of buttons and caption, the switch pair, the menu buttons and the currencies; then the screen's root object, which
// holds them. Names: list_names.h.
#include "online/list_screen.h"

namespace riposte {

class CurrencyDisplay;

class ListScreenBuilder {
 public:
  static engine::Ref<ListScreen> Build();
  // A currency display (bar and dropdown) under the parent, inactive until the caller shows it.
  static engine::Ref<CurrencyDisplay> BuildCurrencyDisplay(const engine::Ref<engine::Transform>& parent);
};

}  // namespace riposte
