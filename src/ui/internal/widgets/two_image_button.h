#pragma once
// A button whose look is a normal and a pressed image: pressing shows the pressed image (over
// the normal one in display mode 1, in its place otherwise).
#include <cstdint>

#include "platform/ui/button.h"
#include "ui/images/resolution_image.h"

namespace riposte {

class TwoImageButton : public engine::Button {
 public:
  int32_t displayMode = 0;
  engine::Ref<ResolutionImage> normalImage;
  engine::Ref<ResolutionImage> pressedImage;

  void DoStateTransition(SelectionState state, bool instant) override;
};

}  // namespace riposte
