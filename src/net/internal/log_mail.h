#pragma once
// A developer's log report: from Start on, every engine log entry is collected; Send (after
// Start's delay, or when called) opens a mail to the address with the device in the subject and
// the collected entries as the body, and the collecting stops. Main thread.
#include <string>
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"

namespace riposte {

// The host of the delayed sends, kept across scenes.
class LogMailHost : public engine::MonoBehaviour {};

// Waits the seconds of scaled game time, then sends the log mail once.
class LogCaptureTimer {
 public:
  explicit LogCaptureTimer(float seconds) : seconds_(seconds) {}
  float seconds() const { return seconds_; }
  engine::Routine Run() const { return Wait(seconds_); }

 private:
  static engine::Routine Wait(float seconds);
  float seconds_;
};

class LogMail {
 public:
  static constexpr const char* kHostName = "LogMail";
  static constexpr float kMinDelay = 0.1f;

  // Replaces the address; the first call starts collecting. A delay above 0.1 s sends then.
  static void Start(std::string_view address, float delay_seconds);
  // While collecting: opens the mail and stops collecting.
  static void Send();
  static bool Capturing();
  static const std::string& Buffer();
  static engine::Ref<LogMailHost> Host();

  static void ResetForTests();
};

}  // namespace riposte
