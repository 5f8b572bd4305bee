/*
 * Exercises two static queues that other threads fill and one thread empties. MainThreadQueue
 * holds actions, which RunAll executes on its caller's thread, while NativeMessageQueue holds
 * messages that Drain returns as a batch. Tests clear the queue they use first, so entries left by
 * an earlier test cannot leak in.
 */
#include "platform/engine/main_thread_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/debug.h"
#include "platform/engine/native_messages.h"

namespace {

TEST(MainThreadQueueTest, RunsActionsFromOtherThreadsInOrderOnTheCallingThread) {
  engine::MainThreadQueue::Clear();
  const auto main_id = std::this_thread::get_id();
  std::vector<int> ran;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) {
      // i is copied because the loop has ended by the time the action runs; ran needs no lock
      // because only the thread inside RunAll touches it.
      engine::MainThreadQueue::Post([&ran, i, main_id] {
        EXPECT_EQ(std::this_thread::get_id(), main_id);
        ran.push_back(i);
      });
    }
  });
  worker.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before RunAll";
  engine::MainThreadQueue::RunAll();
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
}

TEST(MainThreadQueueTest, ActionsPostedWhileRunningWaitAndAThrowingOneIsLogged) {
  engine::MainThreadQueue::Clear();
  engine::LogCapture log;
  std::vector<int> ran;
  engine::MainThreadQueue::Post([&] {
    ran.push_back(1);
    engine::MainThreadQueue::Post([&] { ran.push_back(3); });
  });
  engine::MainThreadQueue::Post([] { throw std::runtime_error("action"); });
  engine::MainThreadQueue::Post([&] { ran.push_back(2); });
  engine::MainThreadQueue::RunAll();
  // RunAll handles what was queued when it began, so 3 stays pending. An action that keeps
  // reposting itself therefore cannot trap it.
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(log.Count(engine::LogType::Exception), 1u);
  EXPECT_TRUE(log.Contains(engine::LogType::Exception, "std::runtime_error: action"));
  EXPECT_EQ(engine::MainThreadQueue::PendingCount(), 1u);
  engine::MainThreadQueue::RunAll();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(NativeMessageQueueTest, DrainsEverythingInPostingOrder) {
  engine::NativeMessageQueue::Clear();
  constexpr int kPerThread = 200;
  auto post = [](std::string who) {
    for (int i = 0; i < kPerThread; ++i) {
      engine::NativeMessageQueue::Post(who, "OnEvent", std::to_string(i));
    }
  };
  std::thread a(post, "A"), b(post, "B");
  a.join();
  b.join();
  engine::NativeMessageQueue::Post("Store", "OnPurchase", "");
  auto messages = engine::NativeMessageQueue::Drain();
  ASSERT_EQ(messages.size(), 2u * kPerThread + 1);
  int next_a = 0, next_b = 0;
  // A and B may interleave in any way, so each has its own counter. The loop leaves out the last
  // message, posted after both joins.
  for (size_t i = 0; i + 1 < messages.size(); ++i) {
    int& next = messages[i].object_name == "A" ? next_a : next_b;
    EXPECT_EQ(messages[i].arg, std::to_string(next++));  // each sender's order is kept
  }
  EXPECT_EQ(messages.back().object_name, "Store");
  EXPECT_EQ(messages.back().method, "OnPurchase");
  EXPECT_EQ(messages.back().arg, "");
  EXPECT_TRUE(engine::NativeMessageQueue::Drain().empty());
}

}  // namespace
