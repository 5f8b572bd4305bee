/*
 * Turns a scroll position into a small set of live cells. Positions run along the content from its
 * start, and position_ is the point under the middle of the view. Setup wires the scroll component
 * and Reload reads counts and sizes from the data source. After that, dragging, inertia and tweens
 * change position_ and set range_dirty_, and Update does the cell work: it recycles and creates
 * cells through the pool, then looks for the centred one. CreateCell asks the data source for a
 * cell, and the source can call back into GetCell, which draws on the same pool.
 */
#include "ui/lists/scroller_view.h"

#include <cmath>

#include "foundation/log.h"
#include "generic/object_util.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/tween/dotween.h"
#include "platform/ui/canvas.h"
#include "ui/internal/list_views.h"
#include "ui/internal/widgets/invisible_graphic.h"

namespace riposte {

namespace tw = engine::tween;

// ---- data source, cells ----

engine::Ref<ScrollerCell> IScrollerDataSource::GetCellView(ScrollerView& view, int index) {
  (void)view;
  (void)index;
  // A source that doesn't override this gives no cells, and CreateCell logs an error for each
  // index it asks for.
  return nullptr;
}

void ScrollerCell::ClearListeners() {
  clicked_.RemoveAllListeners();
  selected_.RemoveAllListeners();
  double_clicked_.RemoveAllListeners();
}

void ScrollerCell::SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }

engine::Ref<engine::RectTransform> ScrollerCell::RectTransform() {
  if (auto rect = engine::RefCast<engine::RectTransform>(transform())) return rect;
  return gameObject()->AddComponent<engine::RectTransform>();
}

engine::Rect ScrollerCell::Rect() {
  auto rect = RectTransform();
  return rect ? rect->rect() : engine::Rect();
}

void ScrollerCell::OnPointerClick(engine::PointerEventData& eventData) {
  OnClicked();
  clicked_.Invoke(itemIndex);
  if (eventData.clickCount >= 2) double_clicked_.Invoke(itemIndex);
}

void ScrollerCell::OnSelect(engine::BaseEventData& eventData) {
  (void)eventData;
  OnSelected();
  selected_.Invoke(itemIndex);
}

void ScrollerCell::OnSubmitClick(engine::BaseEventData& eventData) {
  (void)eventData;
  OnClicked();
  clicked_.Invoke(itemIndex);
}

engine::Ref<ScrollerCell> VisibleCellMap::Get(int index) const {
  const auto it = cells_.find(index);
  return it == cells_.end() ? engine::Ref<ScrollerCell>() : it->second;
}

engine::Ref<ScrollerCell> CellViewPool::Get() {
  while (!cells_.empty()) {
    engine::Ref<ScrollerCell> cell = cells_.front();
    cells_.pop_front();
    // Dead references are dropped here, so a caller gets either a live, active cell or null.
    if (!cell) continue;  // destroyed while pooled
    cell->gameObject()->SetActive(true);
    return cell;
  }
  return nullptr;
}

// Nothing checks for a cell that is already pooled, so a cell must be returned once; a second
// return would let Get hand it out for two indexes.
void CellViewPool::Return(const engine::Ref<ScrollerCell>& cell) {
  if (!cell) return;
  cells_.push_back(cell);
  cell->gameObject()->SetActive(false);
}

// ---- scroll component ----

void ScrollerScrollRect::CreateContent() {
  auto object = engine::GameObject::CreateWith<engine::RectTransform>(kContentName);
  auto rect = engine::RefCast<engine::RectTransform>(object->transform());
  set_content(rect);
  rect->SetParent(transform(), false);
  rect->set_offsetMin(engine::Vector2::zero());
  rect->set_offsetMax(engine::Vector2::zero());
  object->AddComponent<InvisibleGraphic>();
}

void ScrollerScrollRect::SetAxis(int axis) {
  axis_ = axis;
  auto rect = content();
  // On the scroll axis both anchors meet at the content's start, so sizeDelta there is the length
  // itself, which SetContentLength relies on. The pivot sits on that same edge, so content grows
  // away from it and CreateCell can place cells by distance from the start: x to the right, or y
  // downwards as a negative.
  if (axis == 1) {
    if (rect) {
      rect->set_anchorMin(engine::Vector2(0.0f, 0.0f));
      rect->set_anchorMax(engine::Vector2(0.0f, 1.0f));
      rect->set_pivot(engine::Vector2(0.0f, 0.5f));
    }
    set_horizontal(true);
    set_vertical(false);
  } else {
    if (rect) {
      rect->set_anchorMin(engine::Vector2(0.0f, 1.0f));
      rect->set_anchorMax(engine::Vector2(1.0f, 1.0f));
      rect->set_pivot(engine::Vector2(0.5f, 1.0f));
    }
    set_vertical(true);
    set_horizontal(false);
  }
}

float ScrollerScrollRect::ContentLength() const {
  auto rect = content();
  if (!rect) return 0.0f;
  return axis_ == 1 ? rect->rect().width : rect->rect().height;
}

void ScrollerScrollRect::SetContentLength(float length) {
  auto rect = content();
  if (!rect) return;
  engine::Vector2 size = rect->sizeDelta();
  if (axis_ == 1) {
    size.x = length;
  } else {
    size.y = length;
  }
  rect->set_sizeDelta(size);
}

void ScrollerScrollRect::SetNormalizedPosition(float value) {
  if (axis_ == 1) {
    set_horizontalNormalizedPosition(value);
  } else {
    set_verticalNormalizedPosition(value);
  }
}

void ScrollerScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
  FlexScrollRect::OnBeginDrag(eventData);
  begin_drag_.Invoke();
}

void ScrollerScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
  // The base class finishes first because the view's listener reads the velocity and then sets it
  // to zero to start its snap.
  FlexScrollRect::OnEndDrag(eventData);
  end_drag_.Invoke();
}

// ---- the view ----

engine::Ref<engine::RectTransform> ScrollerView::OwnRect() const {
  return engine::RefCast<engine::RectTransform>(transform());
}

float ScrollerView::ViewLength() const {
  auto rect = OwnRect();
  if (!rect) return 0.0f;
  return IsVertical() ? rect->rect().height : rect->rect().width;
}

// The distance the content can travel; 0 or below means there is nothing to scroll, and the
// callers test for that before dividing.
float ScrollerView::ContentOverflow() const {
  return (scroll_ ? scroll_->ContentLength() : 0.0f) - ViewLength();
}

float ScrollerView::DistanceToTarget() const { return std::fabs(position_ - target_position_); }

// Cells already placed stay where they are, and the content length is recomputed by Reload alone.
void ScrollerView::SetSpacing(float spacing) {
  spacing_ = spacing;
  size_table_.SetSpacing(spacing);
}

void ScrollerView::SetCellAt(int index, const engine::Ref<ScrollerCell>& cell) {
  if (cell) {
    cell->itemIndex = index;
    cell_map_.Set(index, cell);
  } else {
    cell_map_.Remove(index);
  }
}

// Elasticity, inertia, deceleration and sensitivity reach the scroll component here, so a value
// set later waits for the next Setup. The source and listener are held as raw pointers and must
// outlive their use by the view.
void ScrollerView::Setup(IScrollerDataSource* dataSource, IScrollerListener* listener) {
  data_source_ = dataSource;
  listener_ = listener;
  is_empty_ = true;
  size_table_ = CellSizeList();
  // The table was just replaced by a fresh one, so it needs the spacing again.
  size_table_.SetSpacing(spacing_);
  cell_map_.Clear();
  pool_.Clear();
  if (!scroll_) {
    scroll_ = gameObject()->AddComponent<ScrollerScrollRect>();
    scroll_->CreateContent();
  }
  scroll_->SetAxis(IsVertical() ? 0 : 1);
  scroll_->set_elasticity(elasticity_);
  scroll_->set_inertia(inertia_);
  scroll_->set_decelerationRate(deceleration_rate_);
  scroll_->set_scrollSensitivity(scroll_sensitivity_);
  scroll_->set_movementType(FlexScrollRect::kFree);
  // Each listener is removed before it is added, so calling Setup again on the same scroll
  // component doesn't make the handlers run twice.
  scroll_->onValueChanged().RemoveListener(this, &ScrollerView::OnScrollValueChanged);
  scroll_->onValueChanged().AddListener(this, &ScrollerView::OnScrollValueChanged);
  scroll_->BeginDragEvent().RemoveListener(this, &ScrollerView::OnBeginDrag);
  scroll_->BeginDragEvent().AddListener(this, &ScrollerView::OnBeginDrag);
  scroll_->EndDragEvent().RemoveListener(this, &ScrollerView::OnEndDrag);
  scroll_->EndDragEvent().AddListener(this, &ScrollerView::OnEndDrag);
  // Half a view of empty space at both ends lets the first and last cells reach the middle. Reload
  // uses these offsets, so they're set before it runs.
  leading_offset_ = trailing_offset_ = ViewLength() / 2.0f;
  if (add_components_) {
    if (!gameObject()->GetComponent<engine::Graphic>()) gameObject()->AddComponent<InvisibleGraphic>();
    if (!gameObject()->GetComponent<engine::CanvasRenderer>()) gameObject()->AddComponent<engine::CanvasRenderer>();
  }
  Reload();
}

int ScrollerView::GetItemCount() { return data_source_ ? data_source_->GetItemCount(*this) : 0; }

void ScrollerView::Reload() {
  ClearCells();
  centered_cell_ = nullptr;
  const int count = GetItemCount();
  size_table_.Init(count < 0 ? 0 : count);
  is_empty_ = count <= 0;
  if (is_empty_) return;
  // A count above 0 can only come from a data source, so the pointer needs no test here.
  for (int i = 0; i < count; ++i) size_table_.SetSize(i, data_source_->GetCellSize(*this, i));
  if (scroll_) scroll_->SetContentLength(leading_offset_ + size_table_.GetEnd(count - 1) + trailing_offset_);
  ClearCells();
  FillVisibleRange();
  reload_needed_ = false;
}

// Rebuilds the live cells from the sizes already in the table; a changed item count or cell size
// needs Reload.
void ScrollerView::Refresh() {
  if (is_empty_) return;
  ClearCells();
  FillVisibleRange();
}

// Gives the middle of the cell, not its start. With a leading offset of 200, a size of 100 and
// GetEnd(1) at 210, index 1 lies at 200 + 210 - 50 = 360. An index outside the table gives 0.
float ScrollerView::GetPositionOfIndex(int index) {
  if (index < 0 || index > size_table_.Count() - 1) return 0.0f;
  return leading_offset_ + size_table_.GetEnd(index) - size_table_.GetSize(index) / 2.0f;
}

// An index out of range becomes position 0, which ScrollTo clamps, so asking for item 500 of 100
// goes to the first cell and not the last.
void ScrollerView::JumpToIndex(int index, float duration) { ScrollTo(GetPositionOfIndex(index), duration); }

void ScrollerView::StopTween() {
  if (tween_) tween_->Kill();
  tween_.reset();
}

void ScrollerView::ScrollTo(float position, float duration) {
  StopTween();
  // The running tween is already stopped by now, but a new one isn't started while the user holds
  // the list.
  if (dragging_) return;
  const int count = size_table_.Count();
  const float padStart = static_cast<float>(IsVertical() ? padding_.top : padding_.left);
  const float padEnd = static_cast<float>(IsVertical() ? padding_.bottom : padding_.right);
  const float usable = ViewLength() - padStart - padEnd;
  float low = GetPositionOfIndex(0);
  float high = GetPositionOfIndex(count - 1);
  if (usable < ContentOverflow()) {
    low += padStart;
    high -= padEnd;
  }
  target_position_ = position < low ? low : (position > high ? high : position);
  // Without a duration, or on an inactive object, the move happens at once instead of through a
  // tween.
  if (duration <= 0.0f || !gameObject()->activeInHierarchy()) {
    SetPosition(target_position_);
    return;
  }
  engine::Ref<ScrollerView> self(this);
  tween_ = tw::DOTween::To([self] { return self ? self->position_ : 0.0f; },
                           [self](float v) {
                             if (self) self->SetPosition(v);
                           },
                           target_position_, duration);
  tween_->SetTarget(self);
  tween_->OnComplete([self] {
    if (self) self->tween_.reset();
  });
}

void ScrollerView::SetPosition(float p) {
  if (is_empty_ || p == position_) return;
  range_dirty_ = true;
  // While a tween runs, Update leaves speed_ alone, so it holds the length of the latest step
  // instead of the component's velocity.
  speed_ = p - position_;
  position_ = p;
  const float overflow = ContentOverflow();
  // A list that fits its view has nowhere to scroll: no normalised position (and no NaN).
  if (!scroll_ || overflow <= 0.0f) return;
  // Moves the origin from the middle of the view to its start, then scales to 0..1. With a view of
  // 400 and an overflow of 1090, position 745 gives 545 / 1090 = 0.5. Vertical scrolling counts 1
  // as the top, hence the flip. OnScrollValueChanged does the inverse.
  const float value = (p - ViewLength() / 2.0f) / overflow;
  scroll_->SetNormalizedPosition(IsVertical() ? 1.0f - value : value);
}

bool ScrollerView::IsMoving() const {
  if (tween_ && tween_->IsActive() && tween_->IsPlaying()) return true;
  return scroll_ && scroll_->velocity().sqrMagnitude() >= 1e-10f;
}

// A pooled cell comes back with its old index, and CreateCell sets the new one. A new copy has its
// index set here already, so its OnRefresh runs again in CreateCell.
engine::Ref<ScrollerCell> ScrollerView::TakeCell(int index) {
  engine::Ref<ScrollerCell> cell = pool_.Get();
  if (cell) return cell;
  if (!cell_prefab_ || !scroll_ || !scroll_->content()) return nullptr;
  engine::Ref<engine::Transform> parent = scroll_->content();
  auto object = engine::Object::Instantiate(cell_prefab_, parent, false);
  if (!object) return nullptr;
  cell = object->GetComponent<ScrollerCell>();
  if (cell) cell->SetIndex(index);
  return cell;
}

void ScrollerView::LogWrongCell(const std::type_info& type) {
  Log::Error(std::string(kWrongCellText) + list_view_detail::TypeName(type));
}

// RecycleIndex removes the map entry even when its cell is gone, so the loop ends. The centred
// cell is dropped because a pooled cell may come back under another index.
void ScrollerView::ClearCells() {
  while (!cell_map_.Empty()) RecycleIndex(cell_map_.Cells().begin()->first);
  cell_map_.SetRange(RangeInt(0, 0));
  centered_cell_ = nullptr;
}

// Keeps one and a half views on either side of the middle, limited to the first and last cells.
// With a view of 400 and 100 cells of 100 without spacing, index i lies at 250 + 100 * i; position
// 2250 then spans 1650 to 2850, which is index 14 to 26, or start 14 and length 13.
RangeInt ScrollerView::ComputeRange() {
  const int count = size_table_.Count();
  if (count <= 0) return RangeInt(0, 0);
  const float view = ViewLength();
  const float first = GetPositionOfIndex(0);
  const float last = GetPositionOfIndex(count - 1);
  const float lo = std::max(position_ - 1.5f * view, first);
  const float hi = std::min(position_ + 1.5f * view, last);
  const int a = NearestIndex(lo);
  int b = NearestIndex(hi);
  if (b < a) b = a;
  return RangeInt(a, b - a + 1);
}

// A binary search that needs positions to rise with the index. It narrows to two neighbours and
// takes the nearer, the lower one on a tie: for x = 1690 between 1650 and 1750 the distances are
// 40 and 60, so the lower wins. A table of one item or none gives 0.
int ScrollerView::NearestIndex(float x) {
  int low = 0;
  int high = size_table_.Count() - 1;
  if (high <= low) return low;
  while (high - low > 1) {
    const int mid = (low + high) / 2;
    if (x <= GetPositionOfIndex(mid)) {
      high = mid;
    } else {
      low = mid;
    }
  }
  return std::fabs(x - GetPositionOfIndex(low)) <= std::fabs(x - GetPositionOfIndex(high)) ? low : high;
}

void ScrollerView::FillVisibleRange() {
  const RangeInt range = ComputeRange();
  for (int i = range.start; i < range.start + range.length; ++i) CreateCell(i, true);
  cell_map_.SetRange(range);
}

void ScrollerView::BindEvents(const engine::Ref<ScrollerCell>& cell) {
  // Removing first keeps a cell that is already bound from reporting the same event twice.
  cell->Clicked().RemoveListener(this, &ScrollerView::OnCellClicked);
  cell->Clicked().AddListener(this, &ScrollerView::OnCellClicked);
  cell->DoubleClicked().RemoveListener(this, &ScrollerView::OnCellDoubleClicked);
  cell->DoubleClicked().AddListener(this, &ScrollerView::OnCellDoubleClicked);
  cell->Selected().RemoveListener(this, &ScrollerView::OnCellSelected);
  cell->Selected().AddListener(this, &ScrollerView::OnCellSelected);
}

void ScrollerView::CreateCell(int index, bool append) {
  engine::Ref<ScrollerCell> cell = data_source_ ? data_source_->GetCellView(*this, index) : nullptr;
  if (!cell) {
    Log::Error(kNoCellText + engine::FormatInt(index));
    // The index stays inside the kept range without a map entry; RecycleIndex copes with that when
    // the range moves on.
    return;
  }
  cell->SetIndex(index);
  BindEvents(cell);
  cell_map_.Set(index, cell);
  if (scroll_ && scroll_->content() && cell->transform()->parent() != scroll_->content()) {
    cell->transform()->SetParent(scroll_->content(), false);
  }
  // Sibling order follows index order, so a cell added before the range goes first and one added
  // after it goes last.
  if (append) {
    cell->transform()->SetAsLastSibling();
  } else {
    cell->transform()->SetAsFirstSibling();
  }
  engine::Vector3 local = cell->transform()->localPosition();
  if (IsVertical()) {
    local.y = -GetPositionOfIndex(index);
  } else {
    local.x = GetPositionOfIndex(index);
  }
  cell->transform()->set_localPosition(local);
}

void ScrollerView::RecycleIndex(int index) {
  engine::Ref<ScrollerCell> cell = cell_map_.Get(index);
  cell_map_.Remove(index);
  if (!cell) return;
  // The view's handlers must go before pooling, and so do listeners that other code added to the
  // cell; CreateCell binds the view's again on reuse.
  cell->ClearListeners();
  pool_.Return(cell);
}

void ScrollerView::RecycleFront() {
  RangeInt range = cell_map_.Range();
  if (range.length < 1) return;
  RecycleIndex(range.start);
  range.start += 1;
  range.length -= 1;
  // The shortened range is stored at once because the next call in the loop reads its start from
  // the map.
  cell_map_.SetRange(range);
}

void ScrollerView::RecycleBack() {
  RangeInt range = cell_map_.Range();
  if (range.length < 1) return;
  RecycleIndex(RangeIntUtil::Last(range));
  range.length -= 1;
  cell_map_.SetRange(range);
}

void ScrollerView::UpdateKeptCells() {
  range_dirty_ = false;
  if (is_empty_) return;
  // Skips small moves, measured by the first item: with size 100 and spacing 10 nothing happens
  // below 55. last_range_position_ is left alone on this path, so slow scrolling adds up until it
  // passes the limit.
  if (std::fabs(position_ - last_range_position_) < size_table_.GetSize(0) / 2.0f + spacing_ / 2.0f) return;
  last_range_position_ = position_;
  const RangeInt next = ComputeRange();
  // This has to be a copy, since RecycleFront and RecycleBack change the map's range while the
  // loops below still count from the old one.
  const RangeInt old = cell_map_.Range();
  if (old.length < 1 || next.length < 1 || RangeIntUtil::Last(old) < next.start ||
      RangeIntUtil::Last(next) < old.start) {
    ClearCells();
    FillVisibleRange();
    return;
  }
  if (RangeIntUtil::SameAs(old, next)) return;
  // Recycling comes before creating so the freed cells can serve the new indexes. Going from
  // 14..26 to 16..28 returns 14 and 15 to the pool, then creates 27 and 28. Cells in front are
  // created from high to low, because each becomes the first sibling.
  for (int i = old.start; i < next.start; ++i) RecycleFront();
  for (int i = RangeIntUtil::Last(old); i > RangeIntUtil::Last(next); --i) RecycleBack();
  for (int i = old.start - 1; i >= next.start; --i) CreateCell(i, false);
  for (int i = RangeIntUtil::Last(old) + 1; i <= RangeIntUtil::Last(next); ++i) CreateCell(i, true);
  cell_map_.SetRange(next);
}

void ScrollerView::UpdateCenteredCell() {
  // Nothing is chosen while the list moves fast, so cells flying past the middle raise no events.
  if (std::fabs(speed_) > kCentringSpeedLimit) return;
  if (centered_cell_) {
    const int index = centered_cell_->Index();
    // The current cell keeps its place until the middle leaves it by more than half its size plus
    // half the spacing, 55 for size 100 and spacing 10.
    if (std::fabs(position_ - GetPositionOfIndex(index)) <= size_table_.GetSize(index) / 2.0f + spacing_ / 2.0f) {
      return;
    }
  }
  engine::Ref<ScrollerCell> best;
  float bestDistance = 0.0f;
  for (const auto& [index, cell] : cell_map_.Cells()) {
    if (!cell) continue;
    const float distance = std::fabs(position_ - GetPositionOfIndex(index));
    if (!best || distance < bestDistance) {
      best = cell;
      bestDistance = distance;
    }
  }
  if (best && best != centered_cell_) {
    centered_cell_ = best;
    centered_cell_changed_.Invoke(best);
  }
}

// With no centred cell CenteredIndex gives 0, so this is the size of the first item.
float ScrollerView::CenteredCellSize() {
  return data_source_ ? data_source_->GetCellSize(*this, CenteredIndex()) : 0.0f;
}

void ScrollerView::Update() {
  if (!scroll_) return;
  if (!tween_ || !tween_->IsActive()) {
    // The component along the list's own axis.
    speed_ = IsVertical() ? scroll_->velocity().y : scroll_->velocity().x;
  }
  // The order matters: a reload resets the cells, the range update then fits them to the position,
  // and centring searches just the cells that are kept.
  if (reload_needed_) Reload();
  if (range_dirty_) UpdateKeptCells();
  if (!centring_off_) UpdateCenteredCell();
}

void ScrollerView::OnScrollValueChanged(engine::Vector2 normalized) {
  const float overflow = ContentOverflow();
  // With an overflow of 1090, a vertical value of 0.25 gives 1090 * 0.75 = 817.5 from the start,
  // and half a view of 400 makes the position 1017.5. Cells aren't touched here; the flag leaves
  // that to Update.
  const float distance = overflow <= 0.0f ? 0.0f : (IsVertical() ? overflow * (1.0f - normalized.y) : overflow * normalized.x);
  position_ = distance + ViewLength() / 2.0f;
  range_dirty_ = true;
}

void ScrollerView::OnBeginDrag() {
  dragging_ = true;
  StopTween();
}

void ScrollerView::OnEndDrag() {
  // Must be cleared before the snap below, as ScrollTo starts nothing while dragging_ is set.
  dragging_ = false;
  if (!centered_cell_ || !scroll_ || scroll_->velocity().sqrMagnitude() <= 1e-10f) return;
  const engine::Vector2 velocity = scroll_->velocity();
  // Projects half a second of the current velocity. The horizontal sign is turned because content
  // moving left means a growing position.
  const float travel = (IsVertical() ? velocity.y : -velocity.x) * 0.5f;
  const int count = size_table_.Count();
  int snap = CenteredIndex();
  if (std::fabs(travel) >= std::fabs(swipe_threshold_ / 2.0f) && travel != 0.0f) {
    const float goal = position_ + travel;
    const int step = travel > 0.0f ? 1 : -1;
    // Steps one cell at a time while that brings the snap nearer to the goal. From cell 20 at 2250
    // with a travel of 250 the goal is 2500: cell 21 at 2350 and cell 22 at 2450 are nearer, cell
    // 23 at 2550 only ties, so it stops at 22. A travel below half the swipe threshold skips this
    // and returns to the centred cell.
    for (;;) {
      const int next = snap + step;
      if (next < 0 || next > count - 1) break;
      if (std::fabs(GetPositionOfIndex(next) - goal) < std::fabs(GetPositionOfIndex(snap) - goal)) {
        snap = next;
      } else {
        break;
      }
    }
  }
  // Leftover inertia would move the content against the snap tween.
  scroll_->set_velocity(engine::Vector2::zero());
  ScrollTo(GetPositionOfIndex(snap), kSnapDuration);
}

void ScrollerView::OnCellClicked(int index) {
  if (listener_) listener_->OnCellAction(*this, index);
}

void ScrollerView::OnCellDoubleClicked(int index) {
  if (listener_) listener_->OnCellAlternateAction(*this, index);
}

void ScrollerView::OnCellSelected(int index) {
  if (!listener_ || dragging_ || !centered_cell_ || centered_cell_->Index() != index) return;
  // The cell must rest within a sixteenth of its size from the middle, 6.25 for a size of 100.
  if (std::fabs(position_ - GetPositionOfIndex(index)) > size_table_.GetSize(index) * 0.0625f) return;
  listener_->OnCenteredCellAction(*this, index);
}

// Live and idle cells are held in separate places, so both are walked before the references are
// dropped.
void ScrollerView::DestroyAllCells() {
  for (const auto& cell : pool_.Cells()) {
    if (cell) ObjectUtil::DestroyAndDeactivate(cell->gameObject());
  }
  for (const auto& [index, cell] : cell_map_.Cells()) {
    if (cell) ObjectUtil::DestroyAndDeactivate(cell->gameObject());
  }
  pool_.Clear();
  cell_map_.Clear();
  centered_cell_ = nullptr;
}

void ScrollerView::OnDestroy() {
  StopTween();
  DestroyAllCells();
}

// Shows -1 when no cell is centred, where CenteredIndex would give 0.
std::string ScrollerView::DumpState() const {
  const RangeInt& range = cell_map_.Range();
  std::string out = "items=" + engine::FormatInt(size_table_.Count()) + " range=" + engine::FormatInt(range.start) +
                    "+" + engine::FormatInt(range.length) + " position=" + engine::FormatFloat(position_) +
                    " centred=" + engine::FormatInt(centered_cell_ ? centered_cell_->Index() : -1);
  if (dragging_) out += " dragging";
  return out;
}

}  // namespace riposte
