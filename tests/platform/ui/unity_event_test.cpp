/*
 * Checks UnityEvent from the outside: the order listeners run in, how they are taken off, what
 * happens to destroyed targets and to changes made while an invoke is running. Each test builds
 * its own event on the stack and lets the listeners write into a local vector, so one comparison
 * shows both who ran and in which order. The recorded vectors are declared by the test itself and
 * outlive the invokes that write to them.
 */
#include "platform/ui/unity_event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

class Listener : public MonoBehaviour {
 public:
  std::vector<int>* seen = nullptr;
  // Multiplies by ten so that a call through the object stands apart from a lambda that pushes the
  // raw value: Invoke(1) gives 10 here and 1 there. `seen` must be set first, since it is used
  // without a null check.
  void OnValue(int v) { seen->push_back(v * 10); }
};

class UnityEventTest : public engine::testing::EngineTest {};

TEST_F(UnityEventTest, PersistentListenersRunFirstAndSurviveRemoveAll) {
  UnityEvent<int> event;
  std::vector<std::string> calls;
  event.AddListener([&](int v) { calls.push_back("runtime " + std::to_string(v)); });
  event.AddPersistentListener([&](int v) { calls.push_back("scene " + std::to_string(v)); },
                              "OnValue");
  event.AddPersistentListener([&](int) { calls.push_back("editor"); }, "Other", nullptr,
                              UnityEventCallState::EditorAndRuntime);
  event.Invoke(1);
  // The runtime listener was added first and still runs last.
  EXPECT_EQ(calls, (std::vector<std::string>{"scene 1", "editor", "runtime 1"}));

  calls.clear();
  event.RemoveAllListeners();
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"scene 2", "editor"}));
  EXPECT_EQ(event.GetPersistentEventCount(), 2);
  EXPECT_EQ(event.GetPersistentMethodName(0), "OnValue");
  // An index past the end yields an empty name.
  EXPECT_EQ(event.GetPersistentMethodName(5), "");

  calls.clear();
  event.SetPersistentListenerState(0, UnityEventCallState::Off);
  event.Invoke(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"editor"}));
  EXPECT_EQ(event.GetPersistentListenerState(0), UnityEventCallState::Off);
}

TEST_F(UnityEventTest, RemoveListenerByIdOrByObjectAndMethod) {
  std::vector<int> seen;
  Ref<Listener> a = GameObject::Create("a")->AddComponent<Listener>();
  a->seen = &seen;
  UnityEvent<int> event;
  auto id = event.AddListener([&](int v) { seen.push_back(v); });
  event.AddListener(a.get(), &Listener::OnValue);
  event.AddListener(a.get(), &Listener::OnValue);  // twice: runs twice
  event.Invoke(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 10}));
  event.RemoveListener(a.get(), &Listener::OnValue);  // takes off one of the two
  event.RemoveListener(id);
  seen.clear();
  event.Invoke(2);
  // One bound registration is left: 2 * 10 = 20.
  EXPECT_EQ(seen, (std::vector<int>{20}));
  EXPECT_EQ(event.runtimeListenerCount(), 1);
}

TEST_F(UnityEventTest, DestroyedTargetsAreSkipped) {
  std::vector<int> seen;
  Ref<Listener> a = GameObject::Create("a")->AddComponent<Listener>();
  a->seen = &seen;
  UnityEvent<int> event;
  event.AddListener(a.get(), &Listener::OnValue);
  event.AddPersistentListener([&](int v) { seen.push_back(v); }, "Persistent", a.get());
  Object::DestroyImmediate(a->gameObject());
  event.Invoke(1);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(event.GetPersistentTarget(0), nullptr);
}

TEST_F(UnityEventTest, ChangesDuringInvokeTakeEffectNextTime) {
  UnityEvent<> event;
  std::vector<std::string> calls;
  UnityEvent<>::ListenerId second = 0;
  event.AddListener([&] {
    calls.push_back("first");
    // `second` is captured by reference because its id is assigned only after this lambda has been
    // registered.
    event.RemoveListener(second);
    event.AddListener([&] { calls.push_back("added"); });
  });
  second = event.AddListener([&] { calls.push_back("second"); });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  event.RemoveAllListeners();
  event.AddListener([&] { throw std::runtime_error("stop"); });
  event.AddListener([&] { calls.push_back("after"); });
  // The exception leaves Invoke, and the listener behind the throwing one does not run.
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
