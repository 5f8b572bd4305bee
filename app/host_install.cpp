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
#include "content/config/content_sections.h"
#include "content/config/fight_modifier_factory.h"
#include "content/config/small_sections.h"
#include "content/content_hosts.h"
#include "core/core_hosts.h"
#include "core/input/vibration_curves.h"
#include "core/sound/sound_facade.h"
#include "core/util/name_map.h"
#include "core/util/stage_variables.h"
#include "data/data_hosts.h"
#include "device/error_overlay.h"
#include "fight/diagnostics/fight_pacing_log.h"
#include "fight/fight_game_hosts.h"
#include "fight/loadout/loadout_effects.h"
#include "content/moves/move_frames.h"
#include "fight_view/fight_hud.h"
#include "foundation/foundation_hosts.h"
#include "generic/generic_hosts.h"
#include "net/net_hosts.h"
#include "online/online_hosts.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"
#include "profile/profile_rule_hooks.h"
#include "storage/storage_hosts.h"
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
#include "ui/windows/window_helpers.h"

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
// read with their counter section; the modifier lists are read by the modifier factory; the
// condition trees name fight kinds by the game object's type names, as the kind filters do; the
// settings store's saves are the signed save of the whole user document; the moves read their
// frames files through the frames reader. The settings' sound, the effect items' fight side, the
// console's test, the modifiers' progression and stat names, the reward tiers' definitions, the
// counters' names, the list entries' values, the definition slots' table, the catalogue and the
// stage names have no owner yet: their defaults stand.
void InstallContentHosts() {
  ContentHosts hosts;
  hosts.fightModifier.listReader = FightModifierFactory::ListReader();
  hosts.conditionCode = [](const std::string& name) {
    return static_cast<int>(FightStatisticSets::FightKindByName(name));
  };
  hosts.settingsSave = [](pugi::xml_node) { PlayerProfile::SaveUserDocument(); };
  hosts.moveFrames = &FramesReader::LoadFile;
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

// The offer wall shows its resume placement; controllers vibrate by the configured presets at
// the player's level; the template test cases render against the scripts' context; the channel
// logger's fight report is the AI pacing log (it writes only in debug mode); the developer
// checks' dialog is the value dialog. The image path, the quality level's caches, the counters'
// flush, the formula formatter, the sound's save and the resource loader have no owner yet:
// their defaults stand.
void InstallCoreHosts() {
  CoreHosts hosts;
  hosts.resume = &ShowResumePlacement;
  hosts.vibration = VibrationCurves::Hooks();
  hosts.scriptContext = [] {
    const StageVariablesPtr context = GameData::GetScriptContext();
    return context ? TemplateData::Of<StageVariables>(context.get()) : TemplateData();
  };
  hosts.fightReportFactory = [] { return std::make_shared<FightPacingLog>(); };
  hosts.debugDialog = &WindowHelpers::OpenDebugDialog;
  CoreHosts::Install(std::move(hosts));
}

// The fight reads the game rules, names fight kinds by the game object's type names and bounds by
// the interface's named integers, tweens its camera on the tween kit, and the player's loadout
// reads the profile's items and the rules; the rule runtime reads the fighters' effects from
// their loadouts. The owner parts of the rule actions, the rule runtime's other parts, the body
// physics' time divisor, the move builder's sources, the history's decay and the move
// history's groups and budget have no owner yet: their defaults stand.
void InstallFightHosts() {
  FightGameHosts hosts;
  hosts.rules = std::make_shared<GameFightRules>();
  hosts.loadout = GameRules::ItemLoadoutSources();
  hosts.statistics.fightKindByName = &FightStatisticSets::FightKindByName;
  hosts.statistics.namedValue = &FightStatisticsNamedValue;
  hosts.tweens = std::make_shared<KitFightTweens>();
  // The rules of the items a fighter wears run in its fights.
  loadout_effects::FillRuleSources(hosts.ruleRuntime);
  FightGameHosts::Install(std::move(hosts));
}

// Neither the daily-quest feature nor the reward texts' owner is built yet: the rules' defaults
// stand, installed so that a later owner has one place to go.
void InstallRulesHosts() {
  RulesHosts::Install({});
}

// The developer tools' sound entries reach the sound facade; the content tables map their texts
// through the name map and register the item index's counters with the counter table; the
// configuration loader's registry, third document, group list and moves' reload are the
// content's; the device settings store takes the detected language for a new element. The
// tables' text helpers, localisation and raid loadout have no owner yet: their defaults stand.
void InstallDataHosts() {
  DataHosts hosts;
  ContentSections::FillDataHosts(hosts);
  hosts.languageDetector = [] { return Localization::DetectLanguage(); };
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

// Neither the web platform's ready callback nor the save steps' faults have an owner in the
// game: their defaults stand, installed so that a later owner has one place to go.
void InstallNetHosts() { NetHosts::Install({}); }
void InstallStorageHosts() { StorageHosts::Install({}); }

// The feature hints' owner (the tutorial's state, the online player's variable) is not built
// yet: the defaults stand, over the profile's mask.
void InstallQuestHosts() {
  QuestHosts::Install({});
}

// None of the clan, raid and season features is built yet: the offline default stands.
void InstallOnlineHosts() {
  OnlineHosts::Install({});
}

// Errors reported on screen go to the device's error overlay. The connection probe has no owner
// yet, and the templates' draw is the game's shared random generator: their defaults stand.
void InstallFoundationHosts() {
  FoundationHosts hosts;
  hosts.onScreenErrors = ErrorOverlay::Reporter();
  FoundationHosts::Install(std::move(hosts));
}

}  // namespace

void InstallHosts() {
  InstallFoundationHosts();
  InstallNetHosts();
  InstallStorageHosts();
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
