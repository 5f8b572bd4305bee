/*
 * Maps placement codes to texts and back through one table, so 1 and "top" convert into each
 * other, while an unknown code becomes "center".
 */
#include "content/config/placement_code.h"

#include <string_view>

namespace riposte {
namespace {

constexpr const char* kPlacementTexts[3] = {"center", "top", "bottom"};

}  // namespace

const char* PlacementCode::ToText(int code) {
  return code == 1 ? kPlacementTexts[1] : code == 2 ? kPlacementTexts[2] : kPlacementTexts[0];
}

int PlacementCode::FromText(const char* text) {
  if (!text) return 0;
  const std::string_view t = text;
  return t == kPlacementTexts[1] ? 1 : t == kPlacementTexts[2] ? 2 : 0;
}

}  // namespace riposte
