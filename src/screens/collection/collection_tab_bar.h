#pragma once
// The collection screen's tab bar: one badge button per tab, each counting what is new or
// waiting there; a click switches the live screen's tab.
#include <cstdint>

#include "ui/keyed_button_bar.h"

namespace riposte {

class CollectionTabBar : public KeyedButtonBar<int> {
 public:
  int32_t GetBadgeCount(const int& tab) override;
  void OnKeyClicked(const int& tab) override;
  // Every button usable but the shown tab's.
  void MarkShown(int tab);
};

}  // namespace riposte
