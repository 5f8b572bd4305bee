#pragma once
// Builds screen 4's own canvas by code (drawn under the hub's): the sliding list of maps with
// its row of buttons and caption, and the switch pair; then the screen's root object, which
// holds them. Names: list_names.h.
#include "online/list_screen.h"

namespace riposte {

class ListScreenBuilder {
 public:
  static engine::Ref<ListScreen> Build();
};

}  // namespace riposte
