#include "app/game_rules_services.h"

#include <memory>
#include <optional>

#include "ui/popup_base.h"
#include "ui/text/localization.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte::app {

namespace {
constexpr const char* kMessageButton = "OK";
}  // namespace

std::string GameRulesServices::FormatDate(int64_t seconds) { return Localization::FormatUnixDate(seconds); }

void GameRulesServices::ShowMessageBox(const std::string& title, const std::string& body) {
  WindowHelpers::ShowMessageBox(title, body, std::string(kMessageButton), std::nullopt, nullptr);
}

void GameRulesServices::CloseAllWindows() {
  WindowManager::Instance().CloseAll();
  PopupBase::HideAll();
  if (ToastPanel::Existing()) ToastPanel::CloseNow();
}

void InstallGameRulesServices() { RulesServices::Install(std::make_shared<GameRulesServices>()); }

}  // namespace riposte::app
