/*
 * Pins down the contract of EventMap: the integer codes its methods return, the order in which
 * callbacks run, and what happens when callbacks change the map while it is raising. The fixture's
 * recorders write name plus argument to one log, so a raise of 5 that reaches a and b reads "a5",
 * "b5". Callbacks are made either from an object and a member function or from a lambda, and the
 * two kinds differ in how they can be found again for removal.
 */
#include "generic/event_map.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using riposte::EventMap;
using Callback = EventMap<int>::Callback;

struct EventMapRecorder {
  std::vector<std::string>* log;
  std::string name;
  void On(int v) { log->push_back(name + std::to_string(v)); }
};

class EventMapTest : public ::testing::Test {
 protected:
  // Builds a fresh Callback on each call. Removal with a second Cb(a) still works because
  // callbacks of this kind are matched by object and member.
  Callback Cb(EventMapRecorder& r) { return Callback::Of(&r, &EventMapRecorder::On); }
  std::vector<std::string> log;
  EventMapRecorder a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
  EventMap<int> map;
};

TEST_F(EventMapTest, ReturnCodes) {
  struct Case {
    const char* what;
    int result;
    int expected;
  };
  const Callback none;
  std::vector<Case> cases;
  // The calls run as the list is filled, so their order matters: each row depends on the map state
  // left by the rows before it. Key 0 is unused until "first add", which returns 1 for a new key,
  // while "second add" returns 0.
  cases.push_back({"add absent callback", map.AddHandler(0, none), -1});
  cases.push_back({"remove absent callback", map.RemoveHandler(0, none), -1});
  cases.push_back({"remove on unused key", map.RemoveHandler(7, Cb(a)), 1});
  cases.push_back({"raise unused key", map.Raise(7, 1), 1});
  cases.push_back({"first add", map.AddHandler(0, Cb(a)), 1});
  cases.push_back({"second add", map.AddHandler(0, Cb(b)), 0});
  cases.push_back({"remove a callback not under the key", map.RemoveHandler(0, Cb(c)), 0});
  cases.push_back({"raise", map.Raise(0, 5), 0});
  cases.push_back({"remove key present", map.RemoveKey(0), 1});
  cases.push_back({"remove key absent", map.RemoveKey(0), 1});
  cases.push_back({"clear", map.Clear(), 0});
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
  EXPECT_EQ(log, (std::vector<std::string>{"a5", "b5"}));
  EXPECT_FALSE(map.HasKey(0));
}

TEST_F(EventMapTest, DuplicatesAndRemovingTheLastCallbackOfAKey) {
  map.AddHandler(1, Cb(a));
  map.AddHandler(1, Cb(b));
  map.AddHandler(1, Cb(a));
  map.Raise(1, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a0"}));

  // One remove takes the most recently added a; the key stays.
  log.clear();
  EXPECT_EQ(map.RemoveHandler(1, Cb(a)), 0);
  map.Raise(1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));

  // With b and then the remaining a removed, the key itself disappears, so the next raise returns
  // 1 as for a key that was never used.
  EXPECT_EQ(map.RemoveHandler(1, Cb(b)), 0);
  EXPECT_EQ(map.RemoveHandler(1, Cb(a)), 0);
  EXPECT_FALSE(map.HasKey(1));
  log.clear();
  EXPECT_EQ(map.Raise(1, 2), 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventMapTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
  // The first callback removes itself and c and adds b: this raise still runs c, and b runs
  // only from the next raise on.
  struct Mutator {
    EventMap<int>* map;
    std::vector<std::string>* log;
    Callback victim, added;
    void On(int v) {
      log->push_back("m" + std::to_string(v));
      map->RemoveHandler(0, Callback::Of(this, &Mutator::On));
      map->RemoveHandler(0, victim);
      map->AddHandler(0, added);
    }
  } m{&map, &log, Cb(c), Cb(b)};
  map.AddHandler(0, Callback::Of(&m, &Mutator::On));
  map.AddHandler(0, Cb(c));
  map.Raise(0, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"m1", "c1"}));
  log.clear();
  map.Raise(0, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"b2"}));
}

TEST_F(EventMapTest, RemoveKeyDuringARaiseFinishesTheRaise) {
  // The callback drops its own key in mid-raise. The raise in progress still reaches b and returns
  // 0; the next one finds no key and returns 1.
  map.AddHandler(3, Callback(&a, [this](int) { map.RemoveKey(3); }));
  map.AddHandler(3, Cb(b));
  EXPECT_EQ(map.Raise(3, 9), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"b9"}));
  EXPECT_EQ(map.Raise(3, 9), 1);
}

TEST_F(EventMapTest, AnExceptionEndsTheRaise) {
  map.AddHandler(0, Callback(&a, [](int) { throw std::runtime_error("boom"); }));
  map.AddHandler(0, Cb(b));
  EXPECT_THROW(map.Raise(0, 1), std::runtime_error);
  // The thrower was added first, so b is not reached and the exception goes through to the caller
  // of Raise.
  EXPECT_TRUE(log.empty());
}

TEST_F(EventMapTest, ALambdaCallbackGoesOnlyThroughItsOwnHandle) {
  auto make = [&](int tag) {
    return Callback(&a, [this, tag](int v) { log.push_back("l" + std::to_string(tag * v)); });
  };
  const Callback one = make(1), ten = make(10);  // one expression, two callbacks
  map.AddHandler(3, one);
  map.AddHandler(3, ten);
  map.RemoveHandler(3, make(1));  // built again: a new callback, nothing removed
  EXPECT_EQ(map.HandlerCount(3), 2u);
  map.RemoveHandler(3, one);
  // Just ten is left, and 10 * 2 gives "l20".
  map.Raise(3, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"l20"}));
  map.AddHandler(3, Cb(a));
  map.RemoveHandler(3, Cb(a));  // a member function is found by object and member
  EXPECT_EQ(map.HandlerCount(3), 1u);
}

}  // namespace
