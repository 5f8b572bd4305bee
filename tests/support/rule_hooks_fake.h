/*
 * Answers the rules' questions about the player from public fields that a test fills directly, and
 * logs the calls that ask for work. The overridden methods are const, so the logs they write to
 * are mutable. ScopedRuleHooks makes one fake, sets it as hosts.rules and keeps shared ownership,
 * so the test changes the same object the rules read through. Its destructor sets hosts.rules to
 * null rather than to the earlier value, so scopes must not be nested: the inner one's end would
 * uninstall the outer one's fake too.
 */
#pragma once
// A player for the definitions and rules: level, price exponent, switches and owned items set by
// the test, installed for the fixture's lifetime.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/config/object_registry.h"
#include "content/content_hosts.h"
#include "content/rules/rule_hooks.h"

namespace riposte::testing {

class FakeRuleHooks : public RuleHooks {
 public:
  int GetLevel() const override { return level; }
  bool HasPlayer() const override { return hasPlayer; }
  int GetPriceExponent() const override { return priceExponent; }
  bool IsAlternateMode() const override { return alternate; }
  bool IsRaidActive() const override { return raid; }
  bool OwnsItem(const std::string& itemId) const override { return owned.count(itemId) > 0; }
  std::optional<std::string> ProductVariant(const std::string& itemId, int lvl,
                                            int levelIndex) const override {
    (void)levelIndex;
    // An id outside `catalogue` has no variant. For a listed one the level is appended, so "sword"
    // at level 3 gives "sword@3"; the level index plays no part.
    if (!catalogue.count(itemId)) return std::nullopt;
    return itemId + "@" + std::to_string(lvl);
  }

  // Records what the item grants asked for; no owned-item record is made here.
  std::shared_ptr<ItemRecord> CreateItemRecord(const std::shared_ptr<ShopItem>& item,
                                               pugi::xml_node saveNode,
                                               int32_t itemLevel) const override {
    // The node is a pugixml handle, not a copy of the XML, so its document must still be alive
    // when a test reads it from the log.
    madeRecords.push_back({item, saveNode, itemLevel});
    return nullptr;
  }
  std::optional<OwnedItemPick> PickRandomOfCategory(const std::string& category) const override {
    auto it = picks.find(category);
    if (it == picks.end()) return std::nullopt;
    return it->second;
  }
  bool IsSetEquipped(const std::string& setName) const override {
    return equippedSets.count(setName) > 0;
  }

  int64_t GetGameTime() const override { return gameTime; }
  // An empty key counts as known without being listed; any other key must be in `knownKeys`.
  bool IsKeyKnown(const std::string& key) const override { return key.empty() || knownKeys.count(key) > 0; }
  std::set<std::string> knownKeys;
  void RefreshOwnedVariants() const override { ++variantRefreshes; }
  int64_t gameTime = 0;
  mutable int variantRefreshes = 0;

  struct MadeRecord {
    std::shared_ptr<ShopItem> item;
    pugi::xml_node saveNode;
    int32_t level = 0;
  };
  mutable std::vector<MadeRecord> madeRecords;
  std::map<std::string, OwnedItemPick> picks;
  std::set<std::string> equippedSets;
  int level = 1;
  bool hasPlayer = true;
  int priceExponent = 0;
  bool alternate = false;
  bool raid = false;
  // Read by OwnsItem only. FindOwnedItem looks in `records` and IsItemEquipped in `worn`, and
  // nothing keeps the three in step, so a test fills each one its rules will ask about.
  std::set<std::string> owned;
  std::set<std::string> catalogue;

  // perks: stored counts, owned records by id and the worn ones in order
  int64_t GetStoredCount(const std::string& name) const override {
    auto it = storedCounts.find(name);
    return it == storedCounts.end() ? 0 : it->second;
  }
  std::shared_ptr<RegistryItem> FindOwnedItem(const std::string& itemId) const override {
    auto it = records.find(itemId);
    return it == records.end() ? nullptr : it->second;
  }
  bool IsItemEquipped(const std::string& itemId) const override {
    for (const auto& [id, record] : worn) {
      if (id == itemId) return true;
    }
    return false;
  }
  std::vector<std::shared_ptr<RegistryItem>> GetEquippedItems() const override {
    std::vector<std::shared_ptr<RegistryItem>> list;
    for (const auto& [id, record] : worn) list.push_back(record);
    return list;
  }
  std::map<std::string, int64_t> storedCounts;
  std::map<std::string, std::shared_ptr<RegistryItem>> records;
  // A vector rather than a map, so GetEquippedItems returns the records in the order the test
  // added them, duplicates included.
  std::vector<std::pair<std::string, std::shared_ptr<RegistryItem>>> worn;
};

// Installs a fake for a scope and restores the default after it.
class ScopedRuleHooks {
 public:
  ScopedRuleHooks() : hooks_(std::make_shared<FakeRuleHooks>()) { ContentHosts::Modify([&](ContentHosts& hosts) { hosts.rules = hooks_; }); }
  ~ScopedRuleHooks() { ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = nullptr; }); }
  FakeRuleHooks* operator->() { return hooks_.get(); }
  FakeRuleHooks& get() { return *hooks_; }

 private:
  std::shared_ptr<FakeRuleHooks> hooks_;
};

}  // namespace riposte::testing
