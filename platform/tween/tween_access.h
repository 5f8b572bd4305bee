#pragma once
// The kit's own door into a tween's state (the manager and the shortcuts).
#include "platform/tween/tween.h"

namespace engine::tween::detail {

struct TweenAccess {
  static bool Active(const Tween& t) { return t.active_; }
  static bool Nested(const Tween& t) { return t.parent_ != nullptr; }
  static void Advance(Tween& t, double dt) { t.Advance(dt); }
  static void Release(Tween& t) { t.Release(); }
  static void Deactivate(Tween& t) {
    t.active_ = false;
    t.playing_ = false;
  }
  static void SetOrder(Tween& t, uint64_t order) { t.order_ = order; }
};

}  // namespace engine::tween::detail
