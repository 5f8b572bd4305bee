#pragma once
// Small records of the saved data: the item definitions' detail record, the progress lists'
// entries and holder, the profile's progress lists, the two-valued placement mode and the
// mode-and-variant test.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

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

// The profile's progress lists: its records and the holder of the choices taken.
class ProgressLists {
 public:
  std::vector<ProgressListEntry>& GetList() { return records_; }
  RecordListHolder& GetHolder() { return holder_; }
  // The reached levels of the level choice track less the choices held.
  int32_t CountMissing(int32_t reachedLevels) const {
    return reachedLevels - static_cast<int32_t>(holder_.list.size());
  }

 private:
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

}  // namespace riposte
