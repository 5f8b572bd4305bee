#pragma once
// One group of typed entries of the definitions: name (the first part of its entries' keys),
// title, flag, state (2 open, 3 locked), level range and the entries in document order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

class MapNode;
using ItemEntry = MapNode;
using ItemEntryPtr = std::shared_ptr<ItemEntry>;

class EntryGroup {
 public:
  static constexpr std::int32_t kOpen = 2;
  static constexpr std::int32_t kLocked = 3;

  EntryGroup(std::string name, std::string title, std::int32_t flag, std::int32_t state,
             std::int32_t number, std::int32_t minLevel, std::int32_t maxLevel);

  std::int32_t GetFlag() const { return Flag; }
  const std::string& GetName() const { return Name; }
  const std::string& GetTitle() const { return Title; }
  std::int32_t GetState() const { return State; }
  std::int32_t GetNumber() const { return Number; }
  std::int32_t GetMinLevel() const { return MinLevel; }
  std::int32_t GetMaxLevel() const { return MaxLevel; }

  // The first entry with the id; null (logged) when none.
  ItemEntryPtr FindEntry(std::string_view id) const;
  // The entries of the type code, in order; an empty answer is logged.
  std::vector<ItemEntryPtr> EntriesOfType(std::int32_t type) const;
  // 2 when some set-up of some entry is completed or open, else 3.
  void RefreshState();
  // Every entry's update with the time, in order.
  void UpdateEntries(std::int64_t time);

  std::int32_t Flag = 0;
  std::string Name;
  std::string Title;
  std::int32_t State = kOpen;
  std::int32_t Number = 0;
  std::vector<ItemEntryPtr> Entries;
  std::int32_t MinLevel = 0;
  std::int32_t MaxLevel = 0;

  // The entries of the kind (type code), in order; an empty answer is logged as an error.
  std::vector<ItemEntryPtr> GetEntriesOfKind(std::int32_t kind) const;
};
using EntryGroupPtr = std::shared_ptr<EntryGroup>;

}  // namespace riposte
