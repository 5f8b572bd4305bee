#include "app/screen_menu_hooks.h"

#include <memory>

#include "core/screens/screen_manager.h"
#include "fight/controller/fight_controller.h"
#include "fight_view/fight_hud.h"
#include "platform/engine/object.h"
#include "ui/widgets/control_hint_group.h"
#include "ui/widgets/screen_menu_panel.h"
#include "platform/ui/canvas.h"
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
    // In a fight start is the fight's own pause: the menu's hint waits until the fight ends (a
    // script may still open the menu there, and it pauses the fight).
    if (hint == 1 && FightController::Current()) return true;
    auto bar = engine::Object::FindObjectOfType<ControlHintGroup>();
    return bar && bar->IsEntryBlocked(hint);
  }
  void ShowFixedNotice() override { WindowHelpers::ShowMenuNotice(); }
};

constexpr const char* kCanvasName = "ScreenMenuCanvas";
// Above the screens and the windows.
constexpr int kSortingOrder = 40;

void MakeMenu(int) {
  if (ScreenMenuPanel::Instance()) return;
  // A canvas of its own, kept across scenes; the interface root is made only by its windows.
  auto canvas = engine::GameObject::CreateWith<engine::RectTransform>(kCanvasName);
  auto component = canvas->AddComponent<engine::Canvas>();
  component->set_sortingOrder(kSortingOrder);
  // Unscaled, as the hub's canvas is: its header is 96 pixels on every screen size, and the
  // menu hangs below it in the same units.
  engine::Object::DontDestroyOnLoad(canvas);
  ScreenMenuPanel::Create(canvas->transform().get());
}

}  // namespace

std::shared_ptr<ScreenMenuPanel::Hooks> MakeScreenMenuHooks() { return std::make_shared<FightMenuHooks>(); }

void InstallScreenMenu() {
  ScreenManager::Instance().ScreenChanged.Remove(&MakeMenu);
  ScreenManager::Instance().ScreenChanged.Add(&MakeMenu);
}

}  // namespace riposte::app
