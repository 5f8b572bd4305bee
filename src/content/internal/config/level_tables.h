#pragma once
// Named tables from ranges of the player's level to a number, and the one table without a name.
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

struct LevelRangeEntry {
  std::uint32_t lower = 0;
  std::uint32_t upper = 0xFFFFFFFFu;
  std::int64_t value = 0;
  LevelRangeEntry() = default;
  explicit LevelRangeEntry(pugi::xml_node element);
  bool Covers(std::int64_t level) const { return lower <= level && level <= upper; }
};

class LevelTable {
 public:
  explicit LevelTable(pugi::xml_node element);
  const std::string& GetId() const { return id_; }
  float GetValue(std::int64_t level) const;
  const std::vector<LevelRangeEntry>& GetEntries() const { return entries_; }

 private:
  std::string id_;
  std::vector<LevelRangeEntry> entries_;
};

class LevelTableSet {
 public:
  static LevelTableSet& Instance();
  void Load(pugi::xml_node section);
  // The table's value at the player's progression value; 0 without such a table.
  float GetValue(const std::string& id) const;
  const LevelTable* Find(const std::string& id) const;
  const std::vector<LevelTable>& GetTables() const { return tables_; }
  void Clear() { tables_.clear(); }

 private:
  std::vector<LevelTable> tables_;
};

class LevelRangeList {
 public:
  static LevelRangeList& Instance();
  void Load(pugi::xml_node section);
  // The first covering entry's value, exact; 0 when none covers the level.
  std::int64_t Find(std::int64_t level) const;
  const std::vector<LevelRangeEntry>& GetEntries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  std::vector<LevelRangeEntry> entries_;
};

}  // namespace riposte
