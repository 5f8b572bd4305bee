/*
 * Keeps interface state in one object, built on first use, whose event trace holds the newest 64
 * reports.
 */
#include "ui/ui_manager.h"

namespace riposte {

UiManager& UiManager::Instance() {
  static UiManager manager;
  return manager;
}

void UiManager::ReportUiEvent(std::string name, std::string section) {
  events_.push_back({std::move(name), std::move(section)});
  if (events_.size() > kMaxEvents) events_.pop_front();
}

}  // namespace riposte
