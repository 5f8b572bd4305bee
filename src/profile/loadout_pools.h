#pragma once
// Fighter definitions and loadout pools of the first definitions document. A definition may
// build on a base definition; its holder keeps the parsed loadout and the element as read. A
// pool is a named list of member loadouts that fights draw opponents from: by index, at
// random, or from a deck without repetition. Main thread.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "fight/loadout/fighter_loadout.h"

namespace riposte {

struct DefinitionHolder {
  LoadoutPtr Record;
  pugi::xml_node Element;
  std::string BaseName;
  std::string Key;
};
using DefinitionHolderPtr = std::shared_ptr<DefinitionHolder>;

// A member loadout keeps its label in `auxText` and its order value in `auxInt2`; its position
// is its index in `Members`.
class LoadoutPool {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(Members.size()); }
  // A member at a shared random index; null for an empty pool.
  LoadoutPtr RandomPick() const;
  // A random member whose index is not in `used`, which then holds it. A full set is emptied
  // first (the draw would never end otherwise); null for an empty pool.
  LoadoutPtr DrawFromDeck(std::set<std::int32_t>& used) const;

  std::vector<LoadoutPtr> Members;
  pugi::xml_node Element;
  std::string Key;
  std::string BaseName;
};
using LoadoutPoolPtr = std::shared_ptr<LoadoutPool>;

}  // namespace riposte
