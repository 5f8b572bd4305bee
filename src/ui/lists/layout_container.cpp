/*
 * Keeps an ordered list of panels in a content rectangle that scrolls along one axis, with
 * optional pooling, snapping and looping. Changes to the children set size_dirty_ and
 * position_reset_pending_, and ApplyPendingLayout settles both before moves, drags and frame steps
 * measure anything. Update handles visibility, looping and snapping; LateUpdate measures the speed
 * they read in the next frame. Animated moves run as a routine held in move_handle_, and both
 * completing and stopping one lead to OnMoveFinished. Rebuild ends by clearing the list, so
 * children are added after it.
 */
#include "ui/lists/layout_container.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/util/transform_extensions.h"
#include "device/easing.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "generic/object_util.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/mathf.h"
#include "platform/engine/number_format.h"
#include "platform/engine/time.h"
#include "platform/ui/mask.h"

namespace riposte {

namespace {

constexpr const char* kBothAxes = "LayoutContainer: exactly one of horizontal and vertical must be on";
constexpr const char* kNoLayoutGroup = "LayoutContainer: the content has no horizontal or vertical layout group";
constexpr const char* kNoMask = "LayoutContainer: no view rectangle and the content does not clip its children";
constexpr const char* kTopWithSnapOrLoop = "LayoutContainer: a list pinned at the top cannot snap or loop";
constexpr const char* kWrongGroupVertical = "LayoutContainer: a vertical list needs a vertical layout group";
constexpr const char* kWrongGroupHorizontal = "LayoutContainer: a horizontal list needs a horizontal layout group";
constexpr const char* kAlignmentUpper = "LayoutContainer: child alignment outside the upper row, set to upper centre";
constexpr const char* kAlignmentMiddle = "LayoutContainer: child alignment outside the middle row, set to middle centre";
constexpr const char* kAlignmentCentre = "LayoutContainer: child alignment is not middle centre, set to middle centre";
constexpr const char* kUnsupportedPivot = "LayoutContainer: unsupported content pivot";
constexpr const char* kPrefabTwice = "LayoutContainer: key {0} is already registered with another prefab";
constexpr const char* kUnknownKey = "LayoutContainer: no prefab registered under key {0}";

// Ease kinds outside the easing table would give its invalid value; such moves go linear.
int32_t UsableEase(int32_t kind) { return kind >= 1 && kind <= 31 ? kind : LayoutContainer::kLinearEase; }

engine::Rect WorldRectOf(const engine::RectTransform& rect) {
  return TransformExtensions::GetWorldRect(rect, nullptr);
}

}  // namespace

// ---- prefab records ----

engine::Ref<PanelBase> LayoutContainer::PrefabRecord::Spawn(UiObjectPool& pool) {
  engine::Ref<PanelBase> panel = pool.Get<PanelBase>(prefab_, key_);
  // The id lets FindRecordOf route the panel back to this key's pool. It stays in the set until
  // Release, even when the panel has been detached from the list.
  if (panel) instances_.insert(panel->GetInstanceID());
  return panel;
}

void LayoutContainer::PrefabRecord::Release(const engine::Ref<PanelBase>& panel, UiObjectPool& pool) {
  if (!panel) return;
  instances_.erase(panel->GetInstanceID());
  pool.Release<PanelBase>(panel, key_);
}

bool LayoutContainer::PrefabRecord::Contains(const engine::Ref<PanelBase>& panel) const {
  return panel && instances_.count(panel->GetInstanceID()) != 0;
}

// ---- children, prefabs, pooling ----

void LayoutContainer::RegisterPrefab(const std::string& key, const engine::Ref<PanelBase>& prefab) {
  // From the first registration on, Pool() returns a pool, and ReleaseChild looks for a record
  // before it destroys anything.
  has_pool_ = true;
  if (!records_) records_ = std::make_unique<std::map<std::string, PrefabRecord>>();
  auto it = records_->find(key);
  if (it != records_->end()) {
    // A repeated key keeps the first prefab. The same prefab again is accepted quietly; another
    // one is reported and ignored.
    Log::Assert(it->second.GetPrefab() == prefab, kPrefabTwice, key);
    return;
  }
  PrefabRecord record;
  record.SetPrefab(prefab);
  record.SetKey(key);
  records_->emplace(key, std::move(record));
}

UiObjectPool* LayoutContainer::Pool() const {
  if (!has_pool_) return nullptr;
  // A pool set on this container takes precedence over the shared one.
  return own_pool_ != nullptr ? own_pool_ : &PrefabPoolHolder::Instance().Pools();
}

void LayoutContainer::Prewarm(int32_t count, const std::string& key) {
  UiObjectPool* pool = Pool();
  if (!records_ || pool == nullptr) return;
  auto it = records_->find(key);
  if (it == records_->end()) {
    Log::ErrorFormat(kUnknownKey, key);
    return;
  }
  // Ready instances are idle ones: take `count` (the idle first, then new copies) and give
  // them all back.
  if (static_cast<int32_t>(pool->GetPool(key).IdleCount()) >= count) return;
  std::vector<engine::Ref<PanelBase>> taken;
  for (int32_t i = 0; i < count; ++i) {
    engine::Ref<PanelBase> panel = pool->Get<PanelBase>(it->second.GetPrefab(), key);
    if (!panel) break;
    taken.push_back(panel);
  }
  // Given back after the loop, since an instance released at once would be the next one taken.
  // With 2 idle and a count of 3, both idle ones and one new copy are taken, which leaves 3 idle.
  for (const auto& panel : taken) pool->Release<PanelBase>(panel, key);
}

engine::Ref<PanelBase> LayoutContainer::CreateChild(bool visible, const std::string& key) {
  UiObjectPool* pool = Pool();
  if (destroyed_ || !records_ || pool == nullptr) return nullptr;
  auto it = records_->find(key);
  if (it == records_->end()) {
    Log::ErrorFormat(kUnknownKey, key);
    return nullptr;
  }
  engine::Ref<PanelBase> panel = it->second.Spawn(*pool);
  // A failed spawn leaves the list as it was, and the caller gets null.
  if (panel) AddChild(panel, visible);
  return panel;
}

engine::Ref<engine::RectTransform> LayoutContainer::ChildParent() const {
  if (content()) return content();
  return engine::RefCast<engine::RectTransform>(transform());
}

engine::Ref<engine::RectTransform> LayoutContainer::ViewportRect() const { return viewRect(); }

// Appends the child, puts it under the content in front of the last spacer and leaves the sizing
// to ApplyPendingLayout. From the second child on, the content may also be shifted to make up for
// its growth.
void LayoutContainer::AddChild(const engine::Ref<PanelBase>& child, bool visible) {
  if (destroyed_ || !child) return;
  children_.push_back(child);
  empty_reset_done_ = false;
  child->SetVisible(visible);
  engine::Ref<engine::RectTransform> rect = child->GetRectTransform();
  engine::Ref<engine::RectTransform> parent = ChildParent();
  if (rect && content()) {
    const bool v = vertical();
    // GetChildAnchorOffset and GetSnapDelta read a child's anchored position as its top edge or
    // its centre, depending on the content's pivot. The child's pivot must therefore sit at that
    // point.
    if (v && IsContentPivotTop()) {
      rect->set_pivot(engine::Vector2(0.0f, 1.0f));
    } else if (v && IsContentPivotMiddle()) {
      rect->set_pivot(engine::Vector2(0.0f, 0.5f));
    } else if (horizontal() && IsContentPivotCentreX()) {
      rect->set_pivot(engine::Vector2(0.5f, rect->pivot().y));
    }
  }
  child->transform()->SetParent(parent, false);
  // The index is computed after SetParent because it counts the new child. With spacers the child
  // arrives behind the last one and is moved in front of it.
  child->transform()->SetSiblingIndex(GetLastChildSiblingIndex());
  size_dirty_ = true;
  // The next two Updates recompute visibility even if nothing moves.
  refresh_frames_ = 2;
  // A first child has no visible neighbours to hold still, so the list starts again from its
  // origin instead.
  if (children_.size() < 2) {
    position_reset_pending_ = true;
    return;
  }
  if (!content()) return;
  // Keep the visible part of the list still while the content grows.
  engine::Vector2 shift;
  const engine::Vector2 size = child->GetSize();
  const engine::Vector2 pivot = content()->pivot();
  // A top pivot needs no shift, since that content grows downwards from a fixed upper edge.
  if (vertical() && IsContentPivotMiddle()) {
    shift.y = -Spacing() - size.y * (1.0f - pivot.y);
  } else if (horizontal() && IsContentPivotCentreX()) {
    shift.x = size.x * (1.0f - pivot.x) + Spacing();
  }
  content()->set_anchoredPosition(content()->anchoredPosition() + shift);
  // The drag's start moves along, or a running drag would undo the shift at its next event.
  // Resetting last_content_position_ keeps LateUpdate from taking the shift for speed.
  content_start_position_ += shift;
  last_content_position_ = content()->anchoredPosition();
}

void LayoutContainer::AddChildren(const std::vector<engine::Ref<PanelBase>>& panels, bool visible) {
  for (const auto& panel : panels) AddChild(panel, visible);
}

// Hides the child and returns it to its pool, or destroys it if no record knows it. Callers take
// it out of children_ first, as the test for an empty list at the end depends on that.
void LayoutContainer::ReleaseChild(const engine::Ref<PanelBase>& child) {
  if (!child) return;
  child->SetVisible(false);
  if (UiObjectPool* pool = Pool()) {
    if (PrefabRecord* record = FindRecordOf(child)) {
      record->Release(child, *pool);
    } else {
      // Not from any record: nothing to give back to, so it goes like an unpooled one.
      child->transform()->SetParent(nullptr, true);
      ObjectUtil::DestroyAndDeactivate(child->gameObject());
    }
  } else {
    // Leaving the content at once keeps the child out of sibling counts that are taken before the
    // object is really gone.
    child->transform()->SetParent(nullptr, true);
    ObjectUtil::DestroyAndDeactivate(child->gameObject());
  }
  size_dirty_ = true;
  refresh_frames_ = 2;
  if (children_.empty()) position_reset_pending_ = true;
}

void LayoutContainer::RemoveChild(const engine::Ref<PanelBase>& child) {
  if (destroyed_) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  ReleaseChild(child);
}

// Hands the child over without hiding, pooling or destroying it. A pooled child stays in its
// prefab record, so IsPooledChild still answers true. If the list is now empty, the return to the
// origin is left to Update.
void LayoutContainer::DetachChild(const engine::Ref<PanelBase>& child,
                                  const engine::Ref<engine::Transform>& newParent) {
  if (destroyed_) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  if (child) child->transform()->SetParent(newParent, false);
  size_dirty_ = true;
  refresh_frames_ = 2;
}

void LayoutContainer::Clear() {
  std::vector<engine::Ref<PanelBase>> old;
  // Swapping first means that children_ is already empty while the panels are released, so code
  // reached from there does not find half-released entries.
  old.swap(children_);
  for (const auto& child : old) ReleaseChild(child);
  size_dirty_ = true;
  position_reset_pending_ = true;
}

bool LayoutContainer::ContainsChild(const engine::Ref<PanelBase>& panel) const {
  return panel && std::find(children_.begin(), children_.end(), panel) != children_.end();
}

// Tells whether the panel was spawned from a record and not released since; it does not look at
// children_.
bool LayoutContainer::IsPooledChild(const engine::Ref<PanelBase>& panel) const {
  if (!records_) return false;
  for (const auto& [key, record] : *records_) {
    if (record.Contains(panel)) return true;
  }
  return false;
}

LayoutContainer::PrefabRecord* LayoutContainer::FindRecordOf(const engine::Ref<PanelBase>& panel) {
  if (!records_) return nullptr;
  for (auto& [key, record] : *records_) {
    if (record.Contains(panel)) return &record;
  }
  return nullptr;
}

// ---- layout ----

bool LayoutContainer::IsContentPivotTop() const { return content() && content()->pivot().y > 0.99f; }

bool LayoutContainer::IsContentPivotMiddle() const {
  // The tolerance accepts pivots from just above 0.49 to just below 0.51; ValidateLayout then sets
  // the exact value.
  return content() && std::fabs(content()->pivot().y - 0.5f) < 0.01f;
}

bool LayoutContainer::IsContentPivotCentreX() const {
  return content() && std::fabs(content()->pivot().x - 0.5f) < 0.01f;
}

engine::Ref<engine::RectTransform> LayoutContainer::GetRectTransform() const {
  return engine::RefCast<engine::RectTransform>(transform());
}

engine::Vector2 LayoutContainer::GetViewSize() const {
  auto view = ViewportRect();
  return view ? view->rect().size() : engine::Vector2::zero();
}

bool LayoutContainer::ContentFillsView() const {
  // content_size_ leaves out the spacers and dates from the last GetPreferredSize, so pending
  // layout has to be applied before this is asked.
  return Axis(content_size_) >= Axis(GetViewSize());
}

float LayoutContainer::GetSpacerLength() const {
  if (!HasSpacers()) return 0.0f;
  return Axis(spacers_[0]->sizeDelta());
}

engine::Vector2 LayoutContainer::GetFirstChildSize() const {
  if (children_.empty() || !children_.front()) return engine::Vector2::zero();
  auto rect = children_.front()->GetRectTransform();
  return rect ? rect->rect().size() : engine::Vector2::zero();
}

int32_t LayoutContainer::GetLastChildSiblingIndex() const {
  auto parent = ChildParent();
  const int32_t count = parent ? parent->childCount() : 0;
  // With 2 spacers and 3 children the count is 5 and the last child is at 3; without spacers the
  // count is 3 and it is at 2. An empty parent gives -1, which GetLastChildTransform rejects.
  return count - 2 + (HasSpacers() ? 0 : 1);
}

engine::Ref<engine::RectTransform> LayoutContainer::GetFirstChildTransform() const {
  auto parent = ChildParent();
  // The first spacer occupies index 0 when there are spacers.
  const int index = HasSpacers() ? 1 : 0;
  if (!parent || index >= parent->childCount()) return nullptr;
  return engine::RefCast<engine::RectTransform>(parent->GetChild(index));
}

engine::Ref<engine::RectTransform> LayoutContainer::GetLastChildTransform() const {
  auto parent = ChildParent();
  const int index = GetLastChildSiblingIndex();
  if (!parent || index < 0 || index >= parent->childCount()) return nullptr;
  return engine::RefCast<engine::RectTransform>(parent->GetChild(index));
}

void LayoutContainer::CreateSpacers() {
  // Snapping and looping need room beyond the first and last child, so that these can reach the
  // middle of the view. The sizes set here are replaced by GetPreferredSize once there are
  // children.
  if (!(loop_ || snap_) || HasSpacers() || !content()) return;
  const engine::Vector2 size = GetViewSize();
  const char* names[2] = {kFirstSpacerName, kLastSpacerName};
  for (size_t i = 0; i < 2; ++i) {
    auto object = engine::GameObject::CreateWith<engine::RectTransform>(names[i]);
    auto rect = engine::RefCast<engine::RectTransform>(object->transform());
    rect->SetParent(content(), false);
    rect->set_sizeDelta(size);
    spacers_[i] = rect;
  }
  OrderSpacers();
}

void LayoutContainer::OrderSpacers() {
  if (!HasSpacers()) return;
  spacers_[0]->SetAsFirstSibling();
  spacers_[1]->SetAsLastSibling();
}

// Measures the children, but also stores content_size_ and resizes the spacers, so it is more than
// a query. Both axes are summed, although UpdateContentSize uses the sum for the scrolled axis and
// the view's size for the other.
engine::Vector2 LayoutContainer::GetPreferredSize() {
  content_size_ = engine::Vector2::zero();
  // Returning here also protects the gap count below: size() - 1 would wrap round for an empty
  // list.
  if (children_.empty()) return engine::Vector2::zero();
  engine::Vector2 sum;
  for (const auto& child : children_) {
    if (child) sum += child->GetSize();
  }
  const float spacing = Spacing();
  const float gaps = static_cast<float>(children_.size() - 1) * spacing;
  // Three children of 100 with spacing 10 give 320, without spacers. With a view of 200 the result
  // adds two spacer gaps of 10 and two spacers of 800, so the content becomes 1940 long while the
  // clamps still work with 320.
  content_size_ = sum + engine::Vector2(gaps, gaps);
  const int spacerCount = (spacers_[0] ? 1 : 0) + (spacers_[1] ? 1 : 0);
  const float spacerGaps = static_cast<float>(spacerCount) * spacing;
  engine::Vector2 result = content_size_ + engine::Vector2(spacerGaps, spacerGaps);
  if (HasSpacers()) {
    engine::Vector2 size = GetViewSize();
    if (horizontal()) {
      size.x = 4.0f * size.x;
    } else if (vertical()) {
      size.y = 4.0f * size.y;
    }
    for (const auto& spacer : spacers_) {
      spacer->set_sizeDelta(size);
      result += size;
    }
    OrderSpacers();
  }
  return result;
}

void LayoutContainer::UpdateContentSize() {
  const engine::Vector2 size = GetPreferredSize();
  if (content()) {
    const engine::Vector2 view = GetViewSize();
    content()->set_sizeDelta(engine::Vector2(vertical() ? view.x : size.x, horizontal() ? view.y : size.y));
  }
  // The layout is rebuilt at once because callers read the children's positions right after this
  // returns, not a frame later.
  ForceLayout();
  size_dirty_ = false;
}

void LayoutContainer::ForceLayout() {
  if (destroyed_ || !content()) return;
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content());
}

// Brings size and position up to date if something changed, and costs two tests otherwise. The
// size goes first, since ResetPosition ends by measuring the bounds. A reset also stops a running
// move, which raises MoveFinished.
void LayoutContainer::ApplyPendingLayout() {
  if (destroyed_) return;
  if (size_dirty_) UpdateContentSize();
  if (position_reset_pending_) ResetPosition();
}

void LayoutContainer::ResetPosition() {
  StopMoveRoutine();
  if (content()) content()->set_anchoredPosition(engine::Vector2::zero());
  // All remembered positions are reset together with the content. If one kept its old value, the
  // jump to the origin would count as scrolling or would be undone by the next drag event.
  content_start_position_ = engine::Vector2::zero();
  UpdatePrevData();
  position_reset_pending_ = false;
  last_content_position_ = engine::Vector2::zero();
  UpdateBounds();
}

// Checks that axis, layout group and pivot fit together, and sets anchors, pivot and child
// alignment to exact values where it can. With both axes on, or neither, it logs the error and
// changes nothing.
void LayoutContainer::ValidateLayout() {
  if (vertical() == horizontal()) {
    Log::Error(kBothAxes);
    return;
  }
  Log::Assert(static_cast<bool>(layout_group_), kNoLayoutGroup);
  if (!content()) return;
  using engine::TextAnchor;
  const TextAnchor alignment = layout_group_ ? layout_group_->childAlignment() : TextAnchor::MiddleCenter;
  if (vertical()) {
    const bool top = IsContentPivotTop();
    if (top) Log::Assert(!snap_ && !loop_, kTopWithSnapOrLoop);
    Log::Assert(!layout_group_ || engine::RefCast<engine::VerticalLayoutGroup>(layout_group_) != nullptr,
                kWrongGroupVertical);
    if (top) {
      // With anchor and pivot both at the top, an anchored y of 0 puts the content's upper edge at
      // the view's, and scrolling down counts upwards from there. ClampVertical builds its range
      // on this.
      content()->set_anchorMax(engine::Vector2(content()->anchorMax().x, 1.0f));
      content()->set_anchorMin(engine::Vector2(content()->anchorMin().x, 1.0f));
      content()->set_pivot(engine::Vector2(0.5f, 1.0f));
      if (layout_group_ && alignment != TextAnchor::UpperLeft && alignment != TextAnchor::UpperCenter &&
          alignment != TextAnchor::UpperRight) {
        layout_group_->set_childAlignment(TextAnchor::UpperCenter);
        Log::Error(kAlignmentUpper);
      }
    } else if (IsContentPivotMiddle()) {
      // Anchor and pivot in the middle make 0 the centred position, so the clamp range lies evenly
      // around it.
      content()->set_anchorMax(engine::Vector2(content()->anchorMax().x, 0.5f));
      content()->set_anchorMin(engine::Vector2(content()->anchorMin().x, 0.5f));
      content()->set_pivot(engine::Vector2(0.5f, 0.5f));
      if (layout_group_ && alignment != TextAnchor::MiddleLeft && alignment != TextAnchor::MiddleCenter &&
          alignment != TextAnchor::MiddleRight) {
        layout_group_->set_childAlignment(TextAnchor::MiddleCenter);
        Log::Error(kAlignmentMiddle);
      }
    } else {
      Log::Error(kUnsupportedPivot);
    }
    return;
  }
  Log::Assert(!layout_group_ || engine::RefCast<engine::HorizontalLayoutGroup>(layout_group_) != nullptr,
              kWrongGroupHorizontal);
  if (IsContentPivotCentreX()) {
    content()->set_anchorMax(engine::Vector2(0.5f, content()->anchorMax().y));
    content()->set_anchorMin(engine::Vector2(0.5f, content()->anchorMin().y));
    content()->set_pivot(engine::Vector2(0.5f, 0.5f));
    if (layout_group_ && alignment != TextAnchor::MiddleCenter) {
      layout_group_->set_childAlignment(TextAnchor::MiddleCenter);
      Log::Error(kAlignmentCentre);
    }
  } else {
    Log::Error(kUnsupportedPivot);
  }
}

void LayoutContainer::Rebuild() {
  // The axis comes first, as the measurements below read their lengths along it.
  axis_index_ = horizontal() ? 0 : 1;
  layout_group_ = content() ? content()->gameObject()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>()
                            : engine::Ref<engine::HorizontalOrVerticalLayoutGroup>();
  if (!view_rect_) {
    const bool clips = content() && (content()->gameObject()->GetComponent<engine::Mask>() ||
                                     content()->gameObject()->GetComponent<engine::RectMask2D>());
    if (!clips) Log::Error(kNoMask);
    // Without a view rectangle the viewport takes its place. The content must then clip its
    // children itself, which the check above reports if it does not.
    view_rect_ = viewport();
  }
  if (content()) last_content_position_ = content()->anchoredPosition();
  // Spacers are created before the size update, which gives them their final length and counts
  // them in.
  CreateSpacers();
  refresh_frames_ = 2;
  UpdateContentSize();
  ValidateLayout();
  // Children from before the rebuild are released here, so a list has to be filled after Rebuild.
  // Clear also marks the size dirty, and the next ApplyPendingLayout measures again.
  Clear();
  ResetPosition();
}

// Gives the interval a rectangle covers along the scrolled axis, with the low end in x and the
// high end in y. Vertically, position 10, size 100 and pivot 0.25 give 85 and -15, returned as
// (-15, 85).
engine::Vector2 LayoutContainer::ToAxisRange(const engine::Vector2& position, const engine::Vector2& size,
                                             const engine::Vector2& pivot) const {
  float a = 0.0f, b = 0.0f;
  if (vertical()) {
    a = position.y + size.y * (1.0f - pivot.y);
    b = position.y - size.y * pivot.y;
  } else if (horizontal()) {
    a = position.x - size.x * pivot.x;
    b = position.x + size.x * (1.0f - pivot.x);
  }
  return engine::Vector2(std::min(a, b), std::max(a, b));
}

void LayoutContainer::UpdateVisibility() {
  // Content shorter than the view has nothing to hide, so no positions are measured.
  if (!ContentFillsView()) {
    for (const auto& child : children_) {
      if (child) child->SetVisible(true);
    }
    return;
  }
  auto view = viewport();
  auto box = content();
  if (!box) return;
  // With the content directly under the viewport, ranges can be computed from anchors and sizes.
  // Otherwise the rectangles are compared in world space further down.
  const bool viewportSpace = view && view_rect_ == view && box->parent() == view;
  if (viewportSpace) {
    const engine::Vector2 viewSize = view->rect().size();
    const engine::Vector2 viewRange = ToAxisRange(engine::Vector2::zero(), viewSize, view->pivot());
    const engine::Vector2 contentSize = box->rect().size();
    // The content's pivot in the viewport's space, from its anchor (a content held at the top of
    // the view is not centred on it), then each child from the content's pivot.
    const engine::Vector2 origin =
        box->anchoredPosition() + engine::Vector2::Scale(viewSize, box->anchorMin() - view->pivot());
    for (const auto& child : children_) {
      if (!child) continue;
      auto rect = child->GetRectTransform();
      if (!rect) continue;
      const engine::Vector2 p =
          origin + rect->anchoredPosition() + engine::Vector2::Scale(contentSize, rect->anchorMin() - box->pivot());
      // sizeDelta stands for the child's size here, which holds as long as its anchors coincide
      // along the scrolled axis.
      const engine::Vector2 range = ToAxisRange(p, rect->sizeDelta(), rect->pivot());
      // Touching edges count as visible here, while the world space test below wants a real
      // overlap on both axes.
      child->SetVisible(range.x <= viewRange.y && viewRange.x <= range.y);
    }
    return;
  }
  if (!view_rect_) return;
  const engine::Rect viewWorld = WorldRectOf(*view_rect_);
  for (const auto& child : children_) {
    if (!child) continue;
    auto rect = child->GetRectTransform();
    if (!rect) continue;
    const engine::Rect r = WorldRectOf(*rect);
    const bool overlaps = r.xMin() < viewWorld.xMax() && viewWorld.xMin() < r.xMax() &&
                          r.yMin() < viewWorld.yMax() && viewWorld.yMin() < r.yMax();
    child->SetVisible(overlaps);
  }
}

void LayoutContainer::SortChildrenBySibling() {
  if (destroyed_) return;
  ApplyPendingLayout();
  // Looping and RotateSiblings reorder the transforms but not children_; this brings the list back
  // in line with what is on screen. The comparison dereferences both entries, so none may be null.
  std::vector<engine::Ref<PanelBase>> sorted = children_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
  });
  children_ = std::move(sorted);
}

// A positive n takes children from the end to the front, a negative one from the front to the end,
// and one of the two loops does nothing. A B C becomes C A B for 1 and B C A for -1. children_
// keeps its order.
void LayoutContainer::RotateSiblings(int32_t n) {
  auto parent = ChildParent();
  if (!parent) return;
  const int first = HasSpacers() ? 1 : 0;
  for (int32_t i = 0; i < n; ++i) {
    auto last = parent->GetChild(GetLastChildSiblingIndex());
    if (last) last->SetSiblingIndex(first);
  }
  for (int32_t i = 0; i < -n; ++i) {
    auto head = parent->GetChild(first);
    if (head) head->SetSiblingIndex(GetLastChildSiblingIndex());
  }
}

void LayoutContainer::SwapSiblings(const engine::Ref<PanelBase>& a, const engine::Ref<PanelBase>& b) {
  if (!a || !b) return;
  // Both indexes are read before the first move, because moving one sibling shifts those in
  // between. With A at 1 and C at 3, A goes to 3 and C then to 1, and B stays at 2.
  const int ia = a->transform()->GetSiblingIndex();
  const int ib = b->transform()->GetSiblingIndex();
  a->transform()->SetSiblingIndex(ib);
  b->transform()->SetSiblingIndex(ia);
}

void LayoutContainer::Update() {
  if (destroyed_ || !engine::Application::isPlaying()) return;
  ApplyPendingLayout();
  const bool moving = IsMoving();
  // Visibility depends on positions, so a list at rest skips this work once its refresh frames are
  // used up.
  if (moving || dragging_container_ || refresh_frames_ > 0) UpdateVisibility();
  // Counts down to 0 and stays there, so a long idle list never wraps back into refreshing.
  if (refresh_frames_ > 0) --refresh_frames_;
  if (children_.empty()) {
    // An empty list goes back to its origin once, not every frame.
    if (!empty_reset_done_) {
      ResetPosition();
      empty_reset_done_ = true;
    }
  } else {
    // Looping runs before snapping, so the snap distance is measured in the final order of the
    // siblings.
    UpdateLoop();
    UpdateSnap();
  }
  // Asked again instead of using the value from above, since UpdateSnap may just have started a
  // move.
  if (IsMoving() || dragging_container_) {
    idle_frames_ = 0;
  } else {
    ++idle_frames_;
  }
}

void LayoutContainer::OnDestroy() {
  // The routine lives on the shared runner and not on this object, so it has to be taken off
  // there. Listeners still get MoveFinished for the move cut short.
  StopMoveRoutine();
  // Children going down with the container's own object stay where they are: moving them out
  // of a hierarchy being destroyed is refused with an error, and a pool would keep them dead.
  // The others are released as Clear does.
  std::vector<engine::Ref<PanelBase>> old;
  old.swap(children_);
  for (const auto& child : old) {
    if (child && !child->gameObject()->isBeingDestroyed()) ReleaseChild(child);
  }
  size_dirty_ = true;
  position_reset_pending_ = true;
  // Set after the releases. From here on the calls that add, remove, move or drag return at once,
  // and a routine that still wakes up ends itself.
  destroyed_ = true;
  ScrollRect::OnDestroy();
}

std::string LayoutContainer::DumpState() const {
  std::string out = "children=" + engine::FormatInt(static_cast<int64_t>(children_.size())) +
                    " offset=" + engine::FormatFloat(GetScrollOffset());
  int first = -1, last = -1;
  for (size_t i = 0; i < children_.size(); ++i) {
    const auto& child = children_[i];
    // A child counts as shown when its content object is active. The range runs from the first
    // shown to the last, so shown=1..3 does not rule out a hidden child at 2.
    if (!child || !child->Content() || !child->Content()->gameObject()->activeSelf()) continue;
    if (first < 0) first = static_cast<int>(i);
    last = static_cast<int>(i);
  }
  if (first >= 0) {
    out += " shown=" + engine::FormatInt(first) + ".." + engine::FormatInt(last);
  }
  if (move_handle_) out += " moving";
  if (dragging_container_) out += " dragging";
  return out;
}

// ---- scrolling ----

bool LayoutContainer::IsMoving() const {
  // A running move counts as moving even while its easing barely advances. Besides that, either
  // the engine's own speed or the one measured in LateUpdate is enough, so drags and direct
  // placement are noticed too.
  if (move_handle_) return true;
  return std::fabs(Axis(velocity())) > 0.01f || std::fabs(Axis(measured_velocity_)) > 0.01f;
}

// Moves are refused during a drag, while the list still rolls and when it is empty. They are
// dropped and not queued, so a caller who needs the move has to ask again.
bool LayoutContainer::CanMove() const {
  if (dragging_container_ || children_.empty()) return false;
  return !IsMoving();
}

bool LayoutContainer::IsScrollingForward() const {
  // Forward means towards later children: the content goes up, so y grows, or it goes left, so x
  // falls.
  if (vertical()) return measured_velocity_.y > 0.0f;
  if (horizontal()) return measured_velocity_.x < 0.0f;
  return false;
}

bool LayoutContainer::IsScrollingBackward() const {
  if (vertical()) return measured_velocity_.y < 0.0f;
  if (horizontal()) return measured_velocity_.x > 0.0f;
  return false;
}

void LayoutContainer::ClampVertical(engine::Vector2& position) const {
  // A looping list has no ends to stop at.
  if (!vertical() || loop_ || !content()) return;
  const float length = content_size_.y;
  const float view = GetViewSize().y;
  float low = 0.0f, high = 0.0f;
  if (length > view) {
    // A top pinned list of length 500 in a view of 200 scrolls from 0 to 300.
    high = length - view;
    auto first = GetFirstChildTransform();
    auto last = GetLastChildTransform();
    const float firstHeight = first ? first->rect().height : 0.0f;
    const float lastHeight = last ? last->rect().height : 0.0f;
    if (IsContentPivotTop()) {
      if (HasSpacers()) {
        low = spacers_[0]->sizeDelta().y;
        high = length + low - lastHeight;
      }
    } else if (IsContentPivotMiddle()) {
      if (HasSpacers()) {
        low = lastHeight / 2.0f - length / 2.0f;
        high = length / 2.0f - firstHeight / 2.0f;
      } else {
        // Centred content can move by half of what sticks out, either way: 500 in a view of 200
        // gives -150 to 150.
        low = -(length - view) / 2.0f;
        high = (length - view) / 2.0f;
      }
    } else {
      low = high = 0.0f;
    }
  }
  // A list that cannot scroll rests at the middle of its range (0 when it fits the view).
  if (high - low <= 0.002f) {
    position.y = (low + high) / 2.0f;
    return;
  }
  // Both ends are drawn in by 0.001. Ranges up to 0.002 wide were settled above, since drawing
  // them in would put the lower limit over the upper one.
  position.y = engine::Mathf::Clamp(position.y, low + 0.001f, high - 0.001f);
}

void LayoutContainer::ClampHorizontal(engine::Vector2& position) const {
  if (!horizontal() || loop_ || !content()) return;
  const float length = content_size_.x;
  const float view = GetViewSize().x;
  float low = 0.0f, high = 0.0f;
  if (length > view && IsContentPivotCentreX()) {
    if (HasSpacers()) {
      auto first = GetFirstChildTransform();
      auto last = GetLastChildTransform();
      const float firstWidth = first ? first->rect().width : 0.0f;
      const float lastWidth = last ? last->rect().width : 0.0f;
      // With spacers the limits are where the last or the first child is centred in the view.
      // Three children of 100 with spacing 10 are 320 long, so the range is -110 to 110.
      low = lastWidth / 2.0f - length / 2.0f;
      high = length / 2.0f - firstWidth / 2.0f;
    } else {
      low = -(length - view) / 2.0f;
      high = (length - view) / 2.0f;
    }
  }
  if (high - low <= 0.002f) {
    position.x = (low + high) / 2.0f;
    return;
  }
  position.x = engine::Mathf::Clamp(position.x, low + 0.001f, high - 0.001f);
}

void LayoutContainer::MoveTo(float position, float duration) { MoveToEased(position, kLinearEase, duration); }

// Takes the content's own target position, not a distance or a child's place, and clamps it to the
// range. Durations above 0.01 run as a routine; shorter ones jump and raise Moved and then
// MoveFinished before returning.
void LayoutContainer::MoveToEased(float position, int32_t easeKind, float duration) {
  if (destroyed_ || !CanMove() || !content()) return;
  // Applied before the position is read, because a pending reset changes it and the clamps need
  // the current content size.
  ApplyPendingLayout();
  engine::Vector2 target = content()->anchoredPosition();
  if (vertical()) {
    target.y = position;
    ClampVertical(target);
  } else if (horizontal()) {
    target.x = position;
    ClampHorizontal(target);
  }
  if (duration > 0.01f) {
    StopMovement();
    StartMoveTo(UsableEase(easeKind), target, duration);
    return;
  }
  content()->set_anchoredPosition(target);
  // Without this LateUpdate would measure the jump as speed, and CanMove would refuse the next
  // move.
  last_content_position_ = target;
  StopMovement();
  // A jump shows the children of the new place at once, not those of the old one.
  UpdateVisibility();
  RaiseMoved();
  // No routine runs for a jump, so the event is raised here.
  move_finished_.Invoke();
}

void LayoutContainer::MoveToIndex(int32_t index, int32_t easeKind, float duration) {
  if (destroyed_ || !CanMove()) return;
  ApplyPendingLayout();
  const int32_t n = ChildCount();
  // Index modulo n, also for exact negative multiples (-5 of 5 is child 0).
  if (n != 0) index = ((index % n) + n) % n;
  // Given 5 children, index 7 has become 2 and -1 has become 4 by now. With no children n is 0 and
  // any index ends here.
  if (index < 0 || index >= n) return;
  MoveToChild(children_[static_cast<size_t>(index)], easeKind, duration);
}

void LayoutContainer::MoveToMiddle(int32_t easeKind, float duration) {
  if (locked_) return;
  // Integer division gives index 2 both for 4 children and for 5.
  MoveToIndex(ChildCount() / 2, easeKind, duration);
}

void LayoutContainer::MoveToChild(const engine::Ref<PanelBase>& child, int32_t easeKind, float duration) {
  if (destroyed_ || !CanMove() || !child) return;
  ApplyPendingLayout();
  // An animated move in a loop goes by sibling steps instead of to a fixed position, because
  // recycling changes the children's places on the way.
  if (duration > 0.01f && loop_) {
    auto nearest = FindNearestChild();
    const int32_t b = nearest ? nearest->transform()->GetSiblingIndex() : 0;
    const int32_t c = child->transform()->GetSiblingIndex();
    const int32_t n = ChildCount();
    // Takes the smaller of the direct distance and the one a full turn back. From sibling 1 to
    // sibling 5 among 5 children these are 4 and -1, so the list goes back by one. A spacer in
    // front shifts both indexes alike and cancels out.
    const int32_t steps = std::abs(c - b) < std::abs(c - b - n) ? c - b : c - b - n;
    ScrollByItems(steps, easeKind, duration);
    return;
  }
  const engine::Vector2 p = GetChildAnchorOffset(child->GetRectTransform());
  // The content moves opposite to the child's offset: in a top pinned list a child at -220 is
  // reached with the content at 220.
  MoveToEased(-Axis(p), easeKind, duration);
}

engine::Vector2 LayoutContainer::GetChildAnchorOffset(const engine::Ref<engine::RectTransform>& child) const {
  engine::Vector2 p;
  if (!child || !content()) return p;
  if (vertical() && IsContentPivotTop()) {
    p = child->anchoredPosition();
  } else if (vertical() && IsContentPivotMiddle()) {
    // A layout group places children from the content's upper left corner; half the content's size
    // turns that into a distance from its centre. In content 320 high, a child centred at -50 is
    // 110 above the middle.
    p = child->anchoredPosition() + content()->sizeDelta() * 0.5f;
  } else if (horizontal() && IsContentPivotCentreX()) {
    p = child->anchoredPosition() - content()->sizeDelta() * 0.5f;
  }
  return p;
}

void LayoutContainer::MoveByItems(int32_t steps, int32_t easeKind, float duration) {
  if (destroyed_ || !CanMove()) return;
  ApplyPendingLayout();
  ScrollByItems(steps, easeKind, duration);
}

// Moves by whole items, starting from the nearest child's aligned place and not from wherever the
// list happens to rest. The first child's size stands for all of them, so the distance is exact
// for items of equal size.
void LayoutContainer::ScrollByItems(int32_t steps, int32_t easeKind, float duration) {
  if (!content()) return;
  const int32_t n = ChildCount();
  const float d = Axis(GetSnapDelta());
  const float item = Axis(GetFirstChildSize());
  // Full turns are dropped and the sign stays: 7 steps among 5 children become 2, and -7 become
  // -2.
  const int32_t k = n == 0 ? steps : steps % n;
  const float x = (item + Spacing()) * static_cast<float>(k);
  // Going forward moves vertical content up and horizontal content left. Items of 100 with spacing
  // 10, two steps and a snap distance of 5 give 225 vertically and -215 horizontally.
  const float f = horizontal() ? d - x : d + x;
  // Below 0.1 nothing starts, and MoveFinished is not raised either.
  if (std::fabs(f) < 0.1f) return;
  MoveToEased(f + Axis(content()->anchoredPosition()), easeKind, duration);
}

engine::Vector2 LayoutContainer::ReferencePoint() const {
  auto view = ViewportRect();
  if (!view) return engine::Vector2::zero();
  const engine::Rect r = WorldRectOf(*view);
  engine::Vector2 point = r.center();
  // A top pinned list is measured at the view's upper edge, other lists at its centre.
  if (vertical() && IsContentPivotTop()) point.y = r.center().y + r.height / 2.0f;
  return point;
}

engine::Ref<PanelBase> LayoutContainer::FindNearestChild() const {
  if (children_.empty()) return nullptr;
  const engine::Vector2 reference = ReferencePoint();
  const bool top = vertical() && IsContentPivotTop();
  engine::Ref<PanelBase> best;
  float bestDistance = 0.0f;
  for (const auto& child : children_) {
    if (!child) continue;
    auto rect = child->GetRectTransform();
    if (!rect) continue;
    const engine::Rect r = WorldRectOf(*rect);
    float distance;
    if (top) {
      distance = std::fabs(r.yMax() - reference.y);
    } else {
      distance = std::fabs(Axis(r.center()) - Axis(reference));
    }
    // With equal distances the later child wins, as the comparison includes equality.
    if (!best || distance <= bestDistance) {
      best = child;
      bestDistance = distance;
    }
  }
  return best;
}

engine::Ref<PanelBase> LayoutContainer::FindCenteredChild(int32_t& index) const {
  engine::Ref<PanelBase> nearest = FindNearestChild();
  index = -1;
  if (!nearest) return nullptr;
  auto it = std::find(children_.begin(), children_.end(), nearest);
  // This is the position in children_, which can differ from the order on screen once a loop has
  // recycled siblings.
  index = static_cast<int32_t>(it - children_.begin());
  return nearest;
}

float LayoutContainer::GetScrollOffset() const {
  if (!content()) return 0.0f;
  if (vertical()) return content()->anchoredPosition().y;
  if (horizontal()) return content()->anchoredPosition().x;
  return 0.0f;
}

float LayoutContainer::GetContentPositionX() const { return content() ? content()->anchoredPosition().x : 0.0f; }
float LayoutContainer::GetContentPositionY() const { return content() ? content()->anchoredPosition().y : 0.0f; }

void LayoutContainer::RaiseMoved() {
  // The search below measures every child, so it is skipped when nobody listens.
  if (moved_.empty()) return;
  moved_.Invoke(FindNearestChild());
}

engine::Vector2 LayoutContainer::GetSnapDelta() const {
  engine::Vector2 d;
  auto nearest = FindNearestChild();
  if (!nearest || !content()) return d;
  auto rect = nearest->GetRectTransform();
  if (!rect) return d;
  if (vertical()) {
    // The distance the content has to move to bring the nearest child to its resting point, 0 when
    // it is there. In middle pivot content 320 high at -100, a child at -50 gives -(-50 - 100 +
    // 160), which is -10.
    d.y = -(rect->anchoredPosition().y + content()->anchoredPosition().y +
            (IsContentPivotMiddle() ? content()->rect().height * 0.5f : 0.0f));
  } else if (horizontal()) {
    d.x = -(rect->anchoredPosition().x - content()->rect().width * 0.5f + content()->anchoredPosition().x);
  }
  return d;
}

void LayoutContainer::StopMovement() {
  StopMoveRoutine();
  // The qualified call reaches the engine's version, which clears the inertia; unqualified it
  // would call this method again.
  ScrollRect::StopMovement();
}

void LayoutContainer::StartMoveTo(int32_t easeKind, const engine::Vector2& target, float duration) {
  if (!content()) return;
  StartMoveBy(easeKind, target - content()->anchoredPosition(), duration);
}

void LayoutContainer::StartMoveBy(int32_t easeKind, const engine::Vector2& offset, float duration) {
  // An earlier move ends first, with its own MoveFinished, so two routines do not push the content
  // at the same time.
  StopMoveRoutine();
  // Offsets up to about 0.32 units are not worth a routine. None is started, so no MoveFinished
  // follows for them.
  if (offset.sqrMagnitude() <= 0.1f) return;
  auto runner = JobRunner::Instance();
  if (!runner) return;
  // The routine outlives this call, so it gets its own reference and tests it after each wait.
  engine::Ref<LayoutContainer> self(this);
  move_handle_ = runner->Add(MoveRoutine(self, UsableEase(easeKind), offset, duration), true);
}

// Adds the eased progress of each frame to the position instead of setting it, so shifts made
// meanwhile by AddChild or RecycleLoop are kept. With linear easing, duration 0.4 and frames of
// 0.1, a step is a quarter of the offset.
engine::Routine LayoutContainer::MoveRoutine(engine::Ref<LayoutContainer> container, int32_t easeKind,
                                             engine::Vector2 offset, float duration) {
  float elapsed = 0.0f;
  float previous = Easing::EvaluateUnit(easeKind, duration > 0.0f ? 0.0f / duration : 1.0f);
  co_yield engine::WaitForSeconds{0.0f};
  for (;;) {
    // The container may have been destroyed or lost its content during the wait. The routine then
    // ends without raising MoveFinished.
    if (!container || container->destroyed_ || !container->content()) co_return;
    elapsed += engine::Time::deltaTime();
    // The cap makes the last step end exactly at t = 1, however long the frame was.
    if (elapsed > duration) elapsed = duration;
    const float t = duration > 0.0f ? elapsed / duration : 1.0f;
    const float current = Easing::EvaluateUnit(easeKind, t);
    const float step = current - previous;
    auto box = container->content();
    box->set_anchoredPosition(box->anchoredPosition() + offset * step);
    // Renewed with each step, so visibility is still recomputed in the frames after the move has
    // ended.
    container->refresh_frames_ = 2;
    if (elapsed >= duration) {
      // The handle goes first, so the finish below raises MoveFinished once.
      container->move_handle_ = engine::Routine();
      container->OnMoveFinished();
      co_return;
    }
    previous = Easing::EvaluateUnit(easeKind, t);
    co_yield engine::WaitForSeconds{0.0f};
  }
}

void LayoutContainer::StopMoveRoutine() {
  if (!move_handle_) return;
  engine::Routine handle = move_handle_;
  // OnMoveFinished calls StopMovement, which comes back here. The empty handle ends that circle
  // and keeps MoveFinished to one call per move.
  move_handle_ = engine::Routine();
  if (auto runner = JobRunner::Instance()) runner->Remove(handle);
  // A move that is interrupted reports its end just like one that arrives.
  OnMoveFinished();
}

void LayoutContainer::OnMoveFinished() {
  StopMovement();
  move_finished_.Invoke();
  refresh_frames_ = 2;
}

void LayoutContainer::UpdateSnap() {
  // Snapping waits until the drag is over and the list has almost come to rest, so it does not
  // fight the inertia.
  if (!snap_ || !CanMove() || measured_velocity_.sqrMagnitude() >= 0.1f) return;
  const engine::Vector2 d = GetSnapDelta();
  // Within about 0.7 units the list counts as snapped, which stops it from starting tiny moves
  // over and over. The limit lies above the one in StartMoveBy, so a snap begun here is not
  // refused there.
  if (d.sqrMagnitude() > 0.5f) StartMoveBy(snap_ease_, d, snap_duration_);
}

void LayoutContainer::UpdateLoop() {
  // Recycling needs a direction, so a list at rest is left alone. Content that does not fill the
  // view would show a gap where the moved child was.
  if (!loop_ || children_.size() < 2 || measured_velocity_.sqrMagnitude() < 0.01f || !ContentFillsView()) return;
  // The limit keeps a single frame from going round the whole list: 5 children allow 4 recycles.
  RecycleLoop(ChildCount() - 1);
}

bool LayoutContainer::CanRecycle(const engine::Ref<engine::RectTransform>& child, bool endEdge) const {
  auto view = ViewportRect();
  if (!child || !view) return false;
  const engine::Rect v = WorldRectOf(*view);
  const engine::Rect c = WorldRectOf(*child);
  // True once the child's outer edge has come inside the view's, give or take one unit. For the
  // end edge, the last child's bottom has then reached the view's bottom, and nothing follows
  // below it.
  if (vertical()) return endEdge ? v.yMin() - 1.0f <= c.yMin() : v.yMax() + 1.0f >= c.yMax();
  if (horizontal()) return endEdge ? v.xMax() + 1.0f >= c.xMax() : v.xMin() - 1.0f <= c.xMin();
  return false;
}

// Moves children from one end to the other while the end being scrolled towards is inside the
// view, up to n times. The content is shifted back by the same amount, so the picture stays still.
void LayoutContainer::RecycleLoop(int32_t n) {
  while (n > 0) {
    auto first = GetFirstChildTransform();
    auto last = GetLastChildTransform();
    if (!first || !last) return;
    const bool forward = IsScrollingForward();
    engine::Ref<engine::RectTransform> candidate;
    if (forward) {
      candidate = last;
    } else if (IsScrollingBackward()) {
      candidate = first;
    } else {
      return;
    }
    if (!CanRecycle(candidate, forward)) return;
    Log::InfoFormat("LayoutContainer: recycling between {0} and {1}", first->gameObject()->name(),
                    last->gameObject()->name());
    // Forward, A B C becomes B C A. Backward, C goes in front of the first child, which with
    // spacers is index 0 and thus ahead of the first spacer, so OrderSpacers has to put that one
    // back.
    if (forward) {
      first->SetSiblingIndex(last->GetSiblingIndex());
    } else {
      last->SetSiblingIndex(first->GetSiblingIndex() - 1 < 0 ? 0 : first->GetSiblingIndex() - 1);
    }
    OrderSpacers();
    const engine::Vector2 size = candidate->rect().size();
    const engine::Vector2 step = size + engine::Vector2(Spacing(), Spacing());
    // The base version clears the engine's speed alone. The container's own would also end a
    // running move and raise MoveFinished in the middle of it.
    ScrollRect::StopMovement();
    engine::Vector2 shift;
    if (vertical()) {
      // Taking the first child from the top lifts the others by one child and one gap, so the
      // content goes down by as much: -110 for children of 100 with spacing 10.
      shift.y = forward ? -step.y : step.y;
    } else {
      shift.x = forward ? step.x : -step.x;
    }
    pending_shift_ += shift;
    ShiftContent(shift);
    // The next pass compares world rectangles, which are outdated until the layout has been
    // rebuilt.
    ForceLayout();
    refresh_frames_ = 2;
    --n;
  }
}

void LayoutContainer::ShiftContent(const engine::Vector2& shift) {
  if (!content()) return;
  content()->set_anchoredPosition(content()->anchoredPosition() + shift);
  // Without moving the drag's start too, the next drag event would put the content back where it
  // was.
  content_start_position_ += shift;
  UpdatePrevData();
  last_content_position_ = content()->anchoredPosition();
  UpdateBounds();
}

void LayoutContainer::OnBeginDrag(engine::PointerEventData& eventData) {
  if (destroyed_) return;
  // Touching the list ends a running move, so its MoveFinished comes before the drag's own event.
  StopMoveRoutine();
  dragging_container_ = true;
  idle_frames_ = 0;
  // The engine notes the content's position when the drag begins, so pending layout must not move
  // it afterwards.
  ApplyPendingLayout();
  // An empty list has nothing to scroll, yet it still counts as dragged and raises the event.
  if (!children_.empty()) ScrollRect::OnBeginDrag(eventData);
  refresh_frames_ = 2;
  drag_started_.Invoke();
}

void LayoutContainer::OnDrag(engine::PointerEventData& eventData) {
  if (destroyed_) return;
  StopMoveRoutine();
  dragging_container_ = true;
  idle_frames_ = 0;
  // Children may have been added or removed since the last drag event, and the engine's step needs
  // the new bounds.
  ApplyPendingLayout();
  if (!children_.empty()) ScrollRect::OnDrag(eventData);
  refresh_frames_ = 2;
}

void LayoutContainer::OnEndDrag(engine::PointerEventData& eventData) {
  if (destroyed_) return;
  StopMoveRoutine();
  dragging_container_ = false;
  idle_frames_ = 0;
  ApplyPendingLayout();
  // Passed on even for an empty list, since the children may have gone during the drag and the
  // engine's drag must still end.
  ScrollRect::OnEndDrag(eventData);
  refresh_frames_ = 2;
  // Raised after the drag flag is cleared, so a listener that starts a move is not refused because
  // of the drag.
  drag_ended_.Invoke();
}

void LayoutContainer::LateUpdate() {
  if (destroyed_) return;
  // The base step applies inertia and elasticity first, so the speed measured below includes this
  // frame's movement.
  ScrollRect::LateUpdate();
  ApplyPendingLayout();
  if (engine::Application::isPlaying() && content()) {
    const float dt = engine::Time::deltaTime();
    const engine::Vector2 position = content()->anchoredPosition();
    // A frame without time tells nothing about speed: the last measurement stands.
    if (dt > 0.0f) measured_velocity_ = ((position - last_content_position_) - pending_shift_) / dt;
    pending_shift_ = engine::Vector2::zero();
    last_content_position_ = position;
  }
  // Listeners hear about each frame of movement, whatever causes it, and get the child nearest to
  // the reference point.
  if (!moved_.empty() && (IsMoving() || dragging_container_)) moved_.Invoke(FindNearestChild());
}

void LayoutContainer::SetContentAnchoredPosition(const engine::Vector2& position) {
  ScrollRect::SetContentAnchoredPosition(position);
}

// Places the list directly, even during a drag or while it rolls, as CanMove is not asked. It
// raises neither Moved nor MoveFinished for the placement, though stopping a running move still
// reports that one's end.
void LayoutContainer::SetScrollOffset(float position) {
  StopMoveRoutine();
  // Measured without looking at the dirty flag, because the clamp below depends on the content
  // size.
  UpdateContentSize();
  UpdateVisibility();
  if (!content()) return;
  engine::Vector2 p = content()->anchoredPosition();
  if (vertical()) {
    p.y = position;
    ClampVertical(p);
  } else if (horizontal()) {
    p.x = position;
    ClampHorizontal(p);
  }
  content()->set_anchoredPosition(p);
  // The drag's start and the previous positions follow, so the placement is neither undone by a
  // drag nor counted as speed.
  content_start_position_ = p;
  UpdatePrevData();
  // A reset still pending from an earlier change would otherwise send the list back to its origin
  // at the next ApplyPendingLayout.
  position_reset_pending_ = false;
  last_content_position_ = p;
  UpdateBounds();
  // Children at the new place show at once instead of at the next Update.
  UpdateVisibility();
}

}  // namespace riposte
