/*
 * Drives the engine: RunFrame calls the phases of one frame in a fixed order, and EngineHost wraps
 * it with start-up, stepping, a run loop and shutdown. Start comes first, then Step or
 * RunUntilQuit, then Shutdown, which destroys the objects and flushes the preferences. The frame
 * counter and the started flag are shared by the whole file and go back to zero and false through
 * the resets registered at its end.
 */
#include "platform/engine/player_loop.h"

#include <fmt/format.h>

#include <chrono>
#include <thread>

#include "platform/engine/application.h"
#include "platform/engine/camera.h"
#include "platform/engine/coroutine_scheduler.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/gizmos.h"
#include "platform/engine/gui.h"
#include "platform/engine/input.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/native_messages.h"
#include "platform/engine/notification_services.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/screen.h"
#include "platform/engine/store_package.h"
#include "platform/engine/test_resets.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace engine {

using detail::Lifecycle;
using detail::World;

namespace {
int64_t frames_run = 0;
bool host_started = false;

void DeliverNativeMessages() {
  for (const NativeMessage& m : NativeMessageQueue::Drain()) {
    Ref<GameObject> target = GameObject::Find(m.object_name);
    if (!target) {
      detail::LogWarning(
          fmt::format("SendMessage: object {} not found! (method {})", m.object_name, m.method));
      // The message is dropped, not kept for a later frame in which the object might exist.
      continue;
    }
    if (!target->SendMessage(m.method, m.arg, SendMessageOptions::DontRequireReceiver)) {
      detail::LogWarning(
          fmt::format("SendMessage: method {} has no receiver on {}", m.method, m.object_name),
          target.get());
    }
  }
}

// Returns a fresh list, so destroying a root may change the scenes' own root lists while the
// caller loops.
std::vector<GameObject*> AllRoots() {
  World& w = World::Get();
  std::vector<GameObject*> roots;
  for (auto& s : w.scenes) roots.insert(roots.end(), s->roots.begin(), s->roots.end());
  if (w.persistent_scene) {
    roots.insert(roots.end(), w.persistent_scene->roots.begin(), w.persistent_scene->roots.end());
  }
  return roots;
}
}  // namespace

void PlayerLoop::RunFrame() {
  Time::BeginFrame();
  Input::BeginFrame();
  // Messages and queued tasks run ahead of RunStarts, so a behaviour they enable can still get its
  // Start and first Update in this frame.
  DeliverNativeMessages();
  MainThreadQueue::RunAll();
  Lifecycle::RunStarts();
  FramePhases::Run(FramePoint::BeforeUpdate);
  Lifecycle::RunUpdates();
  CoroutineScheduler::Main().ResumeAfterUpdate();
  Lifecycle::RunLateUpdates();
  FramePhases::Run(FramePoint::AfterLateUpdate);
  FramePhases::Run(FramePoint::CanvasLayout);
  FramePhases::Run(FramePoint::CanvasGraphics);
  GUI::RunPass();
  CoroutineScheduler::Main().ResumeEndOfFrame();
  // Destroys wait until the frame's updates, GUI pass and coroutines are over, so those phases
  // don't lose an object to a deferred Destroy halfway.
  Lifecycle::RunDestroys();
  SceneManager::ProcessLoads();
  Resources::ProcessUnloads();
  FramePhases::Run(FramePoint::EndOfFrame);
  World::Get().CompactBehaviours();
  World::Get().FlushGraveyard();
  // Counted last: code running inside the first frame still reads 0 from framesRun().
  ++frames_run;
}

int64_t PlayerLoop::framesRun() {
  return frames_run;
}

void EngineHost::Start() {
  Application::MarkMainThread();
  // Set before the scene loads, so callbacks run by the load already see the application as
  // playing.
  Application::set_isPlaying(true);
  host_started = true;
  if (SceneManager::sceneCountInBuildSettings() > 0) {
    SceneManager::LoadScene(0);
    // Without this the load would wait for ProcessLoads, which comes after the first frame's Start
    // and Update phases.
    SceneManager::FlushPendingLoads();
  }
}

void EngineHost::Step(int frames) {
  // Does not look at quitRequested(): the given number of frames is run regardless, and zero or
  // less runs none.
  for (int i = 0; i < frames; ++i) PlayerLoop::RunFrame();
}

int64_t EngineHost::RunUntilQuit(int64_t max_frames, bool paced) {
  using Clock = std::chrono::steady_clock;
  int64_t n = 0;
  auto next = Clock::now();
  // Quit is checked between frames, so the frame that requests it still completes and is counted;
  // a request made beforehand returns 0.
  while (!Application::quitRequested() && (max_frames <= 0 || n < max_frames)) {
    PlayerLoop::RunFrame();
    ++n;
    if (paced) {
      const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
      // Counted from the previous deadline, not from now, so small oversleeps don't add up. At 60
      // fps the period is about 16.7 ms: a 10 ms frame sleeps about 6.7 ms, while a 40 ms frame
      // doesn't sleep and the next period starts from its end.
      next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      const auto now = Clock::now();
      if (next > now)
        std::this_thread::sleep_until(next);
      else
        next = now;  // fell behind: do not try to catch up
    }
  }
  return n;
}

void EngineHost::Shutdown() {
  Lifecycle::Broadcast([](MonoBehaviour& b) { b.OnApplicationQuit(); });
  // The persistent objects go last, like the scene that was open first.
  for (int round = 0; round < 16; ++round) {
    std::vector<GameObject*> roots = AllRoots();
    // Destroy callbacks may create new root objects, hence the repeated rounds; the limit of 16
    // ends the loop even if a callback creates another one each time.
    if (roots.empty()) break;
    for (GameObject* root : roots) Lifecycle::DestroyGameObject(root);
    World& w = World::Get();
    // Dead roots must leave the lists, or AllRoots would return them again and the early exit
    // would not be reached.
    for (auto& s : w.scenes) std::erase_if(s->roots, [](GameObject* g) { return !g->alive(); });
    if (w.persistent_scene) {
      std::erase_if(w.persistent_scene->roots, [](GameObject* g) { return !g->alive(); });
    }
  }
  CoroutineScheduler::Main().Clear();
  // Comes after the quit and destroy callbacks, so preferences they set are written too.
  PlayerPrefs::Flush();
  Application::set_isPlaying(false);
  World::Get().CompactBehaviours();
  World::Get().FlushGraveyard();
  host_started = false;
}

bool EngineHost::started() {
  return host_started;
}

void EngineHost::SendPause(bool paused) {
  Lifecycle::Broadcast([paused](MonoBehaviour& b) { b.OnApplicationPause(paused); });
}

void EngineHost::SendFocus(bool focused) {
  Lifecycle::Broadcast([focused](MonoBehaviour& b) { b.OnApplicationFocus(focused); });
}

void EngineHost::ResetForTests() {
  TestResets::RunAll();
}

namespace detail {
// Only registers the resets; they run when ResetForTests calls TestResets::RunAll.
void AddEngineResets() {
  const auto add = [](std::string name, std::function<void()> reset) {
    TestResets::Add(std::move(name), std::move(reset), TestResets::kEngineStage);
  };
  // Objects first (their destructors may still touch the services below).
  add("engine.coroutines", [] {
    CoroutineScheduler::Main().Clear();
    CoroutineScheduler::Main().SetClock(nullptr);  // back to Time's clocks
  });
  add("engine.world", [] { World::Get().Reset(); });
  add("engine.scenes", [] { SceneManager::ResetForTests(); });
  add("engine.prefabs", [] { Prefabs::ResetForTests(); });
  add("engine.resources", [] { Resources::ResetForTests(); });
  add("engine.queues", [] {
    // Undelivered messages and tasks would otherwise run in the next test's first frame.
    NativeMessageQueue::Clear();
    MainThreadQueue::Clear();
  });
  add("engine.settings", [] { ResetSettingsForTests(); });
  add("engine.time", [] { Time::ResetForTests(); });
  add("engine.device_clock", [] { DeviceClock::UseSystem(); });
  add("engine.input", [] { Input::ResetForTests(); });
  add("engine.application", [] { Application::ResetForTests(); });
  add("engine.screen", [] { Screen::ResetForTests(); });
  add("engine.prefs", [] { PlayerPrefs::ResetForTests(); });
  add("engine.gui", [] { GUI::ResetForTests(); });
  add("engine.gizmos", [] {
    Gizmos::ResetForTests();
    Camera::set_current(nullptr);
    GL::set_invertCulling(false);
  });
  add("engine.notifications", [] { NotificationServices::ResetForTests(); });
  // The store's recorded requests and finished purchases belong to the run that made them.
  add("engine.store", [] { StorePackage::ResetForTests(); });
  add("engine.host", [] {
    frames_run = 0;
    host_started = false;
  });
}
}  // namespace detail

}  // namespace engine
