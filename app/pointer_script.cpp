/*
 * Turns a list of pointer gestures and held keys into calls on the engine's input, frame by frame.
 * The constructor prepares frame 0 itself and registers an end-of-frame phase that counts the
 * frames run and prepares the next one. Presses and releases are matched on exact frame counts, so
 * Prepare has to see the counts one after another without a gap.
 */
#include "app/pointer_script.h"

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/ui/event_system.h"

namespace riposte::app {

namespace {
constexpr int kDragMoves = 4;

void Pointer(float x, float y, bool held) {
  engine::InputDriver::SetMousePosition(x, y);
  engine::InputDriver::SetMouseButton(0, held);
}
}  // namespace

PointerScript::PointerScript(std::vector<PointerAction> actions, std::vector<KeyAction> keys)
    : actions_(std::move(actions)), keys_(std::move(keys)) {
  if (actions_.empty() && keys_.empty()) return;
  phase_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 900, "pointer script",
                                    [this] { Prepare(++frames_run_); });
  Prepare(0);
}

PointerScript::~PointerScript() {
  engine::FramePhases::Remove(phase_);
  // A key still held when the run ends is let go, so nothing after it sees it held.
  for (const KeyAction& k : keys_) {
    if (frames_run_ >= k.frame && frames_run_ <= k.until) engine::InputDriver::SetKey(k.key, false);
  }
}

void PointerScript::Prepare(long long framesRun) {
  // Ups before downs, so a key held again right after it was let go is down in that frame.
  for (const KeyAction& k : keys_) {
    if (framesRun == k.until + 1) engine::InputDriver::SetKey(k.key, false);
  }
  for (const KeyAction& k : keys_) {
    if (framesRun == k.frame) engine::InputDriver::SetKey(k.key, true);
  }
  for (PointerAction& a : actions_) {
    const long long step = framesRun - a.frame;
    if (step < 0) continue;
    switch (a.kind) {
      case PointerAction::Kind::ClickOn:
        // The object is looked up once, at the press; the release reuses the stored point even if
        // the object has moved since.
        if (step == 0) {
          engine::Vector2 p;
          auto go = engine::GameObject::Find(a.path);
          if (!go || !engine::PointerSimulator::ScreenPointOf(go, p)) {
            engine::Debug::LogWarning("--click-on: no UI object " + a.path);
            // As a Click at frame -2 the action has a step of at least 2 from here on, which
            // matches neither press nor release.
            a.kind = PointerAction::Kind::Click;
            a.frame = -2;  // done
            continue;
          }
          a.x = p.x;
          a.y = p.y;
        }
        [[fallthrough]];
      case PointerAction::Kind::Click:
        if (step == 0) Pointer(a.x, a.y, true);
        if (step == 1) Pointer(a.x, a.y, false);
        break;
      case PointerAction::Kind::Drag:
        if (step == 0) Pointer(a.x, a.y, true);
        // A drag at frame 10 from x 100 to 200 presses at 10, moves to 125, 150, 175 and 200 at 11
        // to 14, and releases at 15.
        if (step >= 1 && step <= kDragMoves) {
          const float t = static_cast<float>(step) / static_cast<float>(kDragMoves);
          Pointer(a.x + (a.to_x - a.x) * t, a.y + (a.to_y - a.y) * t, true);
        }
        if (step == kDragMoves + 1) Pointer(a.to_x, a.to_y, false);
        break;
    }
  }
}

}  // namespace riposte::app
