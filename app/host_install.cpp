#include "app/host_install.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/game_rules_services.h"
#include "app/game_scenes.h"
#include "app/item_job_host.h"
#include "app/kit_fight_tweens.h"
#include "app/online_feature_host.h"
#include "app/online_host.h"
#include "app/pack_shop_host.h"
#include "app/platform_services.h"
#include "app/pre_fight_hosts.h"
#include "app/profile_host.h"
#include "app/screen_game_services.h"
#include "app/quest_step_hooks.h"
#include "app/screen_menu_hooks.h"
#include "app/statistics_hooks.h"
#include "app/ui_fight.h"
#include "app/ui_sources.h"
#include "app/window_hooks.h"
#include "content/config/content_sections.h"
#include "content/config/fight_modifier_factory.h"
#include "content/config/counter_table.h"
#include "content/content_hosts.h"
#include "core/core_hosts.h"
#include "core/services/game_content.h"
#include "online/online_services.h"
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
#include "fight_view/fight_view_hosts.h"
#include "foundation/foundation_hosts.h"
#include "generic/generic_hosts.h"
#include "core/system/bundle_checks.h"
#include "data/bundle_index.h"
#include "online/clans/clan_raid_client.h"
#include "online/online_hosts.h"
#include "online/raids/raid_battle_screen.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "profile/entry_group.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"
#include "profile/profile_rule_hooks.h"
#include "profile/purchase_record_store.h"
#include "quests/quest_hosts.h"
#include "quests/quest_services.h"
#include "rules/fight_rules.h"
#include "rules/fight_statistic_sets.h"
#include "rules/game_rules.h"
#include "rules/pack_shop.h"
#include "rules/rules_collection.h"
#include "rules/rules_hosts.h"
#include "screens/hub/hub_navigation.h"
#include "screens/inventory/inventory_purchase_host.h"
#include "services/analytics.h"
#include "services/event_journal.h"
#include "services/service_startup.h"
#include "services/services_hosts.h"
#include "services/support_manager.h"
#include "services/video_controller.h"
#include "ui/active_view.h"
#include "ui/text/content_texts.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/widgets/controller_slots.h"
#include "ui/widgets/selectors.h"
#include "ui/windows/loading_overlay.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"

namespace riposte::app {
namespace {

// After a new content package the game starts again from its loader, once the player has read
// the overlay's line.
constexpr const char* kContentRestartReason = "a new content package is installed";
constexpr float kContentRestartSeconds = 3.0f;

// The saved settings pick and announce the start language through the localisation.
// The saved volumes and mutes are the sound facade's: applied at start-up, written back by the save.
SettingsStore::SoundHooks SettingsSound() {
  SettingsStore::SoundHooks hooks;
  hooks.set_sound_volume = &SoundFacade::SetSoundVolume;
  hooks.set_sound_muted = &SoundFacade::SetSoundMuted;
  hooks.set_music_volume = &SoundFacade::SetMusicVolume;
  hooks.set_music_muted = &SoundFacade::SetMusicMuted;
  hooks.is_music_muted = &SoundFacade::IsMusicMuted;
  hooks.current_effects = [] { return SoundChannel{SoundFacade::GetSoundVolume(), SoundFacade::IsSoundMuted()}; };
  hooks.current_music = [] { return SoundChannel{SoundFacade::GetMusicVolume(), SoundFacade::IsMusicMuted()}; };
  return hooks;
}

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
    // An own font that is not shipped falls back to the slot's default: the language still draws.
    return language != nullptr;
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
// frames files through the frames reader; the settings' volumes and mutes are the sound facade's.
// The named versions' catalogue is the online side's (the downloaded settings' named values).
// The console's test, the modifiers' progression and stat names, the reward tiers' definitions,
// the list entries' values, the definition slots' table and the stage names have no owner yet:
// their defaults stand.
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
  hosts.settingsSound = SettingsSound();
  hosts.catalogue = &OnlineNotifier::CatalogueText;
  ContentHosts::Install(std::move(hosts));
}

// The interface reads the controller assignments and the saved settings' seen texts, its menu
// pauses the running fight and the openers read the news, the clock and the shop products; the
// downloaded language tables go over the localisation's dictionaries, the templates read the
// game's values and windows open from the root's prefabs; the language picked is kept with the
// saved settings. The fight screen's fight, the window stack's back action, the buttons' aliases,
// the sprite cache's notice, the text size factor, the file reader, the pools' parent, the sprite
// loaders, the toast and hub-entry sources, the hint queries, the display items' times, the
// offline event and the loading art's language have no owner yet: their defaults stand. The
// clan notice's clan change is the clan manager's; the cover pass finds the raid battle screen.
// A language the player picks is kept with the saved settings (their save writes the current one).
class StoredLanguage : public Localization::Hooks {
 public:
  void StoreLanguage(const std::string&) override {
    if (const auto& settings = GameData::Settings()) settings->RequestSave(false);
  }
};

void InstallUiHosts() {
  UiHosts hosts;
  hosts.localization = std::make_shared<StoredLanguage>();
  hosts.controllerSlots = MakeControllerSlots();
  hosts.seenTexts = MakeSeenTexts();
  hosts.screenMenu = MakeScreenMenuHooks();
  hosts.windowHelpers = MakeWindowHooks();
  hosts.dictionaryOverlay = ContentTexts::Overlay(GameContent::Service());
  hosts.templateGame = MakeTemplateSource();
  hosts.windows = UiRoot::MakeWindowHost();
  // A clan notice of a changed clan runs the clan manager's own handling.
  hosts.clanChanged = [] {
    if (const auto clans = ClanManager::Current()) clans->OnClanChanged();
  };
  // The raid battle screen lies under the windows like a window of its own.
  hosts.coveredScreen = []() -> engine::Ref<engine::GameObject> {
    const auto screen = RaidBattleScreen::Current();
    return screen ? screen->gameObject() : nullptr;
  };
  UiHosts::Install(std::move(hosts));
}

// The purchases reach the rules, the fight HUD learns the controls' scale and the record lists
// read the rules' collection table; the raid map reads the online player state's currencies,
// a granted reward refreshes the hub, due item processes complete through the rules, a load
// resets the rules' statistic trees, the reload waits on the persistent queue and the item jobs
// are bought and applied by the rules' item processes, the packs' sales run on the server clock. The pause
// handling, the raid battle's data, the definition list's count, reset and sound, the reward
// report, the item queries' server state, the effect records and the fighter records have no
// owner yet: their defaults stand. The profile service's request reads the service settings in
// force (the cached download, else the built-in copy; no download is asked for at start) and
// runs the service start-up over them. The game state's trigger, queue and stage calls reach the
// script runtime; its other calls (the list screen's job selection, the journal, the refreshes)
// go on to the screens' services it wraps.
void InstallProfileHosts() {
  ProfileHosts hosts;
  hosts.purchases = GameRules::ProfilePurchaseHooks();
  hosts.fullScale = &FightHud::SetLargeControls;
  hosts.collection = std::make_shared<RulesCollection>();
  hosts.raidCurrency = [](const std::string& name) { return PlayerState::GetCurrency(name); };
  // Every change of the profile's tutorial step is reconciled with the server's.
  hosts.tutorialSender = [](int, bool force) { PlayerState::SendTutorial(force); };
  hosts.hubRefresh = &HubNavigation::RefreshIfPresent;
  hosts.processCompletion = &GameRules::CompleteDueProcesses;
  hosts.statisticTreeReset = &FightStatisticSets::ResetInstanceTrees;
  hosts.reloadWait = MakeReloadWait();
  hosts.itemJobs = MakeItemJobHost();
  // The packs' sales run on the server's clock.
  hosts.serverNowSeconds = &OnlineClient::ServerNowSeconds;
  hosts.settingsRequester = &ServiceStartup::ReadSettings;
  hosts.gameServices = std::make_shared<QuestServices>(std::make_shared<ScreenGameServices>());
  ProfileHosts::Install(std::move(hosts));
}

// The offer wall shows its resume placement; controllers vibrate by the configured presets at
// the player's level; the template test cases render against the scripts' context; the channel
// logger's fight report is the AI pacing log (it writes only in debug mode); the developer
// checks' dialog is the value dialog. The image path, the quality level's caches, the formula
// formatter and the resource loader have no owner yet: their defaults stand.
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
  // A volume or mute the player changes is kept with the settings' deferred save.
  hosts.soundSaveRequest = [] {
    if (const auto& settings = GameData::Settings()) settings->RequestSave(false);
  };
  // The online services are made with the content, as the game has always made them.
  hosts.contentMade = [] { OnlineServices::Current().EnsureMade(); };
  CoreHosts::Install(std::move(hosts));
}

// The fight reads the game rules, names fight kinds by the game object's type names and bounds by
// the interface's named integers, tweens its camera on the tween kit, and the player's loadout
// reads the profile's items and the rules; the rule runtime reads the fighters' effects from
// their loadouts. The rule runtime's other parts and the move builder's sources have no owner
// yet: their defaults stand.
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

// The rules' shortcuts reach the interface's date text, message box and windows, the offer
// wall, the local notifications, the journal and the online client (its server clock, stop,
// connection and raid round report). The raid look-up reads the entries of the loaded groups,
// the first set before the second and third. The daily-quest toasts are slot 10's; the packs
// are bought from the game server. The reward texts' owner is not built yet: their defaults
// stand.
void InstallRulesHosts() {
  RulesHosts hosts;
  hosts.services = MakeGameRulesServices();
  hosts.mapNodes = [] {
    std::vector<std::shared_ptr<MapNode>> nodes;
    for (auto* groups : {&GameData::GetFirstGroups(), &GameData::GetSecondGroups(), &GameData::GetThirdGroups()}) {
      for (const EntryGroupPtr& group : *groups) {
        if (!group) continue;
        for (const ItemEntryPtr& entry : group->Entries) {
          if (entry) nodes.push_back(entry);
        }
      }
    }
    return nodes;
  };
  hosts.dailyQuestToasts = std::make_shared<SlotQuestToasts>();
  // Packs are bought from the game server; offline the request cannot go and nothing is taken.
  hosts.packShop = std::make_shared<GamePackShopHost>();
  RulesHosts::Install(std::move(hosts));
}

// The developer tools' sound entries reach the sound facade; the content tables map their texts
// through the name map and register the item index's counters with the counter table; the
// configuration loader's registry, third document, group list and moves' reload are the
// content's; the device settings store takes the detected language for a new element; a new
// content package restarts the game behind the loading overlay; the service settings download
// through the analytics context's web read. The tables' text helpers, localisation and raid
// loadout have no owner yet: their defaults stand.
void InstallDataHosts() {
  DataHosts hosts;
  ContentSections::FillDataHosts(hosts);
  hosts.languageDetector = [] { return Localization::DetectLanguage(); };
  hosts.contentRestart = [](const std::string& alias) {
    LoadingOverlay& overlay = LoadingOverlay::Instance();
    overlay.SetStatusAlias(alias);
    overlay.DismissAfter([] { GameRules::RestartGame(kContentRestartReason); }, kContentRestartSeconds);
  };
  hosts.configSound = SoundFacade::ConfigSoundHooks();
  hosts.contentTables.resolve = [](const std::string& text) {
    return NameMap::Resolve(text).value_or(text);
  };
  hosts.contentTables.resolveSecond = [](const std::string& text) {
    return NameMap::ResolveSecond(text).value_or(text);
  };
  hosts.contentTables.iconPath = [](const std::string& name) { return NameMap::GetIconPath(name); };
  // The tables' texts (a daily quest's description, its category) are the language's when it
  // has the key; a text that is no key stands as written.
  hosts.contentTables.localize = [](const std::string& key, const std::vector<std::string>& args) {
    if (Localization::DictionaryLoaded() && Localization::Contains(key)) return Localization::Get(key, args);
    return ContentTableHooks{}.Localize(key, args);
  };
  hosts.contentTables.upsertCounter = [](pugi::xml_node element) {
    CounterTable::Instance().AddOrMerge(element);
  };
  // The settings download is the analytics context's web read; offline it has no data.
  hosts.settingsSubmit = [](const std::string& url, int timeout_ms,
                            std::function<void(std::vector<uint8_t>, std::string)> done) {
    Analytics::Submit(
        url,
        [done = std::move(done)](std::vector<uint8_t> bytes, std::string error, std::string) {
          if (error == Analytics::kOfflineError) error.clear();
          done(std::move(bytes), std::move(error));
        },
        nullptr, timeout_ms);
  };
  DataHosts::Install(std::move(hosts));
}

// The screen base reaches the core's scene loader, screen manager and key input and the
// interface's views; the bundle registry checks manifests with the data cipher and the content
// hash, and a damaged bundle leaves the content list and restarts the game. The template
// self-test's dialog has no owner yet: its default stands.
void InstallGenericHosts() {
  GenericHosts hosts;
  hosts.screen = ActiveView::MakeScreenServices(
      []() -> ScreenReportService* { return SupportManager::Instance(); });
  hosts.bundleChecks = std::make_shared<ContentBundleChecks>();
  hosts.bundleCorrupt = [](const std::string& bundle, const std::string&) {
    BundleIndex::Instance().DropDamaged(bundle);
    GameRules::RestartGame("damaged content bundle " + bundle);
  };
  GenericHosts::Install(std::move(hosts));
}

// The steps reach the screens, sound, fight and shop (their card through the screens' card
// view), the server session (the gift request) and the online client (its check and player
// state). The feature hints read the profile's mask and tutorial step and mirror the mask to
// the online player's variable.
void InstallQuestHosts() {
  QuestHosts hosts;
  hosts.steps = MakeStepHooks();
  hosts.featureHints = std::make_shared<PlayerStateHints>();
  QuestHosts::Install(std::move(hosts));
}

// The server session's entries go to the event journal; the online client's purchases, hub
// refresh and running fight are the store's, the hub's and the fight screen's; the features
// read the client's flags, the notifier's and the player cache. None of the clan, raid and
// season features is built yet: their parts keep the offline defaults.
void InstallOnlineHosts() {
  OnlineHosts hosts;
  hosts.features = MakeOnlineFeatureHost();
  hosts.session = MakeJournalSessionHost();
  hosts.client = MakeOnlineHost();
  // The clan manager makes the clan raid client and hands it each new clan.
  hosts.clanRaids = ClanRaidClient::MakeHosts();
  OnlineHosts::Install(std::move(hosts));
}

// The panel before a fight reads the online player state; the result panels leave the fight
// screen through the rules and ask the scripts and catalogue. The shop's offers beside the
// hints, the versus descriptions, the time divisor, the arena reader, the move values and the
// reward strip have no owner beside their defaults yet: the defaults stand.
void InstallFightViewHosts() {
  FightViewHosts hosts;
  hosts.preFight = MakePreFightHost();
  hosts.fightEnd = std::make_shared<GameFightEndHost>();
  FightViewHosts::Install(std::move(hosts));
}

// The store set-up's journal goes to the event journal, the purchase report to the analytics
// sender. The server values, the social report and the analytics context have no owner yet:
// their defaults stand.
// The purchase panel reaches screen 3 and the hub. Watched videos are counted in the profile's
// named counters.
void InstallServicesHosts() {
  ServicesHosts hosts;
  hosts.purchaseScreen = std::make_shared<InventoryPurchaseHost>();
  hosts.store.journal = [](int kind, bool second, const StoreSetup::JournalEntries& entries) {
    if (second) {
      EventJournal::Instance().AddSecondary(kind, entries);
    } else {
      EventJournal::Instance().Add(kind, entries);
    }
  };
  // A completed store purchase, its snapshot saved, goes to the back-office service.
  hosts.purchaseReport = [](const PurchaseRecord& record, std::function<void(bool)> done) {
    Analytics::SendPurchaseEvent(record, [done = std::move(done)](bool success, const std::string&, const std::any&) {
      done(success);
    });
  };
  ServicesHosts::Install(std::move(hosts));
  VideoController::InstallWatchCounts();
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
  InstallFightViewHosts();
  InstallServicesHosts();
}

}  // namespace riposte::app
