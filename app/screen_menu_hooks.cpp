#include "app/screen_menu_hooks.h"

#include <memory>

#include "core/screens/screen_manager.h"
#include "fight/controller/fight_controller.h"
#include "fight_view/fight_hud.h"
#include "platform/engine/object.h"
#include "ui/widgets/control_hint_group.h"
#include "ui/widgets/screen_menu_panel.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"

namespace riposte::app {
namespace {

class FightMenuHooks : public ScreenMenuPanel::Hooks {
 public:
  bool FightRunning() override { return FightController::Current() != nullptr; }
  void SetFightPaused(bool paused) override {
    if (FightController* fight = FightController::Current()) fight->paused = paused;
  }
  void SetFightHudEnabled(bool enabled) override {
    if (FightHud* hud = FightHud::Instance()) hud->set_enabled(enabled);
  }
  bool IsHintBlocked(int hint) override {
    auto bar = engine::Object::FindObjectOfType<ControlHintGroup>();
    return bar && bar->IsEntryBlocked(hint);
  }
  void ShowFixedNotice() override { WindowHelpers::ShowMenuNotice(); }
};

void MakeMenu(int) {
  if (ScreenMenuPanel::Instance()) return;
  const auto& layer = UiRoot::Instance().get_PanelLayerB();
  ScreenMenuPanel::Create(layer.get());
}

}  // namespace

void InstallScreenMenu() {
  ScreenMenuPanel::InstallHooks(std::make_shared<FightMenuHooks>());
  ScreenManager::Instance().ScreenChanged.Remove(&MakeMenu);
  ScreenManager::Instance().ScreenChanged.Add(&MakeMenu);
}

}  // namespace riposte::app
