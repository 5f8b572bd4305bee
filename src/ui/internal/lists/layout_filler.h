#pragma once
// Keeps a layout container at a fixed number of slots: while it holds fewer children, one
// filler object takes the room of the missing ones (along the scrolling axes; the viewport's
// size across them); once the container is full the filler goes away.
#include "platform/engine/behaviour.h"
#include "platform/ui/rect_transform.h"
#include "ui/lists/layout_container.h"

namespace riposte {

class LayoutFiller : public engine::MonoBehaviour {
 public:
  static constexpr const char* kFillerName = "Filler";

  engine::Ref<LayoutContainer> container;

  void Setup(int slotCount, float cellWidth, float cellHeight, float spacing);
  void Refresh();

  engine::Ref<engine::RectTransform> Filler() const { return filler_; }
  int ChildCount() const { return childCount_; }

 private:
  engine::Ref<engine::RectTransform> filler_;
  int childCount_ = 0;
  int slotCount_ = 0;
  float spacing_ = 0.0f;
  float cellWidth_ = 0.0f;
  float cellHeight_ = 0.0f;
};

}  // namespace riposte
