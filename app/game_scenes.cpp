#include "app/game_scenes.h"

#include <optional>
#include <string>
#include <vector>

#include "app/game_rules_services.h"
#include "app/host_install.h"
#include "app/hub_hooks.h"
#include "app/item_job_host.h"
#include "app/kit_fight_tweens.h"
#include "app/platform_services.h"
#include "app/pre_fight_hosts.h"
#include "app/profile_host.h"
#include "app/quest_step_hooks.h"
#include "app/scene_cameras.h"
#include "app/screen_fights.h"
#include "app/screen_menu_hooks.h"
#include "app/statistics_hooks.h"
#include "app/tutorial_view.h"
#include "app/ui_fight.h"
#include "app/ui_sources.h"
#include "content/items/currency_entry.h"
#include "content/items/record_list.h"
#include "content/saved/settings_store.h"
#include "core/input/vibration_curves.h"
#include "core/screens/screen_host.h"
#include "core/screens/screen_ids.h"
#include "core/selftest/template_test_case.h"
#include "core/services/game_content.h"
#include "online/online_services.h"
#include "core/startup/loader_scene.h"
#include "core/startup/loader_screen.h"
#include "core/startup/startup_host.h"
#include "core/util/stage_variables.h"
#include "data/config_sections.h"
#include "data/content_service.h"
#include "data/preference_store.h"
#include "fight/body/skeleton.h"
#include "fight/controller/fight_tweens.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/loadout/loadout_effects.h"
#include "fight/loadout/move_list.h"
#include "app/pre_fight_hosts.h"
#include "content/moves/move_data.h"
#include "content/moves/move_frames.h"
#include "fight_view/fight_scene.h"
#include "fight_view/scene_settings.h"
#include "foundation/log.h"
#include "online/list_screen.h"
#include "online/lists/list_screen_builder.h"
#include "online/online_session.h"
#include "online/timed_offer_schedule.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "profile/condition_factories.h"
#include "profile/game_data.h"
#include "profile/level_choice_track.h"
#include "profile/player_profile.h"
#include "profile/profile_definition_list.h"
#include "profile/save_triggers.h"
#include "quests/scripted_step.h"
#include "rules/fight_rules.h"
#include "rules/fight_statistic_sets.h"
#include "rules/formula_engine.h"
#include "rules/game_rules.h"
#include "rules/rules_collection.h"
#include "screens/collection/collection_prefab.h"
#include "screens/collection/collection_screen.h"
#include "screens/hub/hub_builder.h"
#include "screens/inventory_screen.h"
#include "screens/linked_screen.h"
#include "screens/main_menu_screen.h"
#include "screens/options/options_prefab.h"
#include "screens/options_screen.h"
#include "screens/prize_roll_window.h"
#include "screens/windows/clan_raid_room_prefab.h"
#include "screens/windows/clan_form_prefabs.h"
#include "screens/windows/clan_window_prefab.h"
#include "screens/windows/clan_search_prefabs.h"
#include "screens/windows/daily_quest_window_prefab.h"
#include "screens/windows/league_window_prefab.h"
#include "screens/windows/container_dialog_window.h"
#include "screens/windows/dialog_windows.h"
#include "screens/windows/item_info_window.h"
#include "screens/windows/loot_reward_window.h"
#include "screens/windows/message_windows.h"
#include "screens/windows/news_window.h"
#include "screens/windows/offers_window.h"
#include "screens/windows/raid_wait_prefab.h"
#include "screens/windows/raid_window_prefab.h"
#include "screens/windows/season_windows_prefab.h"
#include "screens/windows/settings_windows.h"
#include "screens/windows/shop_item_dialog.h"
#include "screens/windows/shop_offer_window.h"
#include "services/analytics.h"
#include "services/video_screen.h"
#include "ui/active_view.h"
#include "ui/canvas_popup.h"
#include "ui/text/content_texts.h"
#include "ui/text/localization.h"
#include "ui/widgets/selectors.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/feature_windows.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"

namespace riposte::app {
namespace {

template <class Screen>
void BuildScreenScene(const char* name) {
  auto root = engine::GameObject::Create(name);
  root->AddComponent<Screen>();
}

// The main screens carry the hub overlay on a canvas of their own, built before the screen
// reports itself opened: the scripts that waited for the screen find the hub's elements.
template <class Screen>
void BuildHubScene(const char* name) {
  HubBuilder::BuildCanvas();
  BuildScreenScene<Screen>(name);
}

// Every scene built by code carries what its canvases need: the main camera they and the world
// are drawn through (the first scene's stays main while others load beside it) and the event
// system that feeds them the pointer.
void Register(int id, engine::SceneBuilder builder) {
  const std::string name = ScreenIds::GetSceneName(id);
  if (engine::SceneManager::IsRegistered(name)) return;
  engine::SceneManager::RegisterScene(name, id, [build = std::move(builder)](engine::Scene scene) {
    build(scene);
    if (!engine::Camera::main()) AddMainCamera();
    EnsureEventSystem();
  });
}

}  // namespace

void RegisterGameScenes() {
  Register(0, [](engine::Scene) { LoaderScene::Build(); });
  Register(1, [](engine::Scene) { BuildScreenScene<VideoScreen>("VideoScreen"); });
  Register(2, [](engine::Scene) { BuildHubScene<MainMenuScreen>("MainMenuScreen"); });
  Register(3, [](engine::Scene) { BuildHubScene<InventoryScreen>("InventoryScreen"); });
  Register(4, [](engine::Scene) {
    HubBuilder::BuildCanvas();
    // Offline the player state holds the configuration's sample currencies (a server's
    // player record replaces them).
    if (PlayerState::GetCurrencyTable().empty()) {
      for (const auto& [name, amount] : CurrencyDefinition::SampleAmounts()) PlayerState::SetCurrency(name, amount);
    }
    ListScreenBuilder::Build();
  });
  Register(5, [](engine::Scene) { BuildScreenScene<FightScene>("FightScene"); });
  Register(6, [](engine::Scene) {
    HubBuilder::BuildCanvas();
    CollectionPrefab::Instantiate();
  });
  Register(7, [](engine::Scene) { OptionsPrefab::Build(); });
  Register(8, [](engine::Scene) { BuildScreenScene<LinkedScreen>("LinkedScreen"); });
}

// The downloaded language tables reach the localisation (the tables' own hooks are installed
// with the hosts); the item index's packs become the timed offers of slot 13.
static void InstallContentTableHooks() {
  ContentService::Host host;
  ContentTexts::FillHost(host);
  // The archive comes through the analytics context's web read, which asks the probe first.
  host.download = [](const std::string& url, int timeout_ms, ContentService::Response done) {
    Analytics::Submit(
        url, [done = std::move(done)](std::vector<uint8_t> bytes, std::string error, std::string) {
          done(std::move(bytes), std::move(error));
        },
        nullptr, timeout_ms);
  };
  host.rebuildOffers = [](const ItemIndexTable* index) {
    if (const auto offers = OnlineServices::Current().Offers()) offers->Rebuild(index);
  };
  host.clearOffers = [] {
    if (const auto offers = OnlineServices::Current().Offers()) offers->Clear();
  };
  GameContent::Service()->SetHost(std::move(host));
}

// The reward track reads its levels from the tables' shop lists, and the player's side from the
// profile: the collection's definitions by level and the choices recorded there.
static void InstallRewardTrack() {
  ConfigSections::Register(ConfigSection::ShopLists,
                           [](pugi::xml_node section) { LevelChoiceTrack::Instance().Load(section); });
  ConfigSections::Register(ConfigSection::CollectionMoves,
                           [](pugi::xml_node section) { MoveList::Instance().Load(section); });
  LevelChoiceTrack::Host host;
  host.findDefinition = [](const std::string& id) -> ItemDefinitionPtr {
    for (const ItemDefinitionPtr& definition : RecordList::Instance().Definitions) {
      if (definition && definition->GetId() == id) return definition;
    }
    return nullptr;
  };
  host.ownedLevel = [](const std::string& id) -> std::optional<int> {
    const auto& profile = GameData::Profile();
    const ProfileDefinitionEntryPtr entry = profile ? profile->GetDefinitionList().FindById(id) : nullptr;
    if (!entry) return std::nullopt;
    return entry->GetLevel();
  };
  host.takenChoices = [] {
    std::vector<TakenChoice> taken;
    if (const auto& profile = GameData::Profile()) {
      for (const NamedId& note : profile->GetDefinitionList().GetNotes().Entries()) taken.push_back({note.name, note.id});
    }
    return taken;
  };
  host.playerLevel = [] {
    const auto& profile = GameData::Profile();
    return profile ? static_cast<int>(profile->GetProtectedInt()) : 0;
  };
  LevelChoiceTrack::Instance().SetHost(std::move(host));
}

// The seen badges read the saved user settings' seen texts.
class SettingsSeenTexts : public SeenTexts {
 public:
  bool HasSeen(const std::string& key) const override {
    const auto& settings = GameData::Settings();
    return settings && settings->HasSeen(key);
  }
  void MarkSeen(const std::string& key) override {
    if (const auto& settings = GameData::Settings()) settings->MarkSeen(key);
  }
};

std::shared_ptr<SeenTexts> MakeSeenTexts() { return std::make_shared<SettingsSeenTexts>(); }

void InstallGameServices() {
  InstallRewardTrack();
  // The in-game alert's view.
  CanvasPopupView::RegisterPrefab();
  InstallContentTableHooks();
  StartupHost::Install(MakeGameStartupHost());
  InstallProfileServices();
  InstallGameSaveTriggers();
  // The stage files' steps are built by the built-in step kinds.
  ScriptedStep::RegisterBuiltInKinds();
  InstallTutorialView();
  // Windows open from the root's prefabs (installed with the hosts); the dialogs of the
  // interface register theirs.
  DialogWindow::RegisterPrefab();
  ValueDialogWindow::RegisterPrefab();
  OnlineDialogWindow::RegisterPrefab();
  // Windows whose features have no class of their own yet open as stand-ins.
  // The prize roll (window 19) has its own class.
  PrizeRollWindow::RegisterPrefab();
  ContainerDialogWindow::RegisterPrefab();
  ShopItemDialog::RegisterPrefab();
  OffersWindow::RegisterPrefab();
  ShopOfferWindow::RegisterPrefab();
  NewsWindow::RegisterPrefab();
  ItemInfoWindow::RegisterPrefab();
  RaidWaitPrefab::Register();
  RaidWindowPrefab::Register();
  ClanRaidRoomPrefab::Register();
  ClanWindowPrefab::Register();
  ClanSearchPrefabs::Register();
  ClanFormPrefabs::Register();
  DailyQuestWindowPrefab::Register();
  LeagueWindowPrefab::Register();
  SeasonWindowsPrefab::Register();
  LootRewardWindow::RegisterPrefab();
  // The message windows and the purchase confirmation have their classes too.
  RegisterMessageWindows();
  RegisterDialogWindows();
  RegisterSettingsWindows();
  FeatureWindow::RegisterMissing();
  InstallUiGameSources();
  // The screen manager and scene loader reach the hub through the screens' host.
  InstallHubHooks();
  InstallScreenMenu();
  // The journal's pause snapshot and play time (the rules' shortcuts to the interface, the offer
  // wall, the notifications and the journal are installed with the hosts).
  InstallPlatformServices();
  // The fights count the rules' statistic definitions, read with the rules' counter section; the
  // profile's record lists merge their counts and read the collection of the achievement tracks.
  FightStatisticSets::InstallLoader();
  // The formula engine's built-in functions.
  FormulaEngine::InstallBuiltIns();
  // The loadouts' rating rules come with their configuration section.
  FighterLoadout::InstallSectionLoader();
  // The fights entered from the screens play on the fight screen through the scene transition.
  InstallScreenFights(ScreenFightOptions{});
  // The fight scene's arena default, switches, shakes and their calibration; the built-in values
  // stand when the file cannot be read.
  if (!SceneSettings::LoadShipped()) {
    Log::WarningFormat("fight scene settings: data/{0} not read, the built-in values are used", SceneSettings::kFileName);
  }
  // A restart reads the fight definitions and the body files again.
  LoaderScreen::AddStaticReset("fight definitions", &FightStatics::Clear);
  LoaderScreen::AddStaticReset("body files", &Skeleton::ClearFileCache);
  // The definition-record factory makes the profile's mode-and-variant record for its kind.
  ModeVariantDef::Register();
  // The lower folders' host interfaces, each built whole.
  InstallHosts();
}

}  // namespace riposte::app
