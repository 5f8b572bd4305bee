#pragma once
// A panel that adopts an existing button so that plain buttons can be listed in a layout
// container; a click on the button scrolls the container to the item.
#include <cstdint>

#include "platform/ui/button.h"
#include "platform/ui/unity_event.h"
#include "ui/lists/layout_container_least.h"
#include "ui/lists/panel_base.h"

namespace riposte {

class ButtonListItem : public PanelBase {
 public:
  void Setup(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Transform>& homeParent,
             const engine::Ref<LayoutContainer>& container, int32_t easeKind, float duration);
  bool HasButton(const engine::Ref<engine::Button>& button) const { return button_ && button_ == button; }
  void OnButtonClicked();
  // Gives the button back to its home parent, deactivated.
  void Unwire();

  engine::Ref<engine::Button> AdoptedButton() const { return button_; }

 private:
  void RemoveListener();

  engine::Ref<engine::Button> button_;
  engine::Ref<engine::Transform> home_parent_;
  engine::Ref<LayoutContainer> container_;
  float duration_ = 0.0f;
  int32_t ease_kind_ = 0;
  bool listening_ = false;
  engine::UnityEvent<>::ListenerId listener_{};
};

}  // namespace riposte
