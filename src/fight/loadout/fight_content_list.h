#pragma once
// The fight content entries the player can meet (fighters, arenas, moves), each with its name and
// a marked flag the profile sets when the player has seen it. One list for the process, filled by
// the content loader; empty until then. Main thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

struct FightContentEntry {
  std::string name;
  bool marked = false;
};

class FightContentList {
 public:
  static std::vector<FightContentEntry>& Entries();
  // The first entry of the name; null for none or the empty name.
  static FightContentEntry* Find(std::string_view name);
  // True when an entry of the name was found (and is now marked).
  static bool Mark(std::string_view name);
  static std::int32_t CountMarked();
  static void Clear() { Entries().clear(); }
};

}  // namespace riposte
