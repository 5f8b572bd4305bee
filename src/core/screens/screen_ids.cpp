/*
 * Translates between screen ids and scene names through one array in which a name's position is
 * its id. Reordering the entries would therefore change both directions at once.
 */
#include "core/screens/screen_ids.h"

#include <functional>
#include <map>
#include <string>

#include "foundation/log.h"

namespace riposte {

const std::array<const char*, ScreenIds::kSceneCount>& ScreenIds::SceneNames() {
  // GetSceneName(5) reads the sixth entry, "Fight", and Parse("Fight") gives 5 back.
  static const std::array<const char*, kSceneCount> names = {
      "Loader", "Outside", "Hub", "Inventory", "List", "Fight", "Collection", "Options", "Linked"};
  return names;
}

std::string ScreenIds::GetSceneName(int id) {
  if (id < 0 || id >= kSceneCount) {
    Log::Error("No scene for screen id " + std::to_string(id));
    return {};
  }
  return SceneNames()[static_cast<size_t>(id)];
}

int ScreenIds::Parse(std::string_view name) {
  // Built once, on first use, from the nine scene names.
  static const auto* byName = [] {
    // The transparent comparison lets find take the string view directly, without building a
    // string for each lookup.
    auto* table = new std::map<std::string, int, std::less<>>();
    const auto& names = SceneNames();
    for (std::size_t i = 0; i < names.size(); ++i) table->emplace(names[i], static_cast<int>(i));
    return table;
  }();
  const auto found = byName->find(name);
  if (found != byName->end()) return found->second;
  Log::Error("No screen named '" + std::string(name) + "'");
  return kNone;
}

}  // namespace riposte
