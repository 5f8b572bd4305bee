/*
 * Checks a recorded name against the catalogue lookup held by the current content hosts, which is
 * fetched anew on each check.
 */
#include "content/rules/named_version_list.h"

#include <optional>
#include <string>

#include "content/content_hosts.h"

namespace riposte {

namespace {
const NamedVersionList::CatalogueLookup& Catalogue() { return ContentHosts::Current().catalogue; }
}  // namespace

NamedVersionList& NamedVersionList::Instance() {
  static NamedVersionList list;
  return list;
}

bool NamedVersionList::Matches(const std::string& name) const {
  for (const Entry& entry : entries_) {
    if (entry.Name != name) continue;
    // Calling an empty std::function throws, so without a lookup the name counts as undefined and
    // matches.
    const std::optional<std::string> text = Catalogue() ? Catalogue()(name) : std::nullopt;
    return !text || *text == entry.Text;
  }
  return false;
}

}  // namespace riposte
