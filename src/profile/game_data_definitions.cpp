// Fighter definitions with their bases, the element merge and the loadout pools.
#include <algorithm>
#include <string_view>

#include "data/xml_ext.h"
#include "foundation/log.h"
#include "profile/definition_names.h"
#include "profile/game_data.h"

namespace riposte {
namespace {

namespace n = definition_names;

// Gives back the element called name under the document's root and creates whatever is missing on
// the way, so it also works on an empty document. Later calls with the same name return the same
// element.
pugi::xml_node MergedElement(pugi::xml_document& document, const char* name = n::kMerged) {
  pugi::xml_node root = document.document_element();
  if (!root) root = document.append_child(n::kItemGroup);
  pugi::xml_node merged = root.child(name);
  if (!merged) merged = root.append_child(name);
  return merged;
}

}  // namespace

// The holder sits in two places that must stay in step: the ordered list and the index by key.
DefinitionHolderPtr GameData::AddDefinition(pugi::xml_node element) {
  auto holder = std::make_shared<DefinitionHolder>();
  holder->Key = element.attribute(n::kName).value();
  holder->BaseName = element.attribute(n::kBase).value();
  holder->Element = element;
  // No base is passed here because the base may stand further down in the file. ResolveBases
  // parses the record again once all definitions are known.
  holder->Record = ParseRecord(element, nullptr, true);
  auto& holders = definitions_.holders;
  auto& index = definitions_.holder_by_key;
  // A definition of the same name replaces the earlier one.
  if (auto found = index.find(holder->Key); found != index.end()) {
    // The old holder is looked up in the list through the index, so this has to happen before the
    // index entry is overwritten.
    holders.erase(std::find(holders.begin(), holders.end(), found->second));
    found->second = holder;
  } else {
    index.emplace(holder->Key, holder);
  }
  // A replacement goes to the end of the list and does not take over the old place, which matters
  // to ResolveBases, as it works in list order.
  holders.push_back(holder);
  return holder;
}

// An unknown key gives null, which callers must check.
DefinitionHolderPtr GameData::FindDefinition(std::string_view key) const {
  const auto& index = definitions_.holder_by_key;
  auto found = index.find(key);
  return found == index.end() ? nullptr : found->second;
}

// Runs in list order, so a base that stands before its user has already been merged and hands on
// what it inherited itself.
void GameData::ResolveBases() {
  pugi::xml_node mergedList = MergedElement(definitions_.item_group);
  for (const auto& holder : definitions_.holders) {
    if (holder->BaseName.empty()) continue;
    DefinitionHolderPtr base = FindDefinition(holder->BaseName);
    if (!base) {
      // The holder stays as parsed on its own.
      Log::ErrorFormat("Definition {0} names an unknown base {1}", holder->Key, holder->BaseName);
      continue;
    }
    pugi::xml_node merged = mergedList.find_child_by_attribute(n::kName, holder->Key.c_str());
    if (!merged) {
      // The copy starts out with the base's name. The merge then overwrites that attribute with
      // the holder's own name, which is what the search by name above relies on.
      merged = mergedList.append_copy(base->Record->sourceElement);
      MergeElement(merged, holder->Element);
    }
    holder->Record = ParseRecord(merged, base->Record, true);
    // From here on a definition or pool member that builds on this one copies the merged element,
    // with the inherited attributes in it.
    holder->Record->sourceElement = merged;
    holder->Record->hasSource = true;
  }
}

// Attributes of the source win and the target's others stay: a="1" b="2" merged with b="3" c="4"
// gives a="1" b="3" c="4".
pugi::xml_node GameData::MergeElement(pugi::xml_node target, pugi::xml_node source) {
  for (pugi::xml_attribute a : source.attributes()) {
    pugi::xml_attribute existing = target.attribute(a.name());
    if (!existing) {
      target.append_attribute(a.name()) = a.value();
    } else if (std::string_view(existing.value()) != a.value()) {
      existing.set_value(a.value());
    }
  }
  // These three children are replaced as a whole, not combined. A child the source lacks leaves
  // the target's in place.
  for (const char* name : {n::kMergeItems, n::kMergeList2, n::kMergeList3}) {
    pugi::xml_node child = source.child(name);
    if (!child) continue;
    if (pugi::xml_node old = target.child(name)) target.remove_child(old);
    target.append_copy(child);
  }
  // Unlike the three above, this one is added without removing what the target already has, so
  // both can stand side by side.
  if (pugi::xml_node list4 = source.child(n::kMergeList4)) target.append_copy(list4);
  return target;
}

// Expects ResolveBases to have run, because members copy the records and source elements of the
// definitions they name.
void GameData::ReadLoadoutPools(pugi::xml_node pools) {
  std::size_t poolCount = 0;
  for (pugi::xml_node element : pools.children()) {
    if (element.type() != pugi::node_element) continue;
    if (++poolCount > kMaxChildren) {
      Log::Error("Too many loadout pools; the rest is ignored");
      break;
    }
    auto pool = std::make_shared<LoadoutPool>();
    pool->Element = element;
    pool->Key = element.attribute(n::kName).value();
    pool->BaseName = element.attribute(n::kBase).value();
    std::int32_t position = 0;
    for (pugi::xml_node child : element.children()) {
      if (child.type() != pugi::node_element) continue;
      // Only elements that became members are counted, so text and comments between them do not
      // use up the limit.
      if (static_cast<std::size_t>(position) >= kMaxChildren) {
        Log::ErrorFormat("Loadout pool {0} has too many members; the rest is ignored", pool->Key);
        break;
      }
      LoadoutPtr loadout;
      std::string_view baseName = child.attribute(n::kBase).value();
      DefinitionHolderPtr holder = baseName.empty() ? nullptr : FindDefinition(baseName);
      if (holder) {
        loadout = ParseRecord(child, holder->Record, true);
        // Apart from the definitions' merged elements, which are found again by name.
        pugi::xml_node merged = MergedElement(definitions_.item_group, n::kMergedMembers)
                                    .append_copy(holder->Record->sourceElement);
        MergeElement(merged, child);
        loadout->sourceElement = merged;
        loadout->hasSource = true;
      } else {
        // A member with no base, or with one that is not found, is parsed from its own element
        // alone and gets no merged element here.
        loadout = ParseRecord(child, nullptr, true);
      }
      loadout->auxText = child.attribute(n::kLabel).value();
      loadout->auxInt2 = XmlExt::GetInt(child, n::kOrder, 0);
      pool->Members.push_back(std::move(loadout));
      ++position;
    }
    definitions_.pools.push_back(std::move(pool));
  }
}

}  // namespace riposte
