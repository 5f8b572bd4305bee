#include "services/support_manager.h"

#include "content/config/support_settings.h"
#include "core/screens/screen_manager.h"
#include "data/xml_utils.h"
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

namespace {

engine::Ref<engine::GameObject>& HostSlot() {
  static engine::Ref<engine::GameObject> host;
  return host;
}

}  // namespace

engine::Ref<engine::GameObject> SupportManager::Setup(pugi::xml_node settings) {
  if (HostSlot()) return HostSlot();
  StartTime = DateTime::UtcNow();
  const pugi::xml_node timer = settings ? settings.child(SupportSettings::kTimer) : pugi::xml_node();
  TimerEnabled = XmlUtils::ParseBool(timer.attribute(SupportSettings::kTimerEnabled), false);
  EnabledInRelease = XmlUtils::ParseBool(timer.attribute(SupportSettings::kTimerInRelease), false);
  LastTick = DateTime();
  Countdown.reset();
  engine::Ref<engine::GameObject> host = engine::GameObject::Create(kHostName);
  engine::Object::DontDestroyOnLoad(host);
  host->AddComponent<SupportTimerHost>()->StartTimer();
  HostSlot() = host;
  return host;
}

void SupportManager::ResetForTests() {
  if (HostSlot()) engine::Object::DestroyImmediate(HostSlot());
  HostSlot() = nullptr;
  StartTime = DateTime::UtcNow();
  TimerEnabled = false;
  EnabledInRelease = false;
  LastTick = DateTime();
  Countdown.reset();
}

}  // namespace riposte
