#include "services/support_manager.h"

#include "content/config/support_settings.h"
#include "core/screens/screen_manager.h"
#include "device/build_config.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {

DateTime SupportManager::StartTime = DateTime::UtcNow();
bool SupportManager::TimerEnabled = false;
bool SupportManager::EnabledInRelease = false;
DateTime SupportManager::LastTick;
std::optional<double> SupportManager::Countdown;

std::string SupportManager::GetMessageKind(std::string_view message) {
  return std::string(SupportLogFilter::MessageKind(message));
}

bool SupportManager::IsQuietScreen(int screen) { return screen == 0 || screen == 1 || screen == 10; }

engine::Routine SupportManager::RunTimer() {
  if (!TimerEnabled) co_return;
  if (!BuildConfig::IsDebugMode() && !BuildConfig::IsSecondSwitch() && !EnabledInRelease) co_return;
  for (;;) {
    LastTick = DateTime::UtcNow();
    const ScreenManager* screens = ScreenManager::Existing();
    const int screen = screens ? screens->State().current : 10;
    if (!Countdown && !IsQuietScreen(screen)) Countdown = kCountdownSeconds;
    co_yield engine::WaitForSeconds{kTickSeconds};
    const DateTime now = DateTime::UtcNow();
    const double sinceStart = (now - StartTime).TotalSeconds();
    const double sinceTick = (now - LastTick).TotalSeconds();
    Log::Info("Support timer: " + engine::FormatDouble(sinceStart) + " s running, last tick " +
              engine::FormatDouble(sinceTick) + " s");
    if (Countdown) {
      *Countdown -= sinceTick;
      if (*Countdown <= 0.0) co_return;
    }
  }
}

void SupportManager::ResetForTests() {
  StartTime = DateTime::UtcNow();
  TimerEnabled = false;
  EnabledInRelease = false;
  LastTick = DateTime();
  Countdown.reset();
}

}  // namespace riposte
