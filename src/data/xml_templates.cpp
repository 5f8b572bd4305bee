#include "data/xml_templates.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include <fmt/format.h>

#include "data/config_error.h"
#include "data/config_names.h"
#include "data/xml_ext.h"
#include "data/internal/xml_walk.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "generic/collection_ext.h"

namespace riposte {
namespace {

namespace n = names::constants;

// The names of a template list, as views into the attribute's text (a value is only replaced
// after the entry's whole list has been worked out).
void SplitInto(std::string_view text, std::vector<std::string_view>& out) {
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(n::TemplateSeparator, start);
    out.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return;
    start = at + 1;
  }
}

// The names already expanded for one entry: a few, compared in a row; a long list (a data set
// built to grow) moves into a hash set so that each check stays constant.
class ExpandedNames {
 public:
  // Whether the name is new (and now recorded).
  bool Insert(std::string_view name) {
    if (set_.empty()) {
      const auto end = list_.begin() + static_cast<std::ptrdiff_t>(count_);
      if (std::find(list_.begin(), end, name) != end) return false;
      list_[count_++] = name;
      if (count_ > kListLimit) set_.insert(list_.begin(), list_.end());
      return true;
    }
    return set_.insert(name).second;
  }
  void Clear() {
    count_ = 0;
    set_.clear();
  }

 private:
  static constexpr std::size_t kListLimit = 32;
  // In place: a usual entry expands a name or two, and a list made for them was an allocation.
  std::array<std::string_view, kListLimit + 1> list_;
  std::size_t count_ = 0;
  std::unordered_set<std::string_view> set_;
};

// The list's entries by id, read once: resolving only adds attributes an entry lacks, so while
// every entry has an id no id changes. When one has none it may receive a template's, and each
// lookup then asks the list itself.
class EntryIndex {
 public:
  explicit EntryIndex(pugi::xml_node list) : list_(list) {
    // Room for a usual list at once rather than in doublings.
    entries_.reserve(16);
    for (pugi::xml_node entry = list.first_child(); entry; entry = entry.next_sibling()) {
      if (!xml_first_match::NameIs(entry.name(), n::TemplateEntryElement)) continue;
      const pugi::xml_attribute id = xml_walk::Attribute(entry, names::IdAttribute);
      if (!id) {
        usable_ = false;
        entries_.clear();
        return;
      }
      entries_.emplace_back(id.value(), entry);
    }
  }
  // What XmlTemplates::FindEntry answers, with its error log for a name not there.
  pugi::xml_node Find(std::string_view id) const {
    if (usable_) {
      for (const auto& [name, entry] : entries_) {
        if (name == id) return entry;
      }
    }
    return XmlTemplates::FindEntry(list_, id);
  }

 private:
  pugi::xml_node list_;
  bool usable_ = true;
  std::vector<std::pair<std::string_view, pugi::xml_node>> entries_;
};

}  // namespace

void XmlTemplates::Resolve(pugi::xml_document& document) {
  pugi::xml_node list =
      RequireChild(document, n::TemplateRootElement).child(n::TemplateListElement);
  if (!list) return;
  const EntryIndex index(list);
  ExpandedNames expanded;
  // Kept across entries: most entries have no template list, and those that do are short.
  std::vector<std::string_view> work;
  std::vector<std::ptrdiff_t> parent;
  std::string joined;
  for (pugi::xml_node entry = list.first_child(); entry; entry = entry.next_sibling()) {
    if (!xml_first_match::NameIs(entry.name(), n::TemplateEntryElement)) continue;
    pugi::xml_attribute own = xml_walk::Attribute(entry, n::TemplateListAttribute);
    if (!own) continue;
    if (work.capacity() == 0) {
      work.reserve(16);
      parent.reserve(16);
    }
    work.clear();
    SplitInto(own.value(), work);
    // Later repetitions of the entry's own list go; first occurrences keep their order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < work.size(); ++i) {
      if (std::find(work.begin(), work.begin() + static_cast<std::ptrdiff_t>(kept), work[i]) ==
          work.begin() + static_cast<std::ptrdiff_t>(kept)) {
        work[kept++] = work[i];
      }
    }
    work.resize(kept);
    // parent[i]: the index of the name whose template list added name i (-1: the entry's own).
    parent.assign(work.size(), -1);
    bool cycle_logged = false;
    // Each name is expanded once per entry: a name reached again through another template is
    // listed but adds nothing new (expanding it again grew the list exponentially).
    expanded.Clear();
    for (size_t i = 0; i < work.size(); ++i) {
      pugi::xml_node from = index.Find(work[i]);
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
      if (!expanded.Insert(work[i])) continue;
      CopyMissingAttributes(entry, from, false);
      CopyMissingChildren(entry, from);
      if (pugi::xml_attribute more = xml_walk::Attribute(from, n::TemplateListAttribute); more) {
        SplitInto(more.value(), work);
        parent.resize(work.size(), static_cast<std::ptrdiff_t>(i));
      }
    }
    if (!work.empty()) {
      joined.clear();
      for (const auto& name : work) {
        joined += name;
        joined += n::TemplateSeparator;
      }
      joined.pop_back();
      // A list that gained nothing keeps its text (a write would copy it over itself).
      if (joined != own.value()) own.set_value(joined.c_str());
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
  if (!entry) return;
  for (pugi::xml_attribute attribute = from.first_attribute(); attribute;
       attribute = attribute.next_attribute()) {
    const char* name = attribute.name();
    // The entry's own attributes, looked through for the name (read afresh: a copy made for
    // an earlier name is among them).
    pugi::xml_attribute mine = entry.first_attribute();
    while (mine && !xml_walk::SameName(mine.name(), name)) mine = mine.next_attribute();
    if (!mine) {
      // A copy within the document shares the parsed texts instead of copying them.
      entry.append_copy(attribute);
    } else if (overwrite) {
      mine.set_value(attribute.value());
    }
  }
}

void XmlTemplates::CopyMissingChildren(pugi::xml_node entry, pugi::xml_node from) {
  if (entry == from) return;  // an entry that names itself
  for (pugi::xml_node child = from.first_child(); child; child = child.next_sibling()) {
    // Only elements can match by name; other nodes are always copied, as the runtime's
    // lookup of a child element by a node name finds none for them. (An element made without
    // a name asks the library, which tells a missing name from an empty one.)
    if (child.type() == pugi::node_element) {
      const char* name = child.name();
      if (*name != '\0' ? (xml_walk::Child(entry, name)) : static_cast<bool>(entry.child(name))) {
        continue;
      }
    }
    XmlExt::ImportChild(entry, child);
  }
}

}  // namespace riposte
