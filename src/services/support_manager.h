#pragma once
// The support service's timer: once a second it logs how long the game has run and how long
// the last tick took; away from the loader screens it counts down 20 seconds and then ends.
// Its switches come from the support settings. Main thread.
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "foundation/date_time.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"

namespace riposte {

class SupportManager {
 public:
  static constexpr double kCountdownSeconds = 20.0;
  static constexpr float kTickSeconds = 1.0f;

  static DateTime StartTime;
  static bool TimerEnabled;
  static bool EnabledInRelease;
  static DateTime LastTick;
  static std::optional<double> Countdown;

  // The leading part of a log message that names its kind: the text before the first ':'
  // (the whole message without one).
  static std::string GetMessageKind(std::string_view message);
  // Screens where the countdown does not start: the loader, the start screen and none.
  static bool IsQuietScreen(int screen);
  static engine::Routine RunTimer();
  // Once a process: the start time, the two switches from the support settings (off without
  // them), and the timer running on a host object that outlives every scene. A second call
  // gives the same host.
  static engine::Ref<engine::GameObject> Setup(pugi::xml_node settings);
  static constexpr const char* kHostName = "SupportManager";
  static void ResetForTests();
};

// The persistent object the support timer runs on.
class SupportTimerHost : public engine::MonoBehaviour {
 public:
  void StartTimer() { StartCoroutine(SupportManager::RunTimer()); }
};

}  // namespace riposte
