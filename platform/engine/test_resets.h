#pragma once
// The one list of resets that gives tests an empty engine: EngineHost::ResetForTests (and
// ResetServicesForTests) run every entry. The engine's own entries come first, in a fixed
// order (world, scenes, prefabs, resources, queues, settings, time, input, application,
// screen, preferences, debug GUI, notifications); each kit adds its own, run after them in
// the order they were added.
// Adding a name already present replaces that entry in place, so a kit may add its reset
// every time it starts. Main thread.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class TestResets {
 public:
  static void Add(std::string name, std::function<void()> reset);
  static void Remove(const std::string& name);
  // The names in the order they run.
  static std::vector<std::string> Names();
  // Runs every reset in order; an exception in one is logged and the rest still run.
  static void RunAll();
};

}  // namespace engine
