#pragma once
// Routines: the engine's step-wise enumerators, and the wait instructions they yield.
//
// A Routine is what StartCoroutine takes and what game code drives by hand (MoveNext,
// Current, Dispose). It is a copyable handle: copies share one routine, compare equal and
// hash alike, so a Routine can be a map key. A default-constructed Routine is empty.
//
// Write routines as C++20 coroutines:
//
//   engine::Routine Blink(engine::Ref<Lamp> lamp, int times) {
//     for (int i = 0; i < times; ++i) {
//       if (lamp) lamp->Toggle();
//       co_yield engine::WaitForSeconds{0.5f};
//     }
//   }
//
// Nothing runs when the routine is created; the body starts at the first MoveNext.
//
// Lifetime rule: a routine's frame outlives the call that created it, so a routine must take
// its parameters by value (never by reference or string_view to a temporary). A capturing
// lambda coroutine dangles: its captures live in the lambda object, which is usually gone by
// the first MoveNext. Pass what the body needs as by-value parameters of the lambda instead:
//   [](int n) -> engine::Routine { ... }(n)
// A member function routine uses `this`: its object must outlive the routine (routines
// started on a behaviour are dropped when the behaviour dies).
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/engine/async_operation.h"

namespace engine {

class Coroutine;
class Yield;

namespace detail {
struct RoutineState;
struct CoroutineTask;
}  // namespace detail

// Wait this many seconds of scaled game time (Time::time). 0 or less waits one frame.
struct WaitForSeconds {
  float seconds = 0.0f;
};

// Wait this many seconds of real time (Time::realtimeSinceStartup), whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
};

// Resume at the end of the frame, after every LateUpdate.
struct WaitForEndOfFrame {};

// A wait whose test the scheduler asks once per frame; the routine resumes when it is false.
class CustomYieldInstruction {
 public:
  virtual ~CustomYieldInstruction() = default;
  virtual bool keepWaiting() = 0;
};

// Resumes once the predicate is true.
class WaitUntil : public CustomYieldInstruction {
 public:
  explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  bool keepWaiting() override { return !predicate_(); }

 private:
  std::function<bool()> predicate_;
};

// Resumes once the predicate is false.
class WaitWhile : public CustomYieldInstruction {
 public:
  explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  bool keepWaiting() override { return predicate_(); }

 private:
  std::function<bool()> predicate_;
};

namespace detail {
template <class T>
concept AsyncOperationType = std::is_convertible_v<T*, AsyncOperation*>;
template <class T>
concept CustomWaitType = std::is_convertible_v<T*, CustomYieldInstruction*>;
template <class T>
concept CustomWaitValue = CustomWaitType<std::remove_cvref_t<T>>;
}  // namespace detail

// A hand-written routine (wrap it with Routine::FromEnumerator).
class Enumerator {
 public:
  virtual ~Enumerator() = default;
  virtual bool MoveNext() = 0;
  virtual Yield Current() const = 0;
  virtual void Dispose() {}
};

class Routine {
 public:
  struct promise_type;

  Routine() = default;

  // Empty when `enumerator` is null.
  static Routine FromEnumerator(std::shared_ptr<Enumerator> enumerator);
  // Each MoveNext calls `step`, which sets the yielded value and returns false at the end.
  static Routine FromFunction(std::function<bool(Yield&)> step);

  // Runs the routine to its next yield. False once it has ended (and for an empty handle).
  // An exception from the body propagates out of here and the routine counts as ended.
  // Resuming a routine from inside its own step throws std::logic_error.
  bool MoveNext();
  // The value of the last yield (a next-frame wait before the first step).
  const Yield& Current() const;
  // Ends the routine: its frame is destroyed (at once, or after the step that called this),
  // and MoveNext returns false from then on.
  void Dispose();
  // Routines cannot be rewound: always throws std::logic_error.
  void Reset();

  // True once the routine has ended, was disposed or threw (and for an empty handle).
  bool ended() const;

  explicit operator bool() const { return state_ != nullptr; }
  friend bool operator==(const Routine& a, const Routine& b) { return a.state_ == b.state_; }
  size_t hash() const { return std::hash<const void*>()(state_.get()); }

 private:
  explicit Routine(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::RoutineState> state_;
};

// What a routine yielded: which wait the scheduler applies before the next step.
class Yield {
 public:
  enum class Kind {
    NextFrame,        // nullptr
    Seconds,          // WaitForSeconds
    SecondsRealtime,  // WaitForSecondsRealtime
    EndOfFrame,       // WaitForEndOfFrame
    Routine,          // a nested routine, run as a child coroutine
    AsyncOperation,   // until isDone
    Custom,           // until keepWaiting() is false
    Coroutine,        // until an already started coroutine has ended
  };

  Yield() = default;
  Yield(std::nullptr_t) {}  // NOLINT: implicit, for co_yield
  Yield(WaitForSeconds w) : kind_(Kind::Seconds), seconds_(w.seconds) {}  // NOLINT
  Yield(WaitForSecondsRealtime w)                                         // NOLINT
      : kind_(Kind::SecondsRealtime), seconds_(w.seconds) {}
  Yield(WaitForEndOfFrame) : kind_(Kind::EndOfFrame) {}  // NOLINT
  Yield(engine::Routine routine)                         // NOLINT
      : kind_(Kind::Routine), payload_(std::move(routine)) {}
  template <detail::AsyncOperationType T>
  Yield(std::shared_ptr<T> op)  // NOLINT
      : kind_(Kind::AsyncOperation), payload_(std::shared_ptr<AsyncOperation>(std::move(op))) {}
  template <detail::CustomWaitType T>
  Yield(std::shared_ptr<T> wait)  // NOLINT
      : kind_(Kind::Custom), payload_(std::shared_ptr<CustomYieldInstruction>(std::move(wait))) {}
  // A custom wait by value, e.g. `co_yield engine::WaitUntil([&] { return ready; });`.
  template <detail::CustomWaitValue T>
  Yield(T&& wait)  // NOLINT
      : kind_(Kind::Custom),
        payload_(std::shared_ptr<CustomYieldInstruction>(
            std::make_shared<std::remove_cvref_t<T>>(std::forward<T>(wait)))) {}
  Yield(const engine::Coroutine& coroutine);  // NOLINT

  Kind kind() const { return kind_; }
  bool isNextFrame() const { return kind_ == Kind::NextFrame; }
  // For Seconds and SecondsRealtime; 0 otherwise.
  float seconds() const { return seconds_; }
  // The nested routine (empty unless kind() is Routine).
  const engine::Routine& routine() const;
  // Null unless kind() is AsyncOperation.
  std::shared_ptr<AsyncOperation> asyncOperation() const;
  // Null unless kind() is Custom.
  std::shared_ptr<CustomYieldInstruction> custom() const;
  // Empty unless kind() is Coroutine.
  engine::Coroutine coroutine() const;

 private:
  friend class CoroutineScheduler;
  Kind kind_ = Kind::NextFrame;
  float seconds_ = 0.0f;
  std::variant<std::monostate, engine::Routine, std::shared_ptr<AsyncOperation>,
               std::shared_ptr<CustomYieldInstruction>, std::shared_ptr<detail::CoroutineTask>>
      payload_;
};

struct Routine::promise_type {
  Yield current;
  std::exception_ptr error;

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  std::suspend_always yield_value(Yield value) {
    current = std::move(value);
    return {};
  }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

}  // namespace engine

template <>
struct std::hash<engine::Routine> {
  size_t operator()(const engine::Routine& r) const noexcept { return r.hash(); }
};
