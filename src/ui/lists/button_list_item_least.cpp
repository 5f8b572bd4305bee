/*
 * Adopts a button into this panel and scrolls the container on its click. The listener is known by
 * the id in listener_, valid while listening_ is true, so Setup and Unwire both go through
 * RemoveListener.
 */
#include "ui/lists/button_list_item_least.h"

namespace riposte {

void ButtonListItem::RemoveListener() {
  if (listening_ && button_) button_->onClick().RemoveListener(listener_);
  listening_ = false;
}

void ButtonListItem::Setup(const engine::Ref<engine::Button>& button,
                           const engine::Ref<engine::Transform>& homeParent,
                           const engine::Ref<LayoutContainer>& container, int32_t easeKind, float duration) {
  // This has to run before button_ is replaced, because listener_ belongs to the old button's
  // event.
  RemoveListener();
  button_ = button;
  home_parent_ = homeParent;
  container_ = container;
  ease_kind_ = easeKind;
  duration_ = duration;
  if (!button_) return;
  button_->gameObject()->SetActive(true);
  engine::Ref<engine::Transform> under = Content() ? Content() : transform();
  button_->transform()->SetParent(under, false);
  button_->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
  engine::Ref<ButtonListItem> self(this);
  listener_ = button_->onClick().AddListener([self] {
    if (self) self->OnButtonClicked();
  });
  listening_ = true;
}

void ButtonListItem::OnButtonClicked() {
  if (container_) container_->MoveToChild(engine::Ref<PanelBase>(this), ease_kind_, duration_);
}

void ButtonListItem::Unwire() {
  if (!button_) return;
  // The listener goes while button_ is still set; once it is null, RemoveListener could not reach
  // the event.
  RemoveListener();
  button_->transform()->SetParent(home_parent_, false);
  button_->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
  button_->gameObject()->SetActive(false);
  button_ = nullptr;
}

}  // namespace riposte
