#pragma once
// Screen 4: the clan and raid list screen. Opens and shows; its lists are not built yet.
#include "core/screens/simple_screen.h"

namespace riposte {

class ListScreen : public SimpleScreen<ListScreen, 4> {
 public:
  const char* TypeName() const override { return "ListScreen"; }
};

}  // namespace riposte
