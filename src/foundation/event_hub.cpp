/*
 * Runs the application clock, the frame and tick events and the connection check around one static
 * hub, and starts the routines queued on a service context. The clock is a base date plus the
 * unscaled engine time passed since a mark, so an answer stores both together. StartSync asks the
 * current context for the time; the answer ends in ApplyServerTime or OnSyncFailed, which rebase
 * the clock, clear the syncing flag and then call the waiting callbacks. Clock readings go through
 * Instance, which creates the hub when missing, and until an answer they give the device's time.
 */
#include "foundation/event_hub.h"

#include <memory>
#include <optional>

#include "foundation/log.h"
#include "foundation/internal/time_utils.h"
#include "platform/engine/time.h"

namespace riposte {

engine::Ref<engine::GameObject> ServiceContext::FindOrCreateHost() {
  host_object_ = engine::GameObject::Find(kHostObjectName);
  if (!host_object_) {
    host_object_ = engine::GameObject::Create(kHostObjectName);
    engine::Object::DontDestroyOnLoad(host_object_);
  }
  return host_object_;
}

void ServiceContext::StartQueued() {
  // Taken out first: a routine started here may queue further ones for the next start.
  std::deque<engine::Routine> routines;
  routines.swap(queued_);
  for (engine::Routine& routine : routines) StartCoroutine(std::move(routine));
}

engine::Ref<EventHub> EventHub::Instance() {
  if (!hub_) Create(false);
  return hub_;
}

engine::Ref<EventHub> EventHub::Create(bool offline) {
  if (!hub_) {
    auto host = engine::GameObject::Create(kHostName);
    hub_ = host->AddComponent<EventHub>();
    engine::Object::DontDestroyOnLoad(hub_->CachedGameObject());
    hub_->SetDeltaTime(0.01f);
  }
  hub_->Resync(offline);
  return hub_;
}

// Leaves the clock's source, base and mark alone: a clock already set runs on from its old base
// until the next answer.
void EventHub::Resync(bool offline) {
  sync_succeeded_ = false;
  has_server_time_ = false;
  offline_ = offline;
  if (!offline) StartSync(nullptr, nullptr);
}

void EventHub::StartSync(std::function<void()> onSynced, std::function<void()> onFailed) {
  // Set before the request: an answer given within the call clears the flag, and setting it
  // afterwards would leave the hub marked as syncing.
  is_syncing_ = true;
  sync_succeeded_ = false;
  ClearSyncCallbacks();
  if (onSynced) time_synced_.Add(engine::Delegate<void()>(std::move(onSynced)));
  if (onFailed) time_sync_failed_.Add(engine::Delegate<void()>(std::move(onFailed)));
  engine::Ref<ServiceContext> context = ServiceContext::Current();
  if (!context) return;  // stays outstanding; the clock keeps its state
  // Answers for a hub that is gone by then are dropped.
  const engine::Ref<EventHub> self(this);
  context->RequestServerTime(
      [self](int64_t millis) {
        if (self) self->OnServerTimeMillis(millis);
      },
      [self](const std::string& message) {
        if (self) self->OnSyncFailed(message);
      });
}

// A server time that is no date (beyond year 9999, say) fails the sync instead of throwing out
// of the answer and leaving the hub syncing for ever.
void EventHub::OnServerTimeMillis(int64_t millis) {
  std::optional<DateTime> server_now;
  try {
    server_now = DateTime::UnixEpoch(DateTimeKind::Utc)
                     .Add(TimeSpan::FromMilliseconds(static_cast<double>(millis)));
  } catch (const std::exception& e) {
    OnSyncFailed(std::string("Server time out of range: ") + e.what());
    return;
  }
  ApplyServerTime(*server_now);
}

void EventHub::ApplyServerTime(DateTime server_now) {
  clock_source_ = kServer;
  clock_base_ = server_now;
  clock_mark_ = engine::Time::unscaledTime();
  sync_succeeded_ = true;
  is_syncing_ = false;
  has_server_time_ = true;
  // The state is complete before the callbacks run, so one that reads the clock or IsSyncing gets
  // the new values.
  if (time_synced_.Count() > 0) {
    time_synced_.Invoke();
    ClearSyncCallbacks();
  }
}

void EventHub::OnServerTimeSeconds(int64_t seconds) {
  std::optional<DateTime> server_now;
  try {
    server_now = TimeUtils::FromUnixSecondsUtc(static_cast<double>(seconds));
  } catch (const std::exception& e) {
    OnSyncFailed(std::string("Server time out of range: ") + e.what());
    return;
  }
  ApplyServerTime(*server_now);
}

void EventHub::OnSyncFailed(std::string_view message) {
  // Rebasing on the device's local time makes the clock count as known, so ticks begin even when
  // no server time could be had.
  clock_source_ = kDevice;
  clock_base_ = DateTime::Now();
  clock_mark_ = engine::Time::unscaledTime();
  sync_succeeded_ = false;
  is_syncing_ = false;
  has_server_time_ = false;
  if (time_sync_failed_.Count() > 0) {
    time_sync_failed_.Invoke();
    ClearSyncCallbacks();
  }
  Log::Error(message);
}

void EventHub::ClearSyncCallbacks() {
  time_synced_.Clear();
  time_sync_failed_.Clear();
}

DateTime EventHub::ClockNow() {
  const engine::Ref<EventHub> hub = Instance();
  // No game server has answered (nor failed) yet: the device's clock, never an unset one, so
  // that saved times are real times.
  if (hub->clock_source_ == kUnset) return DateTime::Now();
  // A base of 12:00:00 taken at mark 50.0 reads 12:00:03.5 when the unscaled time is 53.5.
  const float elapsed = engine::Time::unscaledTime() - hub->clock_mark_;
  return hub->clock_base_.AddSeconds(elapsed);
}

DateTime EventHub::ClockNowLocal() {
  return ClockNow().ToLocalTime();
}

int64_t EventHub::Now() {
  return TimeUtils::ToUnixSecondsFloor(ClockNow());
}

int64_t EventHub::NowMillis() {
  DateTime now = ClockNow();
  if (now.Kind() == DateTimeKind::Local) now = now.ToUniversalTime();
  return TimeUtils::ToUnixMillis(now);
}

bool EventHub::IsTimeKnown() {
  return Instance()->clock_source_ != kUnset;
}
bool EventHub::IsServerTime() {
  return Instance()->clock_source_ == kServer;
}
bool EventHub::IsLocalTime() {
  return Instance()->clock_source_ == kDevice;
}
bool EventHub::SyncSucceeded() {
  return Instance()->sync_succeeded_;
}
bool EventHub::IsSyncing() {
  return Instance()->is_syncing_;
}
bool EventHub::HasServerTime() {
  return Instance()->has_server_time_;
}
int EventHub::FrameCount() {
  return engine::Time::frameCount();
}

void EventHub::Update() {
  const float delta = engine::Time::deltaTime();
  delta_time_ = delta;
  frame_update_.Invoke(delta);
  if (clock_source_ == kUnset) return;
  const float now = engine::Time::unscaledTime();
  // Strictly more than one second must pass: after a tick at 10.0, a frame at 11.0 gives none and
  // one at 11.02 does. The next second then counts from 11.02, so a long frame yields one tick,
  // with no catching up.
  if (static_cast<double>(last_tick_) + 1.0 < static_cast<double>(now)) {
    last_tick_ = now;
    Instance()->Dispatch(kTickKey, ClockNow());
  }
}

void EventHub::OnDestroy() {
  // A hub being destroyed leaves the static reference alone when that names another live hub,
  // which so stays reachable.
  if (!hub_ || hub_ == this) hub_ = nullptr;
  StopAllCoroutines();
  RemoveAllListeners();
}

namespace {

struct OnlineCheckState {
  EventHub::OnlineProbe probe;
  bool online = false;
};

OnlineCheckState& OnlineCheck() {
  static OnlineCheckState state;
  return state;
}

}  // namespace

void EventHub::SetOnlineProbe(OnlineProbe probe) { OnlineCheck().probe = std::move(probe); }
bool EventHub::IsOnline() { return OnlineCheck().online; }
void EventHub::ResetOnlineCheckForTests() { OnlineCheck() = OnlineCheckState(); }

void EventHub::StartOnlineCheck(std::function<void()> onOnline, std::function<void()> onOffline) {
  // Shared by all copies of the answer function, so a probe that answers true and later false
  // leaves IsOnline true and calls only onOnline.
  auto answered = std::make_shared<bool>(false);
  auto answer = [answered, onOnline = std::move(onOnline), onOffline = std::move(onOffline)](bool online) {
    if (*answered) return;
    *answered = true;
    // Stored before the callback runs, so IsOnline inside it gives the new result.
    OnlineCheck().online = online;
    const auto& callback = online ? onOnline : onOffline;
    if (callback) callback();
  };
  // Copied: a probe may replace itself while it answers.
  const OnlineProbe probe = OnlineCheck().probe;
  if (!probe) {
    answer(false);
    return;
  }
  probe(answer);
}

void EventHub::OnApplicationPause(bool paused) {
  // Pausing does nothing; resuming asks for the time again unless the hub is offline.
  if (!paused && !offline_) StartSync(nullptr, nullptr);
}

}  // namespace riposte
