/*
 * Tests HandlerListMap, which files handlers under a command name and passes a message to those
 * filed under the command it carries, and MapCopyHolder, whose copies must be independent. A
 * dispatch guards each handler and is not affected by subscriptions changed while it runs.
 */
#include "generic/internal/handler_list_map.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/debug.h"

namespace riposte {
namespace {

struct Push {
  std::string command;
  const std::string& GetCommand() const { return command; }
};

TEST(HandlerListMapTest, HandlersRunInOrderEachGuardedAndUnsubscribeTakesTheFirst) {
  engine::LogCapture log;
  HandlerListMap<Push> map;
  std::vector<std::string> calls;
  HandlerListMap<Push>::Handler a([&](const Push& p) { calls.push_back("a:" + p.command); });
  HandlerListMap<Push>::Handler failing([&](const Push&) {
    calls.push_back("fails");
    throw std::runtime_error("handler failed");
  });
  map.Subscribe("score", a);
  map.Subscribe("score", failing);
  // The same handler is subscribed twice on purpose: it runs twice, and one Unsubscribe removes
  // the first entry, leaving "fails" before "a:score".
  map.Subscribe("score", a);
  map.Dispatch({"score"});
  map.Dispatch({"other"});
  EXPECT_EQ(calls, (std::vector<std::string>{"a:score", "fails", "a:score"}));
  EXPECT_TRUE(log.Contains(engine::LogType::Exception, "handler failed"));

  // An unknown command is ignored and leaves the "score" list as it was.
  map.Unsubscribe("never", a);
  map.Unsubscribe("score", a);
  EXPECT_EQ(map.Count("score"), 2u);
  calls.clear();
  map.Dispatch({"score"});
  EXPECT_EQ(calls, (std::vector<std::string>{"fails", "a:score"}));
}

TEST(HandlerListMapTest, AHandlerUnsubscribingItselfRunsOnceInThatDispatch) {
  HandlerListMap<Push> map;
  int self_calls = 0, later_calls = 0;
  // Declared before it is assigned so that the lambda can capture it by reference and unsubscribe
  // itself.
  HandlerListMap<Push>::Handler self;
  HandlerListMap<Push>::Handler later([&](const Push&) { ++later_calls; });
  self = HandlerListMap<Push>::Handler([&](const Push&) {
    ++self_calls;
    map.Unsubscribe("tick", self);
    map.Subscribe("tick", later);  // joins from the next dispatch
  });
  map.Subscribe("tick", self);
  map.Dispatch({"tick"});
  EXPECT_EQ(self_calls, 1);
  EXPECT_EQ(later_calls, 0);
  map.Dispatch({"tick"});
  EXPECT_EQ(self_calls, 1);
  EXPECT_EQ(later_calls, 1);
}

TEST(HandlerListMapTest, ACopiedHolderIsItsOwnMap) {
  MapCopyHolder<int, std::string> original;
  original.map = {{3, "c"}, {1, "a"}, {2, "b"}};
  MapCopyHolder<int, std::string> copy(original);
  EXPECT_EQ(copy.map, original.map);
  copy.map[4] = "d";
  original.map.erase(1);
  // The copy grew from 3 entries to 4 and the original shrank to 2, so neither change reached the
  // other map.
  EXPECT_EQ(copy.map.size(), 4u);
  EXPECT_EQ(original.map.size(), 2u);
}

}  // namespace
}  // namespace riposte
