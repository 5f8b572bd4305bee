#pragma once
// A short fixed list of panels arranged by a layout group on the same object: the list grows
// its rectangle by each added panel's size plus spacing (the layout group's padding for the
// first), raises an event when a panel is clicked, and keeps the panel nearest a marker as the
// selected one.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/transform.h"
#include "platform/engine/vector2.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/unity_event.h"
#include "ui/lists/panel_base.h"

namespace riposte {

class PaddedList : public engine::MonoBehaviour {
 public:
  class SelectionChangedEvent : public engine::UnityEvent<PanelBase*> {};
  class ItemClickedEvent : public engine::UnityEvent<PanelBase*> {};

  SelectionChangedEvent onSelectionChanged;
  ItemClickedEvent onItemClicked;
  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> layoutGroup;
  float spacing = 0.0f;
  engine::Vector2 extraSize{0.0f, 0.0f};
  bool parentOption = false;
  engine::Ref<engine::Transform> marker;

  void AddButton(const engine::Ref<PanelBase>& panel);
  // None: an error, the list as it was.
  void SetButtons(const std::vector<engine::Ref<PanelBase>>* panels);
  void RemoveButton(const engine::Ref<PanelBase>& panel);
  void ClearListeners();
  void DestroyAll();
  void Reset();
  void ApplySpacing();
  void UpdateSelection();
  void Refresh() { UpdateSelection(); }
  engine::Ref<PanelBase> FindNearest(float offset) const;
  float DistanceToMarker(const engine::Ref<PanelBase>& panel) const;
  void RaiseItemClicked(PanelBase* panel);
  engine::Ref<PanelBase> First() const;
  engine::Ref<PanelBase> Last() const;

  int GetPaddingTop() const;
  void SetPaddingTop(int v);
  int GetPaddingBottom() const;
  void SetPaddingBottom(int v);
  const std::vector<engine::Ref<PanelBase>>& Items() const { return items_; }
  engine::Ref<PanelBase> GetSelected() const { return selected_; }
  void SetSelected(const engine::Ref<PanelBase>& p) { selected_ = p; }
  engine::Ref<engine::RectTransform> SelectedRect() const;
  engine::Ref<engine::RectTransform> Rect() const;
  bool IsVertical() const;
  std::string DumpState() const override;

 private:
  std::vector<engine::Ref<PanelBase>> items_;
  engine::Ref<PanelBase> selected_;
};

}  // namespace riposte
