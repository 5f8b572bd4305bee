#pragma once
// A panel that adopts an existing button so that plain buttons can be listed in a layout
// container; a click on the button scrolls the container to the item.
#include <cstdint>

#include "platform/ui/button.h"
#include "ui/lists/layout_container.h"
#include "ui/lists/panel_base.h"

namespace riposte {

class ButtonListItem : public PanelBase {
 public:
  // Takes the button under the item's content (or the item itself) at local zero; the click
  // listener is registered once however often this runs.
  void Setup(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Transform>& homeParent,
             const engine::Ref<LayoutContainer>& container, int32_t easeKind, float duration);
  bool HasButton(const engine::Ref<engine::Button>& button) const { return button_ && button_ == button; }
  void OnButtonClicked();
  // Gives the button back to its home parent at local zero, deactivated.
  void Unwire();

  engine::Ref<engine::Button> AdoptedButton() const { return button_; }

 private:
  engine::Ref<engine::Button> button_;
  engine::Ref<engine::Transform> home_parent_;
  engine::Ref<LayoutContainer> container_;
  float duration_ = 0.0f;
  int32_t ease_kind_ = 0;
};

}  // namespace riposte
