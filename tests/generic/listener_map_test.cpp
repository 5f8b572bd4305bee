#include "generic/listener_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using riposte::ListenerEvent;
using riposte::ListenerMap;
using Map = ListenerMap<int>;
using Listener = Map::Listener;

struct ListenerMapRecorder {
  std::vector<std::string>* log;
  std::string name;
  std::vector<ListenerEvent<int>> seen;
  void On(ListenerEvent<int>& e) {
    log->push_back(name + std::to_string(e.Key()));
    seen.push_back(e);
  }
};

class ListenerMapTest : public ::testing::Test {
 protected:
  Listener L(ListenerMapRecorder& r) { return Listener::Of(&r, &ListenerMapRecorder::On); }
  std::vector<std::string> log;
  ListenerMapRecorder a{&log, "a", {}}, b{&log, "b", {}}, c{&log, "c", {}}, all{&log, "all", {}};
  Map map;
};

TEST_F(ListenerMapTest, UnknownKeyStillReachesAllKeyListeners) {
  map.AddListenerForAll(L(all));
  map.Dispatch(42, std::string("payload"));
  ASSERT_EQ(all.seen.size(), 1u);
  EXPECT_EQ(all.seen[0].Key(), 42);
  EXPECT_EQ(all.seen[0].Sender(), &map);
  EXPECT_EQ(std::any_cast<std::string>(all.seen[0].Data()), "payload");
}

TEST_F(ListenerMapTest, EachCallGetsItsOwnRecord) {
  map.AddListener(1, Listener(&a, [](ListenerEvent<int>& e) { e.set_Key(99); }));
  map.AddListener(1, L(b));
  map.Dispatch(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b1"}));
  EXPECT_FALSE(b.seen[0].Data().has_value());
}

TEST_F(ListenerMapTest, DuplicatesAreCalledTwiceAndRemovedTogether) {
  map.AddListener(1, L(a));
  map.AddListener(1, L(a));
  map.Dispatch(1);
  EXPECT_EQ(log.size(), 2u);
  map.RemoveListener(1, L(a));
  EXPECT_TRUE(map.HasKey(1));  // the key stays with an empty list
  EXPECT_EQ(map.ListenerCount(1), 0u);
  EXPECT_TRUE(map.RemoveKey(1));
  EXPECT_FALSE(map.RemoveKey(1));
  map.RemoveListener(5, L(a));  // absent key: no error
}

TEST_F(ListenerMapTest, KeyArrayRegistersUnderEachKeyInOrder) {
  map.AddListener({3, 1, 2}, L(a));
  for (int key : {1, 2, 3}) map.Dispatch(key);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "a3"}));
}

// What a dispatch of key 1 calls when the first listener (m) changes the map. Listeners: m, b
// under key 1, then `all` for every key.
TEST_F(ListenerMapTest, ChangesDuringADispatch) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}, {"m", "b1", "all1"}},
      {"remove a later keyed listener", [&] { map.RemoveListener(1, L(b)); }, {"m", "all1"}},
      {"add a keyed listener", [&] { map.AddListener(1, L(c)); }, {"m", "b1", "all1"}},
      {"RemoveKey of the dispatched key", [&] { map.RemoveKey(1); }, {"m", "all1"}},
      {"Clear", [&] { map.Clear(); }, {"m"}},
      // The all-keys list is copied once the keyed calls are done.
      {"remove the all-keys listener", [&] { map.RemoveListenerForAll(L(all)); }, {"m", "b1"}},
      {"add an all-keys listener", [&] { map.AddListenerForAll(L(c)); }, {"m", "b1", "all1", "c1"}},
  };
  for (const Case& k : cases) {
    map.Clear();
    log.clear();
    map.AddListener(1, Listener(&a, [&](ListenerEvent<int>&) {
                      log.push_back("m");
                      k.change();
                    }));
    map.AddListener(1, L(b));
    map.AddListenerForAll(L(all));
    map.Dispatch(1);
    EXPECT_EQ(log, k.expected) << k.what;
  }
}

TEST_F(ListenerMapTest, AllKeyListenerRemovedDuringTheirTurnIsStillCalled) {
  map.AddListenerForAll(Listener(&a, [&](ListenerEvent<int>&) {
    log.push_back("m");
    map.RemoveListenerForAll(L(all));
  }));
  map.AddListenerForAll(L(all));
  map.Dispatch(4);
  map.Dispatch(5);
  EXPECT_EQ(log, (std::vector<std::string>{"m", "all4", "m"}));
}

TEST_F(ListenerMapTest, NullEntriesAreSkippedAndExceptionsEndTheDispatch) {
  map.AddListener(1, Listener());
  map.AddListener(1, Listener(&a, [](ListenerEvent<int>&) { throw std::runtime_error("x"); }));
  map.AddListener(1, L(b));
  map.AddListenerForAll(L(all));
  EXPECT_THROW(map.Dispatch(1), std::runtime_error);
  EXPECT_TRUE(log.empty());
}

TEST(ListenerMapKeys, TextAndEnumKeys) {
  enum class Kind { Connected = 0, Lost = 2 };
  ListenerMap<Kind> kinds;
  int calls = 0;
  kinds.AddListener(Kind::Lost, ListenerMap<Kind>::Listener([&](ListenerEvent<Kind>& e) {
                      calls += e.Key() == Kind::Lost;
                    }));
  kinds.Dispatch(Kind::Connected);
  kinds.Dispatch(Kind::Lost);
  EXPECT_EQ(calls, 1);

  ListenerMap<std::string> pushes;
  std::string got;
  pushes.AddListener("ClanUpdated", ListenerMap<std::string>::Listener(
                                        [&](ListenerEvent<std::string>& e) { got = e.Key(); }));
  pushes.Dispatch("ClanUpdated");
  EXPECT_EQ(got, "ClanUpdated");
}

TEST_F(ListenerMapTest, ALambdaListenerGoesOnlyThroughItsOwnHandle) {
  auto make = [&](std::string tag) {
    return Listener(&a, [this, tag](ListenerEvent<int>& e) {
      log.push_back(tag + std::to_string(e.Key()));
    });
  };
  const Listener first = make("first"), second = make("second");
  map.AddListener(5, first);
  map.AddListener(5, second);
  map.AddListenerForAll(first);
  map.RemoveListener(5, make("first"));      // a new listener: nothing removed
  map.RemoveListenerForAll(make("first"));
  EXPECT_EQ(map.ListenerCount(5), 2u);
  map.RemoveListener(5, first);
  map.Dispatch(5);
  EXPECT_EQ(log, (std::vector<std::string>{"second5", "first5"}));  // keyed, then all keys
  log.clear();
  map.RemoveListenerForAll(first);
  map.Dispatch(5);
  EXPECT_EQ(log, (std::vector<std::string>{"second5"}));
}

}  // namespace
