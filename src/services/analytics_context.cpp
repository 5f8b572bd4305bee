#include "services/internal/analytics_context.h"

#include <exception>
#include <string>

#include "foundation/log.h"
#include "platform/engine/game_object.h"
#include "services/analytics.h"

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
    return;
  }
  const std::string& address = Analytics::Current().statusCheckAddress;
  if (address.empty()) {
    if (onError) onError(std::string(kNoTimeSource));
    return;
  }
  auto done = [onTime = std::move(onTime), onError = std::move(onError)](
                  std::vector<uint8_t> bytes, std::string error, std::string) {
    int64_t millis = 0;
    if (error.empty()) {
      try {
        millis = ServiceTimeReply::Read(std::string(bytes.begin(), bytes.end()));
      } catch (const std::exception& e) {
        error = e.what();
      }
    }
    if (!error.empty()) {
      if (onError) onError(error);
      return;
    }
    // Outside the guard: a time callback that fails is not answered by the error one as well.
    try {
      if (onTime) onTime(millis);
    } catch (const std::exception& e) {
      Log::Error(std::string(HttpRequests::kCompletionFailedPrefix) + e.what());
    }
  };
  StartCoroutine(Analytics::GetRequest(address, std::move(done), nullptr, kServerTimeTimeoutMs));
}

void AnalyticsContext::StartPending(engine::Routine routine) {
  StopPending();
  pending_ = StartCoroutine(std::move(routine));
}

void AnalyticsContext::StopPending() {
  if (pending_) StopCoroutine(pending_);
  pending_ = engine::Coroutine();
}

}  // namespace riposte
