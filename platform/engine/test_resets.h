#pragma once
// The one list of resets that gives tests an empty engine and an empty game:
// EngineHost::ResetForTests (and ResetServicesForTests) run every entry. Entries run by stage,
// each stage in the order its entries were added:
//   kEngineStage: the engine's own, in a fixed order (world, scenes, prefabs, resources,
//     queues, settings, time, input, application, screen, preferences, debug GUI,
//     notifications);
//   kKitStage: each kit's, added when the kit is first used;
//   kGameStage and up: the game's, one stage per layer (foundation/state_resets.h), added by
//     each library's list before main.
// Adding a name already present replaces that entry in place, so a kit may add its reset
// every time it starts. Main thread.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class TestResets {
 public:
  static constexpr int kEngineStage = 0;
  static constexpr int kKitStage = 1;
  static constexpr int kGameStage = 2;

  static void Add(std::string name, std::function<void()> reset, int stage = kKitStage);
  static void Remove(const std::string& name);
  // The names in the order they run.
  static std::vector<std::string> Names();
  // Runs every reset in order; an exception in one is logged and the rest still run.
  static void RunAll();
};

}  // namespace engine
