/*
 * Grows the list's own rectangle by hand as panels arrive: AddButton reparents a panel, resizes
 * the list to hold it, hooks its click and then has ApplySpacing rebuild the layout and pick the
 * selection again. SetButtons runs Reset first, so a new set starts with no items and a collapsed
 * rectangle. The stored items feed the search in FindNearest, and UpdateSelection compares its
 * result with the selected panel before raising an event.
 */
#include "ui/lists/padded_list.h"

#include <algorithm>
#include <cmath>

#include "foundation/log.h"
#include "generic/object_util.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text_format.h"

namespace riposte {

namespace {

engine::RectTransform* RectOf(const engine::Component* c) {
  return c ? dynamic_cast<engine::RectTransform*>(c->transform().get()) : nullptr;
}

float Distance(const engine::Vector3& a, const engine::Vector3& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// The layout group's type decides the axis; with no group the cast gives null and the list counts
// as horizontal.
bool PaddedList::IsVertical() const {
  return dynamic_cast<engine::VerticalLayoutGroup*>(layoutGroup.get()) != nullptr;
}

engine::Ref<engine::RectTransform> PaddedList::Rect() const { return RectOf(this); }

void PaddedList::AddButton(const engine::Ref<PanelBase>& panel) {
  if (!panel) return;
  panel->transform()->SetParent(transform(), false);
  engine::RectTransform* list = RectOf(this);
  engine::RectTransform* item = RectOf(panel.get());
  if (!list) return;
  const engine::Rect lr = list->rect();
  const engine::Rect ir = item ? item->rect() : engine::Rect();
  const bool empty = items_.empty();
  // Takes off the extraSize that the previous add put into the rectangle, so it isn't counted
  // again for the next panel. In a vertical list with extraSize.y 10, spacing 4, padding 5 and 5
  // and panels 40 high, the first add gives 40 + 10 + 10 = 60 and the second 40 + (60 - 10) + 4 +
  // 10 = 104.
  const engine::Vector2 base =
      empty ? engine::Vector2{lr.width, lr.height}
            : engine::Vector2{lr.width - extraSize.x, lr.height - extraSize.y};
  const engine::RectOffset padding = layoutGroup ? layoutGroup->padding() : engine::RectOffset();
  float width = 0.0f;
  float height = 0.0f;
  if (IsVertical()) {
    height = ir.height + (empty ? static_cast<float>(padding.top + padding.bottom) : base.y + spacing);
    width = base.x;
  } else {
    width = ir.width + (empty ? static_cast<float>(padding.left + padding.right) : base.x + spacing);
    height = base.y;
  }
  list->set_sizeDelta(engine::Vector2{width, height} + extraSize);
  items_.push_back(panel);
  PanelBase* raw = panel.get();
  engine::Ref<PaddedList> self(this);
  engine::Ref<PanelBase> weak(panel);
  // Both references are tested when the click arrives, so a click after the list or the panel is
  // gone raises nothing.
  panel->onClick().AddListener([self, weak] {
    if (self && weak) self->RaiseItemClicked(weak.get());
  });
  (void)raw;
  ApplySpacing();
}

void PaddedList::SetButtons(const std::vector<engine::Ref<PanelBase>>* panels) {
  if (!panels) {
    Log::Error("Padded list: no panels to set");
    return;
  }
  // Reset destroys the children of this object, so the panels passed in must not already sit under
  // it. An empty vector just empties the list.
  Reset();
  for (const auto& panel : *panels) AddButton(panel);
}

void PaddedList::RemoveButton(const engine::Ref<PanelBase>& panel) {
  const auto it = std::find(items_.begin(), items_.end(), panel);
  if (it == items_.end()) return;
  items_.erase(it);
  if (panel) panel->onClick().RemoveAllListeners();
}

void PaddedList::ClearListeners() {
  for (const auto& panel : items_) {
    if (panel) panel->onClick().RemoveAllListeners();
  }
  items_.clear();
}

void PaddedList::DestroyAll() {
  for (const auto& panel : items_) {
    if (!panel) continue;
    panel->onClick().RemoveAllListeners();
    ObjectUtil::DestroyAndDeactivate(panel->gameObject());
  }
  items_.clear();
}

void PaddedList::Reset() {
  if (!gameObject()) {
    Log::Error("Padded list: reset without its object");
    return;
  }
  const engine::Ref<engine::Transform> own = transform();
  // The children are gathered first, so destroying them can't shift the indexes being walked.
  std::vector<engine::Ref<engine::GameObject>> children;
  for (int i = 0; i < own->childCount(); ++i) children.push_back(own->GetChild(i)->gameObject());
  for (const auto& child : children) ObjectUtil::DestroyAndDeactivate(child);
  // With the items gone, the next AddButton takes its first-panel branch, which counts padding
  // instead of spacing.
  ClearListeners();
  if (engine::RectTransform* list = RectOf(this)) {
    const engine::Rect r = list->rect();
    list->set_sizeDelta(IsVertical() ? engine::Vector2{r.width, 0.0f} : engine::Vector2{0.0f, r.height});
  }
}

void PaddedList::ApplySpacing() {
  if (!layoutGroup) return;
  layoutGroup->set_spacing(spacing);
  // Panel positions must be current before UpdateSelection measures them, hence a rebuild at once
  // instead of at the next layout pass.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(layoutGroup.get()));
  UpdateSelection();
}

void PaddedList::UpdateSelection() {
  if (!marker) return;
  engine::Ref<PanelBase> nearest = FindNearest(0.0f);
  // An unchanged result raises no event. With no live item the result is null, so listeners must
  // accept a null panel.
  if (nearest == selected_) return;
  selected_ = nearest;
  onSelectionChanged.Invoke(nearest.get());
}

// Works on world positions, with the offset moving the search point along the list's axis. The
// strict comparison keeps the earlier item on a tie.
engine::Ref<PanelBase> PaddedList::FindNearest(float offset) const {
  if (!marker) return nullptr;
  engine::Vector3 point = marker->position();
  if (IsVertical()) {
    point.y += offset;
  } else {
    point.x += offset;
  }
  engine::Ref<PanelBase> best;
  float best_distance = 0.0f;
  for (const auto& panel : items_) {
    if (!panel) continue;
    const float d = Distance(point, panel->transform()->position());
    if (!best || d < best_distance) {
      best = panel;
      best_distance = d;
    }
  }
  return best;
}

// A missing panel or marker also gives 0, the same answer as a panel right on the marker.
float PaddedList::DistanceToMarker(const engine::Ref<PanelBase>& panel) const {
  if (!panel || !marker) return 0.0f;
  return Distance(marker->position(), panel->transform()->position());
}

void PaddedList::RaiseItemClicked(PanelBase* panel) { onItemClicked.Invoke(panel); }

engine::Ref<PanelBase> PaddedList::First() const {
  return items_.empty() ? nullptr : items_.front();
}

engine::Ref<PanelBase> PaddedList::Last() const { return items_.empty() ? nullptr : items_.back(); }

int PaddedList::GetPaddingTop() const { return layoutGroup ? layoutGroup->padding().top : 0; }
// The padding is read whole, changed on one side and written back, so the other three sides
// survive.
void PaddedList::SetPaddingTop(int v) {
  if (!layoutGroup) return;
  engine::RectOffset p = layoutGroup->padding();
  p.top = v;
  layoutGroup->set_padding(p);
}
int PaddedList::GetPaddingBottom() const { return layoutGroup ? layoutGroup->padding().bottom : 0; }
void PaddedList::SetPaddingBottom(int v) {
  if (!layoutGroup) return;
  engine::RectOffset p = layoutGroup->padding();
  p.bottom = v;
  layoutGroup->set_padding(p);
}

engine::Ref<engine::RectTransform> PaddedList::SelectedRect() const {
  return selected_ ? engine::Ref<engine::RectTransform>(RectOf(selected_.get())) : nullptr;
}

std::string PaddedList::DumpState() const {
  return engine::Format("padded items={0}", items_.size());
}

}  // namespace riposte
