/*
 * Scrolls a long list while keeping views only for the cells in sight and reusing the views that
 * leave it. A reload reads the cell count and sizes from the data source and builds a table of
 * cell starts; drags, velocity, tweens and snaps then all act on the one value position_. After
 * position_ changes, Wrap must run before Layout: Wrap brings a looping position back into the
 * middle of three copies of the data, and Layout moves the container and asks the source for the
 * missing views. Step runs from LateUpdate, does a waiting reload first and raises its scroll,
 * completion and snap callbacks after Layout.
 */
#include "platform/ui/list_scroller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/engine/time.h"

namespace engine {

// Does not query the source here; the reload waits for the next Step or JumpToDataIndex.
void ListScroller::set_dataSource(IListScrollerDataSource* source) {
  data_source_ = source;
  reload_pending_ = true;
}

void ListScroller::Awake() { EnsureContainer(); }

// Does nothing once the container exists, so callers that may run before Awake can call it freely.
void ListScroller::EnsureContainer() {
  if (container_) return;
  auto go = GameObject::CreateWith<RectTransform>("Container", transform());
  container_ = RefCast<RectTransform>(go->transform());
}

float ListScroller::Along(const Vector2& v) const {
  return scrollDirection == ScrollDirection::Vertical ? v.y : v.x;
}

float ListScroller::ScrollRectSize() const {
  auto rt = RefCast<RectTransform>(transform());
  if (!rt) return 0.0f;
  const Rect r = rt->rect();
  return scrollDirection == ScrollDirection::Vertical ? r.height : r.width;
}

// The modulo lets all copies of a looping list share one size table: with 2 cells, index 3 reads
// sizes_[1].
float ListScroller::CellSize(int cellIndex) const {
  if (count_ <= 0 || cellIndex < 0) return 0.0f;
  return sizes_[static_cast<std::size_t>(cellIndex % count_)];
}

float ListScroller::CellStart(int cellIndex) const {
  if (cellIndex < 0 || cellIndex >= static_cast<int>(starts_.size())) return 0.0f;
  return starts_[static_cast<std::size_t>(cellIndex)];
}

// Counts one gap per cell, including the one after the last cell, because that gap joins a copy to
// the next. Sizes 100 and 50 with spacing 10 give 170.
float ListScroller::CopyLength() const {
  if (count_ <= 0) return 0.0f;
  float sum = 0.0f;
  for (float s : sizes_) sum += s;
  return sum + spacing * static_cast<float>(count_);
}

// No spacing follows the last cell. Sizes 100 and 50 with spacing 10 and no padding start at 0 and
// 110, so one copy is 160 long.
float ListScroller::ContentLength() const {
  const bool v = scrollDirection == ScrollDirection::Vertical;
  const float lead = static_cast<float>(v ? padding.top : padding.left);
  const float trail = static_cast<float>(v ? padding.bottom : padding.right);
  const int total = TotalCells();
  if (total == 0) return lead + trail;
  return starts_.back() + CellSize(total - 1) + trail;
}

float ListScroller::ScrollSize() const { return std::max(ContentLength() - ScrollRectSize(), 0.0f); }

// A NaN or infinite request keeps the current position. A looping position passes through
// unbounded, since Wrap folds it afterwards.
float ListScroller::Clamp(float p) const {
  if (!std::isfinite(p)) return position_;
  return loop ? p : std::clamp(p, 0.0f, ScrollSize());
}

// Needs starts_ in ascending order for the binary search. With starts 0 and 110, position 105 lies
// in cell 0 or its gap and gives 0, 110 gives 1, and -5 is clamped to 0. An empty list gives -1.
int ListScroller::CellAt(float position) const {
  const int total = TotalCells();
  if (total == 0) return -1;
  // The last cell whose start is at or before the position.
  auto it = std::upper_bound(starts_.begin(), starts_.end(), position);
  int i = static_cast<int>(it - starts_.begin()) - 1;
  return std::clamp(i, 0, total - 1);
}

// Rebuilds everything from the source and stops any motion; the callback of a running tween is
// dropped without being called. The factor runs from 0 (start) to 1 (end).
void ListScroller::ReloadData(float scrollPositionFactor) {
  reload_pending_ = false;
  EnsureContainer();
  // Iterates over a copy, so the loop stays valid if deactivating a cell leads to a change of
  // active_.
  for (const auto& cell : std::vector<Ref<ListScrollerCell>>(active_)) Recycle(cell);
  active_.clear();
  count_ = data_source_ ? std::max(data_source_->GetNumberOfCells(*this), 0) : 0;
  sizes_.assign(static_cast<std::size_t>(count_), 0.0f);
  for (int i = 0; i < count_; ++i) {
    const float s = data_source_->GetCellViewSize(*this, i);
    // Bad sizes count as 0, so one NaN or negative value cannot spoil the starts of all later
    // cells.
    sizes_[static_cast<std::size_t>(i)] = std::isfinite(s) && s > 0.0f ? s : 0.0f;
  }
  loop_copies_ = loop && count_ > 0 ? 3 : 1;
  const bool v = scrollDirection == ScrollDirection::Vertical;
  float at = static_cast<float>(v ? padding.top : padding.left);
  starts_.assign(static_cast<std::size_t>(TotalCells()), 0.0f);
  for (int i = 0; i < TotalCells(); ++i) {
    starts_[static_cast<std::size_t>(i)] = at;
    at += CellSize(i) + spacing;
  }
  velocity_ = 0.0f;
  moved_freely_ = false;
  SetTweening(false);
  tween_done_ = nullptr;
  const float f = std::isfinite(scrollPositionFactor) ? std::clamp(scrollPositionFactor, 0.0f, 1.0f) : 0.0f;
  // A looping list starts in the middle copy, with cells on both sides. Factor 1 lands one full
  // copy further, which Wrap folds back to factor 0.
  position_ = loop && count_ > 0 ? CellStart(count_) + f * CopyLength() : f * ScrollSize();
  Wrap();
  Layout();
}

void ListScroller::RefreshActiveCellViews() {
  for (const auto& cell : std::vector<Ref<ListScrollerCell>>(active_)) {
    if (cell) cell->RefreshCellView();
  }
}

// Meant to be called by the data source when Layout asks it for a view. A recycled view is reused
// only if its identifier matches; a new one is stamped with that identifier so that it can be
// matched later.
Ref<ListScrollerCell> ListScroller::GetCellView(const Ref<ListScrollerCell>& prefab) {
  if (!prefab) return nullptr;
  EnsureContainer();
  const std::string id = prefab->cellIdentifier.empty() ? prefab->name() : prefab->cellIdentifier;
  for (auto it = recycled_.begin(); it != recycled_.end(); ++it) {
    if (*it && (*it)->cellIdentifier == id) {
      Ref<ListScrollerCell> cell = *it;
      recycled_.erase(it);
      cell->gameObject()->SetActive(true);
      return cell;
    }
  }
  Ref<ListScrollerCell> cell = Object::Instantiate(prefab, Ref<Transform>(container_));
  if (cell) cell->cellIdentifier = id;
  return cell;
}

Ref<ListScrollerCell> ListScroller::GetCellViewAtDataIndex(int dataIndex) const {
  for (const auto& cell : active_) {
    if (cell && cell->dataIndex == dataIndex) return cell;
  }
  return nullptr;
}

// Lines up a point of the cell with a point of the viewport, both given as fractions. For a cell
// at 110 of size 50 with spacing 10, cellOffset 0.5 gives 110 - 5 + 0.5 * 60 = 135; scrollerOffset
// 0.5 in a viewport of 100 makes the target 85, before clamping.
float ListScroller::TargetFor(int cellIndex, float scrollerOffset, float cellOffset, bool useSpacing) const {
  const float size = CellSize(cellIndex);
  const float gap = useSpacing ? spacing : 0.0f;
  const float point = CellStart(cellIndex) - gap * 0.5f + cellOffset * (size + gap);
  return Clamp(point - scrollerOffset * ScrollRectSize());
}

// An out-of-range index goes to the nearest cell. On an empty list the callback still runs, at
// once.
void ListScroller::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                                   float tweenTime, std::function<void()> onComplete) {
  if (reload_pending_) ReloadData();
  if (count_ == 0) {
    if (onComplete) onComplete();
    return;
  }
  dataIndex = std::clamp(dataIndex, 0, count_ - 1);
  // When looping, aims at the middle copy, the one Wrap keeps the position in.
  const int cell = loop ? dataIndex + count_ : dataIndex;
  const float target = TargetFor(cell, scrollerOffset, cellOffset, useSpacing);
  velocity_ = 0.0f;
  moved_freely_ = false;
  // Written as a negation so that a NaN time also jumps at once.
  if (!(tweenTime > 0.0f)) {
    SetTweening(false);
    position_ = target;
    Wrap();
    Layout();
    if (onComplete) onComplete();
    return;
  }
  StartTween(target, tweenTime, std::move(onComplete), false);
}

// Raises no scrollerScrolled, because Step compares only positions within its own run.
void ListScroller::SetScrollPosition(float p) {
  position_ = Clamp(p);
  Wrap();
  Layout();
}

// Takes over from a running tween, whose callback is dropped uncalled. Zero velocity does not set
// moved_freely_, so it does not by itself lead to a snap.
void ListScroller::SetLinearVelocity(float v) {
  if (!std::isfinite(v)) return;
  if (tweening_) {
    SetTweening(false);
    tween_done_ = nullptr;
  }
  velocity_ = v;
  if (v != 0.0f) moved_freely_ = true;
}

// The horizontal sign flips because the content moves left as position_ grows. SetVelocity applies
// the same flip in reverse.
Vector2 ListScroller::Velocity() const {
  return scrollDirection == ScrollDirection::Vertical ? Vector2{0.0f, velocity_} : Vector2{-velocity_, 0.0f};
}

void ListScroller::SetVelocity(const Vector2& v) {
  SetLinearVelocity(scrollDirection == ScrollDirection::Vertical ? v.y : -v.x);
}

// Keeps a looping position in [low, low + copy). With sizes 100 and 50 and spacing 10, that is
// [170, 340), so 350 becomes 180, where the same cells show.
void ListScroller::Wrap() {
  if (!loop || count_ == 0) return;
  const float copy = CopyLength();
  // With a zero or NaN length the loops below could run forever.
  if (!(copy > 0.0f)) return;
  const float low = CellStart(count_);
  const float high = low + copy;
  float shift = 0.0f;
  while (position_ + shift < low) shift += copy;
  while (position_ + shift >= high) shift -= copy;
  position_ += shift;
  // The tween's ends shift too, so a tween across the seam goes on without a jump.
  tween_from_ += shift;
  tween_to_ += shift;
  if (snap_cell_ >= 0 && shift != 0.0f) {
    snap_cell_ = std::clamp(snap_cell_ + (shift > 0.0f ? count_ : -count_), 0, TotalCells() - 1);
  }
}

// Calls the handler only on a real change, so replacing one running tween by another is silent.
void ListScroller::SetTweening(bool v) {
  if (tweening_ == v) return;
  tweening_ = v;
  if (!v) tween_is_snap_ = false;
  if (scrollerTweeningChanged) scrollerTweeningChanged(*this, v);
}

void ListScroller::StartTween(float target, float time, std::function<void()> done, bool snap) {
  tween_from_ = position_;
  tween_to_ = target;
  tween_time_ = time;
  tween_elapsed_ = 0.0f;
  tween_done_ = std::move(done);
  SetTweening(true);
  // Set after SetTweening, so it describes the new tween even when that call returned early.
  tween_is_snap_ = snap;
}

void ListScroller::Snap() {
  if (TotalCells() == 0) return;
  const int cell = CellAt(position_ + snapWatchOffset * ScrollRectSize());
  const float target = TargetFor(cell, snapJumpToOffset, snapCellCenterOffset, snapUseCellSpacing);
  velocity_ = 0.0f;
  // Must be set before Wrap, which may move it to another copy; the index is therefore read back
  // only after Wrap and Layout.
  snap_cell_ = cell;
  if (snapTweenTime > 0.0f) {
    StartTween(target, snapTweenTime, {}, true);
    return;
  }
  position_ = target;
  Wrap();
  Layout();
  const int at = snap_cell_;
  snap_cell_ = -1;
  if (scrollerSnapped) {
    Ref<ListScrollerCell> view;
    for (const auto& c : active_) {
      if (c && c->cellIndex == at) view = c;
    }
    scrollerSnapped(*this, at, DataIndexOf(at), view);
  }
}

void ListScroller::Step(float dt) {
  if (reload_pending_) ReloadData();
  const float before = position_;
  int snapped = -1;
  std::function<void()> done;
  if (tweening_) {
    tween_elapsed_ += std::max(dt, 0.0f);
    const float t = tween_time_ > 0.0f ? std::min(tween_elapsed_ / tween_time_, 1.0f) : 1.0f;
    position_ = t >= 1.0f ? tween_to_ : tween_from_ + (tween_to_ - tween_from_) * t;
    if (t >= 1.0f) {
      // Read before SetTweening(false), which clears tween_is_snap_.
      if (tween_is_snap_) snapped = snap_cell_;
      // Moved out first, so a tween started from the tweening handler keeps its own callback.
      done = std::move(tween_done_);
      tween_done_ = nullptr;
      SetTweening(false);
    }
  } else if (!dragging_ && velocity_ != 0.0f && dt > 0.0f) {
    position_ += velocity_ * dt;
    if (inertia) {
      // Decay depends on elapsed time, not frame count: a rate of 0.25 over 0.5 s halves the
      // velocity. Without inertia, a velocity lasts for a single step.
      velocity_ *= std::pow(decelerationRate, dt);
      if (std::fabs(velocity_) < 1.0f) velocity_ = 0.0f;
    } else {
      velocity_ = 0.0f;
    }
    if (!loop) {
      const float clamped = Clamp(position_);
      if (clamped != position_) velocity_ = 0.0f;
      position_ = clamped;
    }
  }
  Wrap();
  // Wrap may have moved the snap cell to another copy, so the index is read again.
  if (snapped >= 0) snapped = snap_cell_;
  Layout();
  if (position_ != before && scrollerScrolled) scrollerScrolled(*this, position_);
  if (done) done();
  if (snapped >= 0) {
    snap_cell_ = -1;
    if (scrollerSnapped) {
      Ref<ListScrollerCell> view;
      for (const auto& c : active_) {
        if (c && c->cellIndex == snapped) view = c;
      }
      scrollerSnapped(*this, snapped, DataIndexOf(snapped), view);
    }
    return;
  }
  // Snaps only after a drag or a set velocity has slowed down. Clearing moved_freely_ first keeps
  // the snap from starting again on each step.
  if (snapping && moved_freely_ && !dragging_ && !tweening_ && std::fabs(velocity_) < snapVelocityThreshold) {
    moved_freely_ = false;
    Snap();
  }
}

void ListScroller::LateUpdate() { Step(Time::deltaTime()); }

void ListScroller::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  dragging_ = true;
  velocity_ = 0.0f;
  drag_velocity_ = 0.0f;
  if (tweening_) {
    SetTweening(false);
    tween_done_ = nullptr;
    snap_cell_ = -1;
  }
}

void ListScroller::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerEventData::InputButton::Left) return;
  const float delta = scrollDirection == ScrollDirection::Vertical ? eventData.delta.y : -eventData.delta.x;
  position_ = Clamp(position_ + delta);
  // Unscaled time, so the drag speed can be measured even when game time is slowed or paused.
  const float dt = Time::unscaledDeltaTime();
  if (dt > 0.0f) drag_velocity_ = delta / dt;
  Wrap();
  Layout();
}

void ListScroller::OnEndDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
  velocity_ = inertia ? drag_velocity_ : 0.0f;
  moved_freely_ = true;
}

// Leaves active_ alone; callers must take the cell out of it themselves.
void ListScroller::Recycle(const Ref<ListScrollerCell>& cell) {
  if (!cell) return;
  cell->active = false;
  cell->dataIndex = -1;
  cell->cellIndex = -1;
  cell->gameObject()->SetActive(false);
  recycled_.push_back(cell);
}

void ListScroller::Layout() {
  EnsureContainer();
  const bool v = scrollDirection == ScrollDirection::Vertical;
  const float length = ContentLength();
  if (v) {
    container_->set_anchorMin({0.0f, 1.0f});
    container_->set_anchorMax({1.0f, 1.0f});
    container_->set_pivot({0.5f, 1.0f});
    container_->set_sizeDelta({0.0f, length});
    container_->set_anchoredPosition({0.0f, position_});
  } else {
    container_->set_anchorMin({0.0f, 0.0f});
    container_->set_anchorMax({0.0f, 1.0f});
    container_->set_pivot({0.0f, 0.5f});
    container_->set_sizeDelta({length, 0.0f});
    container_->set_anchoredPosition({-position_, 0.0f});
  }
  std::erase_if(recycled_, [](const Ref<ListScrollerCell>& c) { return !c; });
  if (TotalCells() == 0) {
    first_ = last_ = -1;
  } else {
    first_ = CellAt(position_);
    // A cell that starts exactly at the far edge counts as visible. The leaving views are recycled
    // before new ones are requested, so this same pass can reuse them.
    last_ = CellAt(position_ + ScrollRectSize());
  }
  // Out of view (or destroyed by someone else): back to the recycle list.
  std::vector<Ref<ListScrollerCell>> keep;
  for (const auto& cell : active_) {
    if (!cell) continue;
    if (cell->cellIndex < first_ || cell->cellIndex > last_) {
      Recycle(cell);
    } else {
      keep.push_back(cell);
    }
  }
  active_ = std::move(keep);
  if (first_ >= 0 && data_source_) {
    for (int ci = first_; ci <= last_; ++ci) {
      const bool shown = std::any_of(active_.begin(), active_.end(),
                                     [ci](const Ref<ListScrollerCell>& c) { return c && c->cellIndex == ci; });
      if (shown) continue;
      Ref<ListScrollerCell> cell = data_source_->GetCellView(*this, DataIndexOf(ci), ci);
      if (!cell) continue;
      // The source may hand back a view that is still in the recycle list; left there, it could be
      // given out twice.
      std::erase_if(recycled_, [&](const Ref<ListScrollerCell>& c) { return c.get() == cell.get(); });
      cell->dataIndex = DataIndexOf(ci);
      cell->cellIndex = ci;
      cell->active = true;
      if (cell->transform()->parent().get() != container_.get()) cell->transform()->SetParent(container_, false);
      if (!cell->gameObject()->activeSelf()) cell->gameObject()->SetActive(true);
      active_.push_back(cell);
    }
  }
  std::sort(active_.begin(), active_.end(),
            [](const Ref<ListScrollerCell>& a, const Ref<ListScrollerCell>& b) { return a->cellIndex < b->cellIndex; });
  for (const auto& cell : active_) {
    auto rt = RefCast<RectTransform>(cell->transform());
    if (!rt) continue;
    const float start = CellStart(cell->cellIndex);
    const float size = CellSize(cell->cellIndex);
    if (v) {
      rt->set_anchorMin({0.0f, 1.0f});
      rt->set_anchorMax({1.0f, 1.0f});
      rt->set_pivot({0.5f, 1.0f});
      // The anchors stretch across the width, so padding is a negative size plus a shift. Left 20
      // and right 10 make the cell 30 narrower and move it by 5, leaving gaps of 20 and 10.
      rt->set_sizeDelta({-static_cast<float>(padding.left + padding.right), size});
      rt->set_anchoredPosition({static_cast<float>(padding.left - padding.right) * 0.5f, -start});
    } else {
      rt->set_anchorMin({0.0f, 0.0f});
      rt->set_anchorMax({0.0f, 1.0f});
      rt->set_pivot({0.0f, 0.5f});
      rt->set_sizeDelta({size, -static_cast<float>(padding.top + padding.bottom)});
      rt->set_anchoredPosition({start, static_cast<float>(padding.bottom - padding.top) * 0.5f});
    }
  }
}

// An empty list that has been laid out shows visible=-1..-1.
std::string ListScroller::DumpState() const {
  std::string out = "cells=" + FormatInt(count_) + " position=" + FormatFloat(position_) +
                    " velocity=" + FormatFloat(velocity_) + " visible=" + FormatInt(first_) + ".." + FormatInt(last_);
  if (loop) out += " looping";
  if (tweening_) out += " tweening";
  if (dragging_) out += " dragging";
  return out;
}

}  // namespace engine
