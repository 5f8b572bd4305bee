/*
 * Runs DelegateExt against absent, throwing and self-changing callbacks and checks that the caller
 * is left undisturbed. Recorders append to one shared vector, which shows who ran and in what
 * order, while engine::LogCapture counts the exceptions that were logged instead of passed on. A
 * test therefore usually reads both: the vector for the listeners that ran, the capture for those
 * that failed.
 */
#include "generic/internal/delegate_ext.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "platform/engine/event.h"

namespace {

using riposte::DelegateExt;

struct Recorder {
  std::vector<std::string>* log;
  std::string name;
  void On(int v) { log->push_back(name + std::to_string(v)); }
  void Fail(int) { throw std::runtime_error("listener failed"); }
};

TEST(DelegateExtTest, MissingCallbackDoesNothing) {
  engine::LogCapture capture;
  DelegateExt::SafeInvoke(static_cast<const engine::Event<int>*>(nullptr), 1);
  DelegateExt::SafeInvoke(engine::Delegate<void(int)>(), 1);
  engine::Event<int> empty;
  DelegateExt::SafeInvoke(empty, 1);
  EXPECT_EQ(capture.size(), 0u);
  EXPECT_TRUE(DelegateExt::IsNullOrEmpty(static_cast<const engine::Event<int>*>(nullptr)));
  EXPECT_TRUE(DelegateExt::IsNullOrEmpty(empty));
}

TEST(DelegateExtTest, AFailingListenerIsLoggedAndTheOthersRun) {
  engine::LogCapture capture;
  std::vector<std::string> log;
  Recorder a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
  engine::Event<int> ev;
  ev.Add(&a, &Recorder::On);
  ev.Add(&b, &Recorder::Fail);
  ev.Add(&c, &Recorder::On);
  EXPECT_FALSE(DelegateExt::IsNullOrEmpty(ev));
  // The throw from b must not stop the walk: a logs "a3", b fails, and c still logs "c3".
  EXPECT_NO_THROW(DelegateExt::SafeInvoke(ev, 3));
  EXPECT_EQ(log, (std::vector<std::string>{"a3", "c3"}));
  EXPECT_EQ(capture.Count(engine::LogType::Exception), 1u);
  EXPECT_TRUE(capture.Contains(engine::LogType::Exception, "listener failed"));
}

TEST(DelegateExtTest, TheSnapshotIsCalledWhateverTheListenersChange) {
  std::vector<std::string> log;
  Recorder late{&log, "late"};
  engine::Event<> ev;
  struct Self {
    engine::Event<>* ev;
    std::vector<std::string>* log;
    Recorder* late;
    void On() {
      log->push_back("self");
      // Both changes happen while the event is being invoked. The first invoke still walks its
      // snapshot and logs just "self"; the second finds late in its place and logs "late0".
      ev->Remove(this, &Self::On);
      ev->Add(late, [l = late] { l->On(0); });
    }
  } self{&ev, &log, &late};
  ev.Add(&self, &Self::On);
  DelegateExt::SafeInvoke(ev);
  EXPECT_EQ(log, (std::vector<std::string>{"self"}));
  DelegateExt::SafeInvoke(ev);
  EXPECT_EQ(log, (std::vector<std::string>{"self", "late0"}));
}

TEST(DelegateExtTest, TwoArgumentsAndSingleDelegates) {
  engine::LogCapture capture;
  engine::Event<const std::string&, long long> ev;
  std::string seen;
  ev.Add(&seen, [&seen](const std::string& s, long long n) { seen = s + std::to_string(n); });
  DelegateExt::SafeInvoke(ev, "id", 5);
  EXPECT_EQ(seen, "id5");

  engine::Delegate<void(int)> failing([](int) { throw 7; });  // not even an exception type
  EXPECT_NO_THROW(DelegateExt::SafeInvoke(failing, 1));
  EXPECT_EQ(capture.Count(engine::LogType::Exception), 1u);
}

TEST(DelegateExtTest, SafeForEachGuardsAMissingAction) {
  engine::LogCapture capture;
  const std::vector<int> listeners = {1, 2};
  // The null action fails once per element and is caught each time, so two listeners give two
  // logged exceptions instead of one aborted loop.
  DelegateExt::SafeForEach<int>(listeners, nullptr);
  EXPECT_EQ(capture.Count(engine::LogType::Exception), 2u);
}

}  // namespace
