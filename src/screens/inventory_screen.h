#pragma once
// Screen 3: the list and detail screen. Opens and shows; its lists are not built yet.
#include "core/screens/simple_screen.h"

namespace riposte {

class InventoryScreen : public SimpleScreen<InventoryScreen, 3> {
 public:
  const char* TypeName() const override { return "InventoryScreen"; }
};

}  // namespace riposte
