#pragma once
// What the interface calls above ui: the fight's controller slots, the saved settings' seen
// texts, the screen menu's pause of a running fight, the fight screen's selected fight, the
// localisation's stored and device language, the window stack's back action, the window
// helpers' links, shop and screens, the buttons' caption aliases and the sprite cache's
// cleared notice. The runner installs them all at once at start-up (app/host_install.cpp). A
// null part gets a fresh default at each install, as each did before: no slots, nothing seen,
// nothing paused, no fight, no language stored, an inert back action, the plain link opener,
// the label family's aliases and no notice.
#include <functional>
#include <memory>

#include "ui/text/localization.h"
#include "ui/widgets/screen_menu_panel.h"
#include "ui/widgets/ui_button.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

class ControllerSlots;
class FightScreenHost;
class SeenTexts;

struct UiHosts {
  std::shared_ptr<const ControllerSlots> controllerSlots;
  std::shared_ptr<SeenTexts> seenTexts;
  std::shared_ptr<ScreenMenuPanel::Hooks> screenMenu;
  std::shared_ptr<FightScreenHost> fightScreen;
  std::shared_ptr<Localization::Hooks> localization;
  std::shared_ptr<WindowStack::Hooks> windowStack;
  std::shared_ptr<WindowHelpers::Hooks> windowHelpers;
  UiButton::AliasHooks buttonAlias;
  // Told after the sprite cache was cleared.
  std::function<void()> spritesCleared;

  // Every shared part is set (defaults where none was installed).
  static const UiHosts& Current();
  // Replaces every part; `UiHosts{}` puts the defaults back.
  static void Install(UiHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    UiHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
