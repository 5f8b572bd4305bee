/*
 * Glides a list so that a chosen panel comes to stand at the scroller's own position. A drag stops
 * the glide; its end picks a panel from the release velocity and hands it to SnapTo, which the
 * list operations use as well. SnapTo works out where the list must go, and Place moves it there,
 * at once or on each tween step. The current panel is the list's selection, refreshed during drags
 * and glides, and the list scroller passes its changes on as CurrentChanged.
 */
#include "ui/lists/snap_scroller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/tween/dotween.h"

namespace riposte {

SnapScroller::SnapScroller() { set_movementType(kFree); }

void SnapScroller::SetContent(const engine::Ref<PaddedList>& list) {
  list_ = list;
  if (list_) list_->marker = transform();
}

void SnapScroller::StopMovement() {
  FlexScrollRect::StopMovement();
}

void SnapScroller::StopGlide() {
  if (glide_) glide_->Kill();
  glide_.reset();
}

void SnapScroller::OnBeginDrag(engine::PointerEventData& eventData) {
  if (!IsActive()) return;
  FlexScrollRect::OnBeginDrag(eventData);
  StopGlide();
  dragging_ = true;
  DragStarted.Invoke();
}

void SnapScroller::OnEndDrag(engine::PointerEventData& eventData) {
  if (!IsActive()) return;
  FlexScrollRect::OnEndDrag(eventData);
  // Cleared before the snap below, because SnapTo does nothing while it is set.
  dragging_ = false;
  if (!snapEnabled || !list_) return;
  const engine::Vector2 v = velocity();
  const float speed = v.magnitude();
  // A release at rest starts no glide, and the division by speed below needs a speed above zero.
  if (speed <= 0.001f) return;
  const float offset = horizontal() ? 0.5f * v.x : (vertical() ? 0.5f * v.y : 0.0f);
  list_->UpdateSelection();
  auto target = list_->GetSelected();
  // The sign is turned because content moving right brings in panels from the left: a horizontal
  // velocity of 800 gives an offset of 400 and a search at -400.
  if (speed > std::fabs(flickThreshold)) target = list_->FindNearest(-offset);
  if (!target) return;
  const float d = list_->transform()->position().x - target->transform()->position().x;
  const float duration = std::min(maxGlide, std::fabs(std::ceil(d / speed)));
  // Ends the scroll's own movement so that it does not pull against the glide; the velocity was
  // read before this.
  StopMovement();
  SnapTo(target, duration);
}

void SnapScroller::SnapTo(const engine::Ref<PanelBase>& item, float duration) {
  if (dragging_ || !item || !list_) return;
  const auto own = transform()->position();
  const auto at = item->transform()->position();
  const auto from = list_->transform()->position();
  // Shifts the list by the gap between item and scroller. On x, with the list at 100, the item at
  // 340 and the scroller at 200, the goal is -40, and the item lands on 200.
  const engine::Vector2 goal(from.x + own.x - at.x, from.y + own.y - at.y);
  if (duration > 0.001f) {
    // Raises Snapped as the glide starts; completion raises it again, while a glide stopped midway
    // does not. Listeners can't take the event alone as proof of arrival.
    UpdateCurrent();
    StopGlide();
    engine::Ref<SnapScroller> self(this);
    const engine::Vector2 start(from.x, from.y);
    auto glide = engine::tween::DOTween::To(
        [self, start]() -> engine::Vector2 {
          if (!self || !self->list_) return start;
          const auto p = self->list_->transform()->position();
          return {p.x, p.y};
        },
        [self](engine::Vector2 p) {
          if (self) self->Place(p);
        },
        goal, duration);
    glide->OnComplete([self] {
      if (self) self->UpdateCurrent();
    });
    // Kept so that StopGlide can end the tween and IsGliding can report it.
    glide_ = glide;
    return;
  }
  StopGlide();
  Place(goal);
  Snapped.Invoke();
  UpdateCurrent();
}

void SnapScroller::Place(engine::Vector2 world) {
  if (!list_) return;
  // Starts from the present position, so z and, with moveAxesOnly, an axis that does not scroll
  // stay as they are.
  auto p = list_->transform()->position();
  if (moveAxesOnly) {
    if (horizontal()) p.x = world.x;
    if (vertical()) p.y = world.y;
  } else {
    p.x = world.x;
    p.y = world.y;
  }
  list_->transform()->set_position(p);
}

void SnapScroller::UpdateCurrent() {
  if (list_) list_->UpdateSelection();
  Snapped.Invoke();
}

void SnapScroller::LateUpdate() {
  FlexScrollRect::LateUpdate();
  // Keeps the selection in step while the list moves under a finger or a glide; this does not
  // raise Snapped.
  if (list_ && (dragging_ || IsGliding())) list_->UpdateSelection();
}

void SnapScroller::OnDisable() {
  StopGlide();
  FlexScrollRect::OnDisable();
}

void SnapScroller::OnDestroy() {
  StopGlide();
  FlexScrollRect::OnDestroy();
}

// --- the list scroller ---

void SnappingListScroller::Init(const engine::Ref<PaddedList>& content) {
  if (!content) return;
  const auto view = viewport() ? engine::Ref<engine::Transform>(viewport()) : transform();
  // False keeps the content's local placement under its new parent.
  content->transform()->SetParent(view, false);
  set_content(content->GetComponent<engine::RectTransform>());
  SetContent(content);
  // A repeated Init with the same list must not add the listener again, or each change would be
  // reported twice.
  if (!listening_) {
    content->onSelectionChanged.AddListener(this, &SnappingListScroller::OnSelection);
    listening_ = true;
  }
}

void SnappingListScroller::OnSelection(PanelBase* panel) { CurrentChanged.Invoke(engine::Ref<PanelBase>(panel)); }

void SnappingListScroller::Add(const engine::Ref<PanelBase>& view) {
  if (Content() && view) Content()->AddButton(view);
}

std::vector<engine::Ref<PanelBase>> SnappingListScroller::Items() const {
  return Content() ? Content()->Items() : std::vector<engine::Ref<PanelBase>>();
}

int SnappingListScroller::Count() const { return Content() ? static_cast<int>(Content()->Items().size()) : 0; }

void SnappingListScroller::ScrollToView(const engine::Ref<PanelBase>& view, float duration) {
  if (view) SnapTo(view, duration);
}

void SnappingListScroller::ScrollTo(int index, float duration) {
  // Count is 0 without content, so this test also guards the Content() call below.
  if (index < 0 || index >= Count()) return;
  ScrollToView(Content()->Items()[static_cast<std::size_t>(index)], duration);
}

void SnappingListScroller::Recenter() {
  if (auto current = Current()) SnapTo(current, 0.0f);
}

int SnappingListScroller::CurrentIndex() const {
  if (!Content()) return -1;
  const auto& items = Content()->Items();
  // Gives -1 both when nothing is selected and when the selected panel is not among the items.
  const auto it = std::find(items.begin(), items.end(), Content()->GetSelected());
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

engine::Ref<PanelBase> SnappingListScroller::Current() const {
  return Content() ? Content()->GetSelected() : engine::Ref<PanelBase>();
}

void SnappingListScroller::SetCurrentIndex(int index) {
  if (!Content()) return;
  const auto& items = Content()->Items();
  // An index outside the list clears the selection.
  Content()->SetSelected(index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)]
                                                                              : engine::Ref<PanelBase>());
}

void SnappingListScroller::Clear() {
  // A running glide would go on moving the list while it is emptied.
  StopGlide();
  if (!Content()) return;
  Content()->Reset();
  Content()->SetSelected({});
}

void SnappingListScroller::OnDestroy() {
  // The listener was registered with this object's pointer, so it has to go before the object
  // does.
  if (Content() && listening_) Content()->onSelectionChanged.RemoveListener(this, &SnappingListScroller::OnSelection);
  listening_ = false;
  SnapScroller::OnDestroy();
}

}  // namespace riposte
