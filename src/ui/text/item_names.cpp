/*
 * Chooses an item's name and details, trying the key made from its id before the content's own
 * text.
 */
#include "ui/text/item_names.h"

#include "ui/text/localization.h"

namespace riposte {

std::string ItemNameAlias(const std::string& id, const std::string& title) {
  if (Localization::Contains(id)) return id;
  return title.empty() ? id : title;
}

std::string ItemName(const std::string& id, const std::string& title) {
  const std::string alias = ItemNameAlias(id, title);
  // The alias may be a plain title, which has no entry and is returned as it is.
  return Localization::Contains(alias) ? Localization::Get(alias) : alias;
}

std::string ItemDetails(const std::string& id, const std::string& description) {
  const std::string own = id + "_details";
  // An empty id would otherwise look up the bare "_details".
  if (!id.empty() && Localization::Contains(own)) return Localization::Get(own);
  return Localization::Contains(description) ? Localization::Get(description) : description;
}

}  // namespace riposte
