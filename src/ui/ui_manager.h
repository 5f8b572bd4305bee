#pragma once
// The interface manager's start-up flag: set by the start-up check, cleared by a scripted step;
// while it is set, entering the game resumes no pending fight. One object for the process.
// Main thread.
namespace riposte {

class UiManager {
 public:
  static UiManager& Instance();

  bool StartupFlag() const { return startup_flag_; }
  void SetStartupFlag(bool on) { startup_flag_ = on; }
  void ClearStartupFlag() { startup_flag_ = false; }

 private:
  bool startup_flag_ = false;
};

}  // namespace riposte
