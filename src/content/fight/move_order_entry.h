/*
 * Keeps one ordering entry, read from an element or built from ready values, and gives two
 * comparisons on its order number, so a list of entries can be sorted ascending.
 */
#pragma once
// An ordering entry of a move, sorted by its order value for the fight AI.
#include <string>

#include <pugixml.hpp>

#include "content/fight/definition_names.h"
#include "data/xml_ext.h"

namespace riposte {

class MoveData;

class MoveOrderEntry {
 public:
  MoveOrderEntry(pugi::xml_node element, const MoveData* move_, std::string move_name)
      : name(element.attribute(fight_names::kName).value()),
        moveName(std::move(move_name)),
        order(XmlExt::GetInt(element, fight_names::kOrderingValue, 0)),
        move(move_) {
    textA = element.attribute(fight_names::kOrderingTextA).value();
    textB = element.attribute(fight_names::kOrderingTextB).value();
  }
  MoveOrderEntry(std::string name_, std::string move_name, const MoveData* move_, int order_,
                 std::string text_a, std::string text_b)
      : name(std::move(name_)), moveName(std::move(move_name)), textA(std::move(text_a)),
        textB(std::move(text_b)), order(order_), move(move_) {}

  // Strict less-than, as std::sort requires: of two entries with order 5 neither is before the
  // other, so an unstable sort may leave them in either sequence.
  static bool IsBefore(const MoveOrderEntry& a, const MoveOrderEntry& b) {
    return a.order < b.order;
  }
  static int Compare(const MoveOrderEntry& a, const MoveOrderEntry& b) {
    return a.order < b.order ? -1 : a.order > b.order ? 1 : 0;
  }

  std::string name;
  std::string moveName;
  std::string textA;
  std::string textB;
  int order = 0;
  int state = 0;
  // Not owned: the pointer is kept as given, so the move has to outlive the entry.
  const MoveData* move = nullptr;
};

}  // namespace riposte
