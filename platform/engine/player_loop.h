#pragma once
// The frame loop and the host that runs it.
//
// One frame, always in this order:
//   1. Time::BeginFrame            (deltas, frameCount)
//   2. Input::BeginFrame           (the injected state becomes this frame's; joystick events)
//   3. native messages             (each to the active object of that name, on its
//                                   registered handlers; unknown object or method: warning)
//   4. MainThreadQueue::RunAll
//   5. Start of behaviours enabled since the last Start phase
//   6. FramePoint::BeforeUpdate    (kit phases, frame_phases.h)
//   7. Update
//   8. CoroutineScheduler::ResumeAfterUpdate
//   9. LateUpdate
//  10. FramePoint::AfterLateUpdate
//  11. FramePoint::CanvasLayout, then FramePoint::CanvasGraphics
//  12. CoroutineScheduler::ResumeEndOfFrame
//  13. deferred destroys (Destroy of this frame, and delayed ones that are due)
//  14. scene loads and unloads advance or complete; UnloadUnusedAssets completes
//  15. FramePoint::EndOfFrame
// Start, Update and LateUpdate go by ExecutionOrder, then creation order.
// Exceptions from callbacks, handlers and coroutine steps are logged where they are
// caught and the frame goes on.
#include <cstdint>

namespace engine {

class PlayerLoop {
 public:
  static void RunFrame();
  // Frames run since the last reset.
  static int64_t framesRun();
};

class EngineHost {
 public:
  // Marks the application playing and loads the scene of build index 0 (when one is
  // registered) at once, so its Start and first Update come with the first frame.
  static void Start();
  static void Step(int frames = 1);
  // Runs frames until Application::Quit is requested or `max_frames` frames have run
  // (0: no limit). `paced` sleeps between frames to hold Application::targetFrameRate
  // (60 when it is not set). Returns the number of frames run.
  static int64_t RunUntilQuit(int64_t max_frames = 0, bool paced = false);
  // OnApplicationQuit to every behaviour on an active object, then every scene's objects
  // destroyed (OnDisable, OnDestroy), coroutines dropped, PlayerPrefs flushed.
  static void Shutdown();
  static bool started();

  // OnApplicationPause / OnApplicationFocus to every awakened behaviour on an active
  // object (enabled or not).
  static void SendPause(bool paused);
  static void SendFocus(bool focused);

  // An empty world: runs every entry of TestResets (test_resets.h), the engine's first
  // (objects dropped without callbacks; scenes, prefabs, resources, coroutines, queues,
  // settings, time, input, application records and preferences reset), then the kits'.
  static void ResetForTests();
};

}  // namespace engine
