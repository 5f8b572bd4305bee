#pragma once
// Switchable copies of the engine log functions, for diagnostics that must vanish in normal
// runs: every call does nothing while the switch is off (the default). The log file and its
// mail join the switch later.
#include <exception>
#include <string_view>

#include "foundation/diagnostic_switches.h"
#include "platform/engine/debug.h"

namespace riposte {

class DebugLog {
 public:
  static bool IsEnabled() { return DiagnosticSwitches::DeveloperLog(); }
  static void SetEnabled(bool on) { DiagnosticSwitches::SetDeveloperLog(on); }

  static void Log(std::string_view message, const engine::Object* context = nullptr) {
    if (IsEnabled()) engine::Debug::Log(message, context);
  }
  static void LogWarning(std::string_view message, const engine::Object* context = nullptr) {
    if (IsEnabled()) engine::Debug::LogWarning(message, context);
  }
  static void LogError(std::string_view message, const engine::Object* context = nullptr) {
    if (IsEnabled()) engine::Debug::LogError(message, context);
  }
  static void LogException(const std::exception& e, const engine::Object* context = nullptr) {
    if (IsEnabled()) engine::Debug::LogException(e, context);
  }
};

}  // namespace riposte
