#pragma once
// Small components the screens use directly: a scroll view whose dragging a setting can block
// (a drag started while blocked is refused and reported; one in progress when blocking takes
// effect ends once, with a zero delta), a control that reacts when the pointer goes down, four
// attention switches with shortcuts, and a tag holding one index.
#include <optional>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/ui/event_system.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

namespace riposte {

class DragGateScrollRect : public engine::ScrollRect {
 public:
  // While true, drags are refused.
  bool BlockDrag = false;
  engine::Event<engine::PointerEventData&> onBeginDrag;
  engine::Event<engine::PointerEventData&> onEndDrag;

  engine::Event<>& DragBlocked() { return dragBlocked_; }
  void add_DragBlocked(engine::Delegate<void()> handler) { dragBlocked_.Add(std::move(handler)); }
  void remove_DragBlocked(const engine::Delegate<void()>& handler) { dragBlocked_.Remove(handler); }
  bool IsDragging() const { return dragging_; }
  void SetDragging(bool dragging) { dragging_ = dragging; }

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 private:
  engine::Event<> dragBlocked_;
  bool dragging_ = false;
  std::optional<engine::PointerEventData> storedEvent_;
};

// Raises onPress on pointer down (any button), not on release.
class PressButton : public engine::Selectable {
 public:
  engine::Event<>& onPress() { return onPress_; }
  void OnPointerDown(engine::PointerEventData& eventData) override;

 protected:
  void OnDestroy() override;

 private:
  engine::Event<> onPress_;
};

// Four switches; list entries show their indicators while any is on.
class AttentionFlags : public engine::MonoBehaviour {
 public:
  bool First = false;
  bool Second = false;
  bool Third = false;
  bool Fourth = false;

  bool GetFirst() const { return First; }
  void SetFirstFlag(bool on) { First = on; }
  bool GetSecond() const { return Second; }
  void SetSecondFlag(bool on) { Second = on; }
  bool GetThird() const { return Third; }
  void SetThirdFlag(bool on) { Third = on; }
  bool GetFourth() const { return Fourth; }
  void SetFourthFlag(bool on) { Fourth = on; }
  bool AnyOn() const { return First || Second || Third || Fourth; }

  void SetFirst() { First = true, Second = false, Third = false; }
  void ClearFirst() { First = false, Second = false, Third = false; }
  void SetSecond() { Second = true, Third = false; }
  void ClearSecond() { Second = false, Third = true; }
  void SetFourth() { Fourth = true; }
  void ClearFourth() { Fourth = false; }
};

class IndexTag : public engine::MonoBehaviour {
 public:
  int Value = -1;
  int GetValue() const { return Value; }
  void SetValue(int value) { Value = value; }
};

}  // namespace riposte
