// The journal's part of the hub's once-a-second tick: the session's play time.
#include <cstdint>
#include <limits>

#include "services/event_journal.h"

namespace riposte {

EventJournal::~EventJournal() {
  *self_ = nullptr;
  LeaveHub();
  if (flush_at_end_) Flush();
}

void EventJournal::OnTick() {
  if (counters_.sessionSeconds < std::numeric_limits<int32_t>::max()) ++counters_.sessionSeconds;
  // Changed counters wait a few ticks, so a burst of changes is one write.
  if (unsaved_ && ++ticks_unsaved_ >= kSaveTicks) Flush();
}

void EventJournal::OnHubTick(HubEvent& event) {
  (void)event;
  OnTick();
}

void EventJournal::FollowHub(const engine::Ref<EventHub>& hub) {
  if (hub && tick_hub_ == hub) return;
  LeaveHub();
  if (!hub) return;
  tick_hub_ = hub;
  tick_hub_->AddListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &EventJournal::OnHubTick));
}

void EventJournal::LeaveHub() {
  if (tick_hub_) tick_hub_->RemoveListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &EventJournal::OnHubTick));
  tick_hub_ = engine::Ref<EventHub>();
}

}  // namespace riposte
