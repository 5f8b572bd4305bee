#pragma once
// The places a player can be in, by name and by code (1 to 16), and the screen that shows each;
// and the four tests over the input device kinds of the controller layer.
#include <optional>
#include <string>
#include <string_view>

namespace riposte {

class NameCodeTable {
 public:
  // 0 for a missing name or one that is not a place name (exact, case-sensitive).
  static int Lookup(std::optional<std::string_view> name);
  // The place name of codes 1 to 16, the fallback name otherwise.
  static const std::string& GetName(int code);
  // The screen id showing the place; 10 (no screen) outside 1 to 16.
  static int GetScreen(int code);
  static const std::string& FallbackName();

  // Device kinds: 0, 1 two families; 100-102 single devices; 103 none or unknown.
  static bool IsFamilyDevice(int kind) { return kind == 0 || kind == 1; }
  static bool IsSingleDevice(int kind) { return kind >= 100 && kind <= 102; }
  static bool IsFirstOfKind(int kind) { return kind == 0 || kind == 100; }
  static bool UsesSecondIcons(int kind) { return kind == 101 || kind == 102; }
};

}  // namespace riposte
