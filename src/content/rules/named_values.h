#pragma once
// The named values items, levels and the profile carry, and how each is shown.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class NamedValueDef {
 public:
  const std::optional<std::string>& GetName() const { return Name; }
  void SetName(std::optional<std::string> name) { Name = std::move(name); }
  // The stored integer with Decimals implied decimal places (trailing zero decimals dropped),
  // then the suffix.
  std::string FormatValue(int32_t value) const;

  std::optional<std::string> Name;
  std::optional<std::string> IconName;
  std::optional<std::string> CaptionAlias;
  int Decimals = 0;
  bool Hidden = false;
  bool SecondFlag = false;
  bool ThirdFlag = false;
  bool FourthFlag = false;
  std::optional<std::string> Suffix;
  std::optional<std::string> DisplayAlias;
};
using NamedValuePtr = std::shared_ptr<NamedValueDef>;

class NamedValueRegistry {
 public:
  // Rebuilds both containers from the section's elements (other nodes are skipped). A repeated
  // name keeps the first definition under the name; one without a name is listed only.
  void Load(pugi::xml_node section);
  const NamedValueDef* Find(std::string_view name) const;
  void Clear();

  std::map<std::string, NamedValuePtr, std::less<>> ByName;
  std::vector<NamedValuePtr> All;
};

}  // namespace riposte
