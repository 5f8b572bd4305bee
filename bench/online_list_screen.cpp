// Screen 4's online page: the page of one online group made from its template, its group shown
// again and a frame, then taken away (a player flipping pages); beside the offline page's maps
// made again and a frame on the same screen (its refresh), the reference. And screen 4 in its
// online mode from its scene's load to its first frame, beside an empty scene loaded the same
// way: the goal is one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "online/list_screen.h"
#include "online/lists/list_screen_builder.h"
#include "online/lists/list_screen_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "profile/entry_group.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "scene_frames.h"
#include "ui/popup_base.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

using bench::Frame;
using bench::StartClock;

// A map of open nodes in a row.
EntryGroupPtr Map(const std::string& name, const std::vector<std::string>& nodes) {
  auto map = std::make_shared<EntryGroup>(name, name + "_title", 0, EntryGroup::kOpen, 0, 0, 0);
  float x = -200.0f;
  for (const std::string& id : nodes) {
    auto node = std::make_shared<MapNode>("gauntlet", id, "node", "", "", 0, 0, x, 0.0f, id + "_title", "", "", "",
                                          "", "");
    node->SetGroup(map.get(), name);
    node->SetUnlocked(true);
    map->Entries.push_back(node);
    x += 100.0f;
  }
  return map;
}

// The shipped shape: three offline maps of four nodes, one online group of the two bosses.
struct Lists {
  pugi::xml_document user;
  engine::Ref<ListScreen> screen;
  explicit Lists(engine::ManualClock& clock) {
    Localization::ResetForTests();
    Localization::Init();
    user.load_string("<User/>");
    GameData::SetProfile(std::make_shared<PlayerProfile>(user.first_child()));
    GameData::GetFirstGroups() = {Map("north", {"camp", "keep", "ford", "pass"}), Map("south", {"gate", "dune", "oasis", "well"}),
                                  Map("trials", {"one", "two", "three", "four"})};
    GameData::GetSecondGroups() = {Map("raids", {"ogre", "lich"})};
    screen = ListScreenBuilder::Build();
    for (int i = 0; i < 3; ++i) Frame(clock);
  }
  ~Lists() {
    if (screen) engine::Object::DestroyImmediate(screen->gameObject());
    GameData::GetFirstGroups().clear();
    GameData::GetSecondGroups().clear();
    GameData::SetProfile(nullptr);
    PopupBase::ClearForTests();
    Localization::ResetForTests();
    engine::EngineHost::ResetForTests();
  }
};

void BM_ListScreenOnlinePageBuiltAndRefreshed(benchmark::State& state) {
  auto clock = StartClock();
  Lists lists(*clock);
  const EntryGroupPtr group = GameData::GetSecondGroups()[0];
  for (auto _ : state) {
    auto page = lists.screen->CreateItemView(0);
    page->SetGroup(group);
    Frame(*clock);
    benchmark::DoNotOptimize(page->Count());
    engine::Object::DestroyImmediate(page->gameObject());
  }
}
BENCHMARK(BM_ListScreenOnlinePageBuiltAndRefreshed)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The reference: the offline page's maps made again, its row rebuilt, a frame.
void BM_ListScreenOfflinePageRefreshedReference(benchmark::State& state) {
  auto clock = StartClock();
  Lists lists(*clock);
  for (auto _ : state) {
    lists.screen->RefreshList();
    Frame(*clock);
    benchmark::DoNotOptimize(lists.screen->controller->Count());
  }
}
BENCHMARK(BM_ListScreenOfflinePageRefreshedReference)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// --- screen 4 online, load to first frame ---

constexpr const char* kOnlineScene = "BenchScreen4Online";
constexpr const char* kEmptyScene = "BenchEmpty4Online";
constexpr const char* kBlankScene = "BenchBlank4Online";

void RegisterOnlineScenes() {
  if (engine::SceneManager::IsRegistered(kOnlineScene)) return;
  engine::SceneManager::RegisterScene(kOnlineScene, 96, [](engine::Scene) {
    engine::Ref<ListScreen> screen = ListScreenBuilder::Build();
    // Straight to the online mode, as the switch's raid button leads there.
    screen->BeginOnline();
    screen->CompleteOnline();
  });
  engine::SceneManager::RegisterScene(kEmptyScene, 97, [](engine::Scene) { engine::GameObject::Create("Empty"); });
  engine::SceneManager::RegisterScene(kBlankScene, 98, [](engine::Scene) {});
}

void OnlineSceneLoadToFirstFrame(benchmark::State& state, const char* scene) {
  auto clock = StartClock();
  {
    Lists lists(*clock);
    engine::Object::DestroyImmediate(lists.screen->gameObject());
    lists.screen = {};
    RegisterOnlineScenes();
    bench::TimeSceneLoads(state, *clock, scene, kBlankScene);
  }
}

void BM_ListScreenOnlineSceneLoadToFirstFrame(benchmark::State& state) { OnlineSceneLoadToFirstFrame(state, kOnlineScene); }
BENCHMARK(BM_ListScreenOnlineSceneLoadToFirstFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_ListScreenEmptySceneLoadToFirstFrameReference(benchmark::State& state) {
  OnlineSceneLoadToFirstFrame(state, kEmptyScene);
}
BENCHMARK(BM_ListScreenEmptySceneLoadToFirstFrameReference)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace riposte

BENCHMARK_MAIN();
