#pragma once
// Small records of the data files that stand alone: level-dependent variant values of the hub
// screens, indexed float entries of fight definitions, an all-of condition list, and the list of
// named versions the online notifier checks before it goes online. Read once, then only read.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/rules/named_version_list.h"

namespace riposte {

// Values the hub screens show for a set of player levels; an empty level list is the default
// variant, which applies at every level.
struct LevelVariant {
  int32_t ValueA = -1;
  int32_t ValueB = -1;
  std::vector<int32_t> Levels;
  float Factor = -1.0f;
  int32_t ValueC = -1;

  // Levels come from a '|'-separated text; parts that are not whole numbers are skipped.
  void Load(pugi::xml_node element);
  bool AppliesToAll() const { return Levels.empty(); }
  bool Lists(int32_t level) const;
};

struct LevelVariantList {
  // A list element is outside input: at most this many variants are read.
  static constexpr size_t kMaxVariants = 256;
  // Appends one variant per element child in document order.
  static void Load(pugi::xml_node element, std::vector<LevelVariant>& target);
  // The first variant listing the level, else the default variant, else none.
  static const LevelVariant* Select(const std::vector<LevelVariant>& variants, int32_t level);
  static const LevelVariant* FindDefault(const std::vector<LevelVariant>& variants);
};

struct IndexedFloatEntry {
  int32_t Index = 0;
  float Value = 0.0f;
  std::string Text;
  void Load(pugi::xml_node element);
  // Keyed by index; a later entry of an index replaces the earlier one.
  static void AddTo(std::map<int32_t, IndexedFloatEntry>& entries, pugi::xml_node element);
};

// Holds when every condition does, in list order; the first false one ends the walk.
template <typename Context>
class AllConditions {
 public:
  using Condition = std::function<bool(const Context&)>;
  void Add(Condition condition) { conditions_.push_back(std::move(condition)); }
  bool Holds(const Context& context) const {
    for (const Condition& condition : conditions_) {
      if (condition && !condition(context)) return false;
    }
    return true;
  }
  size_t Count() const { return conditions_.size(); }
  bool Flag = false;
  int32_t Number = 0;

 private:
  std::vector<Condition> conditions_;
};

namespace small_record_names {
inline constexpr const char* kValueA = "a";
inline constexpr const char* kValueB = "b";
inline constexpr const char* kLevels = "levels";
inline constexpr const char* kFactor = "factor";
inline constexpr const char* kValueC = "c";
inline constexpr const char* kIndex = "index";
inline constexpr const char* kValue = "value";
inline constexpr const char* kText = "text";
}  // namespace small_record_names

}  // namespace riposte
