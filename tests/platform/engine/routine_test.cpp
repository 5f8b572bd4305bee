/*
 * Drives routines without a player loop: MoveNext advances one step, and Current then shows the
 * wait that step yielded, which is inspected here and not waited for. The small coroutines write
 * to logs, flags and counters owned by the test bodies, so a test can tell how far a body ran and
 * when its frame was destroyed. The tests go from plain stepping to shared handles, disposal,
 * exceptions and re-entry, then to enumerators and functions wrapped as routines and the kinds of
 * wait.
 */
#include "platform/engine/routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using engine::Routine;
using engine::Yield;

// The -1 is pushed only when the body is resumed after its last yield: with steps = 2, three
// MoveNext calls leave 0, 1, -1.
Routine Counter(std::vector<int>* log, int steps) {
  for (int i = 0; i < steps; ++i) {
    log->push_back(i);
    co_yield engine::WaitForSeconds{static_cast<float>(i)};
  }
  log->push_back(-1);
}

// Notes its destruction, to see when a routine's frame goes.
struct RoutineSentinel {
  bool* destroyed;
  ~RoutineSentinel() { *destroyed = true; }
};

// Loops forever, so the sentinel can only go with the frame. It exists only after a first
// MoveNext, since the body does not start before that.
Routine Guarded(bool* destroyed) {
  RoutineSentinel s{destroyed};
  for (;;) co_yield nullptr;
}

Routine Throws(int after) {
  for (int i = 0; i < after; ++i) co_yield nullptr;
  throw std::runtime_error("boom");
}

TEST(RoutineTest, DrivenByHandYieldsInOrderAndEnds) {
  std::vector<int> log;
  Routine r = Counter(&log, 2);
  EXPECT_TRUE(log.empty()) << "nothing runs before the first MoveNext";
  EXPECT_TRUE(r.Current().isNextFrame());

  ASSERT_TRUE(r.MoveNext());
  EXPECT_EQ(r.Current().kind(), Yield::Kind::Seconds);
  EXPECT_EQ(r.Current().seconds(), 0.0f);
  ASSERT_TRUE(r.MoveNext());
  EXPECT_EQ(r.Current().seconds(), 1.0f);
  EXPECT_FALSE(r.MoveNext());
  EXPECT_TRUE(r.ended());
  EXPECT_FALSE(r.MoveNext()) << "stays ended";
  EXPECT_EQ(log, (std::vector<int>{0, 1, -1}));

  // A routine cannot be rewound; Reset throws instead of starting over.
  EXPECT_THROW(r.Reset(), std::logic_error);
  Routine empty;
  EXPECT_FALSE(empty);
  EXPECT_FALSE(empty.MoveNext());
  EXPECT_TRUE(empty.Current().isNextFrame());
}

TEST(RoutineTest, CopiesShareOneRoutineAndServeAsMapKeys) {
  std::vector<int> log;
  Routine a = Counter(&log, 3);
  Routine b = a;
  Routine other = Counter(&log, 3);
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a == other);
  // The step through a yields 0 seconds and the one through b yields 1, so a then reads 1.
  ASSERT_TRUE(a.MoveNext());
  ASSERT_TRUE(b.MoveNext());
  EXPECT_EQ(a.Current().seconds(), 1.0f) << "both handles advance one routine";

  // Hash and equality follow the shared routine: b finds the entry made with a, while other, built
  // from the same arguments, has its own.
  std::unordered_map<Routine, int> jobs;
  jobs[a] = 1;
  jobs[other] = 2;
  EXPECT_EQ(jobs.at(b), 1);
  EXPECT_EQ(jobs.size(), 2u);
}

TEST(RoutineTest, DisposeDestroysTheFrame) {
  bool destroyed = false;
  Routine r = Guarded(&destroyed);
  ASSERT_TRUE(r.MoveNext());
  Routine copy = r;
  r.Dispose();
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(copy.MoveNext());
  r.Dispose();  // twice is harmless

  bool dropped = false;
  {
    Routine last = Guarded(&dropped), started = last;
    started.MoveNext();
  }
  EXPECT_TRUE(dropped) << "the last handle going destroys the frame";
}

TEST(RoutineTest, ExceptionPropagatesAndEndsTheRoutine) {
  Routine r = Throws(1);
  ASSERT_TRUE(r.MoveNext());
  // The exception leaves through MoveNext to the caller and ends the routine, so the next call
  // returns false and does not throw again.
  EXPECT_THROW(r.MoveNext(), std::runtime_error);
  EXPECT_TRUE(r.ended());
  EXPECT_FALSE(r.MoveNext());
}

// The inner MoveNext arrives while the outer one is still running this body. The error is caught
// here, so the body reaches its yield and the outer step succeeds.
Routine ResumesItself(Routine* self, bool* threw) {
  try {
    self->MoveNext();
  } catch (const std::logic_error&) {
    *threw = true;
  }
  co_yield nullptr;
}

Routine DisposesItself(Routine* self, int* steps) {
  ++*steps;
  // The frame is still executing, so its destruction has to wait until this step reaches the
  // yield; the second increment is not reached.
  self->Dispose();
  co_yield nullptr;
  ++*steps;
}

TEST(RoutineTest, ReentryThrowsAndDisposeFromInsideTakesEffectAfterTheStep) {
  bool threw = false;
  // Declared empty first so that its address can be passed in. The body reads the pointer at the
  // first MoveNext, when the routine has been assigned.
  Routine a;
  a = ResumesItself(&a, &threw);
  EXPECT_TRUE(a.MoveNext());
  EXPECT_TRUE(threw);

  int steps = 0;
  Routine b;
  b = DisposesItself(&b, &steps);
  EXPECT_TRUE(b.MoveNext()) << "the step that disposed still yielded";
  EXPECT_FALSE(b.MoveNext());
  EXPECT_EQ(steps, 1);
}

class Countdown : public engine::Enumerator {
 public:
  explicit Countdown(int n, bool* disposed) : n_(n), disposed_(disposed) {}
  // Compares before decrementing, so Current sees the lowered value: starting from 2, the steps
  // give 1 and 0, and the third call returns false.
  bool MoveNext() override { return n_-- > 0; }
  Yield Current() const override { return engine::WaitForSecondsRealtime{float(n_)}; }
  void Dispose() override { *disposed_ = true; }

 private:
  int n_;
  bool* disposed_;
};

TEST(RoutineTest, HandWrittenRoutines) {
  bool disposed = false;
  Routine r = Routine::FromEnumerator(std::make_shared<Countdown>(2, &disposed));
  ASSERT_TRUE(r.MoveNext());
  EXPECT_EQ(r.Current().kind(), Yield::Kind::SecondsRealtime);
  EXPECT_EQ(r.Current().seconds(), 1.0f);
  r.Dispose();
  EXPECT_TRUE(disposed);
  EXPECT_FALSE(r.MoveNext());
  EXPECT_FALSE(Routine::FromEnumerator(nullptr));

  int calls = 0;
  // The return value says whether this call produced a step. The third call returns false, so
  // three calls make two steps.
  Routine f = Routine::FromFunction([&calls](Yield& out) {
    out = engine::WaitForEndOfFrame{};
    return ++calls < 3;
  });
  int steps = 0;
  while (f.MoveNext()) {
    EXPECT_EQ(f.Current().kind(), Yield::Kind::EndOfFrame);
    ++steps;
  }
  EXPECT_EQ(steps, 2);
}

struct Op : engine::AsyncOperation {};
struct Flag : engine::CustomYieldInstruction {
  bool keepWaiting() override { return false; }
};

Routine YieldsEveryKind(Routine nested, std::shared_ptr<Op> op) {
  co_yield nullptr;
  co_yield engine::WaitForSeconds{1.5f};
  co_yield engine::WaitForSecondsRealtime{2.5f};
  co_yield engine::WaitForEndOfFrame{};
  co_yield nested;
  co_yield op;
  co_yield std::make_shared<Flag>();
  co_yield engine::WaitUntil([] { return true; });
}

TEST(RoutineTest, YieldCarriesEveryKindOfWait) {
  // Only carried as a wait and not stepped, so its exception is not reached.
  Routine nested = Throws(5);
  auto op = std::make_shared<Op>();
  Routine r = YieldsEveryKind(nested, op);
  using K = Yield::Kind;
  std::vector<K> kinds;
  while (r.MoveNext()) kinds.push_back(r.Current().kind());
  EXPECT_EQ(kinds, (std::vector<K>{K::NextFrame, K::Seconds, K::SecondsRealtime, K::EndOfFrame,
                                   K::Routine, K::AsyncOperation, K::Custom, K::Custom}));

  Yield y = nested;
  EXPECT_EQ(y.routine(), nested);
  EXPECT_EQ(Yield(op).asyncOperation(), op);
  EXPECT_FALSE(y.custom());
  EXPECT_FALSE(y.asyncOperation());
  EXPECT_TRUE(Yield(engine::WaitWhile([] { return true; })).custom()->keepWaiting());
}

}  // namespace
