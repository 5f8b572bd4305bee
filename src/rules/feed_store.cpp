/*
 * Changes the stored messages first and tells the channel's listeners afterwards, so a callback
 * already sees the new state. Add, Remove and Clear reach their list through GetChannel, which
 * refuses a bad channel number, and end in Notify; Update refreshes the message object itself and
 * then notifies. Subscriptions are one flat list of channel and listener pairs, separate from the
 * message lists.
 */
#include "rules/feed_store.h"

#include <algorithm>

#include "foundation/log.h"

namespace riposte {

namespace {
bool IsValidChannel(int channel) { return channel >= 1 && channel <= 3; }
}  // namespace

FeedStore::FeedStore(int capacity) : capacity_(capacity) {
  for (int channel = 1; channel <= 4; ++channel) channels_[channel];
}

std::vector<FeedMessagePtr>* FeedStore::GetChannel(int channel) {
  auto it = channels_.find(channel);
  if (!IsValidChannel(channel) || it == channels_.end()) {
    Log::ErrorFormat("No feed channel {0}", channel);
    return nullptr;
  }
  return &it->second;
}

void FeedStore::Subscribe(int channel, const std::shared_ptr<FeedListener>& listener) {
  if (!IsValidChannel(channel)) {
    Log::ErrorFormat("Feed listeners subscribe to channels 1 to 3, not {0}", channel);
    return;
  }
  if (!listener) return;
  channels_[channel];
  // The same listener on the same channel is kept once, so it is told once per change; each
  // further channel takes an entry of its own.
  for (const auto& [c, weak] : subscriptions_) {
    if (c == channel && weak.lock() == listener) return;
  }
  subscriptions_.emplace_back(channel, listener);
}

void FeedStore::Unsubscribe(int channel, const FeedListener* listener) {
  auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(), [&](const auto& pair) {
    return pair.first == channel && pair.second.lock().get() == listener;
  });
  if (it != subscriptions_.end()) subscriptions_.erase(it);
}

template <class F>
void FeedStore::Notify(int channel, F&& call) {
  const auto snapshot = subscriptions_;
  bool gone = false;
  for (const auto& [c, weak] : snapshot) {
    if (c != channel) continue;
    // The lock keeps the listener alive for its whole call, even if the callback drops the last
    // other owner.
    const std::shared_ptr<FeedListener> listener = weak.lock();
    if (!listener) {
      gone = true;
      continue;
    }
    call(*listener);
  }
  if (gone) {
    // Done after the walk and on the live list, since callbacks may have changed it; expired
    // entries of all channels go, not just this one's.
    subscriptions_.erase(std::remove_if(subscriptions_.begin(), subscriptions_.end(),
                                        [](const auto& pair) { return pair.second.expired(); }),
                         subscriptions_.end());
  }
}

void FeedStore::Add(const FeedMessagePtr& message) {
  if (!message) return;
  std::vector<FeedMessagePtr>* list = GetChannel(message->GetChannel());
  if (!list) return;
  list->push_back(message);
  Notify(message->GetChannel(), [&](FeedListener& l) { l.OnAdded(message); });
}

void FeedStore::Remove(const FeedMessagePtr& message) {
  if (!message) return;
  std::vector<FeedMessagePtr>* list = GetChannel(message->GetChannel());
  if (!list) return;
  auto it = std::find(list->begin(), list->end(), message);
  if (it == list->end()) return;
  // Worked out before the erase, which invalidates the iterator. Listeners get the index the
  // message had: removing B from A, B, C reports 1.
  const int position = static_cast<int>(it - list->begin());
  list->erase(it);
  Notify(message->GetChannel(), [&](FeedListener& l) { l.OnRemoved(position); });
}

void FeedStore::Update(const FeedMessagePtr& message, const protocol::Message* data, bool flag) {
  if (!message) return;
  message->Update(data, flag);
  Notify(message->GetChannel(), [&](FeedListener& l) { l.OnChanged(message); });
}

void FeedStore::Clear(int channel) {
  std::vector<FeedMessagePtr>* list = GetChannel(channel);
  if (!list) return;
  list->clear();
  Notify(channel, [](FeedListener& l) { l.OnCleared(); });
}

}  // namespace riposte
