/*
 * Computes and applies sizes and positions for nested UI rectangles. A change marks a rect, the
 * mark climbs to the outermost connected layout group, and that root waits in a shared list until
 * the canvas registry runs its rebuild. A rebuild measures from the children up, then places from
 * the parents down, first for the width and then for the height. Groups cache their participating
 * children and their totals while measuring, and the placing passes read both, so the order of the
 * four passes matters. Axis 0 is horizontal and axis 1 is vertical throughout.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "platform/engine/cached_cast.h"
#include "platform/engine/game_object.h"
#include "platform/engine/mathf.h"

namespace engine {

namespace {

// A component that is not a Behaviour has no enabled state to ask for, so being alive is enough; a
// Behaviour must also be active and enabled.
bool Live(Component* c) {
  if (!c || !c->alive()) return false;
  if (auto* b = CachedDowncast<Behaviour>(c)) return b->isActiveAndEnabled();
  return true;
}

// The live components of one kind on an object: a few in place (the usual case, so a layout
// pass allocates nothing), more on the heap.
template <class T>
class LiveList {
 public:
  using Item = std::pair<Component*, T*>;
  // The ninth item moves the list to the heap: the eight in place are copied over first, so order
  // is kept. From then on a non-empty heap_ marks where the items are, and count_ stays at 8
  // unread.
  void Add(Item item) {
    if (heap_.empty() && count_ < kInPlace) {
      in_place_[count_++] = item;
      return;
    }
    if (heap_.empty()) heap_.assign(in_place_, in_place_ + count_);
    heap_.push_back(item);
  }
  // Worked out on each call and not stored, so a list that is copied or returned by value never
  // points into another list's in_place_ array.
  const Item* begin() const { return heap_.empty() ? in_place_ : heap_.data(); }
  const Item* end() const { return begin() + size(); }
  size_t size() const { return heap_.empty() ? count_ : heap_.size(); }
  bool empty() const { return size() == 0; }

 private:
  static constexpr size_t kInPlace = 8;
  Item in_place_[kInPlace] = {};
  size_t count_ = 0;
  std::vector<Item> heap_;
};

template <class T>
LiveList<T> LiveOf(const GameObject* go) {
  // The result is a snapshot in component order, empty for a null object. It does not follow later
  // changes, which is why the passes below ask alive() again before they call into a component.
  LiveList<T> out;
  if (!go) return out;
  for (Component* c : go->components()) {
    if (auto* t = CachedCast<T>(c); t && Live(c)) out.Add({c, t});
  }
  return out;
}

// The three sizes along one axis in one pass over the object's elements: for each, the
// highest priority that gives a value >= 0 wins, ties to the larger value.
struct Sizes {
  // Zero is what a caller sees when no element supplies a value for that size.
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};

// Each of the three sizes is decided on its own, so the minimum may come from one component and
// the preferred size from another. With a minimum of 80 at priority 0 and 20 at priority 1, the
// result is 20 in either order; at equal priority it would be 80.
Sizes GetLayoutSizes(const RectTransform* rect, int axis) {
  Sizes out;
  if (!rect) return out;
  int best[3] = {INT_MIN, INT_MIN, INT_MIN};
  float* values[3] = {&out.min, &out.preferred, &out.flexible};
  for (auto& [c, e] : LiveOf<ILayoutElement>(rect->game_object())) {
    const int priority = e->layoutPriority();
    const float props[3] = {axis == 0 ? e->minWidth() : e->minHeight(),
                            axis == 0 ? e->preferredWidth() : e->preferredHeight(),
                            axis == 0 ? e->flexibleWidth() : e->flexibleHeight()};
    for (int k = 0; k < 3; ++k) {
      // A negative value means the element has no opinion. It must be skipped before best[k] is
      // raised, or a high-priority element without a value would shut out a lower one that has
      // one.
      if (priority < best[k] || props[k] < 0.0f) continue;
      if (priority > best[k]) {
        *values[k] = props[k];
        best[k] = priority;
      } else if (props[k] > *values[k]) {
        *values[k] = props[k];
      }
    }
  }
  // The two may come from different components, so a minimum of 80 beside a preferred size of 50
  // is reported as 80 for both. Later interpolation from minimum to preferred relies on this
  // order.
  out.preferred = std::max(out.min, out.preferred);
  return out;
}

// --- the rebuild ---

template <class F>
void PerformLayoutCalculation(RectTransform* rect, F action) {
  if (!rect) return;
  GameObject* go = rect->game_object();
  auto elements = LiveOf<ILayoutElement>(go);
  // An object with neither a layout element nor a group ends the descent, so nothing below it is
  // measured from this root.
  if (elements.empty() && LiveOf<ILayoutGroup>(go).empty()) return;
  // Children first: a parent's sizes come from its children's.
  for (int i = 0; i < rect->childCount(); ++i)
    PerformLayoutCalculation(CachedDowncast<RectTransform>(rect->child_at(i)), action);
  // The list was taken before the children were measured, and an earlier action may have destroyed
  // a component in it.
  for (auto& [c, e] : elements) {
    if (c->alive()) action(e);
  }
}

template <class F>
void PerformLayoutControl(RectTransform* rect, F action) {
  if (!rect) return;
  // Placing runs parent first, the reverse of measuring, because a child's controllers need the
  // size its parent has just given it. An object without a live controller ends the descent.
  auto controllers = LiveOf<ILayoutController>(rect->game_object());
  if (controllers.empty()) return;
  // Self controllers first, then the groups that place the children.
  for (auto& [c, ctl] : controllers) {
    // A self controller changes the size of this very rect, and a group on the same object divides
    // that size among its children, so the group has to come second.
    if (CachedCast<ILayoutSelfController>(ctl) && c->alive()) action(ctl);
  }
  for (auto& [c, ctl] : controllers) {
    if (!CachedCast<ILayoutSelfController>(ctl) && c->alive()) action(ctl);
  }
  for (int i = 0; i < rect->childCount(); ++i)
    PerformLayoutControl(CachedDowncast<RectTransform>(rect->child_at(i)), action);
}

// The horizontal axis is finished for the whole tree before vertical measuring starts, because a
// height may depend on a final width: a grid without a fixed count derives its rows from the
// rect's width.
void Rebuild(RectTransform* root) {
  PerformLayoutCalculation(root, [](ILayoutElement* e) { e->CalculateLayoutInputHorizontal(); });
  PerformLayoutControl(root, [](ILayoutController* c) { c->SetLayoutHorizontal(); });
  PerformLayoutCalculation(root, [](ILayoutElement* e) { e->CalculateLayoutInputVertical(); });
  PerformLayoutControl(root, [](ILayoutController* c) { c->SetLayoutVertical(); });
}

// A queued layout root, as the canvas rebuild sees it.
class RootElement : public ICanvasElement {
 public:
  explicit RootElement(RectTransform* rect) : rect_(rect) {}
  void Rebuild(CanvasUpdate executing) override {
    // The registry may call this for other stages of the canvas update; layout work belongs to the
    // one stage. A destroyed rect leaves nothing to do.
    if (executing != CanvasUpdate::Layout || !rect_) return;
    // Counts only rebuilds that come through the registry; ForceRebuildLayoutImmediate calls the
    // free function directly and leaves the counter alone.
    ++rebuilds_;
    // The qualifier is needed because the member of the same name hides the free function here.
    engine::Rebuild(rect_.get());
  }
  Transform* canvasElementTransform() const override { return rect_.get(); }
  void LayoutComplete() override { done_ = true; }
  bool IsDestroyed() const override { return !rect_; }
  // An entry whose rect was destroyed counts as finished, so it can be removed even if
  // LayoutComplete was not called.
  bool done() const { return done_ || !rect_; }
  const Ref<RectTransform>& rect() const { return rect_; }
  static int rebuilds_;

 private:
  Ref<RectTransform> rect_;
  bool done_ = false;
};
int RootElement::rebuilds_ = 0;

// Owns the queued entries. The registry is handed raw pointers to them, so they are held by
// unique_ptr: the objects keep their addresses when the vector grows or is compacted.
std::vector<std::unique_ptr<RootElement>>& Roots() {
  static std::vector<std::unique_ptr<RootElement>> roots;
  return roots;
}

bool ValidController(const RectTransform* rect) {
  return rect && !LiveOf<ILayoutController>(rect->game_object()).empty();
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return GetLayoutSizes(rect, axis).min;
}

// Never smaller than GetMinSize for the same rect, since the lookup raises it to the minimum.
// Every call walks the object's elements again; nothing is cached here.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  return GetLayoutSizes(rect, axis).preferred;
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return GetLayoutSizes(rect, axis).flexible;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(const Ref<RectTransform>& root) {
  ForceRebuildLayoutImmediate(root.get());
}

// Rebuilds from exactly this rect, without climbing to an enclosing group, and leaves a queued
// entry for the same rect in the list.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (root) Rebuild(root);
}

int LayoutRebuilder::rebuildCount() {
  return RootElement::rebuilds_;
}

// Drops the queued roots only; the value of rebuildCount carries on.
void LayoutRebuilder::ResetForTests() {
  Roots().clear();
}

// Finds the highest rect reached through an unbroken chain of parents with live groups. If A and B
// are groups and C lies in B in A, marking C queues A. A parent without a group ends the climb,
// even when there is another group above it.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect || !rect->game_object()) return;
  RectTransform* root = rect;
  for (auto* parent = CachedDowncast<RectTransform>(rect->parent_ptr()); parent;
       parent = CachedDowncast<RectTransform>(parent->parent_ptr())) {
    if (LiveOf<ILayoutGroup>(parent->game_object()).empty()) break;
    root = parent;
  }
  // With no group above it and no controller of its own, a rebuild of this rect would move
  // nothing.
  if (root == rect && !ValidController(root)) return;
  auto& roots = Roots();
  // Erasing frees the entries, and the registry was given raw pointers to them, so finished ones
  // are kept while a layout rebuild is running.
  if (!CanvasUpdateRegistry::IsRebuildingLayout())
    std::erase_if(roots, [](const std::unique_ptr<RootElement>& r) { return r->done(); });
  // One pending entry per root is enough, however many descendants are marked. Finished entries
  // are passed over so that the same root can be queued again.
  for (const auto& r : roots) {
    if (!r->done() && r->rect().get() == root) return;
  }
  roots.push_back(std::make_unique<RootElement>(root));
  CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(roots.back().get(), root);
}

// --- LayoutGroup ---

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // This list is refilled only here, yet vertical measuring and both placing passes read it. The
  // horizontal measuring pass therefore has to run first, and derived groups call this before they
  // compute anything.
  rect_children_.clear();
  auto rt = rectTransform();
  if (!rt) return;
  for (int i = 0; i < rt->childCount(); ++i) {
    auto* child = CachedDowncast<RectTransform>(rt->child_at(i));
    // Inactive children and children without a RectTransform take no space and are not moved.
    if (!child || !child->game_object()->activeInHierarchy()) continue;
    bool ignored = false;
    for (auto& [c, ig] : LiveOf<ILayoutIgnorer>(child->game_object())) {
      // One live ignorer that says yes is enough to leave the child out, whatever others on the
      // same object answer.
      if (ig->ignoreLayout()) ignored = true;
    }
    if (!ignored) rect_children_.push_back(child);
  }
}

void LayoutGroup::OnDisable() {
  // Marks directly because SetDirty returns early for a group that is no longer active, and the
  // parents still have to close the gap.
  if (auto rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt.get());
}

void LayoutGroup::OnRectTransformDimensionsChange() {
  SetDirty();
}

void LayoutGroup::SetDirty() {
  // Placing children changes rects during the rebuild, and those changes can arrive here; without
  // the second test a running layout would queue itself again.
  if (!IsActive() || CanvasUpdateRegistry::IsRebuildingLayout()) return;
  if (auto rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt.get());
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  // The alignment values run row by row through a three by three table. Value 5 gives 5 % 3 = 2,
  // so 1.0 across (right), and 5 / 3 = 1, so 0.5 down (middle).
  const int a = static_cast<int>(child_alignment_);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Shares the free space by alignment, measured from the left or top edge. With 200 available,
// padding of 10 on each side and 100 required, the surplus is 80, and centring starts at 10 + 40 =
// 50. A negative surplus moves the start back past the padding in the same proportion.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  auto rt = rectTransform();
  const float required =
      requiredSpaceWithoutPadding +
      static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float available = rt ? rt->rect().size()[axis] : 0.0f;
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) +
         surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
  total_min_[axis] = totalMin;
  total_preferred_[axis] = totalPreferred;
  total_flexible_[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) const {
  SetChildAlongAxisWithScale(rect, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const {
  SetChildAlongAxisWithScale(rect, axis, pos, size, 1.0f);
}

// Positions a child and keeps its size. Both anchors go to the parent's top left corner, so pos
// counts from there; y grows upwards, hence the negative sign. At vertical pos 10, size 40, pivot
// 0.5 and scale 1, the anchored y is -10 - 20 = -30.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos,
                                             float scaleFactor) const {
  if (!rect) return;
  rect->set_anchorMin(Vector2::up());
  rect->set_anchorMax(Vector2::up());
  Vector2 a = rect->anchoredPosition();
  const float size = rect->sizeDelta()[axis];
  const float pivot = rect->pivot()[axis];
  a[axis] =
      axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
  rect->set_anchoredPosition(a);
}

// Also sets the size. With both anchors on the same point, sizeDelta is the size itself, which is
// why the anchors are set before it is written.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size,
                                             float scaleFactor) const {
  if (!rect) return;
  rect->set_anchorMin(Vector2::up());
  rect->set_anchorMax(Vector2::up());
  Vector2 d = rect->sizeDelta();
  d[axis] = size;
  rect->set_sizeDelta(d);
  Vector2 a = rect->anchoredPosition();
  const float pivot = rect->pivot()[axis];
  a[axis] =
      axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
  rect->set_anchoredPosition(a);
}

// --- HorizontalOrVerticalLayoutGroup ---

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis,
                                                    bool controlSize, bool forceExpand, float& min,
                                                    float& preferred, float& flexible) const {
  // When the group does not control this axis, the child's current size serves as both minimum and
  // preferred, so it neither shrinks nor grows.
  if (!controlSize) {
    min = child->sizeDelta()[axis];
    preferred = min;
    flexible = 0.0f;
  } else {
    const Sizes sizes = GetLayoutSizes(child, axis);
    min = sizes.min;
    preferred = sizes.preferred;
    flexible = sizes.flexible;
  }
  // Forced expansion gives every child at least one share of the spare space, but keeps a larger
  // share that the child asked for.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combined_padding =
      static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const bool control = control_[axis];
  const bool use_scale = scale_[axis];
  const bool expand = force_expand_[axis];
  float total_min = combined_padding;
  float total_preferred = combined_padding;
  float total_flexible = 0.0f;
  // True when the axis runs across the stacking direction: a vertical group on axis 0 or a
  // horizontal group on axis 1.
  const bool along_other_axis = isVertical ^ (axis == 1);
  for (RectTransform* child : rect_children_) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, control, expand, min, preferred, flexible);
    const float scale = use_scale ? child->localScale()[axis] : 1.0f;
    if (along_other_axis) {
      // Across the stack the children lie side by side in the same span, so the largest one
      // decides and nothing is added up.
      total_min = std::max(min * scale + combined_padding, total_min);
      total_preferred = std::max(preferred * scale + combined_padding, total_preferred);
      total_flexible = std::max(flexible, total_flexible);
    } else {
      // Every child brings one spacing, including the last. With combined padding 10, spacing 5
      // and children of 30 and 40, this reaches 90, and the step after the loop takes it to 85.
      total_min += min * scale + spacing_;
      total_preferred += preferred * scale + spacing_;
      total_flexible += flexible;
    }
  }
  // An empty group added no spacing, so subtracting it there would make the total smaller than the
  // padding.
  if (!along_other_axis && !rect_children_.empty()) {
    total_min -= spacing_;
    total_preferred -= spacing_;
  }
  total_preferred = std::max(total_min, total_preferred);
  SetLayoutInputForAxis(total_min, total_preferred, total_flexible, axis);
}

// Needs the totals that CalcAlongAxis stored for the same axis. It measures each child again with
// the same settings, so the sizes handed out match those totals.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  auto rt = rectTransform();
  if (!rt) return;
  const float size = rt->rect().size()[axis];
  const bool control = control_[axis];
  const bool use_scale = scale_[axis];
  const bool expand = force_expand_[axis];
  const float alignment = GetAlignmentOnAxis(axis);
  const bool along_other_axis = isVertical ^ (axis == 1);
  const int count = static_cast<int>(rect_children_.size());
  if (along_other_axis) {
    const float inner =
        size - static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    for (RectTransform* child : rect_children_) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, control, expand, min, preferred, flexible);
      const float scale = use_scale ? child->localScale()[axis] : 1.0f;
      // A child without flexibility stops at its preferred size; a flexible one fills the inner
      // space. With inner 180, minimum 50 and preferred 100, the result is 100 or 180.
      const float required = Mathf::Clamp(inner, min, flexible > 0.0f ? size : preferred);
      const float start = GetStartOffset(axis, required * scale);
      if (control) {
        SetChildAlongAxisWithScale(child, axis, start, required, scale);
      } else {
        // The child keeps its own size and is aligned inside the space reserved for it: 60 wide in
        // a space of 100, centred, it moves 20 further.
        const float offset_in_cell = (required - child->sizeDelta()[axis]) * alignment;
        SetChildAlongAxisWithScale(child, axis, start + offset_in_cell, scale);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float item_flexible_multiplier = 0.0f;
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0.0f) {
    if (GetTotalFlexibleSize(axis) == 0.0f) {
      // Nobody wants the spare space, so the whole run of children is aligned in it. The padding
      // is taken off the total because GetStartOffset adds it again.
      pos = GetStartOffset(
          axis, GetTotalPreferredSize(axis) -
                    static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical()));
    } else if (GetTotalFlexibleSize(axis) > 0.0f) {
      // Spare space per unit of flexibility: a surplus of 60 over a total of 3 gives 20, so a
      // child with flexible 2 grows by 40.
      item_flexible_multiplier = surplus / GetTotalFlexibleSize(axis);
    }
  }
  float min_max_lerp = 0.0f;
  // How far the group is from its minimum to its preferred size. With totals of 100 and 200 and a
  // size of 150 this is 0.5, so a child between 20 and 60 gets 40. Equal totals would divide by
  // zero and leave the factor at 0.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    min_max_lerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                  (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  for (int k = 0; k < count; ++k) {
    // Reversing changes only the order of placement; the start position and the size of each child
    // stay the same.
    RectTransform* child = rect_children_[static_cast<size_t>(reverse_ ? count - 1 - k : k)];
    float min, preferred, flexible;
    GetChildSizes(child, axis, control, expand, min, preferred, flexible);
    const float scale = use_scale ? child->localScale()[axis] : 1.0f;
    float child_size = Mathf::Lerp(min, preferred, min_max_lerp);
    child_size += flexible * item_flexible_multiplier;
    if (control) {
      SetChildAlongAxisWithScale(child, axis, pos, child_size, scale);
    } else {
      const float offset_in_cell = (child_size - child->sizeDelta()[axis]) * alignment;
      SetChildAlongAxisWithScale(child, axis, pos + offset_in_cell, scale);
    }
    // The scaled size is what the child covers on screen, so the next one starts after that and
    // not after the unscaled size.
    pos += child_size * scale + spacing_;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // Gathers the children that the next call sums up, so it has to come first.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
  CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
  SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
  // The flag names the stacking direction and not the axis, so it stays false here: the children
  // are fitted across the row.
  SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
  CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
  // Axis 0 lies across a vertical stack, so each child is fitted to the width on its own; axis 1
  // is where they follow one another.
  SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
  SetChildrenAlongAxis(1, true);
}

// --- GridLayoutGroup ---

namespace {
// Rounds up without floating point: 7 items at 3 per line give (7 + 2) / 3 = 3 lines. A count per
// line of zero or less gives 0 and avoids the division.
int CeilDiv(int count, int per) {
  return per <= 0 ? 0 : (count + per - 1) / per;
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rect_children_.size());
  int min_columns = 0;
  int preferred_columns = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    min_columns = preferred_columns = constraint_count_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    min_columns = preferred_columns = CeilDiv(count, constraint_count_);
  } else {
    // With no fixed count the grid can shrink to one column but prefers a roughly square shape: 10
    // children have a root of about 3.16, so 4 columns.
    min_columns = 1;
    preferred_columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  const float pad = static_cast<float>(padding_.horizontal());
  // A row of n columns has n - 1 gaps, hence the one spacing taken off: 3 columns of 100 with
  // spacing 10 need 330 - 10 = 320 plus padding. The -1 for flexible tells the size lookup that
  // the grid gives no value.
  SetLayoutInputForAxis(
      pad + (cell_size_.x + spacing_.x) * static_cast<float>(min_columns) - spacing_.x,
      pad + (cell_size_.x + spacing_.x) * static_cast<float>(preferred_columns) - spacing_.x, -1,
      0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(rect_children_.size());
  int min_rows = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    min_rows = CeilDiv(count, constraint_count_);
  } else if (constraint_ == Constraint::FixedRowCount) {
    min_rows = constraint_count_;
  } else {
    // Reads the width that the horizontal placing pass has already settled. At width 320 without
    // padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns; the added 0.001 keeps such
    // an exact fit from being rounded down to 2.
    auto rt = rectTransform();
    const float width = rt ? rt->rect().width : 0.0f;
    const int across =
        std::max(1, static_cast<int>(std::floor(
                        (width - static_cast<float>(padding_.horizontal()) + spacing_.x + 0.001f) /
                        (cell_size_.x + spacing_.x))));
    min_rows = CeilDiv(count, across);
  }
  const float min_space = static_cast<float>(padding_.vertical()) +
                          (cell_size_.y + spacing_.y) * static_cast<float>(min_rows) - spacing_.y;
  SetLayoutInputForAxis(min_space, min_space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int count = static_cast<int>(rect_children_.size());
  if (axis == 0) {
    // The horizontal pass only sizes the cells; the vertical pass places them.
    for (RectTransform* child : rect_children_) {
      child->set_anchorMin(Vector2::up());
      child->set_anchorMax(Vector2::up());
      child->set_sizeDelta(cell_size_);
    }
    return;
  }
  auto rt = rectTransform();
  if (!rt || count == 0) return;
  const float width = rt->rect().width;
  const float height = rt->rect().height;
  int across = 1;
  int down = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    across = constraint_count_;
    // If the children fit in one row, down keeps its initial 1.
    if (count > across) down = CeilDiv(count, across);
  } else if (constraint_ == Constraint::FixedRowCount) {
    down = constraint_count_;
    if (count > down) across = CeilDiv(count, down);
  } else {
    across =
        cell_size_.x + spacing_.x <= 0.0f
            ? INT_MAX
            : std::max(
                  1, static_cast<int>(std::floor(
                         (width - static_cast<float>(padding_.horizontal()) + spacing_.x + 0.001f) /
                         (cell_size_.x + spacing_.x))));
    down =
        cell_size_.y + spacing_.y <= 0.0f
            ? INT_MAX
            : std::max(
                  1, static_cast<int>(std::floor(
                         (height - static_cast<float>(padding_.vertical()) + spacing_.y + 0.001f) /
                         (cell_size_.y + spacing_.y))));
  }
  // The corner's number holds two choices: the remainder picks right over left, the quotient
  // bottom over top. Corner 3 gives 1 and 1, so both directions are mirrored.
  const int corner_x = static_cast<int>(start_corner_) % 2;
  const int corner_y = static_cast<int>(start_corner_) / 2;
  int per_main, actual_x, actual_y;
  if (start_axis_ == Axis::Horizontal) {
    per_main = across;
    // Limits the block to the cells really used, so that alignment works on what is visible. Five
    // children with room for 3 across and 4 down occupy 3 by 2; two children in a fixed three
    // columns occupy only 2 by 1.
    actual_x = std::clamp(across, 1, count);
    actual_y = std::clamp(down, 1, CeilDiv(count, per_main));
  } else {
    per_main = down;
    actual_y = std::clamp(down, 1, count);
    actual_x = std::clamp(across, 1, CeilDiv(count, per_main));
  }
  const Vector2 required(
      static_cast<float>(actual_x) * cell_size_.x + static_cast<float>(actual_x - 1) * spacing_.x,
      static_cast<float>(actual_y) * cell_size_.y + static_cast<float>(actual_y - 1) * spacing_.y);
  // The block is aligned as a whole; a last line that is not full is not centred by itself.
  const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  for (int i = 0; i < count; ++i) {
    int px, py;
    if (start_axis_ == Axis::Horizontal) {
      // The children fill one line along the start axis before the next begins: with 3 per line,
      // child 4 lands at column 1, row 1.
      px = i % per_main;
      py = i / per_main;
    } else {
      px = i / per_main;
      py = i % per_main;
    }
    // Mirroring counts from the far side of the used block: in 3 columns, column 0 becomes 2.
    if (corner_x == 1) px = actual_x - 1 - px;
    if (corner_y == 1) py = actual_y - 1 - py;
    RectTransform* child = rect_children_[static_cast<size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cell_size_.x + spacing_.x) * static_cast<float>(px),
                      cell_size_.x);
    SetChildAlongAxis(child, 1, start.y + (cell_size_.y + spacing_.y) * static_cast<float>(py),
                      cell_size_.y);
  }
}

// --- LayoutElement, ContentSizeFitter ---

void LayoutElement::SetDirty() {
  // Changes made while layout is running are not queued, as in LayoutGroup::SetDirty.
  if (!IsActive() || CanvasUpdateRegistry::IsRebuildingLayout()) return;
  if (auto rt = RefCast<RectTransform>(transform()))
    LayoutRebuilder::MarkLayoutForRebuild(rt.get());
}

std::string LayoutElement::DumpState() const {
  return ignore_layout_ ? "ignoreLayout" : "";
}

void ContentSizeFitter::SetDirty() {
  if (!IsActive() || CanvasUpdateRegistry::IsRebuildingLayout()) return;
  if (auto rt = RefCast<RectTransform>(transform()))
    LayoutRebuilder::MarkLayoutForRebuild(rt.get());
}

// Reads the sizes that the elements report for this axis, so their measuring pass for the same
// axis must have run before. Unconstrained leaves the rect untouched, which lets the two axes be
// fitted independently.
void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
  const FitMode fit = fit_[axis];
  auto rt = RefCast<RectTransform>(transform());
  if (!rt || fit == FitMode::Unconstrained) return;
  const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt.get(), axis)
                                             : LayoutUtility::GetPreferredSize(rt.get(), axis);
  rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace engine
