/*
 * Keeps an ordered list of panels matching children of the container's transform, and records the
 * latest move request as an index into that list. Prune drops null references before the list is
 * counted or extended, and locked_ makes both moves leave last_move_ unchanged.
 */
#include "ui/lists/layout_container_least.h"

#include <algorithm>

namespace riposte {

void LayoutContainer::Prune() {
  children_.erase(std::remove_if(children_.begin(), children_.end(), [](const auto& c) { return !c; }),
                  children_.end());
}

void LayoutContainer::Rebuild() {
  ++rebuilds_;
  Prune();
  engine::Ref<engine::Transform> own = transform();
  for (int i = 0; i < own->childCount(); ++i) {
    engine::Ref<engine::Transform> child = own->GetChild(i);
    if (!child) continue;
    auto panel = child->gameObject()->GetComponent<PanelBase>();
    // Panels already listed keep their position, so a second rebuild appends only the newly found
    // ones.
    if (panel && std::find(children_.begin(), children_.end(), panel) == children_.end()) {
      children_.push_back(panel);
    }
  }
}

void LayoutContainer::AddChild(const engine::Ref<PanelBase>& child, bool visible) {
  if (!child) return;
  Prune();
  children_.push_back(child);
  child->transform()->SetParent(transform(), false);
  // The panel is already in the list here, so its own index is the size minus one.
  child->transform()->SetSiblingIndex(static_cast<int>(children_.size()) - 1);
  child->gameObject()->SetActive(visible);
}

void LayoutContainer::RemoveChild(const engine::Ref<PanelBase>& child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
  Prune();
}

void LayoutContainer::MoveToMiddle(int32_t kind, float duration) {
  if (locked_) return;
  Prune();
  // Integer division picks index 2 for five children and also for four; an empty list records
  // index 0.
  last_move_ = Move{ChildCount() / 2, kind, duration};
}

void LayoutContainer::MoveToChild(const engine::Ref<PanelBase>& child, int32_t kind, float duration) {
  if (locked_) return;
  const auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  last_move_ = Move{static_cast<int32_t>(it - children_.begin()), kind, duration};
}

}  // namespace riposte
