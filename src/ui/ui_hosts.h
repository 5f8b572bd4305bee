#pragma once
// What the interface calls above ui: the fight's controller slots, the saved settings' seen
// texts, the screen menu's pause of a running fight, the localisation's stored and device
// language, the window stack's back action, the window helpers' links, shop and screens, the
// buttons' caption aliases, the sprite cache's cleared notice, and the readers and sources
// below. The runner installs them all at once at start-up (app/host_install.cpp). A null part
// gets a fresh default at each install, or takes the path it took before: no slots, nothing
// seen, nothing paused, no language stored, an inert back action, the plain link opener, the
// label family's aliases and no notice; for the others the comment beside each says.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/event.h"
#include "ui/images/sprite_cache.h"
#include "ui/pool_manager.h"
#include "ui/templates/template_game_source.h"
#include "ui/text/localization.h"
#include "ui/text/text_ex_base.h"
#include "ui/widgets/control_hint.h"
#include "ui/widgets/hub_entry_registry.h"
#include "ui/widgets/screen_menu_panel.h"
#include "ui/widgets/toast_panel.h"
#include "ui/widgets/ui_button.h"
#include "ui/windows/display_item.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_cover_pass.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

class ControllerSlots;
class WindowHost;
class SeenTexts;

struct UiHosts {
  std::shared_ptr<const ControllerSlots> controllerSlots;
  std::shared_ptr<SeenTexts> seenTexts;
  std::shared_ptr<ScreenMenuPanel::Hooks> screenMenu;
  std::shared_ptr<Localization::Hooks> localization;
  std::shared_ptr<WindowStack::Hooks> windowStack;
  std::shared_ptr<WindowHelpers::Hooks> windowHelpers;
  UiButton::AliasHooks buttonAlias;
  // Told after the sprite cache was cleared.
  std::function<void()> spritesCleared;
  // Where the localisation reads its files; null: the built-in data set.
  Localization::FileReader localizationFiles;
  // The downloaded texts of a language, laid over its dictionary as it is read; null: none.
  Localization::DictionaryOverlay dictionaryOverlay;
  // The sprite cache's loaders; null: the engine's resources, the first path form first.
  ui::SpriteCache::SheetLoader spriteSheets;
  ui::SpriteCache::SpriteLoader sprites;
  // The templates' game values; null: the absent source (every function writes nothing).
  std::shared_ptr<TemplateGameSource> templateGame;
  // How the window manager builds, opens and stacks windows (the root's prefabs); null: a fresh
  // inert default.
  std::shared_ptr<WindowHost> windows;
  // The hub entries' game side; null: the absent source.
  std::shared_ptr<HubSource> hubEntries;
  // The seconds left of an owned item or registry record; empty: none.
  DisplayItem::Sources displayItemTimes;
  // The online client's went-offline event; null: never.
  engine::Event<>* offlineEvent = nullptr;
  // The clan manager's clan-changed handling; null: none.
  std::function<void()> clanChanged;
  // The current language code for the loading art; null: none.
  std::function<std::string()> transitionLanguage;
  // The screen lying under the windows like a window of its own (the raid battle screen's
  // object); null: none.
  WindowCoverPass::ScreenSource coveredScreen;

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
