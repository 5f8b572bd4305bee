/*
 * Keeps one shared set of config holders and registers, for each section, a callback that fills
 * its holder. InstallSections loads nothing itself.
 */
#include "content/config/config_holders.h"

#include "content/rules/rule_state.h"
#include "data/config_sections.h"

namespace riposte {

ConfigHolders& ConfigHolders::Instance() {
  static ConfigHolders holders;
  return holders;
}

void ConfigHolders::InstallSections() {
  using S = ConfigSection;
  ConfigSections::Register(S::IntList, [](pugi::xml_node s) { Instance().intList.Load(s); });
  ConfigSections::Register(S::TextPairs, [](pugi::xml_node s) { Instance().texts.Load(s); });
  ConfigSections::Register(S::NamedTexts, [](pugi::xml_node s) { Instance().namedTexts.Load(s); });
  ConfigSections::Register(S::NamedFloats, [](pugi::xml_node s) {
    // Emptied first so that no entry of an earlier load remains.
    Instance().namedFloats.clear();
    NamedFloatList::LoadInto(s, Instance().namedFloats);
  });
  ConfigSections::Register(S::StatLines, [](pugi::xml_node s) { Instance().statLines.Load(s); });
  ConfigSections::Register(S::Curves, [](pugi::xml_node s) { Instance().curves.Load(s); });
}

// Assigns fresh holders into the same object, so references to the whole set and the registered
// callbacks keep working.
void ConfigHolders::Reset() { Instance() = ConfigHolders(); }

// The game rules' view of the holders.
ConfigHolders& RuleState::Holders() { return ConfigHolders::Instance(); }

}  // namespace riposte
