#pragma once
// A scroll view that, once the finger lets go, glides its content so that one of the content
// list's panels stands at the scroller's own position: the current one after a slow release,
// the neighbour the finger flicked towards after a fast one. The content is a padded list whose
// marker is the scroller, so the list's selected panel is the current one. The list scroller
// on top adds the list operations the screens use (add, scroll to, re-centre, clear) and
// reports the current panel when it changes.
#include <memory>
#include <vector>

#include "platform/engine/event.h"
#include "platform/tween/tween.h"
#include "ui/lists/flex_scroll_rect.h"
#include "ui/lists/padded_list.h"

namespace riposte {

class SnapScroller : public FlexScrollRect {
 public:
  static constexpr float kMaxGlide = 0.5f;

  SnapScroller();

  engine::Event<> Snapped;
  engine::Event<> DragStarted;

  float flickThreshold = 0.0f;
  // The longest glide after a release, in seconds.
  float maxGlide = kMaxGlide;
  bool snapEnabled = true;
  // Only the scrolled axes of the content are moved.
  bool moveAxesOnly = false;

  engine::Ref<PaddedList> Content() const { return list_; }
  void SetContent(const engine::Ref<PaddedList>& list);
  bool Dragging() const { return dragging_; }
  void SetDragging(bool on) { dragging_ = on; }
  bool IsGliding() const { return glide_ && glide_->IsActive(); }
  bool IsFlick() const { return velocity().magnitude() > flickThreshold; }

  // Ignored while the finger drags; a duration of 0.001 s or less places the content at once.
  void SnapTo(const engine::Ref<PanelBase>& item, float duration = 1.0f);
  void StopMovement() override;
  void StopGlide();

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Brings the list's current panel up to date and says so.
  void UpdateCurrent();

 private:
  void Place(engine::Vector2 world);

  engine::Ref<PaddedList> list_;
  bool dragging_ = false;
  std::shared_ptr<engine::tween::Tween> glide_;
};

class SnappingListScroller : public SnapScroller {
 public:
  // Raised with the new current panel (or none).
  engine::Event<engine::Ref<PanelBase>> CurrentChanged;

  // Puts the content under the view and makes it what the view scrolls.
  void Init(const engine::Ref<PaddedList>& content);
  void Add(const engine::Ref<PanelBase>& view);
  std::vector<engine::Ref<PanelBase>> Items() const;
  int Count() const;
  void ScrollToView(const engine::Ref<PanelBase>& view, float duration);
  // Indexes at or beyond the count are ignored.
  void ScrollTo(int index, float duration);
  // Snaps to the current panel at once.
  void Recenter();
  int CurrentIndex() const;
  engine::Ref<PanelBase> Current() const;
  // Sets the current panel without moving (the next re-centre goes there).
  void SetCurrentIndex(int index);
  virtual void Clear();

  void OnDestroy() override;

 private:
  void OnSelection(PanelBase* panel);
  bool listening_ = false;
};

}  // namespace riposte
