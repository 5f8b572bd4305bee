#pragma once
// The store's timed offers: the content's packs, each valid from a start to an end in whole
// seconds of server time, sorted into pending, active and ended offers against the server clock,
// with an event when one starts and when one ends. Starts and ends run on the server-time
// scheduler, so they are noticed within about one ping interval of their time. A rebuild drops
// the previous offers and cancels their scheduled calls, so an old offer never moves into the new
// lists. The online services' offers (OnlineServices::Offers); the content service rebuilds it whenever its
// item index changes and clears it on a reset. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/items/shop_item.h"
#include "platform/engine/event.h"

namespace riposte {

struct ItemIndexTable;
class ServerTimeScheduler;
class TimedOfferSchedule;

// One offer: the store item that carries the offer record (its StoreSale, with the start and end
// in seconds and the pack itself as the source).
class TimedOffer {
 public:
  TimedOffer(TimedOfferSchedule& schedule, ShopItemPtr item);

  const ShopItemPtr& Item() const { return item_; }
  const SaleOffer& Offer() const { return *item_->StoreSale; }
  const std::string& ProductId() const { return item_->Id; }
  std::int64_t StartSeconds() const { return Offer().StartTime; }
  std::int64_t EndSeconds() const { return Offer().EndTime; }
  bool IsStarted(std::int64_t nowSeconds) const { return nowSeconds >= StartSeconds(); }
  bool IsEnded(std::int64_t nowSeconds) const { return nowSeconds >= EndSeconds(); }
  bool IsActive(std::int64_t nowSeconds) const { return IsStarted(nowSeconds) && !IsEnded(nowSeconds); }

 private:
  friend class TimedOfferSchedule;
  TimedOfferSchedule& schedule_;
  ShopItemPtr item_;
  int call_ = 0;  // the scheduler's handle of the next start or end; 0: none
};
using TimedOfferPtr = std::shared_ptr<TimedOffer>;

class TimedOfferSchedule {
 public:
  enum class OfferState { NotStarted, Running, Ended };
  using ItemEvent = engine::Event<const ShopItemPtr&>;

  // Where the schedule's time comes from. The default is the online client's scheduler and
  // server clock; without a client yet the calls wait for AttachScheduler (the client's Ready).
  struct Clock {
    std::function<std::shared_ptr<ServerTimeScheduler>()> scheduler;
    std::function<std::int64_t()> nowSeconds;
  };

  TimedOfferSchedule();
  explicit TimedOfferSchedule(Clock clock);
  ~TimedOfferSchedule();
  TimedOfferSchedule(const TimedOfferSchedule&) = delete;
  TimedOfferSchedule& operator=(const TimedOfferSchedule&) = delete;

  // Clears the lists and, with offer data, makes an offer of every pack that has a start above
  // 0 and an end above 0 not before the current second.
  void Rebuild(const ItemIndexTable* offers);
  void Clear();
  // Schedules the starts and ends of a rebuild that found no scheduler; nothing once it has one.
  void AttachScheduler();

  const std::vector<TimedOfferPtr>& Pending() const { return pending_; }
  const std::vector<TimedOfferPtr>& Active() const { return active_; }
  const std::vector<TimedOfferPtr>& Ended() const { return ended_; }
  const std::vector<TimedOfferPtr>& All() const { return all_; }
  const std::vector<TimedOfferPtr>& Offers(OfferState state) const;
  // The product ids of the offers in that state, in list order.
  std::vector<std::string> ProductIds(OfferState state) const;
  // One line for status reports: "offers not started: a, b; running: c; ended: -".
  std::string StatusLine() const;
  // The offer record of the product among all offers of the last rebuild; null when none.
  SaleOfferPtr Find(std::string_view productId) const;

  ItemEvent& OfferStarted() { return offerStarted_; }
  ItemEvent& OfferEnded() { return offerEnded_; }
  void add_OfferStarted(engine::Delegate<void(const ShopItemPtr&)> handler) { offerStarted_.Add(std::move(handler)); }
  void remove_OfferStarted(const engine::Delegate<void(const ShopItemPtr&)>& handler) { offerStarted_.Remove(handler); }
  void add_OfferEnded(engine::Delegate<void(const ShopItemPtr&)> handler) { offerEnded_.Add(std::move(handler)); }
  void remove_OfferEnded(const engine::Delegate<void(const ShopItemPtr&)>& handler) { offerEnded_.Remove(handler); }

  // The scheduler's calls (and the immediate end of an offer ending this second).
  void OnOfferStarted(TimedOffer& offer);
  void OnOfferEnded(TimedOffer& offer);

 private:
  std::int64_t NowSeconds() const;
  // Asks the scheduler for the offer's start or end.
  void ScheduleCall(const TimedOfferPtr& offer, std::int64_t atSeconds, bool start);
  void CancelCalls();
  bool IsCurrent(const TimedOffer& offer) const;
  void Raise(ItemEvent& event, const ShopItemPtr& item);

  Clock clock_;
  std::shared_ptr<ServerTimeScheduler> scheduler_;  // of the last rebuild
  std::vector<TimedOfferPtr> pending_, active_, ended_, all_;
  // Counts rebuilds and clears: a handler that rebuilds ends the work of the call that raised it.
  int generation_ = 0;
  bool listensToClient_ = false;
  ItemEvent offerStarted_, offerEnded_;
};

// Offers by product id, over the timed offers of service slot 13.
class OfferIndex {
 public:
  // The offer record, or null (also without the slot's schedule).
  static SaleOfferPtr Find(std::string_view productId);
};

}  // namespace riposte
