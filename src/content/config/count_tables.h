#pragma once
// The named count table the fighter consults for named attack intervals, and a list of integer
// pairs.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class NamedCountTable {
 public:
  struct Range {
    std::string name;
    int minimum = 0;
    int maximum = 0;
  };

  static NamedCountTable& Instance();
  // The names list grows with each load; the ranges are read anew. A missing child throws
  // ConfigError naming it.
  void Load(pugi::xml_node section);
  bool ContainsName(const std::string& name) const;
  // minimum + 1 .. maximum for the first range named by one of `names`; 0 when none is.
  int DrawCount(const std::vector<std::string>& names) const;

  const std::vector<std::string>& GetNames() const { return names_; }
  const std::vector<Range>& GetRanges() const { return ranges_; }
  float GetValue() const { return value_; }
  void Reset() { *this = NamedCountTable(); }

 private:
  std::vector<std::string> names_;
  std::vector<Range> ranges_;
  float value_ = 0.0f;
};
using InputDelayRules = NamedCountTable;

class IntPairListSection {
 public:
  static IntPairListSection& Instance();
  void Load(pugi::xml_node section);
  const std::vector<std::pair<int, std::uint32_t>>& GetPairs() const { return pairs_; }
  void Clear() { pairs_.clear(); }

 private:
  std::vector<std::pair<int, std::uint32_t>> pairs_;
};

}  // namespace riposte
