/*
 * Turns XML trigger elements into entries and decides whether an entry from the data matches one
 * that was fired. ReadList drives loading: Create picks the class from the element's name, then
 * Load fills the common fields and hands over to the class's LoadOwn. Matching starts at Equals,
 * which compares codes before the virtual Matches applies the class's own rule. The comparison is
 * one-way: the entry it is called on holds the wanted values and the invert flag, and the argument
 * supplies the fired values and the subject.
 */
#include "content/fight/trigger_entry.h"

#include <cstring>
#include <map>

#include "content/fight/attack_data.h"
#include "content/fight/definition_names.h"
#include "content/internal/fight/side_word.h"
#include "data/xml_ext.h"
#include "foundation/log.h"

namespace riposte {
namespace n = fight_names;

// Looks up in two steps: the word gives a row, and the row gives the code through
// kTriggerWordCodes. Row 0 is kept for the none word and the empty text, so the word at index 0 is
// stored as row 1 and its code is kTriggerWordCodes[1]. NameOf relies on the same shift by one.
int TriggerEntry::CodeOf(const char* word) {
  if (word == nullptr) return 0;
  static const std::map<std::string, int, std::less<>> table = [] {
    std::map<std::string, int, std::less<>> t;
    t.emplace(std::string(n::kTriggerNone), 0);
    t.emplace(std::string(), 0);
    for (size_t i = 0; i < n::kTriggerWords.size(); ++i) {
      t.emplace(std::string(n::kTriggerWords[i]), static_cast<int>(i) + 1);
    }
    return t;
  }();
  auto it = table.find(std::string_view(word));
  if (it == table.end()) {
    Log::Error(std::string("Unknown trigger word: ") + word);
    return 0;
  }
  return n::kTriggerWordCodes[static_cast<size_t>(it->second)];
}

std::string TriggerEntry::NameOf(int code) {
  if (code >= 1 && code <= 15) {
    for (size_t i = 0; i < n::kTriggerWords.size(); ++i) {
      if (n::kTriggerWordCodes[i + 1] == code) return std::string(n::kTriggerWords[i]);
    }
  }
  return std::string(n::kTriggerNone);
}

std::unique_ptr<TriggerEntry> TriggerEntry::Create(pugi::xml_node element) {
  const std::string_view name = element.name();
  // The code 1 entry has an element name of its own, so it is tested before the loop over trigger
  // words.
  if (name == n::kTriggerFirstElement) return std::make_unique<FirstTrigger>();
  // Orders 2..12 are the trigger words of their codes.
  static constexpr int kCodes[] = {2, 3, 10, 9, 12, 11, 6, 7, 13, 14, 15};
  for (int code : kCodes) {
    if (name != NameOf(code)) continue;
    if (code == 3) return std::make_unique<AnyValueTrigger>();
    if (code == 10) return std::make_unique<NameListTrigger>();
    if (code == 11 || code == 12) return std::make_unique<AttackIntervalTrigger>(code);
    if (code == 15) return std::make_unique<DefinitionPresentTrigger>();
    return std::make_unique<TriggerEntry>(code);
  }
  Log::Error("Unknown trigger element: " + std::string(name));
  return nullptr;
}

void TriggerEntry::ReadList(pugi::xml_node section,
                            std::vector<std::shared_ptr<TriggerEntry>>& out) {
  // Appends to whatever the list already holds. Text and comment nodes are passed over silently,
  // so only a real element can reach Create's error line.
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    std::unique_ptr<TriggerEntry> entry = Create(child);
    if (!entry) continue;
    entry->Load(child);
    out.push_back(std::move(entry));
  }
}

void TriggerEntry::Load(pugi::xml_node element) {
  // pugixml gives an empty text for a missing attribute, and the matching code reads an empty name
  // or value as "no restriction".
  name_ = element.attribute(n::kName).value();
  value_ = element.attribute(n::kTriggerValue).value();
  third_ = element.attribute(n::kTriggerThird).value();
  invert_ = XmlExt::GetBool(element, n::kInvert, false);
  const pugi::xml_attribute side = element.attribute(n::kSide);
  side_ = SideWord::Parse(side ? std::string_view(side.value()) : n::kSelfWord);
  // Runs last, so a class's own loading can rely on the common fields being set.
  LoadOwn(element);
}

bool TriggerEntry::Equals(const TriggerEntry& other) const {
  return code_ == other.code_ && Matches(other);
}

bool TriggerEntry::Matches(const TriggerEntry& other) const {
  return code_ != 6 || MatchesNamedValue(other);
}

// Each piece is compared whole: with "12|30" the first pass tests "12", start becomes 3 and the
// second tests "30", so a fired "1" does not match. A trailing separator leaves an empty last
// piece, which matches an empty fired value.
bool TriggerEntry::MatchesNamedValue(const TriggerEntry& other) const {
  if (code_ != 6) return false;
  if (!name_.empty() && name_ != other.name_) return false;
  if (value_.empty()) return true;
  size_t start = 0;
  while (true) {
    const size_t end = value_.find(n::kListSeparator, start);
    const std::string_view piece =
        std::string_view(value_).substr(start, end == std::string::npos ? end : end - start);
    if (piece == other.value_) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

void AttackIntervalTrigger::LoadOwn(pugi::xml_node element) {
  const std::string_view word = element.attribute(n::kTriggerValue).value();
  // Cleared first so that a second load keeps nothing from the previous one. The three words give
  // 4, 5 and 6; with any other word the 0 stays, which FindEntry takes as every type.
  type_code_ = 0;
  for (int i = 0; i < 3; ++i) {
    if (word == n::kIntervalTypeWords[static_cast<size_t>(i)]) type_code_ = i + 4;
  }
}

// Type and name must both fit the same interval; an empty name accepts any.
bool AttackIntervalTrigger::FindEntry(const std::vector<const AttackInterval*>& intervals) const {
  for (const AttackInterval* entry : intervals) {
    if (entry == nullptr) continue;
    if (type_code_ != 0 && entry->GetCode() != type_code_) continue;
    if (GetName().empty() || GetName() == entry->GetName()) return true;
  }
  return false;
}

bool NameListTrigger::HasTag(const TriggerEntry& event) const {
  const std::vector<std::string>* tags = event.subject ? event.subject->Tags() : nullptr;
  if (tags == nullptr) return false;
  for (const std::string& tag : *tags)
    if (tag == GetTag()) return true;
  return false;
}

bool NameListTrigger::Matches(const TriggerEntry& other) const {
  // The class test returns before the inversion, so a negated entry still rejects a record of
  // another class. A fired record without a subject or tags counts as not having the tag, and
  // therefore matches when negated.
  if (dynamic_cast<const NameListTrigger*>(&other) == nullptr) return false;
  return HasTag(other) != GetInvert();
}

bool AttackIntervalTrigger::Matches(const TriggerEntry& other) const {
  // Kinds 11 and 12 share this class, so the cast cannot tell them apart; the code comparison in
  // Equals does.
  if (dynamic_cast<const AttackIntervalTrigger*>(&other) == nullptr) return false;
  const std::vector<const AttackInterval*>* intervals =
      other.subject ? other.subject->Intervals() : nullptr;
  const bool found = intervals != nullptr && FindEntry(*intervals);
  return found != GetInvert();
}

// Takes the subject directly and is not part of Equals. With a null subject or no id list nothing
// is found, so the result is simply the invert flag.
bool DefinitionPresentTrigger::Holds(const TriggerSubject* subject) const {
  const std::vector<std::string>* ids = subject ? subject->DefinitionIds() : nullptr;
  bool found = false;
  // The whole list is walked, as the records' own scan does.
  if (ids != nullptr) {
    for (const std::string& id : *ids) found = found || id == GetId();
  }
  return found != GetInvert();
}

}  // namespace riposte
