#include "data/xml_templates.h"

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>

#include "data/config_error.h"
#include "data/config_names.h"
#include "data/xml_ext.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "generic/collection_ext.h"

namespace riposte {
namespace {

namespace n = names::constants;

void SplitInto(std::string_view text, std::vector<std::string>& out) {
  for (std::string& name : StringUtils::SplitAt(text, '|')) out.push_back(std::move(name));
}

}  // namespace

void XmlTemplates::Resolve(pugi::xml_document& document) {
  pugi::xml_node list =
      RequireChild(document, n::TemplateRootElement).child(n::TemplateListElement);
  if (!list) return;
  for (pugi::xml_node entry : list.children(n::TemplateEntryElement)) {
    pugi::xml_attribute own = entry.attribute(n::TemplateListAttribute);
    if (!own) continue;
    std::vector<std::string> work;
    SplitInto(own.value(), work);
    RemoveDuplicates(work);
    // parent[i]: the index of the name whose template list added name i (-1: the entry's own).
    std::vector<std::ptrdiff_t> parent(work.size(), -1);
    bool cycle_logged = false;
    // Each name is expanded once per entry: a name reached again through another template is
    // listed but adds nothing new (expanding it again grew the list exponentially).
    std::unordered_set<std::string> expanded;
    for (size_t i = 0; i < work.size(); ++i) {
      pugi::xml_node from = FindEntry(list, work[i]);
      if (!from) continue;
      bool cyclic = false;
      for (std::ptrdiff_t p = parent[i]; p >= 0; p = parent[static_cast<size_t>(p)]) {
        if (work[static_cast<size_t>(p)] == work[i]) {
          cyclic = true;
          break;
        }
      }
      if (cyclic) {
        if (!cycle_logged) {
          Log::Error(fmt::format("Templates: '{}' leads back to itself (entry '{}')", work[i],
                                 entry.attribute(names::IdAttribute).value()));
          cycle_logged = true;
        }
        continue;
      }
      if (!expanded.insert(work[i]).second) continue;
      CopyMissingAttributes(entry, from, false);
      CopyMissingChildren(entry, from);
      if (pugi::xml_attribute more = from.attribute(n::TemplateListAttribute)) {
        SplitInto(more.value(), work);
        parent.resize(work.size(), static_cast<std::ptrdiff_t>(i));
      }
    }
    if (!work.empty()) {
      std::string joined;
      for (const auto& name : work) {
        joined += name;
        joined += n::TemplateSeparator;
      }
      joined.pop_back();
      own.set_value(joined.c_str());
    }
  }
}

size_t XmlTemplates::RemoveDuplicates(std::vector<std::string>& list) {
  list = CollectionExt::Distinct(list);
  return list.size();
}

pugi::xml_node XmlTemplates::FindEntry(pugi::xml_node list, std::string_view id) {
  for (pugi::xml_node entry : list.children(n::TemplateEntryElement)) {
    if (std::string_view(entry.attribute(names::IdAttribute).value()) == id) return entry;
  }
  Log::Error(fmt::format("Templates: no entry '{}'", id));
  return {};
}

void XmlTemplates::CopyMissingAttributes(pugi::xml_node entry, pugi::xml_node from,
                                         bool overwrite) {
  for (pugi::xml_attribute attribute : from.attributes()) {
    pugi::xml_attribute mine = entry.attribute(attribute.name());
    if (!mine) {
      entry.append_attribute(attribute.name()).set_value(attribute.value());
    } else if (overwrite) {
      mine.set_value(attribute.value());
    }
  }
}

void XmlTemplates::CopyMissingChildren(pugi::xml_node entry, pugi::xml_node from) {
  if (entry == from) return;  // an entry that names itself
  for (pugi::xml_node child : from.children()) {
    // Only elements can match by name; other nodes are always copied, as the runtime's
    // lookup of a child element by a node name finds none for them.
    if (child.type() == pugi::node_element && entry.child(child.name())) continue;
    XmlExt::ImportChild(entry, child);
  }
}

}  // namespace riposte
