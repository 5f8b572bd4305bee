#pragma once
// Screen 8: the screen a text link opens. Opens and shows; its content is not built yet.
#include "core/screens/simple_screen.h"

namespace riposte {

class LinkedScreen : public SimpleScreen<LinkedScreen, 8> {
 public:
  const char* TypeName() const override { return "LinkedScreen"; }
};

}  // namespace riposte
