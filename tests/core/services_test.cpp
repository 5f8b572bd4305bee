/*
 * Checks the queue that carries actions from other threads to the main thread's next frame, and
 * two small helpers for result texts and byte arrays. The queue tests create the instance while
 * the engine counts as playing, enqueue work and then step a frame to drain it. Failures inside
 * actions or focus handlers are expected in the log, not as exceptions in the test. The helper
 * tests need no engine and run without the fixture.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "core/core_fixture.h"
#include "core/internal/services/byte_arrays.h"
#include "core/services/main_thread_queue.h"
#include "data/settings_reader.h"

namespace riposte {
namespace {

using testing::CoreTest;

class MainThreadQueueTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Must be set before EnsureCreated: a queue created while not playing is disabled.
    engine::Application::set_isPlaying(true);
  }
};

TEST_F(MainThreadQueueTest, ActionsFromThreadsRunInQueueOrderInTheNextFrame) {
  MainThreadQueue::EnsureCreated();
  ASSERT_FALSE(MainThreadQueue::Disabled());
  std::vector<int> order;
  std::mutex lock;
  std::vector<int> entered;
  // Each worker adds 50 numbers, 0 to 49 and 100 to 149, so the two sets never overlap and any
  // interleaving can be told apart.
  auto worker = [&](int first) {
    for (int i = first; i < first + 50; ++i) {
      // The lock covers both the note in entered and the Enqueue. If it covered only one, the
      // other thread could slip in between and the two orders could differ.
      std::lock_guard guard(lock);  // fixes the entry order the queue must keep
      entered.push_back(i);
      MainThreadQueue::Enqueue([&order, i] { order.push_back(i); });
    }
  };
  std::thread a(worker, 0);
  std::thread b(worker, 100);
  a.join();
  b.join();
  // Nothing may have run on the worker threads; the actions wait for the frame.
  EXPECT_TRUE(order.empty());
  EXPECT_FALSE(MainThreadQueue::QueueEmpty());
  Frame();
  EXPECT_EQ(order, entered);
  EXPECT_TRUE(MainThreadQueue::QueueEmpty());
}

TEST_F(MainThreadQueueTest, AnActionQueuedDuringADrainWaitsAndAThrowingOneStopsNoOther) {
  MainThreadQueue::EnsureCreated();
  std::vector<std::string> ran;
  MainThreadQueue::Enqueue([&ran] {
    ran.push_back("first");
    // This action is added while the first frame drains the queue, so it must not run until the
    // second one.
    MainThreadQueue::Enqueue([&ran] { ran.push_back("later"); });
  });
  MainThreadQueue::Enqueue([] { throw std::runtime_error("action failed"); });
  MainThreadQueue::Enqueue([&ran] { ran.push_back("after the failure"); });
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the failure"}));
  // The exception ends up in the log, and the action queued after it still runs in the same frame.
  EXPECT_TRUE(log().Contains("action failed"));
  Frame();
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran.back(), "later");
}

TEST_F(MainThreadQueueTest, AMissingActionFailsAlsoWhenDisabled) {
  // Creates the queue while not playing. Switching back to playing afterwards does not enable it.
  engine::Application::set_isPlaying(false);
  MainThreadQueue::EnsureCreated();
  engine::Application::set_isPlaying(true);
  EXPECT_TRUE(MainThreadQueue::Disabled());
  // The null check comes before the disabled check, so a caller's mistake shows even where valid
  // actions are dropped without an error.
  EXPECT_THROW(MainThreadQueue::Enqueue(nullptr), std::invalid_argument);
  bool ran = false;
  MainThreadQueue::Enqueue([&ran] { ran = true; });
  Frame();
  EXPECT_FALSE(ran);
}

void NoteFocus(bool focused);
// Handlers are plain function pointers and cannot capture, so the record lives in a function
// static. It outlasts a test, which is why the user clears it first.
std::vector<bool>& Focus() {
  static std::vector<bool> list;
  return list;
}
void NoteFocus(bool focused) { Focus().push_back(focused); }
void Failing(bool) { throw std::runtime_error("handler failed"); }

TEST_F(MainThreadQueueTest, TheFocusHandlersRunOnceEachAndAFailureSkipsNone) {
  MainThreadQueue::EnsureCreated();
  Focus().clear();
  // The failing handler is added first, so the check below shows that its exception does not keep
  // the later one from running.
  MainThreadQueue::AddFirstHandler(&Failing);
  MainThreadQueue::AddFirstHandler(&NoteFocus);
  // Adding the same function twice counts once: one focus change leaves one entry.
  MainThreadQueue::AddFirstHandler(&NoteFocus);
  MainThreadQueue::Instance()->OnApplicationFocus(false);
  EXPECT_EQ(Focus(), std::vector<bool>{false});
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "handler failed"));
  MainThreadQueue::RemoveFirstHandler(&NoteFocus);
  MainThreadQueue::Instance()->OnApplicationFocus(true);
  // The size stays 1 because the removed handler did not see the second focus change.
  EXPECT_EQ(Focus().size(), 1u);
}

TEST(ThreadLogTest, DescribeCodeNamesTheCodeOrTheMissingRecord) {
  const CodeRecord negative{-7};
  EXPECT_EQ(ThreadLog::DescribeCode(&negative), "result code -7 received");
  EXPECT_EQ(ThreadLog::DescribeCode(nullptr), "no result record");
}

TEST(ByteArraysTest, SliceAndEqual) {
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3, 4});
  auto empty = std::make_shared<const std::vector<std::uint8_t>>();
  // Comparing the shared pointers compares addresses, so this passes only if a full slice returns
  // the array it was given.
  EXPECT_EQ(ByteArrays::Slice(bytes, 0, 4), bytes);  // the same array, not a copy
  EXPECT_EQ(*ByteArrays::Slice(bytes, 1, 2), (std::vector<std::uint8_t>{2, 3}));
  // The offset must be below the size even when no bytes are asked for. An empty array therefore
  // has no valid offset, and offset 4 of 4 bytes fails with count 0 as well.
  EXPECT_THROW(ByteArrays::Slice(empty, 0, 0), std::out_of_range);
  EXPECT_THROW(ByteArrays::Slice(bytes, 4, 0), std::out_of_range);
  // Offset 1 plus 4 bytes would end at 5, one past the array.
  EXPECT_THROW(ByteArrays::Slice(bytes, 1, 4), std::out_of_range);
  EXPECT_THROW(ByteArrays::Slice(bytes, 0, -1), std::out_of_range);
  EXPECT_THROW(ByteArrays::Slice(nullptr, 0, 0), std::invalid_argument);
  EXPECT_TRUE(ByteArrays::Equal(bytes, ByteArrays::Slice(bytes, 0, 4)));
  EXPECT_FALSE(ByteArrays::Equal(bytes, nullptr));
  EXPECT_FALSE(ByteArrays::Equal(bytes, ByteArrays::Slice(bytes, 0, 3)));
}

}  // namespace
}  // namespace riposte
