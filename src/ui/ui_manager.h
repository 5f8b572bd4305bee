#pragma once
// The interface manager's start-up flag: set by the start-up check, cleared by a scripted step;
// while it is set, entering the game resumes no pending fight. One object for the process.
// Main thread. It also keeps the last interface events the screens report (an event name and
// the section it happened in), for the developer's trace, and the registry of the objects
// scripts placed by name.
#include <cstddef>
#include <deque>
#include <string>

#include "ui/ui_object_registry.h"

namespace riposte {

class UiManager {
 public:
  static UiManager& Instance();

  bool StartupFlag() const { return startup_flag_; }
  void SetStartupFlag(bool on) { startup_flag_ = on; }
  void ClearStartupFlag() { startup_flag_ = false; }

  struct UiEvent {
    std::string name;
    std::string section;
  };
  static constexpr std::size_t kMaxEvents = 64;
  // The oldest event is dropped past the limit.
  void ReportUiEvent(std::string name, std::string section);
  const std::deque<UiEvent>& UiEvents() const { return events_; }
  void ClearUiEvents() { events_.clear(); }

  UiObjectRegistry& Objects() { return objects_; }

 private:
  UiObjectRegistry objects_;
  std::deque<UiEvent> events_;
  bool startup_flag_ = false;
};

}  // namespace riposte
