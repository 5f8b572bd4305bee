#include "app/host_install.h"

#include <memory>
#include <optional>
#include <string>

#include "app/game_scenes.h"
#include "app/kit_fight_tweens.h"
#include "app/platform_services.h"
#include "app/screen_menu_hooks.h"
#include "app/statistics_hooks.h"
#include "app/ui_sources.h"
#include "app/window_hooks.h"
#include "content/config/small_sections.h"
#include "content/content_hosts.h"
#include "core/core_hosts.h"
#include "core/sound/sound_facade.h"
#include "core/util/name_map.h"
#include "data/data_hosts.h"
#include "fight/fight_game_hosts.h"
#include "fight_view/fight_hud.h"
#include "generic/generic_hosts.h"
#include "online/online_hosts.h"
#include "profile/profile_hosts.h"
#include "profile/profile_rule_hooks.h"
#include "quests/quest_hosts.h"
#include "rules/fight_rules.h"
#include "rules/fight_statistic_sets.h"
#include "rules/game_rules.h"
#include "rules/rules_collection.h"
#include "rules/rules_hosts.h"
#include "ui/active_view.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/widgets/controller_slots.h"
#include "ui/widgets/selectors.h"

namespace riposte::app {
namespace {

// The saved settings pick and announce the start language through the localisation.
SettingsStore::LanguageHooks SettingsLanguage() {
  SettingsStore::LanguageHooks hooks;
  hooks.find_language = [](std::string_view code) {
    // The language settings are read once, when the saved settings first ask.
    Localization::Init();
    return Localization::FindLanguage(std::string(code)) != nullptr;
  };
  hooks.device_language = [](std::string_view device) -> std::optional<std::string> {
    auto language = Localization::FindLanguageByDeviceCode(std::string(device));
    if (!language) return std::nullopt;
    return language->Code;
  };
  hooks.default_code = [] { return Localization::DefaultLanguageCode(); };
  hooks.is_usable = [](std::string_view code) {
    auto language = Localization::FindLanguage(std::string(code));
    return language && language->HasFonts();
  };
  hooks.set_language = [](std::string_view code) {
    Localization::ChangeLanguage(Localization::FindLanguage(std::string(code)), true);
  };
  hooks.current_code = [] {
    auto language = Localization::CurrentLanguage();
    return language ? language->Code : std::string();
  };
  return hooks;
}

// The definitions read the player's level, price precision and owned items from the profile;
// the registry's recipes work on the profile's inventory; the rules' statistic definitions are
// read with their counter section. The settings' sound, the effect items' fight side, the
// console's test and the modifiers' progression have no owner yet: their defaults stand.
void InstallContentHosts() {
  ContentHosts hosts;
  hosts.rules = std::make_shared<ProfileRuleHooks>();
  hosts.objectRegistry = GameRules::ItemProcessRegistryHooks();
  hosts.counterSectionRead = &FightStatisticSets::ReadWithCounterSection;
  hosts.settingsLanguage = SettingsLanguage();
  ContentHosts::Install(std::move(hosts));
}

// The interface reads the controller assignments and the saved settings' seen texts, its menu
// pauses the running fight and the openers read the news, the clock and the shop products. The
// fight screen's fight, the localisation's stored language, the window stack's back action, the
// buttons' aliases and the sprite cache's notice have no owner yet: their defaults stand.
void InstallUiHosts() {
  UiHosts hosts;
  hosts.controllerSlots = MakeControllerSlots();
  hosts.seenTexts = MakeSeenTexts();
  hosts.screenMenu = MakeScreenMenuHooks();
  hosts.windowHelpers = MakeWindowHooks();
  UiHosts::Install(std::move(hosts));
}

// The purchases reach the rules, the fight HUD learns the controls' scale and the record lists
// read the rules' collection table. The pause handling, the raid battle's data and the
// definition list's count, reset and sound have no owner yet: their defaults stand.
void InstallProfileHosts() {
  ProfileHosts hosts;
  hosts.purchases = GameRules::ProfilePurchaseHooks();
  hosts.fullScale = &FightHud::SetLargeControls;
  hosts.collection = std::make_shared<RulesCollection>();
  ProfileHosts::Install(std::move(hosts));
}

// The offer wall shows its resume placement. The image path, the quality level's caches and
// the counters' flush have no owner yet: their defaults stand.
void InstallCoreHosts() {
  CoreHosts hosts;
  hosts.resume = &ShowResumePlacement;
  CoreHosts::Install(std::move(hosts));
}

// The fight reads the game rules, names fight kinds by the game object's type names and bounds by
// the interface's named integers, tweens its camera on the tween kit, and the player's loadout
// reads the profile's items and the rules. The owner parts of the rule actions have no owner
// yet: their defaults stand.
void InstallFightHosts() {
  FightGameHosts hosts;
  hosts.rules = std::make_shared<GameFightRules>();
  hosts.loadout = GameRules::ItemLoadoutSources();
  hosts.statistics.fightKindByName = &FightStatisticSets::FightKindByName;
  hosts.statistics.namedValue = &FightStatisticsNamedValue;
  hosts.tweens = std::make_shared<KitFightTweens>();
  FightGameHosts::Install(std::move(hosts));
}

// Neither the daily-quest feature nor the reward texts' owner is built yet: the rules' defaults
// stand, installed so that a later owner has one place to go.
void InstallRulesHosts() {
  RulesHosts::Install({});
}

// The developer tools' sound entries reach the sound facade; the content tables map their texts
// through the name map and register the item index's counters with the counter table. The
// tables' text helpers, localisation and raid loadout have no owner yet: their defaults stand.
void InstallDataHosts() {
  DataHosts hosts;
  hosts.configSound = SoundFacade::ConfigSoundHooks();
  hosts.contentTables.resolve = [](const std::string& text) {
    return NameMap::Resolve(text).value_or(text);
  };
  hosts.contentTables.resolveSecond = [](const std::string& text) {
    return NameMap::ResolveSecond(text).value_or(text);
  };
  hosts.contentTables.iconPath = [](const std::string& name) { return NameMap::GetIconPath(name); };
  hosts.contentTables.upsertCounter = [](pugi::xml_node element) {
    CounterTable::Instance().AddOrMerge(element);
  };
  DataHosts::Install(std::move(hosts));
}

// The screen base reaches the core's scene loader, screen manager and key input and the
// interface's views. The template self-test's dialog has no owner yet: its default stands.
void InstallGenericHosts() {
  GenericHosts hosts;
  hosts.screen = ActiveView::MakeScreenServices();
  GenericHosts::Install(std::move(hosts));
}

// The feature hints' owner (the tutorial's state, the online player's variable) is not built
// yet: the defaults stand, over the profile's mask.
void InstallQuestHosts() {
  QuestHosts::Install({});
}

// None of the clan, raid and season features is built yet: the offline default stands.
void InstallOnlineHosts() {
  OnlineHosts::Install({});
}

}  // namespace

void InstallHosts() {
  InstallGenericHosts();
  InstallDataHosts();
  InstallCoreHosts();
  InstallContentHosts();
  InstallUiHosts();
  InstallProfileHosts();
  InstallFightHosts();
  InstallRulesHosts();
  InstallQuestHosts();
  InstallOnlineHosts();
}

}  // namespace riposte::app
