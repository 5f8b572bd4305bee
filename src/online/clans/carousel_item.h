#pragma once
// The carousel item that scrolls its container to itself when tapped. Main thread.
#include "ui/lists/layout_container.h"
#include "ui/lists/panel_base.h"

namespace riposte {

// An item of a layout container that scrolls the container to itself when tapped.
class CarouselItem : public PanelBase {
 public:
  static constexpr float kMoveSeconds = 0.2f;
  engine::Ref<LayoutContainer> container;

  void Attach(const engine::Ref<LayoutContainer>& owner);
  virtual void Show(bool shown) { SetVisible(shown); }

 private:
  bool wired_ = false;
};
using ContainerItem = CarouselItem;

}  // namespace riposte
