#pragma once
// The game state's answers to what the definitions ask of it: the current player's level, price
// precision, reward variant and owned items. Without a current profile each call answers as for
// no player. The runner installs them as `ContentHosts::rules`.
#include <memory>

#include "content/rules/rule_hooks.h"

namespace riposte {

class ProfileRuleHooks : public RuleHooks {
 public:
  int GetLevel() const override;
  bool HasPlayer() const override;
  int GetPriceExponent() const override;
  bool IsAlternateMode() const override;
  bool OwnsItem(const std::string& itemId) const override;
  std::shared_ptr<ItemRecord> CreateItemRecord(const std::shared_ptr<ShopItem>& item, pugi::xml_node saveNode,
                                               int32_t level) const override;
  std::optional<OwnedItemPick> PickRandomOfCategory(const std::string& category) const override;
  int64_t GetGameTime() const override;
  bool IsSetEquipped(const std::string& setName) const override;
  int64_t GetStoredCount(const std::string& name) const override;
  std::shared_ptr<RegistryItem> FindOwnedItem(const std::string& itemId) const override;
  bool IsItemEquipped(const std::string& itemId) const override;
  std::vector<std::shared_ptr<RegistryItem>> GetEquippedItems() const override;
  // The game data's groups: the named group has an entry of the id.
  bool GroupContains(const std::string& group, const std::string& id) const override;
  void RefreshOwnedVariants() const override;
  bool IsKeyKnown(const std::string& key) const override;
};

}  // namespace riposte
