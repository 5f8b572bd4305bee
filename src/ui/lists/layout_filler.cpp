/*
 * Keeps one filler object among a container's children while there are fewer children than slots,
 * sized to cover the empty slots. Setup stores the measurements and ends in Refresh, which
 * creates, resizes or removes the filler from the current child count. Refresh has to run again
 * after the children change, and it does nothing without a container.
 */
#include "ui/internal/lists/layout_filler.h"

#include "platform/engine/game_object.h"

namespace riposte {

void LayoutFiller::Setup(int slotCount, float cellWidth, float cellHeight, float spacing) {
  slotCount_ = slotCount;
  cellWidth_ = cellWidth;
  cellHeight_ = cellHeight;
  spacing_ = spacing;
  Refresh();
}

void LayoutFiller::Refresh() {
  if (!container) return;
  childCount_ = static_cast<int>(container->Children().size());
  engine::Ref<engine::RectTransform> content = container->content();
  engine::Ref<engine::Transform> parent = content ? engine::Ref<engine::Transform>(content) : container->transform();
  if (childCount_ < slotCount_ && !filler_) {
    auto object = engine::GameObject::CreateWith<engine::RectTransform>(kFillerName);
    object->transform()->SetParent(parent, true);
    filler_ = object->GetComponent<engine::RectTransform>();
  } else if (childCount_ >= slotCount_ && filler_) {
    auto object = filler_->gameObject();
    object->SetActive(false);
    // Detached before it is destroyed, so the parent stops counting it at once.
    filler_->SetParent(nullptr, true);
    engine::Object::Destroy(object);
    filler_ = nullptr;
  }
  if (!filler_) return;
  const int free = slotCount_ - childCount_;
  const bool horizontal = container->horizontal();
  const bool vertical = container->vertical();
  // Only the gaps between free slots count: with 5 slots, 2 children, width 100 and spacing 10, a
  // horizontal filler is 2 * 10 + 3 * 100 = 320 long.
  float length = spacing_ * static_cast<float>(free - 1);
  if (horizontal) length += cellWidth_ * static_cast<float>(free);
  if (vertical) length += cellHeight_ * static_cast<float>(free);
  engine::Ref<engine::RectTransform> viewport = container->viewport();
  const engine::Vector2 view = viewport ? viewport->rect().size() : engine::Vector2(0.0f, 0.0f);
  filler_->set_sizeDelta({horizontal ? length : view.x, vertical ? length : view.y});
  if (container->HasSpacers()) {
    // The count includes the filler, so this leaves exactly one sibling, the trailing spacer,
    // after it.
    filler_->SetSiblingIndex(parent->childCount() - 2);
  } else {
    filler_->SetAsLastSibling();
  }
  container->ForceLayout();
}

}  // namespace riposte
