#pragma once
// Feed messages (chat lines, clan and raid notices) kept in channels 1 to 3, with listeners told
// per channel when a message is added, changed or removed and when a channel is emptied. The
// base of the clan feed service. Main thread.
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace riposte {

namespace protocol {
class Message;
}

class FeedMessage {
 public:
  explicit FeedMessage(int channel) : channel_(channel) {}
  virtual ~FeedMessage() = default;
  int GetChannel() const { return channel_; }
  void SetChannel(int channel) { channel_ = channel; }
  // An unread message counts in its channel's unread count until the channel is read.
  bool unread = true;
  // Refreshes the message from a server message.
  virtual void Update(const protocol::Message* data, bool flag) { (void)data, (void)flag; }

 private:
  int channel_;
};
using FeedMessagePtr = std::shared_ptr<FeedMessage>;

class FeedListener {
 public:
  virtual ~FeedListener() = default;
  // The feed service's own two.
  virtual void OnFeedOpened() {}
  virtual void OnFeedClosed() {}
  virtual void OnAdded(const FeedMessagePtr& message) = 0;
  virtual void OnChanged(const FeedMessagePtr& message) = 0;
  virtual void OnRemoved(int position) = 0;
  virtual void OnCleared() = 0;
};

class FeedStore {
 public:
  explicit FeedStore(int capacity);
  virtual ~FeedStore() = default;

  int GetCapacity() const { return capacity_; }
  // Channels 1 to 3; another number logs an error and gives none.
  std::vector<FeedMessagePtr>* GetChannel(int channel);
  // A listener is held weakly: one that is gone is skipped and forgotten.
  void Subscribe(int channel, const std::shared_ptr<FeedListener>& listener);
  void Unsubscribe(int channel, const FeedListener* listener);
  void Add(const FeedMessagePtr& message);
  void Remove(const FeedMessagePtr& message);
  void Update(const FeedMessagePtr& message, const protocol::Message* data, bool flag);
  // Empties the channel's list and tells its listeners.
  void Clear(int channel);
  std::vector<FeedMessagePtr>* GetMessages(int channel) { return GetChannel(channel); }

 private:
  // Each listener of the channel, from a copy of the subscriptions: a listener may subscribe or
  // unsubscribe while it is told.
  template <class F>
  void Notify(int channel, F&& call);

  std::vector<std::pair<int, std::weak_ptr<FeedListener>>> subscriptions_;
  std::map<int, std::vector<FeedMessagePtr>> channels_;
  int capacity_;
};
using MessageFeed = FeedStore;

}  // namespace riposte
