#pragma once
// A hook around a fighter's control step, the inputs it feeds and the controls a person
// presses, for recording a fight's inputs and replaying them. One fight runs at a time, so the
// hook is process-wide; without one every fighter runs its own control.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace riposte {

class Fighter;
class MoveData;
struct InputState;

// What a person does to the fight from outside it, between its ticks: a control pressed or let
// go (a key, a touch, a second controller; `player` the input side, 0 the player's, 1 the
// second, `code` the control as the fight's controls number them), or the fight paused or
// resumed.
struct ControlPress {
  // Leave: the player left the fight from the pause panel.
  enum class Kind : uint8_t { Press, Release, Pause, Resume, Leave };
  Kind kind = Kind::Press;
  int32_t player = 0;
  int32_t code = 0;
  friend bool operator==(const ControlPress&, const ControlPress&) = default;
};

class ControlHook {
 public:
  virtual ~ControlHook() = default;

  // The fighter's control step of the tick (only reached while it fights). `own` runs the
  // fighter's own control, the input pass or the AI: a recording hook calls it, a replaying
  // hook feeds the fighter from its record instead.
  virtual void RunControl(Fighter& fighter, const std::function<void()>& own) = 0;
  // An input fed to the fighter; `feed` does the feeding. Nested feeds come through here too.
  virtual bool FeedInput(Fighter& fighter, const InputState& state, const std::function<bool()>& feed) {
    (void)fighter;
    (void)state;
    return feed();
  }
  // A move requested of the fighter; `request` stores the request.
  virtual void RequestMove(Fighter& fighter, const std::shared_ptr<MoveData>& move, int direction,
                           bool relativeStart, int startFrame, const std::function<void()>& request) {
    (void)fighter;
    (void)move;
    (void)direction;
    (void)relativeStart;
    (void)startFrame;
    request();
  }

  // The presses that take effect now, at the start of the fight's update before any fighter
  // moves, in the order they came: a recording hook writes them down, a replaying hook puts its
  // record's in their place.
  virtual void TakePresses(std::vector<ControlPress>& presses) { (void)presses; }

  // Null when none is installed.
  static ControlHook* Current();
};

// Installs a hook for its own lifetime; the one before it comes back after.
class ScopedControlHook {
 public:
  explicit ScopedControlHook(ControlHook* hook);
  ~ScopedControlHook();
  ScopedControlHook(const ScopedControlHook&) = delete;
  ScopedControlHook& operator=(const ScopedControlHook&) = delete;

 private:
  ControlHook* previous_ = nullptr;
};

}  // namespace riposte
