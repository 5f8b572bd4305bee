#pragma once
// Screen 6: the second fight-related screen. Opens and shows; its content is not built yet.
#include "core/screens/simple_screen.h"

namespace riposte {

class CollectionScreen : public SimpleScreen<CollectionScreen, 6> {
 public:
  const char* TypeName() const override { return "CollectionScreen"; }
};

}  // namespace riposte
