// Callback order, liveness and destroy rules of game objects and behaviours.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "tests/platform/engine/recorder.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {
namespace {

// Recorders get the address of calls and append entries such as "r.Awake" to it, so a test can
// compare the exact callback sequence of all its behaviours.
class LifecycleTest : public EngineTest {
 protected:
  // Returns what was logged since the last call. The contents of a moved-from container are
  // unspecified, so clear() is what makes the log empty for the callbacks that follow.
  CallLog Take() {
    CallLog out = std::move(calls);
    calls.clear();
    return out;
  }
  CallLog calls;
};

TEST_F(LifecycleTest, CallbackOrderAcrossAddEnableDisableDestroy) {
  auto go = GameObject::Create("hero");
  auto r = go->AddComponent<Recorder>(&calls, "r");
  // Awake and OnEnable run inside AddComponent on an active object.
  EXPECT_EQ(Take(), (CallLog{"r.Awake", "r.OnEnable"}));

  Frame();
  EXPECT_EQ(Take(), (CallLog{"r.Start", "r.Update", "r.LateUpdate"}));

  r->set_enabled(false);
  r->set_enabled(false);  // no change, no callback
  r->set_enabled(true);
  // Switching the object off and on gives the same pair of callbacks as switching the behaviour;
  // neither Awake nor Start is repeated.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (CallLog{"r.OnDisable", "r.OnEnable", "r.OnDisable", "r.OnEnable"}));

  Frame();
  EXPECT_EQ(Take(), (CallLog{"r.Update", "r.LateUpdate"}));  // Start only once

  Object::Destroy(go);
  EXPECT_TRUE(go);  // still there until the end of the frame
  EXPECT_TRUE(Take().empty());
  Frame();
  // Destroy only queues the object, so it still gets a full Update and LateUpdate before the
  // destroy phase that closes the frame.
  EXPECT_EQ(Take(), (CallLog{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
  EXPECT_FALSE(go);
  EXPECT_FALSE(r);
  // A Ref to a destroyed object compares equal to null although nobody reassigned it.
  EXPECT_TRUE(r == nullptr);
}

TEST_F(LifecycleTest, AwakeOnAnInactiveObjectWaitsForActivation) {
  auto parent = GameObject::Create("parent");
  // The parent goes inactive first, so the child is inactive through its parent while its own flag
  // was never switched off. That is enough to hold back Awake.
  parent->SetActive(false);
  auto child = GameObject::Create("child", parent->transform());
  auto a = child->AddComponent<Recorder>(&calls, "a");
  auto b = child->AddComponent<Recorder>(&calls, "b");
  b->set_enabled(false);
  Frame();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(a->awakened());

  parent->SetActive(true);
  // Awake runs for the disabled behaviour too; OnEnable only for the enabled one.
  EXPECT_EQ(Take(), (CallLog{"a.Awake", "a.OnEnable", "b.Awake"}));
  Frame();
  EXPECT_EQ(Take(), (CallLog{"a.Start", "a.Update", "a.LateUpdate"}));

  // A behaviour disabled before its Start gets it once enabled, before its first Update.
  b->set_enabled(true);
  EXPECT_EQ(Take(), (CallLog{"b.OnEnable"}));
  Frame();
  // Phases run across all behaviours, not object by object or component by component: b.Start
  // precedes a.Update even though a was added first.
  EXPECT_EQ(Take(), (CallLog{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));

  // Awake happens once, however often the object comes and goes.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), (CallLog{"a.OnDisable", "b.OnDisable", "a.OnEnable", "b.OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateAndLateAddsWaitForTheNextFrame) {
  auto go = GameObject::Create("host");
  auto first = go->AddComponent<Recorder>(&calls, "first");
  int updates = 0;
  // The name test comes first, so updates counts Update calls alone and the component is added
  // once, not on each frame.
  first->hook = [&](Recorder& self, std::string_view cb) {
    // Added during Update: no Update this frame; Start and Update next frame.
    if (cb == "Update" && ++updates == 1) {
      self.gameObject()->AddComponent<Recorder>(&calls, "late");
    }
  };
  // Drops first's Awake and OnEnable, which were logged during AddComponent.
  Take();
  Frame();
  // late wakes in the middle of the Update phase, inside AddComponent, yet it is also kept out of
  // this frame's LateUpdate: a behaviour gets no LateUpdate before its Start.
  EXPECT_EQ(Take(), (CallLog{"first.Start", "first.Update", "late.Awake", "late.OnEnable",
                             "first.LateUpdate"}));
  Frame();
  EXPECT_EQ(Take(), (CallLog{"late.Start", "first.Update", "late.Update", "first.LateUpdate",
                             "late.LateUpdate"}));
}

TEST_F(LifecycleTest, AnExceptionInOneUpdateIsLoggedAndTheOthersRun) {
  auto go = GameObject::Create("host");
  auto bad = go->AddComponent<Recorder>(&calls, "bad");
  go->AddComponent<Recorder>(&calls, "good");
  // The recorder logs a callback before it runs the hook, which is why bad.Update appears in the
  // log although the hook throws.
  bad->hook = [](Recorder&, std::string_view cb) {
    if (cb == "Update") throw std::runtime_error("boom in update");
  };
  Take();
  Frame();
  Frame();
  EXPECT_EQ(Without(Take(), {"Start", "LateUpdate"}),
            (CallLog{"bad.Update", "good.Update", "bad.Update", "good.Update"}));
  // One exception per frame: the behaviour that threw stays enabled and is updated again in the
  // next frame.
  EXPECT_EQ(log().Count(LogType::Exception), 2u);
  EXPECT_TRUE(log().Contains(LogType::Exception, "boom in update"));
}

TEST_F(LifecycleTest, ExceptionsInAwakeAndOnEnableDoNotEscapeAddComponent) {
  auto go = GameObject::Create("host");
  Ref<Recorder> r;
  // On an active object Awake would run inside AddComponent, before the hook could be set. Adding
  // to an inactive one postpones it until SetActive(true).
  go->SetActive(false);
  r = go->AddComponent<Recorder>(&calls, "r");
  r->hook = [](Recorder&, std::string_view cb) {
    if (cb == "Awake" || cb == "OnEnable") throw std::logic_error("bad start");
  };
  EXPECT_NO_THROW(go->SetActive(true));
  EXPECT_EQ(Take(), (CallLog{"r.Awake", "r.OnEnable"}));
  // One for Awake and one for OnEnable: a failed Awake does not cancel the callbacks after it, as
  // the Start and Update below also show.
  EXPECT_EQ(log().Count(LogType::Exception), 2u);
  Frame();
  EXPECT_EQ(Take(), (CallLog{"r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  auto victim = GameObject::Create("victim");
  auto v = victim->AddComponent<Recorder>(&calls, "v");
  auto killer = GameObject::Create("killer");
  auto k = killer->AddComponent<Recorder>(&calls, "k");
  bool alive_in_late_update = false;
  // Queues the victim during Update, then samples its Ref during LateUpdate of the same frame,
  // when it must still be alive.
  k->hook = [&](Recorder&, std::string_view cb) {
    if (cb == "Update") Object::Destroy(victim);
    if (cb == "LateUpdate") alive_in_late_update = static_cast<bool>(victim);
  };
  Take();
  Frame();
  EXPECT_TRUE(alive_in_late_update);
  EXPECT_FALSE(victim);
  EXPECT_FALSE(v);
  // The victim's own LateUpdate of that frame still ran.
  EXPECT_EQ(Without(Take(), {"Start"}), (CallLog{"v.Update", "k.Update", "v.LateUpdate",
                                                 "k.LateUpdate", "v.OnDisable", "v.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyImmediateActsAtOnce) {
  auto go = GameObject::Create("go");
  auto r = go->AddComponent<Recorder>(&calls, "r");
  Take();
  // No Frame() is needed: both end callbacks have run and the Refs are null by the time this call
  // returns.
  Object::DestroyImmediate(go);
  EXPECT_EQ(Take(), (CallLog{"r.OnDisable", "r.OnDestroy"}));
  EXPECT_FALSE(go);
  EXPECT_FALSE(r);
  Object::DestroyImmediate(go);  // already gone: nothing
  Object::Destroy(nullptr);
  Frame();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(log().Count(LogType::Error), 0u);
}

TEST_F(LifecycleTest, DestroyingAParentDisablesThenDestroysItsSubtreeParentFirst) {
  auto root = GameObject::Create("root");
  auto child = GameObject::Create("child", root->transform());
  auto grandchild = GameObject::Create("grandchild", child->transform());
  auto sibling = GameObject::Create("sibling", root->transform());
  root->AddComponent<Recorder>(&calls, "root");
  child->AddComponent<Recorder>(&calls, "child");
  grandchild->AddComponent<Recorder>(&calls, "grandchild");
  auto s = sibling->AddComponent<Recorder>(&calls, "sibling");
  // Being awake but disabled, the sibling owes no OnDisable, yet it must still get its OnDestroy.
  s->set_enabled(false);
  // In OnDestroy the rest of the tree still exists.
  bool parent_alive_in_child_destroy = false;
  child->GetComponent<Recorder>()->hook = [&](Recorder& self, std::string_view cb) {
    if (cb == "OnDestroy")
      parent_alive_in_child_destroy = static_cast<bool>(self.transform()->parent());
  };
  Take();
  Object::Destroy(root);
  Frame();
  // Two passes over the subtree: every enabled behaviour is disabled before the first OnDestroy
  // runs. Each pass goes depth first with parents ahead of children, so grandchild comes before
  // sibling.
  EXPECT_EQ(Without(Take(), {"Start", "Update", "LateUpdate"}),
            (CallLog{"root.OnDisable", "child.OnDisable", "grandchild.OnDisable", "root.OnDestroy",
                     "child.OnDestroy", "grandchild.OnDestroy", "sibling.OnDestroy"}));
  EXPECT_TRUE(parent_alive_in_child_destroy);
  EXPECT_FALSE(root);
  EXPECT_FALSE(child);
  EXPECT_FALSE(grandchild);
  EXPECT_FALSE(sibling);
}

TEST_F(LifecycleTest, ObjectsThatNeverWokeGetNoCallbacksWhenDestroyed) {
  auto go = GameObject::Create("sleeper");
  // Deactivated before the component is added, so Awake never runs; without an Awake there is no
  // OnDestroy to pair with it.
  go->SetActive(false);
  auto r = go->AddComponent<Recorder>(&calls, "r");
  Object::Destroy(go);
  Frame();
  EXPECT_FALSE(r);
  EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, DestroyingAComponentRemovesOnlyIt) {
  auto go = GameObject::Create("go");
  auto a = go->AddComponent<Recorder>(&calls, "a");
  auto b = go->AddComponent<Recorder>(&calls, "b");
  Take();
  Object::Destroy(a);
  Frame();
  EXPECT_FALSE(a);
  EXPECT_TRUE(go);
  EXPECT_TRUE(b);
  EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
  EXPECT_EQ(go->GetComponent<Recorder>(), b);

  // The transform cannot go on its own.
  Object::Destroy(go->transform());
  // Both forms are refused, and each attempt logs one error, which makes the 2 counted below.
  Object::DestroyImmediate(go->transform());
  Frame();
  EXPECT_TRUE(go->transform());
  EXPECT_EQ(log().Count(LogType::Error), 2u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  Frame();  // the first frame's delta is the engine's fixed one
  auto go = GameObject::Create("go");
  // Scaled time passed after this call: 0.25 in the first frame, nothing during the four stopped
  // ones, then 0.5 and 0.75. Running to 0.75 keeps the result clear of the exact limit.
  Object::Destroy(go, 0.5f);
  Frame(0.25);
  EXPECT_TRUE(go);
  Time::set_timeScale(0.0f);  // scaled time stands still
  Frames(4, 0.25);
  EXPECT_TRUE(go);
  Time::set_timeScale(1.0f);
  Frames(2, 0.25);
  EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, DestroyCalledFromOnDestroyRunsInTheSamePhase) {
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b");
  a->AddComponent<Recorder>(&calls, "a")->hook = [&](Recorder&, std::string_view cb) {
    // The request arrives while the destroy phase is already running. That phase has to go on
    // until its queue is empty; working from a fixed list would leave b alive until the next
    // frame.
    if (cb == "OnDestroy") Object::Destroy(b);
  };
  Object::Destroy(a);
  Frame();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

TEST_F(LifecycleTest, DestroyingItselfInsideUpdateIsSafe) {
  auto go = GameObject::Create("go");
  auto r = go->AddComponent<Recorder>(&calls, "r");
  r->hook = [](Recorder& self, std::string_view cb) {
    if (cb == "Update") {
      // OnDisable and OnDestroy run nested inside this call, while the recorder's own Update is
      // still on the stack. Its memory must therefore outlast the callback, even though Refs to it
      // already read as null.
      Object::DestroyImmediate(self.gameObject());
      // The object is dead for every Ref, but this code may still run.
      EXPECT_FALSE(self.alive());
      EXPECT_FALSE(self.gameObject());
    }
  };
  Frame();
  EXPECT_FALSE(go);
  // No LateUpdate follows, because the object died during the Update phase.
  EXPECT_EQ(Without(Take(), {"Awake", "OnEnable", "Start"}),
            (CallLog{"r.Update", "r.OnDisable", "r.OnDestroy"}));
}

// Endless routine that adds one per step, so the counter tells how often it was resumed. It writes
// through a pointer to the caller's variable, which has to outlive the routine.
Routine Count(int* n) {
  while (true) {
    ++*n;
    // Yielding null suspends the routine until the next frame.
    co_yield nullptr;
  }
}

TEST_F(LifecycleTest, CoroutinesStopOnDeactivationAndDestroyButNotOnDisable) {
  auto go = GameObject::Create("go");
  auto r = go->AddComponent<Recorder>(&calls, "r");
  int n = 0;
  EXPECT_TRUE(r->StartCoroutine(Count(&n)));
  EXPECT_EQ(n, 1);  // first step inside the call
  Frame();
  EXPECT_EQ(n, 2);
  r->set_enabled(false);
  Frame();
  EXPECT_EQ(n, 3);  // disabling does not stop it
  // Stopping belongs to the object's deactivation, not to the behaviour's enabled flag.
  // Reactivating does not bring the routine back, so n stays at 3.
  go->SetActive(false);
  Frame();
  go->SetActive(true);
  Frame();
  EXPECT_EQ(n, 3);  // deactivating did, for good

  int m = 0;
  r->StartCoroutine(Count(&m));
  Object::Destroy(go);
  Frame();  // resumes once more before the destroy phase
  Frame();
  // One step inside StartCoroutine and one in the frame that ends with the destroy phase; the
  // second Frame() adds nothing.
  EXPECT_EQ(m, 2);
}

TEST_F(LifecycleTest, StartCoroutineOnAnInactiveObjectIsRefused) {
  auto go = GameObject::Create("go");
  auto r = go->AddComponent<Recorder>(&calls, "r");
  go->SetActive(false);
  int n = 0;
  // The returned handle is false and n stays 0, so not even the first step, which normally runs
  // inside the call, is executed.
  EXPECT_FALSE(r->StartCoroutine(Count(&n)));
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(log().Contains(LogType::Error, "is inactive"));
}

TEST_F(LifecycleTest, SetActiveInsideOwnOnDisableIsRefused) {
  auto go = GameObject::Create("go");
  auto r = go->AddComponent<Recorder>(&calls, "r");
  r->hook = [](Recorder& self, std::string_view cb) {
    // Re-enters SetActive on the object whose deactivation is still in progress. The inner call is
    // logged and ignored, so the outer one finishes and the object ends up inactive.
    if (cb == "OnDisable") self.gameObject()->SetActive(true);
  };
  go->SetActive(false);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_TRUE(log().Contains(LogType::Error, "already being activated or deactivated"));
}

TEST_F(LifecycleTest, RuntimeObjectsHaveNegativeIds) {
  auto go = GameObject::Create("go");
  auto r = go->AddComponent<Recorder>(&calls, "r");
  EXPECT_LT(go->GetInstanceID(), 0);
  EXPECT_LT(r->GetInstanceID(), 0);
  EXPECT_NE(go->GetInstanceID(), r->GetInstanceID());
  EXPECT_EQ(r->name(), "go");  // components answer with their object's name
  // The name belongs to the game object, so renaming through a component renames the object and
  // with it the text of all its components.
  r->set_name("renamed");
  EXPECT_EQ(go->name(), "renamed");
  EXPECT_EQ(go->ToString(), "renamed (GameObject)");
  EXPECT_EQ(r->ToString(), "renamed (Recorder)");
}

TEST_F(LifecycleTest, CallingThroughADestroyedObjectIsLoggedAndTheFrameGoesOn) {
  // Hides the fixture's log of the same name, so Take() does not see these entries. The hook adds
  // its own "moved" marks among the callbacks.
  CallLog calls;
  auto victim = GameObject::Create("victim");
  Ref<GameObject> kept = victim;
  auto watcher = GameObject::Create("watcher")->AddComponent<Recorder>(&calls, "w");
  int updates = 0;
  watcher->hook = [&](Recorder&, std::string_view cb) {
    if (cb != "Update") return;
    ++updates;
    // From the second frame this throws before the push below is reached, but after the counter
    // above has gone up. Three frames thus give 3 updates, 1 "moved" and 2 logged exceptions.
    kept->transform()->set_localPosition({1, 2, 3});  // gone from the second frame on
    calls.push_back("moved");
  };
  Frame();
  Object::DestroyImmediate(victim);
  Frames(2);
  EXPECT_EQ(updates, 3);  // the frames after the fault still run
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "moved"), 1);
  EXPECT_EQ(log().Count(LogType::Exception), 2u);
  EXPECT_TRUE(log().Contains(LogType::Exception, "has been destroyed"));
  // An empty reference raises the same error, also through operator*.
  Ref<Transform> empty;
  // A Ref that was never assigned throws in the same way as one whose target has been destroyed.
  EXPECT_THROW((void)empty->childCount(), NullReferenceException);
  EXPECT_THROW((void)(*kept).name(), NullReferenceException);
}

TEST_F(LifecycleTest, AnObjectBeingActivatedOrEndedKeepsItsPlaceInTheTree) {
  // One row of the table: trigger starts a change on root, and when root's recorder receives
  // callback, the test tries to move the child out of the tree. The rows differ in which operation
  // is under way at that moment.
  struct Case {
    const char* when;
    const char* callback;
    std::function<void(GameObject& root)> trigger;
  };
  const Case cases[] = {
      {"destroy", "OnDisable", [](GameObject& root) { Object::DestroyImmediate(&root); }},
      {"destroy", "OnDestroy", [](GameObject& root) { Object::DestroyImmediate(&root); }},
      {"deactivate", "OnDisable", [](GameObject& root) { root.SetActive(false); }},
      {"activate", "OnEnable",
       [](GameObject& root) {
         // Root starts out active, so it is switched off first to make the next call a real
         // activation. The OnDisable this causes is ignored by the hook, which waits for OnEnable.
         root.SetActive(false);
         root.SetActive(true);
       }},
  };
  for (const Case& k : cases) {
    CallLog calls;
    auto root = GameObject::Create("root");
    auto child = GameObject::Create("child", root->transform());
    auto elsewhere = GameObject::Create("elsewhere");
    auto parent_side = root->AddComponent<Recorder>(&calls, "root");
    child->AddComponent<Recorder>(&calls, "child");
    Ref<GameObject> escaped = child;
    bool moved = false;
    parent_side->hook = [&](Recorder&, std::string_view cb) {
      // Makes a single attempt, so later callbacks, including those of the cleanup below, cannot
      // try again.
      if (cb != k.callback || moved || !escaped) return;
      moved = true;
      // Has to be refused: taking the child out now would change the tree while the engine is
      // walking it.
      escaped->transform()->SetParent(elsewhere->transform());
    };
    k.trigger(*root);
    EXPECT_TRUE(moved) << k.when << " " << k.callback;
    EXPECT_TRUE(log().Contains(LogType::Error, "Cannot change")) << k.when << " " << k.callback;
    if (std::string_view(k.when) == "destroy") {
      // It ended with its parent: both end callbacks, then null, nothing left running.
      EXPECT_FALSE(escaped) << k.callback;
      // The child must be ended together with root, with its OnDestroy delivered, rather than
      // survive under the new parent.
      EXPECT_NE(std::find(calls.begin(), calls.end(), "child.OnDestroy"), calls.end());
      EXPECT_EQ(elsewhere->transform()->childCount(), 0);
    } else {
      ASSERT_TRUE(escaped);
      EXPECT_EQ(escaped->transform()->parent(), root->transform()) << k.when;
    }
    // The recorders hold the address of this pass's log and a hook that refers to its locals, so
    // they must be gone before the loop body ends. In the destroy cases root is already null and
    // the call does nothing.
    Object::DestroyImmediate(root);
    Object::DestroyImmediate(elsewhere);
    // Otherwise the error logged by one case could satisfy the check of the next.
    log().Clear();
  }
}

TEST_F(LifecycleTest, NothingIsAddedToAnObjectBeingDestroyed) {
  CallLog calls;
  auto root = GameObject::Create("root");
  auto child = GameObject::Create("child", root->transform());
  auto r = root->AddComponent<Recorder>(&calls, "root");
  Ref<Recorder> late;
  Ref<GameObject> born;
  r->hook = [&](Recorder&, std::string_view cb) {
    // Root's destruction is already under way at this point but has not yet reached the child, so
    // the child still looks usable from here.
    if (cb == "OnDisable") {
      late = child->AddComponent<Recorder>(&calls, "late");
      born = GameObject::Create("born", child->transform());
      born->AddComponent<Recorder>(&calls, "born");
    }
  };
  // Drops root's Awake and OnEnable so that the comparison covers the destruction alone. Take()
  // would empty the fixture's log instead of this local one.
  calls.clear();
  Object::DestroyImmediate(root);
  EXPECT_FALSE(late);
  EXPECT_FALSE(born);
  // Nothing woke that did not also end.
  EXPECT_EQ(calls, (CallLog{"root.OnDisable", "root.OnDestroy"}));
  EXPECT_TRUE(log().Contains(LogType::Error, "while it is being destroyed"));
}

}  // namespace
}  // namespace engine::testing
