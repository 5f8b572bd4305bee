#pragma once
// The configuration holders the game rules keep: the int list, the text pairs, the three-text
// section, the named-float list, the stat lines and the curves (the counter table is
// CounterTable::Instance(), the value groups MasterSettings' factor table). Each registers its
// Load with ConfigSections under its section's key.
#include <vector>

#include "content/config/keyed_sections.h"
#include "content/config/small_records.h"

namespace riposte {

struct ConfigHolders {
  IntListSection intList;            // section RulesA
  TextPairTable texts;               // section RulesC
  NamedTextSection namedTexts;       // section RulesD
  std::vector<NamedFloat> namedFloats;  // section RulesE (emptied on each load)
  StatLineList statLines;            // section RulesJ
  CurveTable curves;                 // section ModuleE

  static ConfigHolders& Instance();
  static void InstallSections();
  static void Reset();
};

}  // namespace riposte
