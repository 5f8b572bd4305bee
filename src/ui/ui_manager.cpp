#include "ui/ui_manager.h"

namespace riposte {

UiManager& UiManager::Instance() {
  static UiManager manager;
  return manager;
}

}  // namespace riposte
