#pragma once
// Reward tiers by the player's progression value, and named groups of shop products.
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// A count of a named definition of the rules' definition list.
struct RewardAmount {
  std::string definition;
  int count = 0;
};

// Whether the rules' definition list has a definition of that name; none: no attribute is a
// grant.
using RewardDefinitionCheck = std::function<bool(const std::string& name)>;

struct RewardTier {
  int minimum = 0;
  int maximum = INT_MAX;
  int number = 0;
  std::int64_t amount = 0;
  std::vector<RewardAmount> grants;
  // An attribute other than the level, number and amount is a grant when `isDefinition` knows
  // its name.
  void Load(pugi::xml_node element, const RewardDefinitionCheck& isDefinition = {});
  bool Covers(int progress) const { return minimum <= progress && progress <= maximum; }
};

struct RewardTierGroup {
  std::string name;
  std::vector<RewardTier> tiers;
  void Load(pugi::xml_node element, const RewardDefinitionCheck& isDefinition = {});
};

struct ProductGroup {
  std::string name;
  std::string firstText, secondText, thirdText;
  // The product names of the entries; the shop catalogue resolves them.
  std::vector<std::string> products;
  void Load(pugi::xml_node element);
};

}  // namespace riposte
