#include "app/key_script.h"

#include "platform/engine/input.h"

namespace riposte::app {

KeyScript::KeyScript(std::vector<KeyAction> actions) : actions_(std::move(actions)) {
  if (actions_.empty()) return;
  // Beside the pointer script's phase, so keys and gestures of one frame land together.
  phase_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 901, "key script",
                                    [this] { Prepare(++frames_run_); });
  Prepare(0);
}

KeyScript::~KeyScript() {
  if (actions_.empty()) return;
  engine::FramePhases::Remove(phase_);
  // A key still held when the run ends is let go, so nothing after it sees it held.
  for (const KeyAction& a : actions_) {
    if (frames_run_ >= a.frame && frames_run_ <= a.until) engine::InputDriver::SetKey(a.key, false);
  }
}

void KeyScript::Prepare(long long framesRun) {
  // Downs after ups, so a key held again right after it was let go is down in that frame.
  for (const KeyAction& a : actions_) {
    if (framesRun == a.until + 1) engine::InputDriver::SetKey(a.key, false);
  }
  for (const KeyAction& a : actions_) {
    if (framesRun == a.frame) engine::InputDriver::SetKey(a.key, true);
  }
}

}  // namespace riposte::app
