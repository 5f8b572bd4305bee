#pragma once
// Screen 2: the hub. Opens and shows; its panels are not built yet.
#include "core/base/switch_flags.h"
#include "core/screens/simple_screen.h"

namespace riposte {

class HubScreen : public SimpleScreen<HubScreen, 2> {
 public:
  const char* TypeName() const override { return "HubScreen"; }
  // The platform settings' hub switch.
  static bool ConfigSwitch() { return SwitchFlags::HubConfigSwitch(); }
};

}  // namespace riposte
