#pragma once
// A graphic that takes pointer hits but draws nothing (touch areas, blockers).
#include "platform/ui/graphic.h"

namespace riposte {

class InvisibleGraphic : public engine::MaskableGraphic {
 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};

}  // namespace riposte
