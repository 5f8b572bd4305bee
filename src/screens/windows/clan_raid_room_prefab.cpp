#include "screens/windows/clan_raid_room_prefab.h"

#include "online/clans/clan_raid_room_window.h"
#include "platform/engine/prefabs.h"
#include "screens/internal/windows/window_prefab.h"
#include "ui/windows/ui_root.h"

namespace riposte {
namespace {

namespace wp = window_prefab;

void BuildWindow(engine::GameObject& root) {
  auto window = root.AddComponent<ClanRaidRoomWindow>();
  auto bodyText = wp::Build(root, *window);
  // The room's buttons are the window's own; the base's pair would close it on a press.
  // The prefab is an asset: its parts are put away, not destroyed.
  for (auto* button : {&window->firstButton, &window->secondButton}) {
    if (*button) (*button)->gameObject()->SetActive(false);
    *button = nullptr;
  }
  if (bodyText) bodyText->gameObject()->SetActive(false);
  window->EnsureParts();
}

}  // namespace

void ClanRaidRoomPrefab::Register() {
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) engine::Prefabs::Register(kPrefabPath, kTypeName, BuildWindow);
  if (UiRoot::TypeNameOf(typeid(ClanRaidRoomWindow)).empty()) {
    UiRoot::RegisterWindowPrefab<ClanRaidRoomWindow>(kTypeName, kPrefabPath);
  }
}

}  // namespace riposte
