#pragma once
// How an item's name and what it does are shown: by its id where the language files name it, so
// every language has it; else by its title (itself an alias, or a name as it stands), else by the id.
#include <string>

namespace riposte {

// The alias a label shows the item's name by.
std::string ItemNameAlias(const std::string& id, const std::string& title);
// That name in the current language.
std::string ItemName(const std::string& id, const std::string& title);
// What the item does, in the current language: the language files' "<id>_details" where they
// have it, else the content's description (itself an alias, or a text as it stands).
std::string ItemDetails(const std::string& id, const std::string& description);

}  // namespace riposte
