// The raid result runners' request loop: the first call one interval after the start, then one
// per interval, on frame time.
#include "online/raids/server_request_flow.h"

#include <gtest/gtest.h>

#include <vector>

namespace riposte {
namespace {

// The cases imply an interval of 0.1 s: a frame of 0.35 s covers three intervals and so makes
// three calls, while 0.05 s plus 0.04 s stops short of the first.
TEST(ServerRequestFlowTest, CallsOnceAfterTheFirstIntervalThenOncePerInterval) {
  struct Case {
    const char* what;
    std::vector<float> frames;
    std::int64_t calls;
  } const cases[] = {
      {"before the first interval", {0.05f, 0.04f}, 0},
      {"six frames of 1/60 s are one interval", std::vector<float>(6, 1.0f / 60.0f), 1},
      {"five frames are not", std::vector<float>(5, 1.0f / 60.0f), 0},
      {"sixty frames: ten intervals", std::vector<float>(60, 1.0f / 60.0f), 10},
      {"a long frame catches up", {0.35f}, 3},
      {"zero and negative frames count nothing", {0.0f, -1.0f, 0.099f}, 0},
  };
  for (const Case& c : cases) {
    int steps = 0;
    ServerRequestFlow flow([&] { ++steps; });
    // A full second passed before Start must not be banked, or the counts below would begin ten
    // calls too high.
    flow.Advance(1.0f);
    EXPECT_EQ(steps, 0) << "nothing before the start";
    flow.Start();
    for (float frame : c.frames) flow.Advance(frame);
    EXPECT_EQ(flow.Calls(), c.calls) << c.what;
    EXPECT_EQ(steps, c.calls) << c.what;
  }
}

TEST(ServerRequestFlowTest, AStepThatStopsTheFlowIsTheLastCall) {
  int steps = 0;
  // The step has to reach the flow that owns it, so it captures this pointer by reference, and the
  // pointer is set before Start.
  ServerRequestFlow* self = nullptr;
  ServerRequestFlow flow([&] {
    if (++steps == 2) self->Stop();
  });
  self = &flow;
  flow.Start();
  // One second holds ten intervals, so the catch-up has to notice the stop between two calls of
  // the same frame.
  flow.Advance(1.0f);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(flow.IsRunning());
  flow.Start();
  flow.Advance(0.1f);
  EXPECT_EQ(steps, 3) << "a new start counts from its own beginning";
}

}  // namespace
}  // namespace riposte
