#pragma once
// Screen 2: the main menu, under the hub overlay. Opens and shows; its own content is not
// built yet.
#include "core/screens/simple_screen.h"

namespace riposte {

class MainMenuScreen : public SimpleScreen<MainMenuScreen, 2> {
 public:
  const char* TypeName() const override { return "MainMenuScreen"; }
};

}  // namespace riposte
