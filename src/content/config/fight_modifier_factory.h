#pragma once
// Turns the child elements of a modifier section into fight modifiers by element name (41 names
// for the kinds 0 and 2 to 40). A range element gives the modifiers inside it a player-level
// range. Unknown names, side words and type words write one error line each and never stop the
// section.
#include <functional>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "content/config/fight_modifier.h"

namespace riposte {

class FightModifierFactory {
 public:
  static constexpr int kMaxDepth = 32;

  // Appends the section's modifiers in document order; none does nothing.
  static void LoadList(pugi::xml_node section, std::vector<FightModifierPtr>& list);
  static void LoadRange(pugi::xml_node range, std::vector<FightModifierPtr>& list);
  static FightModifierPtr Create(pugi::xml_node element);
  static std::shared_ptr<SidedFightModifier> CreateSided(int kind, pugi::xml_node element);
  // One of six type words, 0 to 5; another word logs and gives 0.
  static int ReadTypeCode(pugi::xml_node element);

  // Earlier names.
  static FightModifierPtr CreateByName(pugi::xml_node element) { return Create(element); }
  static std::shared_ptr<SidedFightModifier> CreateByKind(int kind, pugi::xml_node element) {
    return CreateSided(kind, element);
  }

  // The element name of a kind (the first of kind 0's two), or null.
  static const char* ElementNameOf(int kind);
  // The list reader of the group kinds (FightModifierHooks::listReader).
  static FightModifierListReader ListReader();
};

}  // namespace riposte
