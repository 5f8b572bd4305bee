/*
 * Turns the content's packs into timed offers and keeps each in a list for its state: not started,
 * running or ended. Rebuild sorts the packs by the server's time, and a scheduled call at an
 * offer's start or end then raises the event and moves the offer on. Without a scheduler the lists
 * are still built, and AttachScheduler adds the calls once there is one. Event handlers may
 * rebuild the schedule while it is working, so the code compares generation_ around each event and
 * stops when it has changed.
 */
#include "online/timed_offer_schedule.h"

#include <algorithm>
#include <exception>

#include "online/online_services.h"
#include "data/content_tables.h"
#include "foundation/log.h"
#include "online/online_session.h"
#include "online/server_time_scheduler.h"

namespace riposte {
namespace {

constexpr std::int64_t kMsPerSecond = 1000;

// The store item that carries a pack as its offer.
ShopItemPtr MakeItem(const PackDef& pack) {
  auto item = std::make_shared<ShopItem>();
  item->Id = pack.id;
  auto offer = std::make_shared<SaleOffer>(pack.id, pack.title, pack.endTime, 0, "", "", pack.startTime, 0);
  // The offer gets its own copy of the pack, because the one passed in lives in a vector local to
  // Rebuild.
  offer->Source = std::make_shared<const PackDef>(pack);
  item->StoreSale = std::move(offer);
  return item;
}

// Compares addresses, not product ids, so two packs with the same id stay two separate offers.
bool Holds(const std::vector<TimedOfferPtr>& list, const TimedOffer& offer) {
  return std::any_of(list.begin(), list.end(), [&](const TimedOfferPtr& held) { return held.get() == &offer; });
}

void AddOnce(std::vector<TimedOfferPtr>& list, const TimedOfferPtr& offer) {
  if (!Holds(list, *offer)) list.push_back(offer);
}

void Drop(std::vector<TimedOfferPtr>& list, const TimedOffer& offer) {
  std::erase_if(list, [&](const TimedOfferPtr& held) { return held.get() == &offer; });
}

TimedOfferSchedule::Clock OnlineClock() {
  TimedOfferSchedule::Clock clock;
  // Without a client there are no pings, so nothing could run yet: the offers wait for the
  // client's Ready. An offline game makes no client for them.
  clock.scheduler = []() -> std::shared_ptr<ServerTimeScheduler> {
    std::shared_ptr<OnlineClient> client = OnlineClient::Existing();
    if (!client) return nullptr;
    // Shares the client's life, so a handle is never cancelled on a scheduler that is gone.
    return std::shared_ptr<ServerTimeScheduler>(client, &client->Scheduler());
  };
  clock.nowSeconds = [] { return OnlineClient::ServerNowSeconds(); };
  return clock;
}

}  // namespace

TimedOffer::TimedOffer(TimedOfferSchedule& schedule, ShopItemPtr item)
    : schedule_(schedule), item_(std::move(item)) {}

TimedOfferSchedule::TimedOfferSchedule() : TimedOfferSchedule(OnlineClock()) {
  OnlineClient::Ready().Add(this, &TimedOfferSchedule::AttachScheduler);
  // Only a schedule made here has registered with the client. The destructor reads this flag, so
  // one built on a clock of its own leaves the client's event alone.
  listensToClient_ = true;
}

TimedOfferSchedule::TimedOfferSchedule(Clock clock) : clock_(std::move(clock)) {}

TimedOfferSchedule::~TimedOfferSchedule() {
  if (listensToClient_) OnlineClient::Ready().RemoveAll(this);
  // An offer refers back to its schedule and can be held elsewhere for longer. A call left waiting
  // could then reach a schedule that is gone.
  CancelCalls();
}

void TimedOfferSchedule::AttachScheduler() {
  // With a scheduler already held the offers have their calls, so a repeated Ready must not
  // schedule them twice.
  if (scheduler_ || !clock_.scheduler) return;
  scheduler_ = clock_.scheduler();
  if (!scheduler_) return;
  for (const TimedOfferPtr& offer : pending_) ScheduleCall(offer, offer->StartSeconds(), true);
  for (const TimedOfferPtr& offer : active_) ScheduleCall(offer, offer->EndSeconds(), false);
}

std::int64_t TimedOfferSchedule::NowSeconds() const {
  // Without a time source the time is 0, and Rebuild then skips no pack as already over.
  return clock_.nowSeconds ? clock_.nowSeconds() : 0;
}

void TimedOfferSchedule::Clear() {
  // Comes first: cancelling needs both the scheduler and the full list, which the next lines let
  // go.
  CancelCalls();
  scheduler_.reset();
  pending_.clear();
  active_.clear();
  ended_.clear();
  all_.clear();
  // Tells a Rebuild or an event method further up the stack that the lists it was working on have
  // been replaced.
  ++generation_;
}

void TimedOfferSchedule::Rebuild(const ItemIndexTable* offers) {
  Clear();
  if (!offers) return;
  scheduler_ = clock_.scheduler ? clock_.scheduler() : nullptr;
  const std::int64_t now = NowSeconds();
  // Copied first: a handler of the events below may reload the content the packs live in.
  std::vector<PackDef> packs;
  for (const PackDef& pack : offers->packs) {
    // A pack needs both times set. At time 1000 a pack that ended at 999 is dropped, while one
    // ending at 1000 stays and is reported as ended below.
    if (pack.startTime <= 0 || pack.endTime <= 0 || pack.endTime < now) continue;
    packs.push_back(pack);
  }
  // Taken after Clear, which raises the number itself. A later difference means that a handler
  // cleared or rebuilt the lists, and going on would mix old offers into the new ones.
  const int generation = generation_;
  for (const PackDef& pack : packs) {
    auto offer = std::make_shared<TimedOffer>(*this, MakeItem(pack));
    if (offer->IsEnded(now)) {
      // It ends this second: reported at once, and it is ended whatever its start says.
      OnOfferEnded(*offer);
      if (generation_ != generation) return;
      AddOnce(ended_, offer);
    } else if (offer->IsStarted(now)) {
      ScheduleCall(offer, offer->EndSeconds(), false);
      AddOnce(active_, offer);
    } else {
      ScheduleCall(offer, offer->StartSeconds(), true);
      pending_.push_back(offer);
    }
    all_.push_back(offer);
  }
}

void TimedOfferSchedule::ScheduleCall(const TimedOfferPtr& offer, std::int64_t atSeconds, bool start) {
  // Offers made before the client exists get no call here; AttachScheduler makes up for it from
  // the pending and active lists.
  if (!scheduler_) return;
  // A weak reference, so a waiting call does not keep a dropped offer alive; the call then finds
  // nothing and returns.
  std::weak_ptr<TimedOffer> weak = offer;
  offer->call_ = scheduler_->Schedule(atSeconds * kMsPerSecond, [weak, start] {
    const TimedOfferPtr held = weak.lock();
    if (!held) return;
    // The handle is spent, and 0 stands for no call. It must be cleared before the handlers:
    // OnOfferStarted stores the handle of the end call in the same field, and clearing afterwards
    // would lose it for CancelCalls.
    held->call_ = 0;
    if (start) {
      held->schedule_.OnOfferStarted(*held);
    } else {
      held->schedule_.OnOfferEnded(*held);
    }
  });
}

void TimedOfferSchedule::CancelCalls() {
  for (const TimedOfferPtr& offer : all_) {
    if (offer->call_ != 0 && scheduler_) scheduler_->Cancel(offer->call_);
    offer->call_ = 0;
  }
}

bool TimedOfferSchedule::IsCurrent(const TimedOffer& offer) const { return Holds(all_, offer); }

// A handler's standard exception is logged and goes no further, so the caller can still move the
// offer between its lists.
void TimedOfferSchedule::Raise(ItemEvent& event, const ShopItemPtr& item) {
  try {
    event.Invoke(item);
  } catch (const std::exception& e) {
    Log::Exception(e);
  }
}

void TimedOfferSchedule::OnOfferStarted(TimedOffer& offer) {
  // Finds the shared pointer behind the reference. It keeps the offer alive even if a handler
  // clears the lists, and the lists below store it.
  const TimedOfferPtr held = [&]() -> TimedOfferPtr {
    for (const TimedOfferPtr& candidate : all_) {
      if (candidate.get() == &offer) return candidate;
    }
    return nullptr;
  }();
  // An offer of an earlier rebuild is no offer of these lists.
  if (!held) return;
  const int generation = generation_;
  // Raised before the move, so handlers still see the offer among those not started.
  Raise(offerStarted_, held->Item());
  if (generation_ != generation) return;
  Drop(pending_, *held);
  AddOnce(active_, held);
  // An offer has room for one handle, so its end is scheduled only once its start call has run.
  ScheduleCall(held, held->EndSeconds(), false);
}

void TimedOfferSchedule::OnOfferEnded(TimedOffer& offer) {
  const int generation = generation_;
  // Raised before the membership test, unlike at a start, because Rebuild also reports offers that
  // are not yet in all_ and adds those to the ended list itself.
  Raise(offerEnded_, offer.Item());
  // The immediate end of an offer being made comes before it is in any list.
  if (generation_ != generation || !IsCurrent(offer)) return;
  for (const TimedOfferPtr& candidate : all_) {
    if (candidate.get() != &offer) continue;
    Drop(active_, offer);
    AddOnce(ended_, candidate);
    return;
  }
}

// Returns the live list, not a copy: a rebuild or a change of an offer's state alters it under a
// caller that is still iterating.
const std::vector<TimedOfferPtr>& TimedOfferSchedule::Offers(OfferState state) const {
  switch (state) {
    case OfferState::NotStarted:
      return pending_;
    case OfferState::Running:
      return active_;
    case OfferState::Ended:
      break;
  }
  return ended_;
}

std::vector<std::string> TimedOfferSchedule::ProductIds(OfferState state) const {
  std::vector<std::string> ids;
  for (const TimedOfferPtr& offer : Offers(state)) ids.push_back(offer->ProductId());
  return ids;
}

// With a and b waiting and nothing else, the line reads "offers not started: a, b; running: -;
// ended: -".
std::string TimedOfferSchedule::StatusLine() const {
  auto join = [](const std::vector<std::string>& ids) {
    if (ids.empty()) return std::string("-");
    std::string text;
    for (const std::string& id : ids) text += (text.empty() ? "" : ", ") + id;
    return text;
  };
  return "offers not started: " + join(ProductIds(OfferState::NotStarted)) +
         "; running: " + join(ProductIds(OfferState::Running)) +
         "; ended: " + join(ProductIds(OfferState::Ended));
}

// Searches the offers of every state, so an ended one is found too. With a repeated product id the
// first in pack order wins.
SaleOfferPtr TimedOfferSchedule::Find(std::string_view productId) const {
  for (const TimedOfferPtr& offer : all_) {
    if (offer->ProductId() == productId) return offer->Item()->StoreSale;
  }
  return nullptr;
}

SaleOfferPtr OfferIndex::Find(std::string_view productId) {
  const std::shared_ptr<TimedOfferSchedule> schedule = OnlineServices::Current().Offers();
  // Null means either that the services have no schedule or that it holds no such product.
  return schedule ? schedule->Find(productId) : nullptr;
}

}  // namespace riposte
