#pragma once
// The layout container as far as the keyed button bar needs it: an ordered list of panels
// under the container's own transform, a rebuild, and the moves to a child or to the middle
// child (recorded; the scrolling itself is the full container's).
#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"
#include "ui/lists/panel_base.h"

namespace riposte {

class LayoutContainer : public engine::MonoBehaviour {
 public:
  struct Move {
    int32_t index = -1;
    int32_t kind = 0;
    float duration = 0.0f;
  };

  // Collects the panels already under the container, in sibling order.
  void Rebuild();
  // Appends the child, parents it under the container at its index and shows or hides it.
  void AddChild(const engine::Ref<PanelBase>& child, bool visible);
  // Drops the child from the list; the rest keep their order.
  void RemoveChild(const engine::Ref<PanelBase>& child);
  // Scrolls to the child at count / 2; ignored while locked.
  void MoveToMiddle(int32_t kind, float duration);
  void MoveToChild(const engine::Ref<PanelBase>& child, int32_t kind, float duration);

  int32_t ChildCount() const { return static_cast<int32_t>(children_.size()); }
  const std::vector<engine::Ref<PanelBase>>& Children() const { return children_; }
  bool Locked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }
  const Move& LastMove() const { return last_move_; }
  int32_t Rebuilds() const { return rebuilds_; }

 private:
  void Prune();

  std::vector<engine::Ref<PanelBase>> children_;
  bool locked_ = false;
  Move last_move_;
  int32_t rebuilds_ = 0;
};

}  // namespace riposte
