#pragma once
// The level choice track: per level reached, a choice of up to two items. Built from the
// configuration, opened level by level, and replaying the choices the profile recorded.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/item_definition.h"
#include "platform/engine/event.h"

namespace riposte {

struct ChoiceOption {
  int kind = 0;  // 1 first option name, 2 second, else 0
  std::string itemId;
  int level = 0;
};

struct ChoiceLevel {
  int level = 0;
  std::vector<ChoiceOption> options;
};

// One slot of the track. States: 3 hidden, 0 open, 1 passed over, 2 taken.
class ChoiceSlot {
 public:
  static constexpr int kHidden = 3, kOpen = 0, kPassed = 1, kTaken = 2;
  ChoiceSlot(ItemDefinitionPtr definition, int level, int state, int kind);

  const ItemDefinitionPtr& GetDefinition() const { return definition_; }
  std::string GetItemId() const;
  int GetLevel() const { return level_; }
  int GetState() const { return state_; }
  int GetKind() const { return kind_; }
  const std::string& GetText() const { return text_; }
  // Raises the change listener (key 0) with the new state.
  void SetState(int state);
  // Raise the change listener with key 2 (a new item) and key 3 (a new name alias); the value
  // passed is the slot's state.
  void SetDefinition(ItemDefinitionPtr definition);
  const std::string& GetAlias() const { return alias_; }
  void SetAlias(std::string alias);
  static constexpr int kStateChanged = 0, kItemChanged = 2, kAliasChanged = 3;
  std::function<void(int key, int state)> changed;
  // The same changes for any number of views (key, state); views remove their handler again.
  engine::Event<int, int>& Changed() { return changed_event_; }

 private:
  ItemDefinitionPtr definition_;
  int level_;
  int state_;
  int kind_;
  std::string text_;
  std::string alias_;
  engine::Event<int, int> changed_event_;
};
using ChoiceSlotPtr = std::shared_ptr<ChoiceSlot>;
using RewardTrackEntry = ChoiceSlot;

struct ChoiceGroup {
  int level = 0;
  std::vector<ChoiceSlotPtr> slots;
};

struct TakenChoice {
  std::string itemId;
  int level = 0;
};

class LevelChoiceTrack {
 public:
  // What the track reads of the game rules and the profile. Each member may be empty.
  struct Host {
    // The rules' pool of item definitions first, then the registry; null when neither has it.
    std::function<ItemDefinitionPtr(const std::string& id)> findDefinition;
    // Takes the first definition of that id out of the rules' pool.
    std::function<void(const std::string& id)> removeFromPool;
    // The level of the player's first owned progress record of that item, if any.
    std::function<std::optional<int>(const std::string& id)> ownedLevel;
    // The choices the profile recorded, in order.
    std::function<std::vector<TakenChoice>()> takenChoices;
    std::function<int()> playerLevel;
  };

  static LevelChoiceTrack& Instance();
  static void ResetForTests();
  void SetHost(Host host) { host_ = std::move(host); }

  void Load(pugi::xml_node element);
  void Rebuild();
  void OnChoiceTaken(const TakenChoice& choice);
  int GetReachedCount() const;

  const std::vector<ChoiceLevel>& GetLevels() const { return levels_; }
  const std::vector<ChoiceGroup>& GetGroups() const { return groups_; }
  const std::vector<ChoiceSlotPtr>& GetSlots() const { return slots_; }
  std::vector<ChoiceSlotPtr> GetSlotsOfLevel(int level) const;
  ChoiceSlotPtr FindSlot(const std::string& itemId) const;
  const ChoiceGroup* FindGroup(int level) const;
  const ChoiceGroup* FindGroupAfter(int level) const;
  const ChoiceLevel* FindLevelAfter(int level) const;

  // A configuration is outside input: at most this many levels and options per level.
  static constexpr std::size_t kMaxLevels = 1000;
  static constexpr std::size_t kMaxOptions = 64;

 private:
  void ApplyLevel(const ChoiceLevel& level);
  bool IsEligible(const ChoiceOption& option) const;
  ChoiceGroup* GroupOf(int level);
  void SortSlots();

  Host host_;
  std::vector<ChoiceLevel> levels_;
  std::vector<ChoiceGroup> groups_;
  std::vector<ChoiceSlotPtr> slots_;
};
using ShopLists = LevelChoiceTrack;

}  // namespace riposte
