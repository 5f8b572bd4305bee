#pragma once
// Keeps the server clock: pings the server at the configured interval, takes the server's time
// from each answer as the new base and advances it between answers by the frames' scaled game
// time. Every answer (also one after Stop) raises PingResult; only answers while running move
// the clock and schedule the next ping. Main thread.
#include <cstdint>
#include <functional>

#include "foundation/job_runner.h"
#include "online/session/request_result.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "protocol/message.h"

namespace riposte {

class PingService {
 public:
  // Sends the ping's Timestamp with the answer handler and the time-out; the request id or -1.
  using Sender = std::function<std::int32_t(const protocol::Message& ping, ResultHandler answer, float timeoutMs)>;
  static constexpr float kPingTimeoutMs = 10000.0f;

  // The clock starts at the device's UTC time. Jobs run on the runner given, else the game's.
  explicit PingService(Sender send, IJobRunner* runner = nullptr);
  ~PingService();
  PingService(const PingService&) = delete;
  PingService& operator=(const PingService&) = delete;

  // Milliseconds since 1970 on the server's clock.
  std::int64_t ServerNow() const;
  // Stops, restarts the clock from the game clock (whole seconds) and counts frames from now on.
  void Resync(std::int64_t clockSeconds);
  // Stops, then pings at once.
  void Start();
  // Cancels the pending ping; the clock keeps running from its base.
  void Stop();
  void SendPing();
  // The interval's ping.
  void OnScheduledPing();
  void OnPingResponse(const RequestResult& result);
  // The frame's scaled game time.
  void OnFrame(float seconds);
  // Back from the background while running: a ping at once, the pending one dropped.
  void OnPause(bool paused);

  bool IsRunning() const { return running_; }
  bool HasPendingPing() const { return static_cast<bool>(nextPing_); }
  // Failed answers in a row; back to 0 when it reaches the settings' limit.
  int FailuresInARow() const { return failures_; }

  engine::Event<bool>& PingResult() { return pingResult_; }

 private:
  void Subscribe();
  void Unsubscribe();
  IJobRunner& Runner();

  Sender send_;
  IJobRunner* runner_;
  engine::Event<bool> pingResult_;
  bool running_ = false;
  std::int64_t base_ = 0;
  float elapsed_ = 0.0f;
  engine::Routine nextPing_;
  int failures_ = 0;
  bool subscribed_ = false;
  // Guards the scheduled ping against a service gone meanwhile.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace riposte
