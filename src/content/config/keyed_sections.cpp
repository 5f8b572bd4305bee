/*
 * Reads small keyed sections of the configuration XML into vectors of plain structs and answers
 * lookups on them. Loads walk an element's children in document order and take values through
 * XmlUtils, with a fallback for what is absent. Lookups scan from the front, so among duplicate
 * keys the first stored entry wins. Pointers they return lead into the holder's own vector and do
 * not outlast a later load, clear or growth. Some loads replace the old content and others append
 * to it.
 */
#include "content/config/keyed_sections.h"

#include <algorithm>

#include "content/config/section_names.h"
#include "content/fight/definition_names.h"
#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace {

namespace ss = names::sections;

bool IsElement(pugi::xml_node node) { return node.type() == pugi::node_element; }

}  // namespace

void NamedIdList::Load(pugi::xml_node element) {
  entries_.clear();
  for (pugi::xml_node child : element.children()) {
    // Comments and text are no entries.
    if (!IsElement(child)) continue;
    entries_.push_back({XmlUtils::GetString(child.attribute(ss::SavedNameAttribute), ""),
                        XmlUtils::GetInt(child.attribute(ss::ValueAttribute), 0)});
  }
  // The stable sort keeps document order among equal ids, so FindById answers the one that came
  // first in the file.
  std::stable_sort(entries_.begin(), entries_.end());
}

// Scans the whole list because Add appends without sorting: after loading ids 2 and 5, adding 3
// gives 2, 5, 3.
const NamedId* NamedIdList::FindById(int id) const {
  for (const NamedId& entry : entries_) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

const NamedId* NamedIdList::Add(const std::string& name, int id) {
  if (name.empty() || Contains(id)) return nullptr;
  entries_.push_back({name, id});
  // The callback gets a copy, which stays valid even if entries_ reallocates while the callback
  // runs.
  const NamedId added = entries_.back();
  if (added_) added_(added);
  return &entries_.back();
}

// Two loads of the same section without Clear in between leave its values in the list twice.
void IntListSection::Load(pugi::xml_node element) {
  for (pugi::xml_node child : element.children(ss::EntryElement)) {
    values_.push_back(XmlUtils::GetInt(child.attribute(ss::ValueAttribute), 0));
  }
}

void TextPairTable::Load(pugi::xml_node element) {
  pairs_.clear();
  for (pugi::xml_node child : element.children()) {
    if (!IsElement(child)) continue;
    pairs_.push_back({XmlUtils::GetString(child.attribute(ss::KeyAttribute), ""),
                      XmlUtils::GetString(child.attribute(ss::TextAttribute), "")});
  }
}

const TextPair* TextPairTable::Find(std::string_view key) const {
  for (const TextPair& pair : pairs_) {
    if (pair.key == key) return &pair;
  }
  return nullptr;
}

// The fallback key is tried when the key has no pair; a pair with an empty text counts as found.
std::string TextPairTable::GetText(std::string_view key, std::string_view fallbackKey) const {
  if (const TextPair* pair = Find(key)) return pair->text;
  if (const TextPair* pair = Find(fallbackKey)) return pair->text;
  return std::string();
}

void NamedTextSection::Load(pugi::xml_node element) {
  // A missing child is logged, while a child that merely lacks its key attribute takes the same
  // fallback without a log line.
  auto keyOf = [&](const char* child, const char* fallback) {
    pugi::xml_node node = element.child(child);
    if (!node) {
      Log::Error(std::string("Configuration: the text section lacks <") + child + ">");
      return std::string(fallback);
    }
    return XmlUtils::GetString(node.attribute(ss::KeyAttribute), fallback);
  };
  first_ = keyOf(ss::NamedTextFirst, ss::NamedTextDefaultFirst);
  second_ = keyOf(ss::NamedTextSecond, ss::NamedTextDefaultSecond);
  third_ = keyOf(ss::NamedTextThird, ss::NamedTextDefaultThird);
  pugi::xml_node number = element.child(ss::NamedTextNumber);
  if (!number) Log::Error("Configuration: the text section lacks its number");
  number_ = XmlUtils::GetFloat(number.attribute(ss::ValueAttribute), 0.0f);
  names_.clear();
  pugi::xml_node list = element.child(ss::NamedTextList);
  if (!list) Log::Error("Configuration: the text section lacks its names");
  // Without the list element this node is null and has no children, so names_ stays empty.
  for (pugi::xml_node entry : list.children(ss::EntryElement)) {
    names_.push_back(XmlUtils::GetString(entry.attribute(ss::KeyAttribute), ""));
  }
}

bool NamedTextSection::Contains(std::string_view name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

void NamedFloat::Load(pugi::xml_node element) {
  name = XmlUtils::GetString(element.attribute(ss::NamedFloatNameAttribute),
                             ss::NamedFloatDefaultName);
  value = XmlUtils::GetFloat(element.attribute(ss::NamedFloatValueAttribute), 0.0f);
}

// Takes child elements of whatever name, unlike NamedFloatReader::ReadList, and keeps an entry
// without a key under an empty name.
int NamedFloatList::LoadInto(pugi::xml_node element, std::vector<NamedFloat>& list) {
  int added = 0;
  for (pugi::xml_node child : element.children()) {
    if (!IsElement(child)) continue;
    list.push_back({XmlUtils::GetString(child.attribute(ss::KeyAttribute), ""),
                    XmlUtils::GetFloat(child.attribute(ss::ValueAttribute), 0.0f)});
    ++added;
  }
  return added;
}

int NamedFloatReader::ReadList(pugi::xml_node element, std::vector<NamedFloat>& list) {
  namespace fn = fight_names;
  int added = 0;
  for (pugi::xml_node child : element.children(fn::kNamedFloatEntry)) {
    const pugi::xml_attribute name = child.attribute(fn::kName);
    // The test is for the attribute's presence, so an entry whose name is present but empty is
    // still added.
    if (!name) {
      Log::Error(std::string("Named float without its name in ") + element.name());
      continue;
    }
    list.push_back({name.value(), XmlUtils::GetFloat(child.attribute(fn::kNamedFloatValue), 0.0f)});
    ++added;
  }
  return added;
}

void NamedFloatReader::ReadOne(pugi::xml_node element, NamedFloatTarget& target) {
  target.first = XmlUtils::GetFloat(element.attribute(fight_names::kFirstFloat), 0.0f);
}

void NamedFloatReader::ReadThree(pugi::xml_node element, NamedFloatTarget& target) {
  // The name table sets the number of rounds, but target.further has three places: the table must
  // not grow past three unless the struct does.
  for (size_t i = 0; i < fight_names::kFurtherFloats.size(); ++i) {
    target.further[i] = XmlUtils::GetFloat(element.attribute(fight_names::kFurtherFloats[i]), 0.0f);
  }
}

// A result of 0 means either a stored 0 or no entry of that name.
float NamedFloatList::FindValue(const std::vector<NamedFloat>& list, std::string_view name) {
  for (const NamedFloat& entry : list) {
    if (entry.name == name) return entry.value;
  }
  return 0.0f;
}

void StatLineList::Load(pugi::xml_node element) {
  lines_.clear();
  for (pugi::xml_node child : element.children()) {
    if (!IsElement(child)) continue;
    StatLine line;
    line.name = XmlUtils::GetString(child.attribute(ss::KeyAttribute), "");
    line.first = XmlUtils::GetInt(child.attribute(ss::StatLineFirstAttribute), 0);
    line.second = XmlUtils::GetInt(child.attribute(ss::StatLineSecondAttribute), 0);
    // The 4 is the size of StatLine::factors; factor i comes from the attribute name at index i,
    // so the order of the names matters.
    for (int i = 0; i < 4; ++i) {
      line.factors[i] = XmlUtils::GetFloat(child.attribute(ss::StatLineFactorAttributes[i]), 0.0f);
    }
    lines_.push_back(std::move(line));
  }
}

const StatLine* StatLineList::Find(std::string_view name) const {
  for (const StatLine& line : lines_) {
    if (line.name == name) return &line;
  }
  return nullptr;
}

}  // namespace riposte
