#pragma once
// Named integer stats, their definitions as curved stats and the curve's shared settings.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class StatDef {
 public:
  // Name, base name, factor, in this order.
  void Load(pugi::xml_node element);
  const std::string& GetName() const { return Name; }
  const std::string& GetBaseName() const { return BaseName; }
  // The S-curve of the raw value around level x levelStep, between 0 and twice the factor,
  // truncated toward zero. A scale of 0 or less puts every value at the centre.
  int32_t StatCurve(int level, int levelStep, int32_t value, float scale) const;

  std::string Name;
  std::string BaseName;
  float Factor = 0.0f;
};

struct StatCurveSettings {
  float Scale = 0.0f;
  int LevelStep = 0;
  void Load(pugi::xml_node element);
  float GetScale() const { return Scale; }
  int GetLevelStep() const { return LevelStep; }
};

class StatTable {
 public:
  // True and the value when found (the out value is untouched otherwise). Aliases follow the
  // definitions' base names to the first name without one (a loop stops at a name seen before);
  // curved reads map the value through its definition's curve and add the base stat.
  bool Apply(std::string_view name, int32_t& value, bool curved, bool resolveAliases) const;
  // With useBase, a defined stat is stored under its base name.
  void Set(std::string_view name, int32_t value, bool useBase);
  void CopyFrom(const StatTable& other);
  // Adds the source's entries this table lacks and that pass the test, in one merge of the two
  // sorted blocks.
  void AddMissing(const StatTable& source, bool (*take)(std::string_view name));
  // Sets every entry as Set would, one after the other, in one merge with the table; an entry's
  // name given twice keeps its last value.
  void SetAll(std::vector<std::pair<std::string, int32_t>> entries);
  void Clear() { values_.clear(); }
  // Each entry, in name order.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const Entry& entry : values_) visit(entry.first, entry.second);
  }
  size_t Count() const { return values_.size(); }

 private:
  using Entry = std::pair<std::string, int32_t>;
  // Sorted by name. A table holds a few stats and is copied per item level, so one flat block
  // copies and searches faster than a tree of nodes.
  std::vector<Entry>::const_iterator Find(std::string_view name) const;
  std::vector<Entry> values_;
};

// Named integers read from one element's attributes, under the attribute names as they stand.
class NamedValueTable {
 public:
  // Refills the table; a value that does not read as an integer is stored as 0.
  void Load(pugi::xml_node element);

  StatTable Values;
};

}  // namespace riposte
