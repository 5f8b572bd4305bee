#pragma once
// Screen 7: the options screen. Opens and shows; its tabs are not built yet.
#include "core/screens/simple_screen.h"

namespace riposte {

class OptionsScreen : public SimpleScreen<OptionsScreen, 7> {
 public:
  const char* TypeName() const override { return "OptionsScreen"; }
};

using MenuScreen = OptionsScreen;

}  // namespace riposte
