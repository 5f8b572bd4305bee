#include "services/internal/analytics_context.h"

#include <string>

#include "platform/engine/game_object.h"

namespace riposte {

engine::Ref<AnalyticsContext> AnalyticsContext::Instance() {
  if (!instance_) {
    engine::Ref<engine::GameObject> host = ServiceContext::HostObject();
    if (!host) {
      host = engine::GameObject::Create(kHostName);
      engine::Object::DontDestroyOnLoad(host);
      ServiceContext::SetHostObject(host);
    }
    instance_ = host->AddComponent<AnalyticsContext>();
    ServiceContext::SetCurrent(instance_);
  }
  return instance_;
}

void AnalyticsContext::RequestServerTime(TimeCallback onTime, ErrorCallback onError) {
  if (source_) {
    source_->Request(std::move(onTime), std::move(onError));
  } else if (onError) {
    onError(std::string(kNoTimeSource));
  }
}

}  // namespace riposte
