/*
 * Tests HandlerTable, which stores handlers with a priority and, on Invoke, calls just those that
 * share the highest one. Lower handlers stay registered and are heard again once those above them
 * are removed or lowered. The recorders log name plus the last argument, so "p3_7" means that p3
 * heard button 7. The tests also cover how handlers are matched for removal, which values can
 * serve as a priority, and changes or exceptions during an invoke.
 */
#include "generic/handler_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using riposte::HandlerTable;
using Table = HandlerTable<int, int, int>;
using Handler = Table::Handler;

struct HandlerTableRecorder {
  std::vector<std::string>* log;
  std::string name;
  void On(int, int, int button) { log->push_back(name + std::to_string(button)); }
};

class HandlerTableTest : public ::testing::Test {
 protected:
  Handler H(HandlerTableRecorder& r) { return Handler::Of(&r, &HandlerTableRecorder::On); }
  // Used where two handlers share the top priority, so that the test does not depend on which of
  // them runs first.
  std::vector<std::string> Sorted() {
    std::vector<std::string> s = log;
    std::sort(s.begin(), s.end());
    return s;
  }
  std::vector<std::string> log;
  HandlerTableRecorder p1{&log, "p1_"}, p2a{&log, "p2a_"}, p2b{&log, "p2b_"}, p3{&log, "p3_"};
  Table table;
};

TEST_F(HandlerTableTest, EmptyTable) {
  EXPECT_FALSE(table.GetTopEntries().has_value());
  table.Invoke(1, 0, 5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(table.Remove(H(p1)), 0);
  EXPECT_FALSE(table.Contains(H(p1)));
}

TEST_F(HandlerTableTest, OnlyTheTopPriorityHears) {
  table.Add(H(p2a), 2);
  table.Add(H(p3), 3);
  table.Add(H(p1), 1);
  table.Add(H(p2b), 2);

  table.Invoke(1, 0, 7);
  EXPECT_EQ(log, (std::vector<std::string>{"p3_7"}));

  log.clear();
  EXPECT_EQ(table.Remove(H(p3)), 1);
  table.Invoke(1, 0, 8);
  // With p3 gone the top priority drops from 3 to 2, and both handlers at 2 hear the call while p1
  // stays silent.
  EXPECT_EQ(Sorted(), (std::vector<std::string>{"p2a_8", "p2b_8"}));

  log.clear();
  table.Remove(H(p2a));
  table.Remove(H(p2b));
  table.Invoke(1, 0, 9);
  EXPECT_EQ(log, (std::vector<std::string>{"p1_9"}));
}

TEST_F(HandlerTableTest, TopEntriesComeFromTheLastEntryDown) {
  table.Add(H(p1), 1);
  table.Add(H(p2a), 2);
  table.Add(H(p2b), 2);
  const auto top = table.GetTopEntries();
  ASSERT_TRUE(top.has_value());
  ASSERT_EQ(top->size(), 2u);
  // The last entries carry the highest priority, so the result starts at index 2, continues with
  // index 1 and stops before p1.
  EXPECT_EQ((*top)[0].Handler, table.entries()[2].Handler);
  EXPECT_EQ((*top)[1].Handler, table.entries()[1].Handler);
}

TEST_F(HandlerTableTest, SameHandlerTwice) {
  table.Add(H(p1), 4);
  table.Add(H(p1), 4);
  table.Invoke(1, 0, 1);
  EXPECT_EQ(log.size(), 2u);
  // Remove takes out all entries that match the handler and returns their number, unlike a removal
  // that stops at the first.
  EXPECT_EQ(table.Remove(H(p1)), 2);
  EXPECT_TRUE(table.entries().empty());
}

TEST_F(HandlerTableTest, PriorityValues) {
  enum class Layer { Base = 0, Popup = 5 };
  // A null priority counts as 0, and an enum value counts as its number, here 5.
  table.Add(H(p1), nullptr);
  table.Add(H(p2a), Layer::Popup);
  int priority = -7;
  EXPECT_TRUE(table.TryGetPriority(H(p1), priority));
  EXPECT_EQ(priority, 0);
  EXPECT_TRUE(table.TryGetPriority(H(p2a), priority));
  EXPECT_EQ(priority, 5);
  // The marker value shows that a failed lookup leaves the output argument untouched.
  priority = -7;
  EXPECT_FALSE(table.TryGetPriority(H(p3), priority));
  EXPECT_EQ(priority, -7);
}

TEST_F(HandlerTableTest, SetPriorityMovesIntoAndOutOfTheTop) {
  table.Add(H(p1), 1);
  table.Add(H(p2a), 2);
  table.SetPriority(H(p3), 9);  // unregistered: nothing
  EXPECT_EQ(table.entries().size(), 2u);

  // Raising p1 from 1 to 3 puts it above p2a at 2, and lowering it to 0 hands the top back. The
  // new priority also decides its place in the entries, where it ends up at the front.
  table.SetPriority(H(p1), 3);
  table.Invoke(1, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"p1_0"}));

  log.clear();
  table.SetPriority(H(p1), 0);
  table.Invoke(1, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"p2a_0"}));
  EXPECT_EQ(table.entries().front().Priority, 0);
}

TEST_F(HandlerTableTest, HandlerRemovedDuringInvokeIsStillCalled) {
  // Two top handlers that remove each other (and add one more): whichever runs first, both run.
  Handler x, y;
  x = Handler(&p2a, [&](int, int, int) {
    log.push_back("x");
    table.Remove(y);
    // This handler joins at the top priority in mid-invoke but is not called this time, so the log
    // holds just "x" and "y".
    table.Add(H(p3), 2);
  });
  y = Handler(&p2b, [&](int, int, int) {
    log.push_back("y");
    table.Remove(x);
  });
  table.Add(x, 2);
  table.Add(y, 2);
  table.Invoke(1, 0, 4);
  EXPECT_EQ(Sorted(), (std::vector<std::string>{"x", "y"}));
  EXPECT_FALSE(table.Contains(x));
  EXPECT_FALSE(table.Contains(y));
  EXPECT_TRUE(table.Contains(H(p3)));
}

TEST_F(HandlerTableTest, AnExceptionEndsTheInvoke) {
  table.Add(H(p2a), 2);
  table.Add(Handler(&p2b, [](int, int, int) { throw std::runtime_error("x"); }), 2);
  EXPECT_THROW(table.Invoke(1, 0, 0), std::runtime_error);
  // The empty log shows that the thrower, though added later, ran before p2a, and that p2a was
  // then not called.
  EXPECT_TRUE(log.empty());
}

TEST(HandlerTableArity, OneAndFourArguments) {
  HandlerTable<int> one;
  int got = 0;
  one.Add(HandlerTable<int>::Handler([&](int v) { got = v; }), 0);
  one.Invoke(3);
  EXPECT_EQ(got, 3);

  HandlerTable<int, int, int, float> four;
  float value = 0;
  four.Add(HandlerTable<int, int, int, float>::Handler([&](int, int, int, float v) { value = v; }),
           1);
  four.Invoke(2, 1, 4, 0.5f);
  // 0.5 is exact in binary, so comparing floats for equality is sound here.
  EXPECT_EQ(value, 0.5f);
}

TEST_F(HandlerTableTest, ALambdaHandlerGoesOnlyThroughItsOwnHandle) {
  auto make = [&](std::string tag) {
    return Handler(&p1, [this, tag](int, int, int b) { log.push_back(tag + std::to_string(b)); });
  };
  const Handler low = make("low"), high = make("high");
  table.Add(low, 1);
  table.Add(high, 2);
  // Lambdas cannot be compared by content, so a lambda handler is known just by the handle that
  // was added or a copy of it. Keep that handle if the handler must be removed later.
  EXPECT_EQ(table.Remove(make("high")), 0);  // built again: not the handler that was added
  EXPECT_FALSE(table.Contains(make("low")));
  int priority = 0;
  EXPECT_TRUE(table.TryGetPriority(high, priority));
  EXPECT_EQ(priority, 2);
  table.Invoke(0, 0, 7);
  EXPECT_EQ(log, (std::vector<std::string>{"high7"}));
  EXPECT_EQ(table.Remove(high), 1);
  log.clear();
  table.Invoke(0, 0, 8);  // the lower one hears again
  EXPECT_EQ(log, (std::vector<std::string>{"low8"}));
}

}  // namespace
