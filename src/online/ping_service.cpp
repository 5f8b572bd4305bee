/*
 * Keeps an estimate of the server's time from a base in milliseconds plus the seconds of the
 * frames counted since, and renews the base with a repeating ping. Resync sets the base and
 * subscribes to frames and pauses; it also stops the pings, so Start comes after it. SendPing
 * hands its answer to OnPingResponse, which takes the new base from a good answer and queues the
 * next ping, so the loop runs from answer to answer and a failed answer keeps it going too.
 */
#include "online/ping_service.h"

#include <chrono>
#include <string>

#include "core/startup/app_root.h"
#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "online/online_settings_access.h"
#include "protocol/session_messages.h"

namespace riposte {
namespace {

std::int64_t DeviceUtcMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

engine::Routine WaitThenPing(std::weak_ptr<bool> alive, PingService* service, float seconds) {
  co_yield engine::WaitForSecondsRealtime{seconds};
  if (alive.lock()) service->OnScheduledPing();
}

}  // namespace

PingService::PingService(Sender send, IJobRunner* runner)
    : send_(std::move(send)), runner_(runner), base_(DeviceUtcMillis()) {
  pingResult_.Add(engine::Delegate<void(bool)>([](bool) {}));
}

PingService::~PingService() {
  Stop();
  Unsubscribe();
  *alive_ = false;
}

IJobRunner& PingService::Runner() {
  if (runner_ != nullptr) return *runner_;
  return *JobRunner::Instance();
}

std::int64_t PingService::ServerNow() const {
  // The seconds are widened to double before scaling, and the fraction below a millisecond is cut:
  // base 1000000 with 2.5 seconds counted gives 1002500.
  return base_ + static_cast<std::int64_t>(static_cast<double>(elapsed_) * 1000.0);
}

void PingService::Resync(std::int64_t clockSeconds) {
  Stop();
  base_ = clockSeconds * 1000;
  elapsed_ = 0.0f;
  Subscribe();
}

void PingService::Start() {
  Stop();
  running_ = true;
  SendPing();
}

void PingService::Stop() {
  running_ = false;
  if (nextPing_) Runner().Remove(nextPing_);
  nextPing_ = engine::Routine();
}

void PingService::OnScheduledPing() {
  // The job that calls this is already running, so its handle is emptied first and SendPing does
  // not try to remove it.
  nextPing_ = engine::Routine();
  SendPing();
}

void PingService::SendPing() {
  // A ping sent now replaces the scheduled one.
  if (nextPing_) Runner().Remove(nextPing_);
  nextPing_ = engine::Routine();
  protocol::Timestamp now;
  now.set_value(DeviceUtcMillis());
  std::weak_ptr<bool> alive = alive_;
  if (!send_) return;
  send_(now, [this, alive](const RequestResult& result) {
    if (alive.lock()) OnPingResponse(result);
  }, kPingTimeoutMs);
}

void PingService::OnPingResponse(const RequestResult& result) {
  // A lost or timed-out ping is routine: no error display.
  result.MarkHandled(-100);
  result.MarkHandled(-102);
  // An OK answer that lacks the server's time is a failed ping, not a clock of 0.
  std::shared_ptr<protocol::PingResponse> answer;
  if (result.IsOk()) answer = result.GetPayload<protocol::PingResponse>();
  const bool ok = answer && answer->get_serverTimestamp();
  if (result.IsOk() && !ok) Log::Error("Ping answer without the server's time");
  // Raised before running_ is read, so a handler that calls Stop keeps the next ping from being
  // queued.
  pingResult_.Invoke(ok);
  if (!running_) return;
  if (ok) {
    base_ = answer->get_serverTimestamp()->get_value();
    elapsed_ = 0.0f;
    failures_ = 0;
  } else if (++failures_ >= CurrentOnlineSettings().PingFailureLimit()) {
    failures_ = 0;
  }
  const float seconds = static_cast<float>(CurrentOnlineSettings().PingIntervalMs()) / 1000.0f;
  if (nextPing_) Runner().Remove(nextPing_);
  nextPing_ = Runner().Add(WaitThenPing(alive_, this, seconds));
}

void PingService::OnFrame(float seconds) { elapsed_ += seconds; }

void PingService::OnPause(bool paused) {
  if (paused || !running_) return;
  Stop();
  // Stop has cleared the flag, and without it the answer would not queue another ping.
  running_ = true;
  SendPing();
}

void PingService::Subscribe() {
  Unsubscribe();
  if (auto hub = EventHub::Instance()) hub->FrameUpdate().Add(this, &PingService::OnFrame);
  AppRoot::OnPause().Add(this, &PingService::OnPause);
  subscribed_ = true;
}

void PingService::Unsubscribe() {
  if (!subscribed_) return;
  if (auto hub = EventHub::Existing()) hub->FrameUpdate().Remove(this, &PingService::OnFrame);
  AppRoot::OnPause().Remove(this, &PingService::OnPause);
  subscribed_ = false;
}

}  // namespace riposte
