#pragma once
// The developer's fighter previews: another player's fighter shown as a preview object under one
// root that survives scene loads. The detail level decides how much is built: below 0 nothing
// but the root, 0 only the loadout, 1 the preview object, 2 its display with the screen's width
// and the player's own fighter, 3 and more the other player's fighter at a random place and
// size. Developer mode only: a player's build shows none.
#include <string>
#include <vector>

#include "fight/loadout/fighter_loadout.h"
#include "fight_view/fighter_showcase.h"
#include "platform/engine/game_object.h"

namespace riposte {

class PersistentRoot {
 public:
  static constexpr const char* kRootName = "PersistentRoot";
  static constexpr const char* kPreviewPrefab = "fight/FighterPreview";
  static constexpr const char* kPreviewContext = "preview";
  static constexpr int kPreviewFightState = 4;

  // The other player's fighter is the loadout the caller read from that player's client
  // profile (none when the profile gave none).
  static void Create(const LoadoutPtr& profileLoadout);
  static void SetDetailLevel(int level) { DetailLevel() = level; }
  static int GetDetailLevel() { return DetailLevel(); }
  static const std::vector<engine::Ref<FighterShowcase>>& Previews() { return PreviewList(); }
  // The console's clear command: every preview goes.
  static void ClearPreviews();
  static engine::Ref<engine::Transform> Root() { return RootSlot(); }
  static void RegisterPrefab();
  static void ResetForTests();

 private:
  static int& DetailLevel();
  static std::vector<engine::Ref<FighterShowcase>>& PreviewList();
  static engine::Ref<engine::Transform>& RootSlot();
};

}  // namespace riposte
