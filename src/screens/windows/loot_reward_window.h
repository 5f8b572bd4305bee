#pragma once
// Window 31: a received loot under a title, one icon with its count for every part of the loot
// (rating, currencies, consumables, gems), and one confirm button. Opened after a pack purchase
// or a gift was applied to the profile; a record of another type opens nothing. It only makes
// sense online: going offline closes it.
#include <any>
#include <memory>
#include <string>

#include "fight_view/reward_panels.h"
#include "online/common_ui/online_window_base.h"

namespace riposte {

namespace protocol {
class Loot;
}

class LootRewardWindow : public OnlineWindowBase {
 public:
  static constexpr const char* kTypeName = "LootRewardWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/LootRewardWindow";
  static constexpr const char* kIconPrefabPath = "UI/Windows/LootRewardIcon";
  static constexpr int kTitleFontSize = 44;

  engine::Ref<ItemIconSpawner> lootRow;
  std::shared_ptr<const protocol::Loot> loot;

  void OpenFromArgs(const std::any& args) override;
  void RefreshContent() override;
  void SetTitle(const std::string& text) override;
  std::string DumpState() const override;

  // Registers the prefab and the class under window 31's type name (once).
  static void RegisterPrefab();

 private:
  bool filled_ = false;
};

}  // namespace riposte
