#pragma once
// Small records of the saved data: the item definitions' detail record, the progress lists'
// entries and holder, the profile's progress lists, the two-valued placement mode and the
// mode-and-variant test.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "content/config/keyed_sections.h"
#include "data/conditions.h"

namespace riposte {

class ItemRecord;

// One detail child of an item definition: three texts, a number and a fourth text.
struct ItemDefDetail {
  std::string first, second, third;
  float number = 0.0f;
  std::string fourth;
  // With template values, every attribute whose value begins with "_" first takes the value
  // named by the rest (or the rest itself); the element is changed.
  void Load(pugi::xml_node element, const std::map<std::string, std::string>* templateValues);
};

struct ProgressListEntry {
  int32_t first = 0;
  int32_t second = 0;
  std::string id;
  std::map<std::string, std::string> values;
};

struct RecordListHolder {
  std::vector<ProgressListEntry> list;
};

// The profile's progress lists: the named-id list, its entries and the holder of the choices
// taken. Bound to the user element: additions go into the save tree at once (the elements are
// made when first needed) and ask the profile for a deferred save.
class ProgressLists {
 public:
  using SaveRequest = std::function<void()>;
  ProgressLists() = default;
  // The named-id list reports to this object.
  ProgressLists(const ProgressLists&) = delete;
  ProgressLists& operator=(const ProgressLists&) = delete;

  // Reads the named ids and the entries below the user element's progress element.
  void Bind(pugi::xml_node userElement, SaveRequest requestSave);
  pugi::xml_node GetElement() const { return element_; }

  NamedIdList& GetNamedIds() { return namedIds_; }
  // Null, nothing saved, when the id is there already or the name is empty.
  const NamedId* AddNamedId(const std::string& name, int id) { return namedIds_.Add(name, id); }

  std::vector<ProgressListEntry>& GetList() { return records_; }
  // The first entry with the id, or null.
  const ProgressListEntry* FindRecord(const std::string& id) const;
  // Appends the entry and writes it; false (nothing kept) for an empty id.
  bool AddEntry(const ProgressListEntry& entry);

  RecordListHolder& GetHolder() { return holder_; }
  // The reached levels of the level choice track less the choices held.
  int32_t CountMissing(int32_t reachedLevels) const {
    return reachedLevels - static_cast<int32_t>(holder_.list.size());
  }

  // A saved document is outside input: at most this many entries of each list are read.
  static constexpr std::size_t kMaxEntries = 10000;
  static constexpr std::size_t kMaxValues = 64;

 private:
  pugi::xml_node ChildElement(const char* name);
  void OnNamedIdAdded(const NamedId& added);
  void RequestSave() {
    if (requestSave_) requestSave_();
  }

  pugi::xml_node user_;
  pugi::xml_node element_;
  SaveRequest requestSave_;
  NamedIdList namedIds_;
  std::vector<ProgressListEntry> records_;
  RecordListHolder holder_;
};

class PlacementMode {
 public:
  static const char* ToText(int code);
  // 1 for the second text; 0 for the first, any other and a missing text.
  static int Parse(const char* text);
};

// The mode-and-variant condition of the definition records (codes 0, 1, 2).
struct ModeVariantCondition {
  int mode = 0;
  int variant = 0;
  bool negate = false;
  bool ModeMatches(bool modeSwitch) const { return mode == (modeSwitch ? 1 : 2); }
  bool VariantMatches(int number) const { return number >= 2 && number <= 5 && variant == 1; }
  bool Test(bool enabled, bool modeSwitch, int number) const;
};

// The quest condition of kind 1: an owned item whose definition has the condition's id.
struct ItemIdCondition : public ConditionBase {
  static constexpr int kKind = 1;
  explicit ItemIdCondition(std::string id = {}) : ConditionBase(kKind), id(std::move(id)) {}
  std::string id;
  // False for no item or an item whose definition is not found. The negate flag is the
  // caller's to apply.
  bool Matches(const ItemRecord* item) const;
};

}  // namespace riposte
