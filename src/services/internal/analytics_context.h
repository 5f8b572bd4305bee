#pragma once
// The service context of the platform services: created on first use on the service host
// object, made ServiceContext::Current, running the analytics routines (services/analytics.h)
// and answering the event hub's server-time request: from its time source when one is set,
// else from the service's status reply. With neither the request fails, so the hub runs on the
// device clock.
#include <memory>
#include <string_view>

#include "foundation/event_hub.h"
#include "platform/engine/coroutine_scheduler.h"
#include "services/internal/server_time_source.h"

namespace riposte {

class AnalyticsContext : public ServiceContext {
 public:
  static constexpr const char* kHostName = "Services";
  static constexpr std::string_view kNoTimeSource = "No server time source";
  static constexpr int kServerTimeTimeoutMs = 10000;

  static engine::Ref<AnalyticsContext> Instance();
  // Null until Instance made it (or after its host was destroyed).
  static engine::Ref<AnalyticsContext> Existing() { return instance_; }

  void SetTimeSource(std::shared_ptr<ServerTimeSource> source) { source_ = std::move(source); }
  const std::shared_ptr<ServerTimeSource>& timeSource() const { return source_; }

  void RequestServerTime(TimeCallback onTime, ErrorCallback onError) override;

  // The one start request that may be running.
  void StartPending(engine::Routine routine);
  void StopPending();
  void ClearPending() { pending_ = engine::Coroutine(); }
  bool HasPending() const { return pending_ && !pending_.done(); }

 private:
  static inline engine::Ref<AnalyticsContext> instance_;
  std::shared_ptr<ServerTimeSource> source_;
  engine::Coroutine pending_;
};

}  // namespace riposte
