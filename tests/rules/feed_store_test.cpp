/*
 * Checks how a feed store keeps messages by channel and tells the subscribed listeners about them.
 * A recording listener writes down its events in order, so one comparison covers both what was
 * heard and how often. Channels 1 to 3 exist; the others are refused with a logged error. A
 * listener may also leave or be destroyed during a notification.
 */
#include "rules/feed_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/debug.h"

namespace riposte {
namespace {

class RecordingListener : public FeedListener {
 public:
  void OnAdded(const FeedMessagePtr&) override { events.push_back("added"); }
  void OnChanged(const FeedMessagePtr&) override { events.push_back("changed"); }
  void OnRemoved(int position) override { events.push_back("removed " + std::to_string(position)); }
  void OnCleared() override {
    events.push_back("cleared");
    if (onCleared) onCleared();
  }
  std::vector<std::string> events;
  std::function<void()> onCleared;
};

TEST(FeedStoreTest, ListenersHearTheirChannelOnce) {
  FeedStore store(100);
  auto listener = std::make_shared<RecordingListener>();
  store.Subscribe(2, listener);
  // The second subscription of the same listener must not double its events: three adds give three
  // "added" entries, not six.
  store.Subscribe(2, listener);
  std::vector<FeedMessagePtr> messages;
  for (int i = 0; i < 3; ++i) messages.push_back(std::make_shared<FeedMessage>(2));
  for (const auto& m : messages) store.Add(m);
  store.Add(std::make_shared<FeedMessage>(1));
  // The position reported is the index before the removal, so the middle one of three gives
  // "removed 1".
  store.Remove(messages[1]);
  store.Remove(messages[1]);  // gone already: nobody is told
  store.Update(messages[0], nullptr, false);
  store.Clear(2);
  EXPECT_EQ(listener->events,
            (std::vector<std::string>{"added", "added", "added", "removed 1", "changed", "cleared"}));
  EXPECT_TRUE(store.GetChannel(2)->empty());
  EXPECT_EQ(store.GetChannel(1)->size(), 1u);
}

TEST(FeedStoreTest, ChannelsOutsideOneToThreeAreRefused) {
  engine::LogCapture log;
  FeedStore store(100);
  auto listener = std::make_shared<RecordingListener>();
  for (int channel : {0, 4, -1}) {
    store.Subscribe(channel, listener);
    store.Add(std::make_shared<FeedMessage>(channel));
    EXPECT_EQ(store.GetChannel(channel), nullptr) << channel;
  }
  EXPECT_TRUE(listener->events.empty());
  // Subscribe and Add are each called for 0, 4 and -1, and an error for every call makes at least
  // 2 * 3 = 6.
  EXPECT_TRUE(log.Count(engine::LogType::Error) >= 6u);
}

TEST(FeedStoreTest, AListenerThatLeavesWhileToldIsSafe) {
  FeedStore store(100);
  auto first = std::make_shared<RecordingListener>();
  auto second = std::make_shared<RecordingListener>();
  store.Subscribe(3, first);
  store.Subscribe(3, second);
  // The first unsubscribes the second and drops it while the channel is cleared.
  first->onCleared = [&] {
    // Has to come before the reset, which would leave second.get() null and nothing to
    // unsubscribe.
    store.Unsubscribe(3, second.get());
    second.reset();
  };
  store.Clear(3);
  EXPECT_EQ(first->events, std::vector<std::string>{"cleared"});
  store.Add(std::make_shared<FeedMessage>(3));
  EXPECT_EQ(first->events, (std::vector<std::string>{"cleared", "added"}));
  // A listener that is gone is skipped.
  first.reset();
  store.Add(std::make_shared<FeedMessage>(3));
}

}  // namespace
}  // namespace riposte
