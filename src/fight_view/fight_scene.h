#pragma once
// Screen 5: the fight screen. Opens with the fight set-up and shows; the fight view is not built yet.
#include "core/screens/simple_screen.h"

namespace riposte {

class FightScene : public SimpleScreen<FightScene, 5> {
 public:
  const char* TypeName() const override { return "FightScene"; }
};

}  // namespace riposte
