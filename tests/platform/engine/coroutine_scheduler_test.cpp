/*
 * Runs scripted routines through the scheduler and checks the exact frame and phase in which each
 * step happens. A routine notes a line before each yield and at its end, and the fixture's Frame
 * moves a hand-set clock and calls the two passes in the order of a game loop. The expected lists
 * therefore fix both order and timing: "a1@2a" is step a1, in frame 2, in the pass after update.
 * Stopping, failures, nesting, dead owners and the default clock are checked the same way, through
 * the lines that appear or stay away.
 */
#include "platform/engine/coroutine_scheduler.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "platform/engine/time.h"

namespace {

using engine::Coroutine;
using engine::CoroutineScheduler;
using engine::Routine;
using engine::Yield;
using Lines = std::vector<std::string>;

// A bare object to own routines: it gives them a lifetime to follow and an instance id for logged
// exceptions.
class Owner : public engine::Object {
 public:
  explicit Owner(std::string name = "owner") : Object(std::move(name)) {}
};

// Scaled and real time are separate fields, so a test can freeze one and let the other run on.
// Nothing moves unless a test changes it.
struct TestClock : engine::SchedulerClock {
  double scaled = 0.0;
  double real = 0.0;
  int64_t frame_count = 0;
  double time() override { return scaled; }
  double realtime() override { return real; }
  int64_t frame() override { return frame_count; }
};

// What ran, tagged with the frame and the phase it ran in: u (update), a (after update),
// e (end of frame).
struct Recorder {
  Lines lines;
  TestClock* clock = nullptr;
  char phase = 'u';
  void Note(const std::string& what) {
    lines.push_back(fmt::format("{}@{}{}", what, clock->frame_count, phase));
  }
};

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The recorder borrows the clock that the scheduler shares, so tags and waits go by the same
    // frame number.
    rec.clock = clock.get();
    scheduler.SetClock(clock);
  }

  // The exceptions logged so far, as "message / context instance id".
  Lines Exceptions() const {
    Lines out;
    for (const auto& e : log.entries()) {
      if (e.type == engine::LogType::Exception) {
        out.push_back(fmt::format("{} / {}", e.message, e.context_id));
      }
    }
    return out;
  }
  static std::string Logged(std::string_view message, const engine::Object* context) {
    // A null context is written as id 0, matching entries that were logged without an object.
    return fmt::format("{} / {}", message, context ? context->GetInstanceID() : 0);
  }

  // One frame of the loop: the clocks advance, Update runs `update`, then both passes.
  void Frame(double dt = 0.25, double real_dt = 0.25, const std::function<void()>& update = {}) {
    // The frame number goes up before any step runs, so the first call is frame 1 and whatever
    // starts before it is tagged frame 0.
    ++clock->frame_count;
    clock->scaled += dt;
    clock->real += real_dt;
    rec.phase = 'u';
    if (update) update();
    rec.phase = 'a';
    scheduler.ResumeAfterUpdate();
    rec.phase = 'e';
    scheduler.ResumeEndOfFrame();
    // Back to 'u', so that routines started between two frames are tagged with the last frame's
    // number and 'u', as in "parent0@3u".
    rec.phase = 'u';
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  std::shared_ptr<TestClock> clock = std::make_shared<TestClock>();
  CoroutineScheduler scheduler;
  Recorder rec;
  Owner owner;
  engine::LogCapture log;
};

// Notes "<name><i>" before its i-th yield and "<name>$" when it ends.
Routine Script(Recorder* rec, std::string name, std::vector<Yield> yields) {
  // The name and the yields are parameters by value, so the suspended routine keeps its own
  // copies. The recorder is held by pointer and must outlive the routine.
  for (size_t i = 0; i < yields.size(); ++i) {
    rec->Note(name + std::to_string(i));
    co_yield yields[i];
  }
  rec->Note(name + "$");
}

TEST_F(SchedulerTest, FirstStepRunsInsideStartAndThenOneStepPerFrame) {
  Coroutine c = scheduler.Start(&owner, Script(&rec, "a", {nullptr, nullptr}));
  EXPECT_EQ(rec.lines, Lines{"a0@0u"});
  EXPECT_TRUE(c);
  EXPECT_FALSE(c.done());
  EXPECT_EQ(scheduler.RunningCount(&owner), 1u);

  // A second pass in the same frame does not step it again.
  scheduler.ResumeAfterUpdate();
  EXPECT_EQ(rec.lines.size(), 1u);

  // Two yields need two resumes: a1 in frame 1 and the end in frame 2. The third frame must add
  // nothing.
  Frames(3);
  EXPECT_EQ(rec.lines, (Lines{"a0@0u", "a1@1a", "a$@2a"}));
  EXPECT_TRUE(c.done());
  EXPECT_EQ(scheduler.RunningCount(&owner), 0u);

  Coroutine at_once = scheduler.Start(&owner, Script(&rec, "b", {}));
  EXPECT_FALSE(at_once) << "a routine that ends in its first step gives an empty handle";
  EXPECT_TRUE(at_once.done());
  EXPECT_FALSE(scheduler.Start(&owner, Routine()));
}

TEST_F(SchedulerTest, StartedInUpdateWaitsForTheNextFrameStartedInAPassToo) {
  Frame(0.25, 0.25, [&] { scheduler.Start(&owner, Script(&rec, "u", {nullptr})); });
  // A routine that starts another during a pass: the new one is not resumed in that pass.
  scheduler.Start(&owner, Routine::FromFunction([this, n = 0](Yield&) mutable {
    // n counts the calls: the first happens inside Start, and the second, in the pass of frame 2,
    // starts "p" and then ends this routine by returning false.
    if (n++ == 1) scheduler.Start(&owner, Script(&rec, "p", {nullptr}));
    return n < 2;
  }));
  Frames(2);
  // "u" began during the update of frame 1, yet the pass of that same frame leaves it alone; "p"
  // likewise waits from frame 2 to frame 3.
  EXPECT_EQ(rec.lines, (Lines{"u0@1u", "u$@2a", "p0@2a", "p$@3a"}));
}

struct WaitCase {
  const char* name;
  Yield yield;
  double dt, real_dt;
  int resumes_at;  // frame; 0: not within 8 frames
};

TEST_F(SchedulerTest, WaitsResumeOnTheirClock) {
  // At 0.25 s a frame, 1 s is reached in frame 4 and 0.5 s in frame 2. Zero, negative and empty
  // waits still cost one frame: none of them resumes inside Start.
  const WaitCase cases[] = {
      {"next frame", nullptr, 0.25, 0.25, 1},
      {"zero seconds", engine::WaitForSeconds{0.0f}, 0.25, 0.25, 1},
      {"negative seconds", engine::WaitForSeconds{-1.0f}, 0.25, 0.25, 1},
      {"scaled", engine::WaitForSeconds{1.0f}, 0.25, 0.25, 4},
      {"scaled, time scale 0", engine::WaitForSeconds{1.0f}, 0.0, 0.25, 0},
      {"realtime, time scale 0", engine::WaitForSecondsRealtime{1.0f}, 0.0, 0.25, 4},
      {"realtime, slow motion", engine::WaitForSecondsRealtime{0.5f}, 0.01, 0.25, 2},
      {"realtime zero", engine::WaitForSecondsRealtime{0.0f}, 0.0, 0.0, 1},
      {"null custom wait", std::shared_ptr<engine::CustomYieldInstruction>(), 0, 0, 1},
      {"null operation", std::shared_ptr<engine::AsyncOperation>(), 0, 0, 1},
      {"empty routine", Routine(), 0, 0, 1},
      {"empty coroutine", Coroutine(), 0, 0, 1},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    *clock = TestClock{};
    rec.lines.clear();
    scheduler.Start(&owner, Script(&rec, "w", {c.yield}));
    // Ends early once the second line appears; a wait that never resumes uses up all 8 frames.
    for (int f = 1; f <= 8 && rec.lines.size() < 2; ++f) Frame(c.dt, c.real_dt);
    Lines expected{"w0@0u"};
    if (c.resumes_at) expected.push_back(fmt::format("w$@{}a", c.resumes_at));
    EXPECT_EQ(rec.lines, expected);
    // The wait at time scale 0 is still pending here; left running, it could write into the next
    // case's lines.
    scheduler.StopAll(&owner);
  }
}

TEST_F(SchedulerTest, ScaledWaitFreezesWhileRealtimeWaitGoesOn) {
  scheduler.Start(&owner, Script(&rec, "s", {engine::WaitForSeconds{1.0f}}));
  scheduler.Start(&owner, Script(&rec, "r", {engine::WaitForSecondsRealtime{1.0f}}));
  Frame(0.5, 0.5);
  // Real time reaches 1 s in frame 2. Scaled time stands at 0.5 s through frames 2 to 6 and gets
  // its other half in frame 7.
  for (int i = 0; i < 5; ++i) Frame(0.0, 0.5);  // time scale 0
  Frame(0.5, 0.5);
  EXPECT_EQ(rec.lines, (Lines{"s0@0u", "r0@0u", "r$@2a", "s$@7a"}));
}

TEST_F(SchedulerTest, EndOfFrameWaitResumesAtTheEndOfTheSameFrame) {
  Frame(0.25, 0.25, [&] {
    scheduler.Start(&owner, Script(&rec, "e",
                                   {engine::WaitForEndOfFrame{}, nullptr,
                                    engine::WaitForEndOfFrame{}, engine::WaitForEndOfFrame{}}));
  });
  Frames(3);
  // A wait yielded in the end-of-frame pass itself is not served again by that pass: e3 runs at
  // the end of frame 2, and the routine ends at the end of frame 3.
  EXPECT_EQ(rec.lines, (Lines{"e0@1u", "e1@1e", "e2@2a", "e3@2e", "e$@3e"}));
}

Routine StopsItself(Recorder* rec, CoroutineScheduler* scheduler, Owner* owner,
                    std::shared_ptr<Coroutine> self) {
  // This step runs inside Start, before the caller has a handle to store in self, so the stop has
  // to come after the first yield.
  rec->Note("x0");
  co_yield nullptr;
  rec->Note("x1");
  scheduler->Stop(owner, *self);
  // Stop does not cut off a running step: the code goes on to its next yield, but what it yields
  // there is not started and it is never resumed.
  rec->Note("x1 after stop");
  co_yield Script(rec, "never started", {});
  rec->Note("x2");
}

TEST_F(SchedulerTest, StoppedRoutineRunsNothingMore) {
  // The routine is kept as a variable because it is stopped by naming it, while "c" is stopped
  // through the handle that Start returned.
  Routine waits = Script(&rec, "w", {engine::WaitForSeconds{1.0f}, nullptr});
  scheduler.Start(&owner, waits);
  Coroutine c = scheduler.Start(&owner, Script(&rec, "c", {engine::WaitForSeconds{1.0f}}));
  auto self = std::make_shared<Coroutine>();
  *self = scheduler.Start(&owner, StopsItself(&rec, &scheduler, &owner, self));
  Frame();
  scheduler.Stop(&owner, waits);
  scheduler.Stop(&owner, c);
  // Takes scaled time to 2.25 s, well past both 1 s waits, so the missing lines show that the
  // stops worked.
  Frames(8);
  EXPECT_EQ(rec.lines, (Lines{"w0@0u", "c0@0u", "x0@0u", "x1@1a", "x1 after stop@1a"}));
  EXPECT_TRUE(c.done());
  EXPECT_FALSE(waits.ended()) << "stopping does not dispose the caller's routine";
  EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(SchedulerTest, StopWithAForeignHandleIsANoOp) {
  Owner other("other");
  Routine r = Script(&rec, "a", {nullptr, nullptr});
  Coroutine c = scheduler.Start(&owner, r);
  CoroutineScheduler elsewhere;
  // Same owner but another scheduler, so neither the owner nor a live handle alone is enough to
  // match.
  Coroutine foreign = elsewhere.Start(&owner, Script(&rec, "f", {nullptr}));

  scheduler.Stop(&other, c);
  scheduler.Stop(&other, r);
  scheduler.StopAll(&other);
  scheduler.Stop(&owner, Coroutine());
  scheduler.Stop(&owner, Routine());
  scheduler.Stop(&owner, foreign);
  // Stopping a routine that was never started must not run it either: its name is absent from the
  // lines below.
  scheduler.Stop(&owner, Script(&rec, "never started", {}));
  // The handle is valid, but a null owner does not act as a wildcard.
  scheduler.Stop(nullptr, c);
  EXPECT_EQ(scheduler.RunningCount(&owner), 1u);
  EXPECT_FALSE(foreign.done());
  Frames(2);
  EXPECT_EQ(rec.lines, (Lines{"a0@0u", "f0@0u", "a1@1a", "a$@2a"}));
}

Routine FailsAt(Recorder* rec, std::string name, int step) {
  for (int i = 0;; ++i) {
    // Step 0 throws inside Start, later steps inside a pass. Without a throw the loop has no end.
    if (i == step) throw std::runtime_error(name + " failed");
    rec->Note(name + std::to_string(i));
    co_yield nullptr;
  }
}

TEST_F(SchedulerTest, ExceptionEndsOnlyThatRoutineAndIsLogged) {
  Owner other("other");
  scheduler.Start(&owner, FailsAt(&rec, "a", 3));
  // The child throws in frame 1. To its parent that is the same as an ordinary end, so the parent
  // goes on in frame 2.
  scheduler.Start(&other, Script(&rec, "parent", {FailsAt(&rec, "child", 1), nullptr}));
  scheduler.Start(&owner, FailsAt(&rec, "b", 9));
  EXPECT_FALSE(scheduler.Start(&owner, FailsAt(&rec, "first", 0)));
  // Here the wait's condition throws, not the routine's body. The waiting routine is ended and the
  // exception is logged once, under that routine's owner.
  auto keeps_throwing =
      std::make_shared<engine::WaitUntil>([]() -> bool { throw std::logic_error("bad wait"); });
  scheduler.Start(&owner, Script(&rec, "wait", {keeps_throwing}));
  Frames(4);
  EXPECT_EQ(rec.lines,
            (Lines{"a0@0u", "parent0@0u", "child0@0u", "b0@0u", "wait0@0u", "a1@1a", "b1@1a",
                   "a2@2a", "parent1@2a", "b2@2a", "parent$@3a", "b3@3a", "b4@4a"}));
  EXPECT_EQ(Exceptions(), (Lines{Logged("std::runtime_error: first failed", &owner),
                                 Logged("std::runtime_error: child failed", &other),
                                 Logged("std::logic_error: bad wait", &owner),
                                 Logged("std::runtime_error: a failed", &owner)}));
  // "b" is the one left: its failing step 9 lies beyond the 4 frames run.
  EXPECT_EQ(scheduler.RunningCount(&owner), 1u);
}

TEST_F(SchedulerTest, NestedRoutineRunsAtOnceAndParentResumesTheFrameAfterItEnds) {
  Routine inner = Script(&rec, "inner", {nullptr});
  Routine child = Script(&rec, "child", {nullptr, inner});
  scheduler.Start(&owner, Script(&rec, "parent", {child, Script(&rec, "quick", {}), nullptr}));
  // The child started within the parent's first step and counts as a routine of the same owner.
  EXPECT_EQ(scheduler.RunningCount(&owner), 2u);
  Frames(6);
  // Each end costs the waiting routine a frame: inner ends in frame 2, child goes on in 3, parent
  // in 4. "quick" ends in its very first step, and the parent still waits until frame 5.
  EXPECT_EQ(rec.lines, (Lines{"parent0@0u", "child0@0u", "child1@1a", "inner0@1a", "inner$@2a",
                              "child$@3a", "parent1@4a", "quick$@4a", "parent2@5a", "parent$@6a"}));
}

TEST_F(SchedulerTest, StoppingParentStopsChildStoppingChildReleasesParent) {
  Routine child = Script(&rec, "child", {engine::WaitForSeconds{10.0f}});
  Coroutine parent = scheduler.Start(&owner, Script(&rec, "parent", {child, nullptr}));
  Frame();
  // The stopped child never writes its end line, and the parent, freed from the 10 s wait, goes on
  // in the next frame.
  scheduler.Stop(&owner, child);
  Frames(2);
  EXPECT_EQ(rec.lines, (Lines{"parent0@0u", "child0@0u", "parent1@2a", "parent$@3a"}));

  rec.lines.clear();
  Routine child2 = Script(&rec, "child", {nullptr, nullptr});
  Coroutine parent2 = scheduler.Start(&owner, Script(&rec, "parent", {child2}));
  // In the other direction nothing is released: the child goes down with its parent, so the count
  // is 0 and no later line appears.
  scheduler.Stop(&owner, parent2);
  EXPECT_EQ(scheduler.RunningCount(&owner), 0u);
  Frames(3);
  EXPECT_EQ(rec.lines, (Lines{"parent0@3u", "child0@3u"}));
}

TEST_F(SchedulerTest, WaitingOnAStartedCoroutine) {
  Coroutine worker = scheduler.Start(&owner, Script(&rec, "worker", {nullptr, nullptr}));
  // Yields the handle of a routine that already runs, so the worker is not started again. It ends
  // in frame 2, and although the waiter comes later in that pass, it resumes in frame 3.
  scheduler.Start(&owner, Script(&rec, "waiter", {worker}));
  Frames(4);
  EXPECT_EQ(rec.lines,
            (Lines{"worker0@0u", "waiter0@0u", "worker1@1a", "worker$@2a", "waiter$@3a"}));
}

struct CountingWait : engine::CustomYieldInstruction {
  int polls = 0;
  int until = 0;
  // Counts before comparing: with until at 3, the first two polls keep waiting and the third lets
  // go.
  bool keepWaiting() override { return ++polls < until; }
};

TEST_F(SchedulerTest, CustomWaitIsPolledOncePerFrameFromTheNextFrame) {
  auto wait = std::make_shared<CountingWait>();
  wait->until = 3;
  scheduler.Start(&owner, Script(&rec, "c", {wait}));
  EXPECT_EQ(wait->polls, 0);
  Frame();
  scheduler.ResumeAfterUpdate();  // a second pass in one frame asks nothing more
  EXPECT_EQ(wait->polls, 1);
  Frames(4);
  // Five frames have passed but the count stays at 3, as a wait that has let go is not asked
  // again.
  EXPECT_EQ(wait->polls, 3);
  EXPECT_EQ(rec.lines, (Lines{"c0@0u", "c$@3a"}));
}

TEST_F(SchedulerTest, AsyncOperationResumesItsWaiterOnALaterFrame) {
  auto op = std::make_shared<engine::AsyncOperation>();
  int completions = 0;
  op->completed().Add(&owner, [&](engine::AsyncOperation& done) {
    ++completions;
    EXPECT_EQ(&done, op.get());
    EXPECT_TRUE(done.isDone());
  });
  // A handler that throws ends the round, so the third one must not be called; the exception is
  // logged without a context object, hence the null below.
  op->completed().Add(&owner, [](engine::AsyncOperation&) { throw std::runtime_error("handler"); });
  op->completed().Add(&owner, [](engine::AsyncOperation&) { ADD_FAILURE() << "after a throw"; });
  scheduler.Start(&owner, Script(&rec, "load", {op}));
  Frames(2);
  op->SetProgress(0.5f);
  EXPECT_EQ(op->progress(), 0.5f);
  EXPECT_FALSE(op->isDone());
  op->Complete();  // at the end of frame 2, as a scene load does
  // The second call must have no effect, which the single completion shows.
  op->Complete();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Exceptions(), Lines{Logged("std::runtime_error: handler", nullptr)});
  EXPECT_TRUE(op->completed().empty()) << "raised once, then let go";
  EXPECT_EQ(op->progress(), 1.0f);
  Frames(1);
  // Completing the operation does not resume the waiter on the spot; the pass of frame 3 does.
  EXPECT_EQ(rec.lines, (Lines{"load0@0u", "load$@3a"}));
}

struct Sentinel {
  bool* destroyed;
  // The flag lives outside the routine, so it can still be read after the routine's frame is gone.
  ~Sentinel() { *destroyed = true; }
};

Routine CoroutineSchedulerGuarded(Recorder* rec, bool* destroyed) {
  // A local of a suspended routine lives in its coroutine frame, so its destructor runs when that
  // frame is destroyed, even though the routine never reaches its end.
  Sentinel s{destroyed};
  rec->Note("g0");
  co_yield nullptr;
  rec->Note("g1");
}

TEST_F(SchedulerTest, RoutinesOfADeadOwnerAreDroppedAtTheNextPass) {
  auto doomed = std::make_unique<Owner>("doomed");
  bool destroyed = false;
  scheduler.Start(doomed.get(), CoroutineSchedulerGuarded(&rec, &destroyed));
  scheduler.Start(nullptr, Script(&rec, "ownerless", {nullptr}));
  doomed.reset();
  // The dead owner's routine is already left out of the count, although its frame still exists
  // until the next pass. The one started without an owner is counted and runs to its end.
  EXPECT_EQ(scheduler.RunningCount(), 1u);
  EXPECT_FALSE(destroyed);
  Frame();
  EXPECT_TRUE(destroyed) << "the dropped routine's frame is destroyed";
  EXPECT_EQ(rec.lines, (Lines{"g0@0u", "ownerless0@0u", "ownerless$@1a"}));
}

TEST_F(SchedulerTest, ByDefaultFollowsTimeScaledWaitsFreezeAtTimeScaleZero) {
  auto manual = engine::Time::ResetForTests();
  // No clock is set, so this scheduler reads engine::Time, which the manual source drives.
  CoroutineScheduler on_time;
  on_time.Start(&owner, Script(&rec, "s", {engine::WaitForSeconds{0.5f}}));
  on_time.Start(&owner, Script(&rec, "r", {engine::WaitForSecondsRealtime{0.5f}}));
  auto frame = [&] {
    manual->Advance(0.25);
    engine::Time::BeginFrame();
    clock->frame_count = engine::Time::frameCount();  // for the recorder's tags
    rec.phase = 'a';
    on_time.ResumeAfterUpdate();
    on_time.ResumeEndOfFrame();
  };
  engine::Time::set_timeScale(0.0f);
  for (int i = 0; i < 3; ++i) frame();
  engine::Time::set_timeScale(1.0f);
  for (int i = 0; i < 3; ++i) frame();
  // Real time reaches 0.5 s in frame 2. Scaled time stands still for three frames, then gains 0.25
  // s in each of frames 4 and 5.
  EXPECT_EQ(rec.lines, (Lines{"s0@0u", "r0@0u", "r$@2a", "s$@5a"}));
  // Time is global, so it is reset again to keep this test's source and frame count out of the
  // tests that follow.
  engine::Time::ResetForTests();
}

// The game's job runner drives a routine by hand and yields what the routine yielded.
Routine Drive(Routine inner) {
  while (inner.MoveNext()) co_yield inner.Current();
}

TEST_F(SchedulerTest, DrivingRoutinePassesTheInnerWaitsThrough) {
  Routine inner = Script(&rec, "i", {engine::WaitForSeconds{0.5f}, Script(&rec, "n", {nullptr})});
  scheduler.Start(&owner, Drive(inner));
  Frames(5);
  // The scheduler sees each inner yield as if the driver had made it: the 0.5 s wait ends in frame
  // 2, and the yielded "n" starts at once, ends in frame 3 and lets the driver go on in frame 4.
  EXPECT_EQ(rec.lines, (Lines{"i0@0u", "i1@2a", "n0@2a", "n$@3a", "i$@4a"}));
  scheduler.Stop(&owner, inner);  // names the inner routine: nothing started it, nothing stops
}

}  // namespace
