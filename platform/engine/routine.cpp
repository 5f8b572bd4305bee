/*
 * Drives C++ coroutine frames and hand-written enumerators through one shared state, so callers
 * step both kinds alike. The factories fill in either the frame or the enumerator; a step function
 * is wrapped as an enumerator first. MoveNext runs one step and stores the yielded value for
 * Current. Ending, throwing and disposing lead to Release, after which the state stays ended for
 * every handle sharing it.
 */
#include "platform/engine/routine.h"

#include <stdexcept>

namespace engine {
namespace detail {

// One routine, shared by every Routine handle to it.
struct RoutineState {
  using Frame = std::coroutine_handle<Routine::promise_type>;

  Frame frame;                             // a C++ coroutine routine
  std::shared_ptr<Enumerator> enumerator;  // a hand-written one
  Yield current;
  bool ended = false;
  bool running = false;
  bool dispose_pending = false;  // Dispose called from inside the step

  ~RoutineState() { Release(); }

  // Sets ended before anything is torn down, so a MoveNext or Dispose arriving from a destructor
  // returns early. A second call finds nothing left to free.
  void Release() {
    ended = true;
    if (frame) {
      // Clear first: destroying the frame runs destructors that may reach this state again.
      Frame f = std::exchange(frame, {});
      f.destroy();
    }
    enumerator.reset();
  }
};

namespace {

// Hands the step the same Yield on each call, so a step that returns true without setting it
// repeats its last wait: after WaitForSeconds{0.5f}, another 0.5 seconds.
class FunctionEnumerator : public Enumerator {
 public:
  explicit FunctionEnumerator(std::function<bool(Yield&)> step) : step_(std::move(step)) {}
  bool MoveNext() override { return step_(current_); }
  Yield Current() const override { return current_; }

 private:
  std::function<bool(Yield&)> step_;
  Yield current_;
};

// Clears the running flag however the step leaves.
struct RunningScope {
  RoutineState& s;
  explicit RunningScope(RoutineState& state) : s(state) { s.running = true; }
  ~RunningScope() { s.running = false; }
};

}  // namespace
}  // namespace detail

Routine Routine::promise_type::get_return_object() {
  auto state = std::make_shared<detail::RoutineState>();
  state->frame = detail::RoutineState::Frame::from_promise(*this);
  return Routine(std::move(state));
}

Routine Routine::FromEnumerator(std::shared_ptr<Enumerator> enumerator) {
  if (!enumerator) return Routine();
  auto state = std::make_shared<detail::RoutineState>();
  state->enumerator = std::move(enumerator);
  return Routine(std::move(state));
}

Routine Routine::FromFunction(std::function<bool(Yield&)> step) {
  if (!step) return Routine();
  return FromEnumerator(std::make_shared<detail::FunctionEnumerator>(std::move(step)));
}

bool Routine::MoveNext() {
  if (!state_ || state_->ended) return false;
  if (state_->running) throw std::logic_error("routine resumed from inside its own step");
  auto keep = state_;  // the body may drop the last other handle
  detail::RoutineState& s = *keep;
  bool more = false;
  {
    detail::RunningScope running(s);
    if (s.frame) {
      s.frame.resume();
      auto& promise = s.frame.promise();
      if (promise.error) {
        // Taken out of the promise first, since Release destroys the frame and the promise with
        // it.
        auto error = std::exchange(promise.error, nullptr);
        s.Release();
        std::rethrow_exception(error);
      }
      more = !s.frame.done();
      if (more) s.current = std::move(promise.current);
    } else {
      try {
        more = s.enumerator->MoveNext();
        if (more) s.current = s.enumerator->Current();
      } catch (...) {
        s.Release();
        throw;
      }
    }
  }
  // A step that disposes its own routine and then yields still returns true this once; the next
  // call returns false. Enumerator::Dispose runs for a requested dispose, not for a plain end.
  if (!more || s.dispose_pending) {
    if (s.dispose_pending && s.enumerator) s.enumerator->Dispose();
    s.Release();
  }
  return more;
}

// The reference points into the shared state: it holds while some handle keeps that state, and the
// next yield overwrites the value.
const Yield& Routine::Current() const {
  static const Yield kNone;
  return state_ ? state_->current : kNone;
}

void Routine::Dispose() {
  if (!state_ || state_->ended) return;
  if (state_->running) {
    state_->dispose_pending = true;
    return;
  }
  // Enumerator::Dispose may drop the last other handle; this copy keeps the state alive until
  // Release is done.
  auto keep = state_;
  if (keep->enumerator) keep->enumerator->Dispose();
  keep->Release();
}

void Routine::Reset() {
  throw std::logic_error("routines cannot be reset");
}

bool Routine::ended() const {
  return !state_ || state_->ended;
}

const Routine& Yield::routine() const {
  static const Routine kNone;
  auto* r = std::get_if<engine::Routine>(&payload_);
  return r ? *r : kNone;
}

std::shared_ptr<AsyncOperation> Yield::asyncOperation() const {
  auto* p = std::get_if<std::shared_ptr<AsyncOperation>>(&payload_);
  return p ? *p : nullptr;
}

std::shared_ptr<CustomYieldInstruction> Yield::custom() const {
  auto* p = std::get_if<std::shared_ptr<CustomYieldInstruction>>(&payload_);
  return p ? *p : nullptr;
}

}  // namespace engine
