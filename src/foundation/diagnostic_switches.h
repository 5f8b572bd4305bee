#pragma once
// The two switches that decide whether diagnostic output is written at all. The foundation's
// log paths test them, so they are kept here, below the device layer whose BuildConfig
// (debug mode) and DebugLog (developer log) own their meaning and forward to them.
// Both are off at start; tests and the developer console turn them on. Debug mode turns on only
// in a developer build (the RIPOSTE_DEVELOPER build option): elsewhere the request is logged
// once and the switch stays off, so no developer feature can act in a release build.
namespace riposte {

class DiagnosticSwitches {
 public:
  // BuildConfig::IsDebugMode: debug-only log levels and developer features.
  static bool DebugMode() { return debug_mode_; }
  static void SetDebugMode(bool on);
  // Fixed when the build is configured.
  static bool DeveloperBuild();

  // DebugLog::IsEnabled: the switchable copies of the engine log.
  static bool DeveloperLog() { return developer_log_; }
  static void SetDeveloperLog(bool on) { developer_log_ = on; }

 private:
  static inline bool debug_mode_ = false;
  static inline bool developer_log_ = false;
};

}  // namespace riposte
