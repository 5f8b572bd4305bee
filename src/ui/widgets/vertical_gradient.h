#pragma once
// Colours the vertices of the graphic on its object by height: the lowest get the bottom
// colour, the highest the top colour, those between a linear blend. The graphic's own vertex
// colours are replaced. A mesh of one height takes the bottom colour.
#include "platform/engine/color.h"
#include "platform/ui/graphic.h"

namespace riposte {

class VerticalGradient : public engine::BaseMeshEffect {
 public:
  engine::Color32 topColour{255, 255, 255, 255};
  engine::Color32 bottomColour{0, 0, 0, 255};

  void ModifyMesh(engine::VertexHelper& vh) override;
};

}  // namespace riposte
