/*
 * Setup moves a button under this panel and listens to its clicks, OnButtonClicked scrolls the
 * container here, and Unwire undoes it; button_ is null whenever nothing is adopted.
 */
#include "ui/lists/button_list_item.h"

namespace riposte {

void ButtonListItem::Setup(const engine::Ref<engine::Button>& button,
                           const engine::Ref<engine::Transform>& homeParent,
                           const engine::Ref<LayoutContainer>& container, int32_t easeKind, float duration) {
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
  // Removing first keeps one listener when Setup runs again with the same button; two would call
  // MoveToChild twice for one click.
  button_->onClick().RemoveListener(this, &ButtonListItem::OnButtonClicked);
  button_->onClick().AddListener(this, &ButtonListItem::OnButtonClicked);
}

void ButtonListItem::OnButtonClicked() {
  if (container_) container_->MoveToChild(engine::Ref<PanelBase>(this), ease_kind_, duration_);
}

void ButtonListItem::Unwire() {
  if (!button_) return;
  button_->onClick().RemoveListener(this, &ButtonListItem::OnButtonClicked);
  // False keeps the local values instead of the world placement; the local position is then
  // zeroed.
  button_->transform()->SetParent(home_parent_, false);
  button_->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
  button_->gameObject()->SetActive(false);
  button_ = nullptr;
}

}  // namespace riposte
