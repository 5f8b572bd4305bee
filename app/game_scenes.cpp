#include "app/game_scenes.h"

#include "app/kit_fight_tweens.h"
#include "app/profile_host.h"
#include "core/screens/core_screen_services.h"
#include "core/screens/screen_host.h"
#include "core/screens/screen_ids.h"
#include "core/sound/sound_facade.h"
#include "core/startup/loader_scene.h"
#include "core/startup/loader_screen.h"
#include "core/startup/startup_host.h"
#include "fight/body/skeleton.h"
#include "fight/controller/fight_tweens.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/moves/move_data.h"
#include "fight/moves/move_frames.h"
#include "fight_view/fight_scene.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "profile/save_triggers.h"
#include "rules/fight_rules.h"
#include "screens/collection_screen.h"
#include "screens/hub_screen.h"
#include "screens/inventory_screen.h"
#include "screens/linked_screen.h"
#include "screens/list_screen.h"
#include "screens/options_screen.h"
#include "services/video_screen.h"

namespace riposte::app {
namespace {

template <class Screen>
void BuildScreenScene(const char* name) {
  auto root = engine::GameObject::Create(name);
  root->AddComponent<Screen>();
}

void Register(int id, engine::SceneBuilder builder) {
  const std::string name = ScreenIds::GetSceneName(id);
  if (!engine::SceneManager::IsRegistered(name)) engine::SceneManager::RegisterScene(name, id, std::move(builder));
}

}  // namespace

void RegisterGameScenes() {
  Register(0, [](engine::Scene) { LoaderScene::Build(); });
  Register(1, [](engine::Scene) { BuildScreenScene<VideoScreen>("VideoScreen"); });
  Register(2, [](engine::Scene) { BuildScreenScene<HubScreen>("HubScreen"); });
  Register(3, [](engine::Scene) { BuildScreenScene<InventoryScreen>("InventoryScreen"); });
  Register(4, [](engine::Scene) { BuildScreenScene<ListScreen>("ListScreen"); });
  Register(5, [](engine::Scene) { BuildScreenScene<FightScene>("FightScene"); });
  Register(6, [](engine::Scene) { BuildScreenScene<CollectionScreen>("CollectionScreen"); });
  Register(7, [](engine::Scene) { BuildScreenScene<OptionsScreen>("OptionsScreen"); });
  Register(8, [](engine::Scene) { BuildScreenScene<LinkedScreen>("LinkedScreen"); });
}

void InstallGameServices() {
  CoreScreenServices::Install();
  StartupHost::Install(MakeGameStartupHost());
  InstallGameSaveTriggers();
  ScreenHost::Install(nullptr);
  SoundFacade::InstallConfigHooks();
  FightStatics::Install();
  GameFightRules::Install();
  // The loadouts' rating rules come with their configuration section.
  FighterLoadout::InstallSectionLoader();
  // The moves read their frames files through the frames reader.
  FramesReader::Install();
  // The fight's camera tweens run on the tween kit.
  FightTweens::Install(std::make_shared<KitFightTweens>());
  // A restart reads the fight definitions and the body files again.
  LoaderScreen::AddStaticReset("fight definitions", &FightStatics::Clear);
  LoaderScreen::AddStaticReset("body files", &Skeleton::ClearFileCache);
}

}  // namespace riposte::app
