#pragma once
// The rules' services of the running game: the interface's date text, message box, windows,
// popups and toast. The rest keeps the rules' defaults (this build has no hub, online client,
// analytics or progress sync for them).
#include <cstdint>
#include <string>

#include "rules/rules_services.h"

namespace riposte::app {

class GameRulesServices : public RulesServices {
 public:
  std::string FormatDate(int64_t seconds) override;
  void ShowMessageBox(const std::string& title, const std::string& body) override;
  void CloseAllWindows() override;
};

// Installs GameRulesServices as the rules' services.
void InstallGameRulesServices();

}  // namespace riposte::app
