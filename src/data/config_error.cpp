/*
 * Looks up a required child element and throws when it is absent, so callers can use the result
 * unchecked.
 */
#include "data/config_error.h"

#include <fmt/format.h>

namespace riposte {

pugi::xml_node RequireChild(pugi::xml_node parent, const char* name) {
  pugi::xml_node child = parent.child(name);
  if (!child) {
    // A document node has no name to show.
    const char* owner = parent.type() == pugi::node_document ? "the document" : parent.name();
    throw ConfigError(fmt::format("Configuration: element '{}' missing in '{}'", name,
                                  parent ? owner : "(missing element)"));
  }
  return child;
}

}  // namespace riposte
