#pragma once
// A named group of the fight AI data's entries, looked up by name when the AI picks a move of a
// group. Kept apart from the profile's EntryGroup (the map's groups).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

struct AiEntry {
  std::string name;
};

class AiEntryGroup {
 public:
  // The first entry of the name; none, with an error line, when no entry has it.
  const AiEntry* FindEntry(std::string_view entryName) const;

  std::string name;
  std::vector<AiEntry> entries;
  int value = 0;
  std::vector<AiEntry> secondEntries;
  int index = -1;
};

}  // namespace riposte
