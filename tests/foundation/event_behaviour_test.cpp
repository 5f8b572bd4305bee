/*
 * Exercises EventBehaviour as a keyed event publisher that also offers cached object access,
 * developer logging and delayed calls. Listeners are kept per integer key in order of
 * registration; Dispatch hands each call its own HubEvent and honours changes made to the list
 * while it runs. The fixture puts the component on a fresh game object, and the recording
 * listeners append to calls_, which the tests compare with the expected order.
 */
#include "foundation/event_behaviour.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/diagnostic_switches.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using engine::LogType;
using Listener = EventBehaviour::Listener;

class EventBehaviourTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host_ = engine::GameObject::Create("publisher");
    events_ = host_->AddComponent<EventBehaviour>();
  }
  void TearDown() override {
    // The switch is global, so a test that turns it on must not leave it on for others.
    DiagnosticSwitches::SetDeveloperLog(false);
    EngineTest::TearDown();
  }

  // A listener that records its name; its identity is the tag it is bound to.
  Listener Recorder(const int* tag, std::string name) {
    // Captures a pointer to the fixture, so the listener must not be called after the test ends.
    // The name is copied.
    return Listener(tag, [this, name](HubEvent&) { calls_.push_back(name); });
  }

  engine::Ref<engine::GameObject> host_;
  engine::Ref<EventBehaviour> events_;
  std::vector<std::string> calls_;
  int a_ = 0, b_ = 0, c_ = 0;
};

TEST_F(EventBehaviourTest, DispatchWithoutListenersDoesNothing) {
  // Dispatching to an unknown key must not create it.
  events_->Dispatch(5, 1);
  EXPECT_FALSE(events_->HasKey(5));
  EXPECT_TRUE(calls_.empty());
}

TEST_F(EventBehaviourTest, EachCallGetsItsOwnEventWithSenderKeyAndData) {
  std::vector<int> seen;
  events_->AddListener(3, Listener(&a_, [&](HubEvent& e) {
                         seen.push_back(std::any_cast<int>(e.data()));
                         EXPECT_EQ(e.key(), 3);
                         EXPECT_TRUE(e.sender() == events_);
                         e.set_data(99);  // the next listener must not see this
                       }));
  events_->AddListener(
      3, Listener(&b_, [&](HubEvent& e) { seen.push_back(std::any_cast<int>(e.data())); }));
  events_->Dispatch(3, 7);
  EXPECT_EQ(seen, (std::vector<int>{7, 7}));
}

// The handle decides what is removed: a copy of it matches, while a listener rebuilt from the same
// tag and name does not. One removal clears both registrations of a, leaving b.
TEST_F(EventBehaviourTest, ListenerRegisteredTwiceIsCalledTwiceAndRemovedOnce) {
  const Listener a = Recorder(&a_, "a");
  const Listener b = Recorder(&b_, "b");
  events_->AddListener(1, a);
  events_->AddListener(1, b);
  events_->AddListener(1, a);
  events_->Dispatch(1);
  EXPECT_EQ(calls_, (std::vector<std::string>{"a", "b", "a"}));
  events_->RemoveListener(1, Recorder(&a_, "a"));  // built again: another listener, none removed
  EXPECT_EQ(events_->ListenerCount(1), 3u);
  events_->RemoveListener(1, a);  // the handle that was added
  calls_.clear();
  events_->Dispatch(1);
  EXPECT_EQ(calls_, (std::vector<std::string>{"b"}));
  events_->RemoveListener(1, b);
  EXPECT_TRUE(events_->HasKey(1));  // the list stays, empty
  EXPECT_EQ(events_->ListenerCount(1), 0u);
}

TEST_F(EventBehaviourTest, ListenersChangingTheListDuringADispatch) {
  // a removes b (later in the list) and itself, and adds c.
  const Listener b = Recorder(&b_, "b");
  Listener a;
  // Takes a by reference because it has to name itself for removal, which works since a is
  // declared first and outlives both dispatches.
  a = Listener(&a_, [this, &a, &b](HubEvent&) {
    calls_.push_back("a");
    events_->RemoveListener(1, b);
    events_->RemoveListener(1, a);
    events_->AddListener(1, Recorder(&c_, "c"));
  });
  events_->AddListener(1, a);
  events_->AddListener(1, b);
  events_->Dispatch(1);
  // b is gone before its turn and is skipped; c, added during this dispatch, waits until the next
  // one.
  EXPECT_EQ(calls_, (std::vector<std::string>{"a"}));
  calls_.clear();
  events_->Dispatch(1);
  EXPECT_EQ(calls_, (std::vector<std::string>{"c"}));
}

TEST_F(EventBehaviourTest, RemovingTheKeyDuringItsDispatchSkipsTheRest) {
  events_->AddListener(2, Listener(&a_, [this](HubEvent&) {
                         calls_.push_back("a");
                         // True means the key was present; the same call after the dispatch
                         // returns false.
                         EXPECT_TRUE(events_->RemoveListeners(2));
                       }));
  events_->AddListener(2, Recorder(&b_, "b"));
  events_->Dispatch(2);
  EXPECT_EQ(calls_, (std::vector<std::string>{"a"}));
  EXPECT_FALSE(events_->HasKey(2));
  EXPECT_FALSE(events_->RemoveListeners(2));
}

TEST_F(EventBehaviourTest, AListenerThatThrowsEndsTheDispatch) {
  events_->AddListener(4, Listener(&a_, [](HubEvent&) { throw std::runtime_error("bad"); }));
  events_->AddListener(4, Recorder(&b_, "b"));
  // The exception reaches the caller of Dispatch, and b, next in the list, does not run.
  EXPECT_THROW(events_->Dispatch(4), std::runtime_error);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(EventBehaviourTest, AddListenersAndRemoveAll) {
  const int32_t keys[] = {1, 2, 3};
  events_->AddListeners(keys, Recorder(&a_, "a"));
  events_->Dispatch(2);
  events_->Dispatch(3);
  EXPECT_EQ(calls_.size(), 2u);
  events_->RemoveAllListeners();
  EXPECT_FALSE(events_->HasKey(1));
}

TEST_F(EventBehaviourTest, CachedObjectsAreTheHosts) {
  EXPECT_TRUE(events_->CachedGameObject() == host_);
  EXPECT_TRUE(events_->CachedTransform() == host_->transform());
}

TEST_F(EventBehaviourTest, DeveloperLogLinesCarryTheComponentAsContext) {
  events_->LogInfo("quiet");
  EXPECT_EQ(log().size(), 0u);
  DiagnosticSwitches::SetDeveloperLog(true);
  events_->LogInfo("info");
  // An explicit object replaces the component as the log context.
  events_->LogWarning("warn", host_.get());
  events_->LogError("err");
  events_->LogException(std::runtime_error("ex"));
  const auto entries = log().entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].type, LogType::Log);
  EXPECT_EQ(entries[0].context_id, events_->GetInstanceID());
  EXPECT_EQ(entries[1].type, LogType::Warning);
  EXPECT_EQ(entries[1].context_id, host_->GetInstanceID());
  EXPECT_EQ(entries[2].type, LogType::Error);
  EXPECT_EQ(entries[3].type, LogType::Exception);
}

TEST_F(EventBehaviourTest, CallAfterWaitsScaledTimeAndStopsWithItsHost) {
  int called = 0;
  Frame();
  events_->CallAfter([&] { ++called; }, 0.5f);
  engine::Time::set_timeScale(0.0f);
  Frames(60, 0.1);  // six seconds of real time, none of game time
  EXPECT_EQ(called, 0);
  engine::Time::set_timeScale(1.0f);
  // Game time advances 0.4 s here, short of the 0.5 s delay; two more frames bring it to 0.6 s.
  Frames(4, 0.1);
  EXPECT_EQ(called, 0);
  Frames(2, 0.1);
  EXPECT_EQ(called, 1);
  Frames(20, 0.1);
  EXPECT_EQ(called, 1);

  events_->CallAfter([&] { ++called; }, 0.2f);
  // Deactivating the host ends the pending call for good: one second after reactivation, five
  // times the delay, it has still not run.
  host_->SetActive(false);
  Frames(10, 0.1);
  host_->SetActive(true);
  Frames(10, 0.1);
  EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace riposte
