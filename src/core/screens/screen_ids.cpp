#include "core/screens/screen_ids.h"

#include "foundation/log.h"

namespace riposte {

const std::array<const char*, ScreenIds::kSceneCount>& ScreenIds::SceneNames() {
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
  const auto& names = SceneNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (name == names[i]) return static_cast<int>(i);
  }
  Log::Error("No screen named '" + std::string(name) + "'");
  return kNone;
}

}  // namespace riposte
