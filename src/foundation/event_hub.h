#pragma once
// The application event hub: the one persistent component behind EventHub::Instance() with
//  - the per-frame event FrameUpdate (the frame's scaled delta time),
//  - the application clock: set from the game server's time (milliseconds since 1970 UTC) or,
//    when that request fails, from the device's local clock, and run on with the engine's
//    unscaled time,
//  - key 0 dispatched about once per second with the clock's DateTime, once the clock is known.
// The server time is asked of the current service context.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/date_time.h"
#include "foundation/event_behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"

namespace riposte {

// Base of the components that talk to the game's services; the concrete one answers the
// server-time request. One host object carries the contexts across scene loads.
class ServiceContext : public engine::MonoBehaviour {
 public:
  using TimeCallback = std::function<void(int64_t millis)>;
  using ErrorCallback = std::function<void(const std::string& message)>;

  static engine::Ref<ServiceContext> Current() { return current_; }
  static void SetCurrent(engine::Ref<ServiceContext> context) { current_ = std::move(context); }
  static engine::Ref<engine::GameObject> HostObject() { return host_object_; }
  static void SetHostObject(engine::Ref<engine::GameObject> host) {
    host_object_ = std::move(host);
  }
  static void ClearHostObject() { host_object_ = nullptr; }

  // Must later call exactly one of the two on the main thread: onTime with the server's time in
  // milliseconds since 1970-01-01 UTC, or onError with a message.
  virtual void RequestServerTime(TimeCallback onTime, ErrorCallback onError) = 0;

  // Routines to start once the component starts, in this order.
  void Queue(engine::Routine routine) { queued_.push_back(std::move(routine)); }
  size_t QueuedCount() const { return queued_.size(); }
  // Starts every queued routine on this component and empties the queue.
  void StartQueued();

  void Start() override { StartQueued(); }

  // Services made as components of the one host object.
  static constexpr const char* kHostObjectName = "ServiceHost";
  // Looks the host up by name on every call (made, and kept across scene loads, when none is
  // found), gets or adds its T and makes that the current context.
  template <class T>
  static engine::Ref<T> GetOrCreate() {
    static_assert(std::is_base_of_v<ServiceContext, T>);
    engine::Ref<engine::GameObject> host = FindOrCreateHost();
    engine::Ref<T> component = host->GetComponent<T>();
    if (!component) component = host->AddComponent<T>();
    SetCurrent(engine::Ref<ServiceContext>(component.get()));
    return component;
  }

 private:
  static engine::Ref<engine::GameObject> FindOrCreateHost();
  static inline engine::Ref<ServiceContext> current_;
  static inline engine::Ref<engine::GameObject> host_object_;
  std::deque<engine::Routine> queued_;
};

// The name other code uses for the same base.
using ServiceHost = ServiceContext;

class EventHub : public EventBehaviour {
 public:
  static constexpr const char* kHostName = "EventHub";
  static constexpr int32_t kTickKey = 0;
  static constexpr std::string_view kSyncFailedMessage = "Server time request failed";

  // The clock's source.
  enum Source : int32_t { kUnset = 0, kServer = 1, kDevice = 2 };

  // The live hub, created (and its server time requested) when missing or destroyed.
  static engine::Ref<EventHub> Instance();
  // Creates the hub when missing, then resets its sync state; requests the server time unless
  // offline.
  static engine::Ref<EventHub> Create(bool offline);
  // The reset of Create on this hub.
  void Resync(bool offline);

  // Server time.
  void StartSync(std::function<void()> onSynced, std::function<void()> onFailed);
  void OnServerTimeMillis(int64_t millis);
  void OnServerTimeSeconds(int64_t seconds);
  void OnSyncFailed(std::string_view message);
  void OnSyncFailed() { OnSyncFailed(kSyncFailedMessage); }

  // Connection check: the probe is asked and its first answer sets IsOnline and calls back
  // once, onOnline or onOffline (later answers are ignored). The probe belongs to the network
  // layer (`FoundationHosts::onlineProbe`); without one the device is taken to be offline at
  // once.
  using OnlineProbe = std::function<void(std::function<void(bool online)> answer)>;
  static void StartOnlineCheck(std::function<void()> onOnline, std::function<void()> onOffline);
  static bool IsOnline();
  static void ResetOnlineCheckForTests();

  // Clock readings, all from the static hub (created if needed).
  static DateTime ClockNow();
  static DateTime ClockNowLocal();
  // Universal Unix seconds, floored.
  static int64_t Now();
  // Universal Unix milliseconds, truncated. Also while the device clock is used: its local
  // reading is converted to universal time first.
  static int64_t NowMillis();
  static bool IsTimeKnown();
  static bool IsServerTime();
  static bool IsLocalTime();
  static bool SyncSucceeded();
  static bool IsSyncing();
  static bool HasServerTime();
  static int FrameCount();
  // Other code reaches the Unix seconds of a date-time through the hub.
  static int64_t ToUnixSeconds(const DateTime& value);

  float DeltaTime() const { return delta_time_; }
  void SetDeltaTime(float seconds) { delta_time_ = seconds; }
  int32_t ClockSource() const { return clock_source_; }
  bool offline() const { return offline_; }

  // Raised once per frame with the frame's scaled delta time.
  engine::Event<float>& FrameUpdate() { return frame_update_; }
  // Raised once by the next answer, then cleared together (StartSync replaces both).
  engine::Event<>& TimeSynced() { return time_synced_; }
  engine::Event<>& TimeSyncFailed() { return time_sync_failed_; }

  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void ClearSyncCallbacks();
  // The clock now runs from this server time; waiting sync callbacks are told.
  void ApplyServerTime(DateTime server_now);

  static inline engine::Ref<EventHub> hub_;

  float delta_time_ = 0.01f;
  int32_t clock_source_ = kUnset;
  engine::Event<float> frame_update_;
  float clock_mark_ = 0.0f;
  DateTime clock_base_;
  bool sync_succeeded_ = false;
  engine::Event<> time_synced_;
  engine::Event<> time_sync_failed_;
  bool is_syncing_ = false;
  bool has_server_time_ = false;
  bool offline_ = false;
  float last_tick_ = 0.0f;

 public:
  // followers: the live hub without making one (null before its first use and once destroyed)
  static engine::Ref<EventHub> Existing() { return hub_; }
};

}  // namespace riposte
