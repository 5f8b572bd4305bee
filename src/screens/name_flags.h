#pragma once
// What a developer command applies to, by name: the text lower-cased invariantly against four
// names (1, 2, 4, 8), 0 for any other text.
#include <string>
#include <string_view>

namespace riposte {

class NameFlags {
 public:
  static constexpr const char* kNames[4] = {"fighter", "items", "currency", "quests"};
  static int Parse(std::string_view text);
};

// The content an item view hands to the item detail popup.
struct ItemTooltipContent {
  std::string titleAlias;
  std::string bodyAlias;
  float anchorX = 0.0f, anchorY = 0.0f;
  float offsetX = 0.0f, offsetY = 0.0f;
  int titleFontSize = 73;
  int bodyFontSize = 58;
  int bodyAlignment = 4;  // centred both ways
  const void* asker = nullptr;  // a second request of the same asker closes the popup
  bool flag = false;
};

}  // namespace riposte
