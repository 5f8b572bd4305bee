#pragma once
// Frame time, driven by an injectable clock.
//
// The player loop calls Time::BeginFrame() first thing each frame. It reads the clock and
// computes the frame's deltas:
//   unscaledDeltaTime = min(clock delta since the previous frame, maximumDeltaTime)
//   deltaTime         = unscaledDeltaTime * timeScale   (0 while timeScale is 0)
// The very first frame has no previous frame; it uses kFirstFrameDelta (0.02 s) as its real
// delta. The engine clamps the unscaled delta too, so after a long stall unscaledTime falls
// behind realtimeSinceStartup, which reads the clock live at every call.
// time and unscaledTime are the sums of the deltas; frameCount counts the frames begun.
// smoothDeltaTime follows deltaTime smoothly: the first frame's deltaTime, then each frame
// smooth += 0.2 * (deltaTime - smooth); a run of equal deltas keeps it at that delta.
// Values are float like the engine's; sums are kept in double so they do not drift.
#include <memory>
#include <mutex>

namespace engine {

class FrameClock {
 public:
  virtual ~FrameClock();
  virtual double NowSeconds() = 0;
};

// The process's monotonic clock.
class RealClock : public FrameClock {
 public:
  double NowSeconds() override;
};

// A clock that moves only when told to (tests, and a runner that runs as fast as it can).
class ManualClock : public FrameClock {
 public:
  explicit ManualClock(double start_seconds = 0.0) : now_(start_seconds) {}
  double NowSeconds() override;
  void Advance(double seconds);
  void Set(double seconds);

 private:
  std::mutex mutex_;
  double now_;
};

class Time {
 public:
  static constexpr float kFirstFrameDelta = 0.02f;
  static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;
  static constexpr float kDefaultFixedDeltaTime = 0.02f;

  static float deltaTime();
  static float smoothDeltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  // Seconds since the clock was installed, read live.
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float timeScale();
  // Values outside 0..100 (and NaN) are refused with an error log, as the engine does.
  static void set_timeScale(float scale);
  static int frameCount();
  static float maximumDeltaTime();
  static void set_maximumDeltaTime(float seconds);
  static float fixedDeltaTime();
  static void set_fixedDeltaTime(float seconds);

  // Driver side. SetClock restarts realtimeSinceStartup at 0 for the new clock; the next frame
  // measures its delta against the new clock (the first frame after a switch uses
  // kFirstFrameDelta).
  static void SetClock(std::shared_ptr<FrameClock> clock);
  static std::shared_ptr<FrameClock> clock();
  static void BeginFrame();
  // Back to the state before the first frame, with a fresh ManualClock at 0 (returned).
  static std::shared_ptr<ManualClock> ResetForTests();
};

}  // namespace engine
