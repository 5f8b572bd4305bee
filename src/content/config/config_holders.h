#pragma once
// The configuration holders the game rules keep: the int list, the text pairs, the three-text
// section, the named-float list, the stat lines and the curves (the counter table is
// CounterTable::Instance(), the value groups MasterSettings' factor table). Each registers its
// Load with ConfigSections under its section's key.
#include <vector>

#include "content/config/keyed_sections.h"
#include "content/config/curve_table.h"

namespace riposte {

struct ConfigHolders {
  IntListSection intList;            // section IntList
  TextPairTable texts;               // section TextPairs
  NamedTextSection namedTexts;       // section NamedTexts
  std::vector<NamedFloat> namedFloats;  // section NamedFloats (emptied on each load)
  StatLineList statLines;            // section StatLines
  CurveTable curves;                 // section Curves

  static ConfigHolders& Instance();
  static void InstallSections();
  static void Reset();
};

}  // namespace riposte
