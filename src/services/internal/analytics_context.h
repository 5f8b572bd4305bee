#pragma once
// The service context of the platform services: created on first use on the service host
// object, made ServiceContext::Current, and answering the event hub's server-time request from
// its time source. Without a source the request fails, so the hub runs on the device clock.
#include <memory>
#include <string_view>

#include "foundation/event_hub.h"
#include "services/internal/server_time_source.h"

namespace riposte {

class AnalyticsContext : public ServiceContext {
 public:
  static constexpr const char* kHostName = "Services";
  static constexpr std::string_view kNoTimeSource = "No server time source";

  static engine::Ref<AnalyticsContext> Instance();

  void SetTimeSource(std::shared_ptr<ServerTimeSource> source) { source_ = std::move(source); }
  const std::shared_ptr<ServerTimeSource>& timeSource() const { return source_; }

  void RequestServerTime(TimeCallback onTime, ErrorCallback onError) override;

 private:
  static inline engine::Ref<AnalyticsContext> instance_;
  std::shared_ptr<ServerTimeSource> source_;
};

}  // namespace riposte
