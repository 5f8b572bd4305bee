#pragma once
// Every item definition of the game in three layers: the base list read from the definitions
// section, the active list the catalogue offers (base definitions with a few values overridden,
// or variants built from them), and the override list read from a patch document. One instance
// exists for the process; every lookup of a definition by id goes through it. Main thread.
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/item_definition.h"

namespace riposte {

class RecordList {
 public:
  static RecordList& Instance();

  const std::vector<ItemDefinitionPtr>& GetAll() const { return Definitions; }
  const std::vector<ItemDefinitionPtr>& GetActive() const { return Active; }
  const std::vector<ItemDefinitionPtr>& GetOverrides() const { return Overrides; }

  // The section holds definition elements; other nodes are skipped.
  void LoadDefinitions(pugi::xml_node section);
  void LoadActive(pugi::xml_node section);
  void LoadOverrides(pugi::xml_node section, bool clearFirst, bool replaceSameId);

  // Exact, case-sensitive ids; the first match in list order.
  ItemDefinitionPtr FindById(const std::string& id) const;
  std::vector<ItemDefinitionPtr> FindAllActive(const std::string& id) const;
  // A negative variant matches any.
  ItemDefinitionPtr FindActive(const std::string& id, int variant) const;
  ItemDefinitionPtr FindOverride(const std::string& id) const;
  // True when one was removed.
  bool RemoveOverride(const std::string& id);
  // The lookups by name of the scripted steps and the game data: the first override, the
  // first active entry of the name and variant (a negative number matches any), every active
  // entry of the name, and the removal of the first override (false when none has the name).
  ItemDefinitionPtr FindNamed(const std::string& name) const { return FindOverride(name); }
  ItemDefinitionPtr FindNamedNumbered(const std::string& name, int number) const {
    return FindActive(name, number);
  }
  std::vector<ItemDefinitionPtr> FindAllNamed(const std::string& name) const {
    return FindAllActive(name);
  }
  bool RemoveNamed(const std::string& name);
  // Override, then active, then base.
  ItemDefinitionPtr FindProduct(const std::string& id) const;

  // Registers the two loaders with the configuration sections.
  static void InstallSections();
  void Clear();

  // Earlier names of the two loaders.
  void LoadItems(pugi::xml_node section) { LoadDefinitions(section); }
  void LoadEntries(pugi::xml_node section) { LoadActive(section); }

  std::vector<ItemDefinitionPtr> Definitions;
  std::vector<ItemDefinitionPtr> Active;
  std::vector<ItemDefinitionPtr> Overrides;

 private:
  void AddActive(const ItemDefinitionPtr& definition, int32_t amount, const std::string& text2,
                 const std::string& text5);
};

}  // namespace riposte
