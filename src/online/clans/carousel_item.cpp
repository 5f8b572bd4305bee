/*
 * Wires the tap once, however often Attach runs; the listener reads the container at tap time, so
 * a later owner takes effect.
 */
#include "online/clans/carousel_item.h"


namespace riposte {

void CarouselItem::Attach(const engine::Ref<LayoutContainer>& owner) {
  container = owner;
  if (wired_) return;
  wired_ = true;
  const engine::Ref<CarouselItem> self(this);
  onClick().AddListener([self] {
    if (self && self->container) {
      self->container->MoveToChild(engine::Ref<PanelBase>(self.get()), LayoutContainer::kLinearEase, kMoveSeconds);
    }
  });
}

}  // namespace riposte
