// The points where kits hook into the engine: frame phases, execution order, transform
// change notices, the test-reset registry, joystick events, the locked queue and the ASCII
// compare.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/ascii.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/execution_order.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/locked_queue.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/routine.h"
#include "platform/engine/test_resets.h"
#include "tests/platform/engine/recorder.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {
namespace {

// Removes its phases when the test ends, whatever happens in it.
class PhaseScope {
 public:
  // The phases are registered outside this object and their functions often capture a test's
  // locals, so one left behind would run in a later frame with dangling references. An id the test
  // has already removed may still be in the list, which is fine because Remove ignores unknown
  // ids.
  ~PhaseScope() {
    for (auto id : ids_) FramePhases::Remove(id);
  }
  FramePhases::Id Add(FramePoint point, int order, std::string name, std::function<void()> fn) {
    ids_.push_back(FramePhases::Add(point, order, std::move(name), std::move(fn)));
    return ids_.back();
  }

 private:
  std::vector<FramePhases::Id> ids_;
};

using FramePhasesTest = EngineTest;

// Writes nothing until the first end of frame, then one entry per frame. It never finishes by
// itself. The list is passed by pointer, so it must outlive the coroutine.
Routine EndOfFrameTrace(CallLog* calls) {
  while (true) {
    co_yield WaitForEndOfFrame{};
    calls->push_back("end-of-frame coroutine");
  }
}

TEST_F(FramePhasesTest, KitPhasesRunAtTheirPointsInOrderEveryFrame) {
  CallLog calls;
  auto go = GameObject::Create("r");
  auto r = go->AddComponent<Recorder>(&calls, "r");
  // Gets the start-up calls of "r" out of the way, so that the recorded frames hold only its
  // updates. "doomed" is made after this frame, so its Start falls into the first recorded one.
  Frame();
  r->StartCoroutine(EndOfFrameTrace(&calls));
  auto destroyed = GameObject::Create("doomed");
  destroyed->AddComponent<Recorder>(&calls, "doomed");
  PhaseScope phases;
  // The text is copied into the inner lambda because the parameter is gone by the time the phase
  // runs; the list is captured by reference.
  auto note = [&calls](std::string what) { return [&calls, what] { calls.push_back(what); }; };
  // Added out of order on purpose: the point and the order decide, then registration.
  phases.Add(FramePoint::EndOfFrame, 0, "screenshot", note("screenshot"));
  phases.Add(FramePoint::CanvasGraphics, 0, "graphics", note("graphics"));
  phases.Add(FramePoint::CanvasLayout, 0, "layout", note("layout"));
  phases.Add(FramePoint::AfterLateUpdate, 10, "shake", note("shake"));
  phases.Add(FramePoint::AfterLateUpdate, -5, "tweens", note("tweens"));
  phases.Add(FramePoint::AfterLateUpdate, 10, "shake 2", note("shake 2"));
  phases.Add(FramePoint::BeforeUpdate, 0, "input", note("input"));
  EXPECT_EQ(FramePhases::Names(FramePoint::AfterLateUpdate),
            (std::vector<std::string>{"tweens", "shake", "shake 2"}));
  Object::Destroy(destroyed);  // at the end of the frame: the screenshot comes after it
  calls.clear();
  for (int frame = 0; frame < 2; ++frame) {
    Frame();
    CallLog expected{"input", "r.Update"};
    // Start comes before the BeforeUpdate phases, so "doomed.Start" precedes "input". The second
    // frame has no trace of "doomed", as it was destroyed at the end of the first.
    if (frame == 0) expected = {"doomed.Start", "input", "r.Update", "doomed.Update"};
    CallLog rest{"r.LateUpdate", "tweens", "shake", "shake 2", "layout", "graphics",
                 "end-of-frame coroutine"};
    if (frame == 0) {
      // Places the entry right after "r.LateUpdate" and so before the AfterLateUpdate phases. The
      // destroy calls go after the end-of-frame coroutine and before the screenshot.
      rest.insert(rest.begin() + 1, "doomed.LateUpdate");
      rest.insert(rest.end(), {"doomed.OnDisable", "doomed.OnDestroy"});
    }
    expected.insert(expected.end(), rest.begin(), rest.end());
    expected.push_back("screenshot");
    EXPECT_EQ(calls, expected) << "frame " << frame;
    calls.clear();
  }
}

TEST_F(FramePhasesTest, AThrowingPhaseIsLoggedAndTheOthersRun) {
  PhaseScope phases;
  int later = 0;
  phases.Add(FramePoint::BeforeUpdate, 0, "bad", [] { throw std::runtime_error("kit broke"); });
  phases.Add(FramePoint::BeforeUpdate, 1, "good", [&] { ++later; });
  Frames(2);
  // The throwing phase stays registered and runs before the good one in both frames, giving two
  // logged exceptions and two good runs.
  EXPECT_EQ(later, 2);
  EXPECT_EQ(log().Count(LogType::Exception), 2u);
  EXPECT_TRUE(log().Contains(LogType::Exception, "kit broke"));
}

TEST_F(FramePhasesTest, ChangesWhileAPointRunsTakeEffectAsDocumented) {
  PhaseScope phases;
  CallLog calls;
  // Captured by reference, because the real id is known only after the first phase has been added.
  // The lambda reads it when the frame runs, by which time it is set.
  FramePhases::Id second = 0;
  phases.Add(FramePoint::AfterLateUpdate, 0, "first", [&] {
    calls.push_back("first");
    FramePhases::Remove(second);  // not called any more, even later in this same pass
    // True only on the first run, when "first" is the sole entry, so the extra phase is added
    // once.
    if (calls.size() == 1) {
      phases.Add(FramePoint::AfterLateUpdate, -1, "added", [&] { calls.push_back("added"); });
    }
  });
  second = phases.Add(FramePoint::AfterLateUpdate, 1, "second", [&] { calls.push_back("second"); });
  Frame();
  EXPECT_EQ(calls, (CallLog{"first"}));
  Frame();
  // The phase added in frame one was not called in that pass. In frame two its order of -1 puts it
  // ahead of "first", so the list grows by "added" and then "first".
  EXPECT_EQ(calls, (CallLog{"first", "added", "first"}));
  // An empty function is refused and yields id 0, which Remove accepts without effect.
  EXPECT_EQ(FramePhases::Add(FramePoint::EndOfFrame, 0, "empty", nullptr), 0u);
  FramePhases::Remove(0);
  FramePhases::Remove(987654321);  // unknown ids are ignored
}

// --- execution order ---

template <int N>
class Ordered : public Recorder {
 public:
  using Recorder::Recorder;
};

// Execution orders are kept per type and outlive a test, so they are put back to 0 here. Each
// Ordered<N> is a type of its own with its own order; a test that sets an order for another N
// needs a line for it here.
class ExecutionOrderTest : public EngineTest {
 protected:
  void TearDown() override {
    ExecutionOrder::Set<Ordered<1>>(0);
    ExecutionOrder::Set<Ordered<2>>(0);
    ExecutionOrder::Set<Ordered<3>>(0);
    EngineTest::TearDown();
  }
};

TEST_F(ExecutionOrderTest, LowerOrdersRunFirstInEveryPassAndTiesKeepCreationOrder) {
  ExecutionOrder::Set<Ordered<1>>(100);
  ExecutionOrder::Set<Ordered<2>>(-100);  // an event system or a kit
  EXPECT_EQ(ExecutionOrder::Get<Ordered<2>>(), -100);
  EXPECT_EQ(ExecutionOrder::Get<Ordered<3>>(), 0);
  CallLog calls;
  auto root = GameObject::Create("root");
  // While the root is inactive, Awake is held back for everything added below it. Activating it
  // then wakes all four behaviours in one pass, where the order can show; on an active object each
  // would wake as it is added.
  root->SetActive(false);
  auto child = GameObject::Create("child", root->transform());
  root->AddComponent<Ordered<1>>(&calls, "late");
  root->AddComponent<Ordered<3>>(&calls, "plain1");
  child->AddComponent<Ordered<2>>(&calls, "early");
  child->AddComponent<Ordered<3>>(&calls, "plain2");
  root->SetActive(true);
  // The order beats the hierarchy: "early" on the child wakes before "plain1" on the root. The two
  // plain behaviours share order 0 and keep the order in which they were made.
  EXPECT_EQ(Without(calls, {"OnEnable"}),
            (CallLog{"early.Awake", "plain1.Awake", "plain2.Awake", "late.Awake"}));
  calls.clear();
  Frame();
  EXPECT_EQ(calls, (CallLog{"early.Start", "plain1.Start", "plain2.Start", "late.Start",
                            "early.Update", "plain1.Update", "plain2.Update", "late.Update",
                            "early.LateUpdate", "plain1.LateUpdate", "plain2.LateUpdate",
                            "late.LateUpdate"}));
  // A change takes effect from the next pass over behaviours already made.
  ExecutionOrder::Set<Ordered<1>>(-200);
  calls.clear();
  Frame();
  // "late" now has -200 and so runs ahead of "early" with -100.
  EXPECT_EQ(Without(calls, {"LateUpdate"}),
            (CallLog{"late.Update", "early.Update", "plain1.Update", "plain2.Update"}));
}

TEST_F(ExecutionOrderTest, ABehaviourAddedLaterStillUpdatesInItsPlace) {
  ExecutionOrder::Set<Ordered<2>>(-1);
  CallLog calls;
  auto go = GameObject::Create("go");
  go->AddComponent<Ordered<3>>(&calls, "plain");
  Frame();
  go->AddComponent<Ordered<2>>(&calls, "early");  // made after, runs before
  calls.clear();
  Frames(2);
  // "plain" had its Start in the frame before the clear, so only "early" starts here. The first
  // frame gives three entries and the second gives two.
  EXPECT_EQ(Without(calls, {"LateUpdate"}),
            (CallLog{"early.Start", "early.Update", "plain.Update", "early.Update",
                     "plain.Update"}));
}

// --- transform change notices ---

class TransformWatcher : public MonoBehaviour {
 public:
  // The log is not owned and must outlive the component.
  TransformWatcher(CallLog* log, std::string id) : log_(log), id_(std::move(id)) {}
  void OnTransformParentChanged() override { log_->push_back(id_ + ".parent"); }
  void OnTransformChildrenChanged() override { log_->push_back(id_ + ".children"); }

 private:
  CallLog* log_;
  std::string id_;
};

using TransformNoticeTest = EngineTest;

TEST_F(TransformNoticeTest, ParentAndChildrenNoticesGoToTheObjectsConcerned) {
  CallLog calls;
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b");
  a->AddComponent<TransformWatcher>(&calls, "a");
  b->AddComponent<TransformWatcher>(&calls, "b");
  auto moved = GameObject::Create("moved", a->transform());
  // Creating an object directly under a parent already counts as a change of that parent's
  // children.
  EXPECT_EQ(calls, (CallLog{"a.children"}));
  moved->AddComponent<TransformWatcher>(&calls, "moved");
  auto grandchild = GameObject::Create("grandchild", moved->transform());
  grandchild->AddComponent<TransformWatcher>(&calls, "grandchild");
  calls.clear();

  moved->transform()->SetParent(b->transform());
  // The moved object and its descendants hear about the parent first, then the old parent and the
  // new one about their children. The grandchild is told although its direct parent is the same.
  EXPECT_EQ(calls, (CallLog{"moved.parent", "grandchild.parent", "a.children", "b.children"}));
  calls.clear();
  moved->transform()->SetParent(b->transform());  // no move, no notice
  EXPECT_TRUE(calls.empty());

  auto second = GameObject::Create("second", b->transform());
  calls.clear();
  second->transform()->SetAsFirstSibling();
  EXPECT_EQ(second->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(calls, (CallLog{"b.children"}));
  calls.clear();
  second->transform()->SetSiblingIndex(0);  // already there
  second->transform()->SetAsLastSibling();
  second->transform()->SetAsLastSibling();
  // Three calls, one notice: index 0 was already held, the first move to the end changes the
  // order, and the repeat finds the object already last.
  EXPECT_EQ(calls, (CallLog{"b.children"}));
  calls.clear();
  Object::DestroyImmediate(second);
  EXPECT_EQ(calls, (CallLog{"b.children"}));
}

TEST_F(TransformNoticeTest, HasChangedFollowsEveryChangeOfTheWorldValues) {
  auto parent = GameObject::Create("parent");
  auto child = GameObject::Create("child", parent->transform());
  auto other = GameObject::Create("other");
  Ref<Transform> p = parent->transform(), c = child->transform();
  EXPECT_TRUE(c->hasChanged());  // a new transform starts changed
  struct Case {
    const char* what;
    std::function<void()> change;
    bool parent_changed;
    bool child_changed;
  };
  // The cases run in this order on the same objects and build on each other. The child's world
  // rotation can be set to identity as a real change only because the parent was turned by 90
  // degrees before, and "back again" needs the reparenting just ahead of it. A change to the
  // parent also marks the child, whose world values follow, but never the other way round.
  const Case cases[] = {
      {"child position", [&] { c->set_localPosition({1, 0, 0}); }, false, true},
      {"parent position", [&] { p->set_position({0, 2, 0}); }, true, true},
      {"parent rotation", [&] { p->Rotate(0, 0, 90); }, true, true},
      {"parent scale", [&] { p->set_localScale({2, 2, 2}); }, true, true},
      {"child world rotation", [&] { c->set_rotation(Quaternion::identity()); }, false, true},
      {"child reparented", [&] { c->SetParent(other->transform()); }, false, true},
      {"back again", [&] { c->SetParent(p); }, false, true},
      {"reading values", [&] { (void)c->position(); }, false, false},
  };
  for (const Case& k : cases) {
    // Both marks are cleared before each case, since a mark left from the previous one would look
    // like a change.
    p->set_hasChanged(false);
    c->set_hasChanged(false);
    k.change();
    EXPECT_EQ(p->hasChanged(), k.parent_changed) << k.what;
    EXPECT_EQ(c->hasChanged(), k.child_changed) << k.what;
  }
}

TEST_F(TransformNoticeTest, TheLayoutMarkShowsWhichTransformsNeedARebuild) {
  auto panel = GameObject::Create("panel");
  auto row = GameObject::Create("row", panel->transform());
  auto row2 = GameObject::Create("row2", panel->transform());
  Ref<Transform> p = panel->transform(), r = row->transform(), r2 = row2->transform();
  auto clear = [&] {
    for (Transform* t : {p.get(), r.get(), r2.get()}) {
      // The last clear comes after row2 has been destroyed, so r2 may give null here.
      if (t) t->ClearLayoutDirty();
    }
  };
  clear();
  // The version is shared by all transforms and rises when one is marked, so comparing two
  // readings tells whether there is anything to rebuild without visiting each transform.
  const auto version = Transform::layoutVersion();
  (void)r->position();
  EXPECT_FALSE(p->layoutDirty() || r->layoutDirty());
  EXPECT_EQ(Transform::layoutVersion(), version);  // nothing marked: the walk can be skipped

  r->set_localScale({2, 1, 1});
  // A change of its own scale marks the transform itself and not its parent. Changes to the order,
  // activity or number of children mark the parent instead.
  EXPECT_TRUE(r->layoutDirty());
  EXPECT_FALSE(p->layoutDirty());
  EXPECT_GT(Transform::layoutVersion(), version);
  clear();
  r->SetAsLastSibling();  // the panel's order of children changed
  EXPECT_TRUE(p->layoutDirty());
  clear();
  row2->SetActive(false);  // a layout skips inactive children
  EXPECT_TRUE(p->layoutDirty());
  clear();
  Object::DestroyImmediate(row2);
  // Removing a child marks the parent even when that child was already inactive.
  EXPECT_TRUE(p->layoutDirty());
  clear();
  r->MarkLayoutDirty();
  EXPECT_TRUE(r->layoutDirty());
  EXPECT_FALSE(p->layoutDirty());
}

// --- test resets ---

TEST(TestResetsTest, KitResetsRunAfterTheEnginesAndBeforeTheGamesAndANameIsKeptOnce) {
  int runs = 0;
  std::string order;
  // Added first, run last: the stage decides, not the order of adding.
  TestResets::Add("game.sample", [&] { order += " then game"; }, TestResets::kGameStage + 100);
  // Replaced by the next Add under the same name, so "old" must not turn up in the result.
  TestResets::Add("kit.sample", [&] { order += "old"; });
  TestResets::Add("kit.sample", [&] {
    ++runs;
    // The engine's entries ran first: the world is empty by now.
    order += Object::FindObjectOfType<GameObject>() ? "world kept" : "after engine";
  });
  // Something for the engine's own resets to clear away: if the kit's entry ran before them, it
  // would find this object and write "world kept".
  GameObject::Create("left over");
  EngineHost::ResetForTests();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(order, "after engine then game");
  const auto names = TestResets::Names();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "engine.coroutines");
  // Gives the position of a name in running order; a name that is not there gives the size of the
  // list.
  const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  EXPECT_LT(at("engine.host"), at("kit.sample"));
  EXPECT_LT(at("kit.sample"), at("game.sample"));
  EXPECT_EQ(names.back(), "game.sample");
  // The entries capture this test's locals by reference, so they must be gone before it returns.
  // The second reset shows that the removal worked: runs stays at 1.
  TestResets::Remove("kit.sample");
  TestResets::Remove("game.sample");
  EngineHost::ResetForTests();
  EXPECT_EQ(runs, 1);
}

TEST_F(FramePhasesTest, TestsNeverSeeTheUsersRealHome) {
  const std::string own = tempDir().string();
  const auto& settings = EngineSettings::Current();
  for (const std::string& path : {settings.home_folder, settings.PersistentDataPath(),
                                  settings.TemporaryCachePath(), PlayerPrefs::storageFile()}) {
    // With a start position of 0, rfind can match only at the very beginning, so this asks whether
    // the path starts with the test's own folder.
    EXPECT_EQ(path.rfind(own, 0), 0u) << path;
  }
  // Fixtures that only reset the services get a folder under the temporary folder too.
  ResetServicesForTests();
  const std::string tmp = std::filesystem::temp_directory_path().string();
  // Asks for the current settings afresh, because the reference above was taken before the reset.
  EXPECT_EQ(EngineSettings::Current().home_folder.rfind(tmp, 0), 0u)
      << EngineSettings::Current().home_folder;
}

// --- joysticks ---

using JoystickEventTest = EngineTest;

TEST_F(JoystickEventTest, ConnectAndDisconnectAreRaisedWithTheNamesOnce) {
  CallLog calls;
  Input::joystickConnected().Add(Delegate<void(int, const std::string&)>(
      [&](int slot, const std::string& name) {
        calls.push_back("+" + std::to_string(slot) + " " + name);
      }));
  Input::joystickDisconnected().Add(Delegate<void(int, const std::string&)>(
      [&](int slot, const std::string& name) {
        calls.push_back("-" + std::to_string(slot) + " " + name);
      }));
  const int pad = InputDriver::ConnectJoystick("Wireless Controller");
  const int stick = InputDriver::ConnectJoystick("Arcade Stick");
  EXPECT_TRUE(calls.empty());  // news comes with the frame
  Frame();
  // Slots are handed out from 0 in the order of connecting.
  EXPECT_EQ(calls, (CallLog{"+0 Wireless Controller", "+1 Arcade Stick"}));
  Frame();
  EXPECT_EQ(calls.size(), 2u);  // once only
  calls.clear();
  InputDriver::DisconnectJoystick(pad);
  Frame();
  EXPECT_EQ(calls, (CallLog{"-0 Wireless Controller"}));
  // A freed slot keeps its place as an empty name, so the other joystick stays at index 1.
  EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"", "Arcade Stick"}));
  calls.clear();
  EXPECT_EQ(InputDriver::ConnectJoystick("Gamepad"), 0);  // the free slot is taken again
  InputDriver::DisconnectJoystick(stick);
  InputDriver::DisconnectJoystick(42);  // unknown: ignored
  Frame();
  // Disconnects are reported before connects, whatever the order of the driver calls: the gamepad
  // was connected first here but is announced last.
  EXPECT_EQ(calls, (CallLog{"-1 Arcade Stick", "+0 Gamepad"}));
  calls.clear();
  InputDriver::SetJoystickNames({"Other Pad"});  // one slot, a new name: both events
  Frame();
  EXPECT_EQ(calls, (CallLog{"-0 Gamepad", "+0 Other Pad"}));
}

TEST_F(JoystickEventTest, AThrowingHandlerDoesNotStopTheOthers) {
  int heard = 0;
  // Added first on purpose, so the counting handler runs only if the exception is caught for each
  // handler separately. A plain Event::Invoke would stop at the throw.
  Input::joystickConnected().Add(Delegate<void(int, const std::string&)>(
      [](int, const std::string&) { throw std::runtime_error("handler broke"); }));
  Input::joystickConnected().Add(
      Delegate<void(int, const std::string&)>([&](int, const std::string&) { ++heard; }));
  InputDriver::ConnectJoystick("pad");
  Frame();
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(log().Contains(LogType::Exception, "handler broke"));
}

// --- the locked queue ---

TEST(LockedQueueTest, ItemsFromManyThreadsArriveOnceInEachThreadsOrder) {
  LockedQueue<std::pair<int, int>> queue;
  constexpr int kThreads = 4, kItems = 500;
  std::vector<std::thread> threads;
  std::vector<std::pair<int, int>> taken;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&queue, t] {
      for (int i = 0; i < kItems; ++i) queue.Push({t, i});
    });
  }
  // Empties the queue while the threads are still pushing, so taking and adding overlap. It ends
  // once all 4 * 500 = 2000 items have arrived.
  while (taken.size() < static_cast<size_t>(kThreads * kItems)) {
    for (auto& item : queue.TakeAll()) taken.push_back(item);
  }
  for (auto& th : threads) th.join();
  // Checked after the join, when nobody can push any more: an item delivered twice would leave
  // something over here or break the numbering below.
  EXPECT_EQ(queue.size(), 0u);
  std::vector<int> next(kThreads, 0);
  // next[t] is the number expected next from thread t. Threads may mix freely, so (0,0), (1,0),
  // (0,1) is fine, but (0,1) before (0,0) fails, as does a repeat.
  for (const auto& [t, i] : taken) EXPECT_EQ(i, next[t]++) << "thread " << t;
}

// --- the ASCII compare ---

TEST(AsciiTest, CaseIsIgnoredForAsciiLettersOnly) {
  struct Case {
    std::string_view a, b;
    bool equal;
  };
  // In UTF-8 the two umlauts differ only in their second byte, 0x84 against 0xa4. That is the same
  // 0x20 that separates ASCII cases, so folding bytes without a check for letters would wrongly
  // match them.
  const Case cases[] = {
      {"Content-Type", "content-type", true},
      {"", "", true},
      {"ETag", "ETAG", true},
      {"abc", "abd", false},
      {"abc", "ab", false},
      {"\xc3\x84rger", "\xc3\xa4rger", false},  // non-ASCII letters are compared as they are
      {"\xc3\x84rger", "\xc3\x84RGER", true},
      {"[", "{", false},  // 0x5b and 0x7b differ by the case bit but are no letters
      {"@", "`", false},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(EqualsIgnoreCaseAscii(k.a, k.b), k.equal) << k.a << " / " << k.b;
    // Swapping the arguments must not change the answer, which matters most for the pair of
    // unequal length.
    EXPECT_EQ(EqualsIgnoreCaseAscii(k.b, k.a), k.equal) << k.b << " / " << k.a;
  }
  // By raw bytes 'C' (0x43) sorts before 'a' (0x61), so this holds only when case is folded first.
  EXPECT_TRUE(LessIgnoreCaseAscii("accept", "Content-Type"));
  // Texts that differ only in case are equal in this order, so neither is less than the other, as
  // sorted containers require.
  EXPECT_FALSE(LessIgnoreCaseAscii("X-A", "x-a"));
  EXPECT_TRUE(EndsWithIgnoreCaseAscii("Song.WAV", ".wav"));
  EXPECT_EQ(ToLowerAscii("MiXeD \xc3\x84"), "mixed \xc3\x84");
}

}  // namespace
}  // namespace engine::testing
