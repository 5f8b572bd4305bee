#pragma once
// Screen 1: the video screen, outside the screen bookkeeping. Opens and shows; its player is not built yet.
#include "core/screens/simple_screen.h"

namespace riposte {

class VideoScreen : public SimpleScreen<VideoScreen, 1> {
 public:
  const char* TypeName() const override { return "VideoScreen"; }
};

}  // namespace riposte
