/*
 * Reads small saved records from pugixml nodes and writes additions back into the same tree.
 * ProgressLists::Bind fills the in-memory lists from the user element; after that an addition goes
 * into memory and the tree together and then asks for a save through the callback given to Bind.
 * The tree part needs a bound user element, while the lists work without one. The detail record,
 * the placement mode and the two conditions stand alone and keep no link to the tree.
 */
#include "profile/saved_records.h"

#include <string_view>

#include "content/config/section_names.h"
#include "content/items/shop_item.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/item_record.h"
#include "profile/profile_value_names.h"

namespace riposte {
namespace {

constexpr const char* kDetailAttributes[5] = {"title", "text", "icon", "value", "extra"};
constexpr char kDefaultDetailTitle[] = "detail";
constexpr const char* kPlacementTexts[2] = {"inside", "outside"};

}  // namespace

void ItemDefDetail::Load(pugi::xml_node element,
                         const std::map<std::string, std::string>* templateValues) {
  if (templateValues) {
    for (pugi::xml_attribute attribute : element.attributes()) {
      // With a template value "title" of "Sword", an attribute "_title" becomes "Sword"; without
      // that entry it becomes "title". This runs before the reads below, which therefore see the
      // replaced texts.
      const std::string_view value = attribute.value();
      if (value.empty() || value.front() != '_') continue;
      const std::string name(value.substr(1));
      auto it = templateValues->find(name);
      attribute.set_value(it == templateValues->end() ? name.c_str() : it->second.c_str());
    }
  }
  first = XmlUtils::GetString(element.attribute(kDetailAttributes[0]), kDefaultDetailTitle);
  second = XmlUtils::GetString(element.attribute(kDetailAttributes[1]), "");
  third = XmlUtils::GetString(element.attribute(kDetailAttributes[2]), "");
  number = XmlUtils::GetFloat(element.attribute(kDetailAttributes[3]), 0.0f);
  fourth = XmlUtils::GetString(element.attribute(kDetailAttributes[4]), "");
}

// Every code but 1 gives the first text, matching Parse, so an unknown code comes back as 0 after
// a save and a load.
const char* PlacementMode::ToText(int code) {
  return code == 1 ? kPlacementTexts[1] : kPlacementTexts[0];
}

int PlacementMode::Parse(const char* text) {
  return text && std::string_view(text) == kPlacementTexts[1] ? 1 : 0;
}

// Mode 0 and variant 0 match anything. Mode 1 wants the switch on and mode 2 wants it off; variant
// 1 wants a number from 2 to 5. The negation comes last and also covers the disabled case: with
// enabled false and negate true the answer is true.
bool ModeVariantCondition::Test(bool enabled, bool modeSwitch, int number) const {
  bool result = false;
  if (enabled && (mode == 0 || ModeMatches(modeSwitch))) {
    result = variant == 0 || VariantMatches(number);
  }
  return result != negate;
}

bool ItemIdCondition::Matches(const ItemRecord* item) const {
  if (item == nullptr || !item->Definition()) return false;
  return item->Definition()->Id == id;
}

void ProgressLists::Bind(pugi::xml_node userElement, SaveRequest requestSave) {
  namespace v = profile_value_names;
  user_ = userElement;
  // Null when the profile has no progress element yet. The loops below then find nothing, and
  // ChildElement makes the element at the first addition.
  element_ = userElement.child(v::kProgressLists);
  requestSave_ = std::move(requestSave);
  namedIds_.SetAddedCallback([this](const NamedId& added) { OnNamedIdAdded(added); });
  // Read from a bounded copy: a damaged file with a huge list is cut, not loaded whole.
  pugi::xml_document bounded;
  pugi::xml_node ids = bounded.append_child(v::kNamedIds);
  std::size_t count = 0;
  for (pugi::xml_node child : element_.child(v::kNamedIds).children()) {
    if (child.type() != pugi::node_element) continue;
    // The count rises before the test, so entry 10000 is still copied and entry 10001 ends the
    // loop. Comments and text nodes are not counted.
    if (++count > kMaxEntries) {
      Log::Error("progress lists: too many named ids, the rest is not read");
      break;
    }
    ids.append_copy(child);
  }
  namedIds_.Load(ids);
  records_.clear();
  count = 0;
  for (pugi::xml_node child : element_.child(v::kListEntries).children(v::kListEntry)) {
    if (++count > kMaxEntries) {
      Log::Error("progress lists: too many entries, the rest is not read");
      break;
    }
    ProgressListEntry entry;
    entry.id = XmlUtils::GetString(child.attribute(v::kListEntryId), "");
    entry.first = XmlUtils::GetInt(child.attribute(v::kListEntryFirst), 0);
    entry.second = XmlUtils::GetInt(child.attribute(v::kListEntrySecond), 0);
    std::size_t values = 0;
    for (pugi::xml_attribute value : child.child(v::kListEntryValues).attributes()) {
      // This cuts only the values: the entry itself is kept with its first 64.
      if (++values > kMaxValues) {
        Log::Error("progress lists: an entry with too many values, the rest is not read");
        break;
      }
      entry.values[value.name()] = value.value();
    }
    if (!entry.id.empty()) records_.push_back(std::move(entry));
  }
}

// Callers check user_ first, because appending to a null node gives only another null node.
pugi::xml_node ProgressLists::ChildElement(const char* name) {
  if (!element_) element_ = user_.append_child(profile_value_names::kProgressLists);
  pugi::xml_node child = element_.child(name);
  return child ? child : element_.append_child(name);
}

void ProgressLists::OnNamedIdAdded(const NamedId& added) {
  namespace ss = names::sections;
  Log::Info("progress lists: added " + added.name);
  if (!user_) return;
  pugi::xml_node entry = ChildElement(profile_value_names::kNamedIds).append_child(profile_value_names::kNamedId);
  entry.append_attribute(ss::ValueAttribute).set_value(engine::FormatInt(added.id).c_str());
  entry.append_attribute(ss::SavedNameAttribute).set_value(added.name.c_str());
  RequestSave();
}

// The pointer leads into records_, so a later AddEntry or Bind can leave it dangling.
const ProgressListEntry* ProgressLists::FindRecord(const std::string& id) const {
  for (const ProgressListEntry& entry : records_) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

// Ids are not compared: a second entry with the same id is appended too, and FindRecord goes on
// returning the earlier one. Without a user element the entry lives in memory only, yet the save
// is still requested.
bool ProgressLists::AddEntry(const ProgressListEntry& entry) {
  namespace v = profile_value_names;
  if (entry.id.empty()) return false;
  records_.push_back(entry);
  if (user_) {
    pugi::xml_node saved = ChildElement(v::kListEntries).append_child(v::kListEntry);
    saved.append_attribute(v::kListEntryId).set_value(entry.id.c_str());
    saved.append_attribute(v::kListEntryFirst).set_value(engine::FormatInt(entry.first).c_str());
    saved.append_attribute(v::kListEntrySecond).set_value(engine::FormatInt(entry.second).c_str());
    // The values come back with the entry; a name that cannot be an attribute is not kept.
    if (!entry.values.empty()) {
      pugi::xml_node values = saved.append_child(v::kListEntryValues);
      for (const auto& [name, value] : entry.values) {
        if (XmlUtils::IsElementName(name)) values.append_attribute(name.c_str()).set_value(value.c_str());
      }
    }
  }
  RequestSave();
  return true;
}

}  // namespace riposte
