/*
 * Checks that Callbacks runs the listeners of an event, or a plain std::function, without letting
 * a failing one disturb the caller or the listeners after it. What a listener throws ends as an
 * exception entry in the log, which LogCapture records. Missing callbacks do nothing and log
 * nothing, and DescribeListeners puts a callback's listeners into words.
 */
#include "net/callbacks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace riposte {
namespace {

using engine::LogCapture;
using engine::LogType;

TEST(CallbacksTest, OneFailingListenerDoesNotStopTheOthers) {
  engine::Event<> callback;
  std::vector<int> ran;
  callback.Add(engine::Delegate<void()>([&] { ran.push_back(1); }));
  callback.Add(engine::Delegate<void()>([&]() -> void { throw std::runtime_error("second"); }));
  callback.Add(engine::Delegate<void()>([&] { ran.push_back(3); }));
  LogCapture log;
  EXPECT_NO_THROW(Callbacks::SafeInvoke(callback));
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_EQ(log.Count(LogType::Exception), 1u);
  EXPECT_TRUE(log.Contains(LogType::Exception, "second"));
}

TEST(CallbacksTest, ListIsTakenBeforeTheFirstCall) {
  engine::Event<int> callback;
  std::vector<int> seen;
  int owner = 0;
  // Kept in a variable because the first listener needs it to remove this one during the call.
  engine::Delegate<void(int)> second(&owner, [&](int v) { seen.push_back(v * 10); });
  callback.Add(engine::Delegate<void(int)>([&](int v) {
    seen.push_back(v);
    callback.Remove(second);
  }));
  callback.Add(second);
  Callbacks::SafeInvoke(callback, 7);
  // The second listener is removed while the event runs but is still called and adds 7 * 10 = 70.
  // The next call no longer finds it and adds only 1.
  EXPECT_EQ(seen, (std::vector<int>{7, 70}));
  Callbacks::SafeInvoke(callback, 1);
  EXPECT_EQ(seen, (std::vector<int>{7, 70, 1}));
}

TEST(CallbacksTest, MissingCallbacksDoNothing) {
  LogCapture log;
  Callbacks::SafeInvoke(static_cast<const engine::Event<>*>(nullptr));
  Callbacks::SafeInvoke(engine::Event<>{});
  Callbacks::SafeInvoke(std::function<void()>{});
  EXPECT_EQ(log.size(), 0u);
  // An int is thrown on purpose: values that do not derive from std::exception have to be caught
  // and logged too.
  Callbacks::SafeInvoke(std::function<void(int)>([](int) { throw 5; }), 1);
  EXPECT_EQ(log.Count(LogType::Exception), 1u);
}

TEST(CallbacksTest, DescribeListeners) {
  EXPECT_EQ(Callbacks::DescribeListeners(static_cast<const engine::Event<>*>(nullptr)),
            "No listeners (callback is null)");
  engine::Event<> callback;
  callback.Add(engine::Delegate<void()>([] {}));
  callback.Add(engine::Delegate<void()>([] {}));
  EXPECT_EQ(Callbacks::DescribeListeners(callback), "Callback with 2 listener(s): static, static");
}

}  // namespace
}  // namespace riposte
