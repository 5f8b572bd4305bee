#pragma once
// Template entries of a configuration list: an entry that names other entries of the same
// list as its templates receives every attribute and child element it lacks from them, and
// from their templates in turn. Resolve works in place, before the document is read.
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class XmlTemplates {
 public:
  // Resolves every entry of the document's list; the entry's template attribute then lists
  // all templates applied, in order. A template chain that leads back to a template being
  // applied is cut there with one error log per entry. A template reached again through
  // another one is listed again but expanded once.
  static void Resolve(pugi::xml_document& document);
  // Removes later repetitions, first occurrences keep their order; returns the count left.
  static size_t RemoveDuplicates(std::vector<std::string>& list);
  // The first entry of the list with that id (no id counts as ""), or null with an error log.
  static pugi::xml_node FindEntry(pugi::xml_node list, std::string_view id);
  static void CopyMissingAttributes(pugi::xml_node entry, pugi::xml_node from, bool overwrite);
  // Appends a deep copy of each child of the template whose name the entry has no element of.
  static void CopyMissingChildren(pugi::xml_node entry, pugi::xml_node from);
};

}  // namespace riposte
