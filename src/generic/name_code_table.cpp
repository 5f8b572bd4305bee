/*
 * Translates place names to codes and back, and codes to screen ids. The array is the one source
 * of both directions: a code is the array index plus one, and the reverse map is built from it on
 * the first lookup. Unknown input gets a default instead of an error.
 */
#include "generic/name_code_table.h"

#include <map>

namespace riposte {
namespace {

// Code order of the names: 1 to 16.
const std::string kNames[16] = {
    "hubFights", "hubFighter", "hubShop",  "hubClan",   "hubEvents", "hubMail",   "hubOptions",
    "intro",     "story",      "listMaps", "listRaids", "listLeague", "listFriends", "offers",
    "raidLobby", "raidActive",
};
const std::string kFallback = "none";

// The transparent comparator lets Lookup search by string_view without building a string.
const std::map<std::string, int, std::less<>>& Codes() {
  static const std::map<std::string, int, std::less<>> codes = [] {
    std::map<std::string, int, std::less<>> table;
    for (int code : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 8, 16, 15}) {
      table.emplace(kNames[code - 1], code);
    }
    return table;
  }();
  return codes;
}

}  // namespace

int NameCodeTable::Lookup(std::optional<std::string_view> name) {
  if (!name) return 0;
  const auto it = Codes().find(*name);
  return it == Codes().end() ? 0 : it->second;
}

const std::string& NameCodeTable::GetName(int code) {
  return code >= 1 && code <= 16 ? kNames[code - 1] : kFallback;
}

// Codes 8, 9 and 14 match no range and give 10 too.
int NameCodeTable::GetScreen(int code) {
  if (code >= 1 && code <= 7) return 3;
  if (code >= 10 && code <= 13) return 6;
  if (code == 15 || code == 16) return 4;
  return 10;
}

const std::string& NameCodeTable::FallbackName() { return kFallback; }

}  // namespace riposte
