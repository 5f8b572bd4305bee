#pragma once
// The two switches that decide whether diagnostic output is written at all. The foundation's
// log paths test them, so they are kept here, below the device layer whose BuildConfig
// (debug mode) and DebugLog (developer log) own their meaning and forward to them.
// Both are off in this build; tests and the developer console turn them on.
namespace riposte {

class DiagnosticSwitches {
 public:
  // BuildConfig::IsDebugMode: debug-only log levels and developer features.
  static bool DebugMode() { return debug_mode_; }
  static void SetDebugMode(bool on) { debug_mode_ = on; }

  // DebugLog::IsEnabled: the switchable copies of the engine log.
  static bool DeveloperLog() { return developer_log_; }
  static void SetDeveloperLog(bool on) { developer_log_ = on; }

 private:
  static inline bool debug_mode_ = false;
  static inline bool developer_log_ = false;
};

}  // namespace riposte
