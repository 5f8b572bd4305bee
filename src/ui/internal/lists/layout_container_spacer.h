#pragma once
// The spacer bookkeeping of a list view: which container it pads, its spacer object, how many
// children it counted and wants, and the spacing and cell size it pads with.
#include <cstdint>

#include "platform/engine/game_object.h"
#include "platform/engine/vector2.h"
#include "ui/lists/layout_container.h"

namespace riposte {

class LayoutContainerSpacer {
 public:
  explicit LayoutContainerSpacer(engine::Ref<LayoutContainer> container) : container_(std::move(container)) {}

  const engine::Ref<LayoutContainer>& GetContainer() const { return container_; }
  engine::Ref<engine::GameObject> spacer;
  int32_t childCount = 0;
  int32_t targetCount = 0;
  float spacing = 0.0f;
  engine::Vector2 cellSize{0.0f, 0.0f};

 private:
  engine::Ref<LayoutContainer> container_;
};

}  // namespace riposte
