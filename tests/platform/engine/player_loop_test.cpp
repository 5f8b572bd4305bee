// The frame order, native messages and the host.
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/native_messages.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_manager.h"
#include "tests/platform/engine/recorder.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {
namespace {

using PlayerLoopTest = EngineTest;

// Writes two lines per frame, without end. Yielding nullptr waits for the coroutine step of the
// next frame, and WaitForEndOfFrame resumes after LateUpdate of the same frame, so the log shows
// where both resume points fall.
Routine Trace(CallLog* calls) {
  while (true) {
    co_yield nullptr;
    calls->push_back("coroutine");
    co_yield WaitForEndOfFrame{};
    calls->push_back("end of frame");
  }
}

// Sets up one event for every phase, runs a single frame and compares the whole log, so a phase
// that moves, repeats or goes missing fails the test.
TEST_F(PlayerLoopTest, OneFrameRunsItsPhasesInTheFixedOrder) {
  CallLog calls;
  auto go = GameObject::Create("Bridge");
  auto r = go->AddComponent<Recorder>(&calls, "r");
  r->RegisterMessage("OnNative", [&](const std::string& arg) { calls.push_back("native " + arg); });
  r->StartCoroutine(Trace(&calls));
  auto doomed = GameObject::Create("doomed");
  doomed->AddComponent<Recorder>(&calls, "doomed");
  SceneManager::RegisterScene("Extra", [&](Scene) { calls.push_back("scene built"); });
  // Drops the Awake and OnEnable lines written while the components were added; only the frame
  // itself is compared.
  calls.clear();

  int frame_in_update = -1;
  // Both requests are made in the middle of Update, yet neither acts there. The doomed object
  // still gets its own Update and LateUpdate and is destroyed after the end-of-frame coroutines;
  // the scene is built last.
  r->hook = [&](Recorder&, std::string_view cb) {
    if (cb == "Update") {
      frame_in_update = Time::frameCount();
      Object::Destroy(doomed);
      SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    }
  };
  // Both queues are filled before the frame and emptied at its beginning, native messages first,
  // even ahead of the first Start.
  NativeMessageQueue::Post("Bridge", "OnNative", "hi");
  MainThreadQueue::Post([&] { calls.push_back("main thread"); });
  Frame();
  EXPECT_EQ(frame_in_update, 1);
  EXPECT_EQ(calls,
            (CallLog{"native hi", "main thread", "r.Start", "doomed.Start", "r.Update",
                     "doomed.Update", "coroutine", "r.LateUpdate", "doomed.LateUpdate",
                     "end of frame", "doomed.OnDisable", "doomed.OnDestroy", "scene built"}));
}

// Posting only puts a message in a queue, which any thread may do; the handler runs inside the
// next frame, on the thread that runs the loop.
TEST_F(PlayerLoopTest, NativeMessagesReachTheNamedObjectOnTheMainThread) {
  auto go = GameObject::Create("IOSNativeUtility");
  auto r = go->AddComponent<Recorder>(nullptr, "r");
  std::vector<std::string> got;
  std::thread::id handled_on;
  r->RegisterMessage("OnLocaleLoadedHandler", [&](const std::string& arg) {
    got.push_back(arg);
    handled_on = std::this_thread::get_id();
  });
  std::thread native([] {
    NativeMessageQueue::Post("IOSNativeUtility", "OnLocaleLoadedHandler", "en_US");
    NativeMessageQueue::Post("IOSNativeUtility", "NoSuchMethod", "");
    NativeMessageQueue::Post("iCloudManager", "OnCloudData", "{}");
  });
  // Joining first means all three messages are queued and the other thread is done before got is
  // read.
  native.join();
  EXPECT_TRUE(got.empty());  // nothing is delivered off the loop
  Frame();
  EXPECT_EQ(got, (std::vector<std::string>{"en_US"}));
  EXPECT_EQ(handled_on, std::this_thread::get_id());
  // A message for an unknown method or an unknown object is dropped with a warning that names it.
  EXPECT_TRUE(log().Contains(LogType::Warning, "NoSuchMethod"));
  EXPECT_TRUE(log().Contains(LogType::Warning, "iCloudManager"));

  // Inactive objects are not found, as GameObject::Find does not find them.
  go->SetActive(false);
  NativeMessageQueue::Post("IOSNativeUtility", "OnLocaleLoadedHandler", "fr_FR");
  Frame();
  // Still one entry: the message to the inactive object was dropped, not kept until it is active
  // again.
  EXPECT_EQ(got.size(), 1u);

  // A handler that throws is logged; the next message still arrives.
  go->SetActive(true);
  r->RegisterMessage("Fail", [](const std::string&) { throw std::runtime_error("plugin"); });
  NativeMessageQueue::Post("IOSNativeUtility", "Fail", "");
  NativeMessageQueue::Post("IOSNativeUtility", "OnLocaleLoadedHandler", "de_DE");
  Frame();
  EXPECT_EQ(got.back(), "de_DE");
  EXPECT_TRUE(log().Contains(LogType::Exception, "plugin"));
}

// The scene registered first is the one the host starts. EngineHost::Start builds it, which runs
// Awake and OnEnable, while the Start callback waits for the first frame.
TEST_F(PlayerLoopTest, HostStartsTheFirstSceneAndRunsUntilQuit) {
  CallLog calls;
  SceneManager::RegisterScene("Loader", [&](Scene) {
    auto r = GameObject::Create("Root")->AddComponent<Recorder>(&calls, "root");
    r->hook = [](Recorder&, std::string_view cb) {
      // Asks to quit during the third frame. That frame is still finished and counted, so
      // RunUntilQuit returns 3, far short of its limit of 100.
      if (cb == "Update" && Time::frameCount() == 3) Application::Quit();
    };
  });
  SceneManager::RegisterScene("Other", nullptr);
  EngineHost::Start();
  EXPECT_TRUE(EngineHost::started());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loader");
  EXPECT_EQ(calls, (CallLog{"root.Awake", "root.OnEnable"}));
  EXPECT_EQ(EngineHost::RunUntilQuit(100), 3);
  EXPECT_EQ(PlayerLoop::framesRun(), 3);
  // The callbacks that come every frame are filtered out, leaving those that must come just once.
  EXPECT_EQ(Without(calls, {"Update", "LateUpdate"}),
            (CallLog{"root.Awake", "root.OnEnable", "root.Start"}));
  EXPECT_EQ(EngineHost::RunUntilQuit(100), 0);  // the quit request stands
  Application::ClearQuitRequest();
  // With the request cleared, the frame limit ends the run.
  EXPECT_EQ(EngineHost::RunUntilQuit(2), 2);
}

// Every active object hears the quit before the first one is destroyed. The inactive object gets
// no quit message and no second OnDisable, but still its OnDestroy, having been awake before.
TEST_F(PlayerLoopTest, ShutdownSendsQuitThenDestroysEverything) {
  CallLog calls;
  auto scene_obj = GameObject::Create("scene");
  scene_obj->AddComponent<Recorder>(&calls, "scene");
  auto keeper = GameObject::Create("keeper");
  keeper->AddComponent<Recorder>(&calls, "keeper");
  // Moves the keeper out of the scene, so it goes last although it was created before "off".
  Object::DontDestroyOnLoad(keeper);
  auto off = GameObject::Create("off");
  off->AddComponent<Recorder>(&calls, "off");
  off->SetActive(false);
  Frame();
  calls.clear();
  EngineHost::Shutdown();
  // Scene objects in scene order, the persistent ones last.
  EXPECT_EQ(calls,
            (CallLog{"scene.OnApplicationQuit", "keeper.OnApplicationQuit", "scene.OnDisable",
                     "scene.OnDestroy", "off.OnDestroy", "keeper.OnDisable", "keeper.OnDestroy"}));
  EXPECT_FALSE(scene_obj);
  EXPECT_FALSE(keeper);
  EXPECT_FALSE(off);
}

// What counts is whether the object is active, not whether the behaviour is enabled: b hears both
// messages, c neither.
TEST_F(PlayerLoopTest, PauseAndFocusReachBehavioursOfActiveObjects) {
  CallLog calls;
  auto a = GameObject::Create("a")->AddComponent<Recorder>(&calls, "a");
  auto b = GameObject::Create("b")->AddComponent<Recorder>(&calls, "b");
  b->set_enabled(false);  // disabled behaviours hear it too
  auto c = GameObject::Create("c");
  c->AddComponent<Recorder>(&calls, "c");
  c->SetActive(false);
  calls.clear();
  EngineHost::SendPause(true);
  EngineHost::SendFocus(false);
  EXPECT_EQ(calls, (CallLog{"a.OnApplicationPause(true)", "b.OnApplicationPause(true)",
                            "a.OnApplicationFocus(false)", "b.OnApplicationFocus(false)"}));
}

// The reset also forgets the registered scenes, so one test can't leave a scene in the build list
// for the next.
TEST_F(PlayerLoopTest, ResetForTestsEmptiesTheWorld) {
  auto go = GameObject::Create("go");
  SceneManager::RegisterScene("S", nullptr);
  EngineHost::ResetForTests();
  EXPECT_FALSE(go);
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 0);
  EXPECT_EQ(SceneManager::sceneCount(), 0);
  EXPECT_FALSE(GameObject::Find("go"));
}

}  // namespace
}  // namespace engine::testing
