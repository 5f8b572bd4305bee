/*
 * Reads level variants from XML and picks the one that fits a level. Each variant carries a list
 * of levels parsed from text, which Select searches before it falls back to a default variant.
 */
#include "content/internal/rules/level_variant.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "data/xml_utils.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {

namespace {
namespace sn_level_variant = level_variant_names;
}  // namespace

// Numbers that are absent become -1.
void LevelVariant::Load(pugi::xml_node e) {
  ValueA = XmlUtils::GetInt(e.attribute(sn_level_variant::kValueA), -1);
  ValueB = XmlUtils::GetInt(e.attribute(sn_level_variant::kValueB), -1);
  Levels.clear();
  std::string_view text = e.attribute(sn_level_variant::kLevels).value();
  while (!text.empty()) {
    const size_t bar = text.find('|');
    const std::string part(text.substr(0, bar));
    int32_t level = 0;
    // Parts that are not integers are dropped without a message, so "3|x|7" gives the levels 3 and
    // 7.
    if (engine::TryParseInt32(part, engine::NumberStyles::Integer, level)) Levels.push_back(level);
    // The last part has no bar after it. Without this break npos + 1 would wrap to 0, nothing
    // would be removed and the loop would not end.
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  Factor = XmlUtils::GetFloat(e.attribute(sn_level_variant::kFactor), -1.0f);
  ValueC = XmlUtils::GetInt(e.attribute(sn_level_variant::kValueC), -1);
}

bool LevelVariant::Lists(int32_t level) const {
  return std::find(Levels.begin(), Levels.end(), level) != Levels.end();
}

// Variants are appended to what target already holds, and the limit counts the elements of this
// call only.
void LevelVariantList::Load(pugi::xml_node element, std::vector<LevelVariant>& target) {
  size_t read = 0;
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    if (++read > kMaxVariants) {
      Log::ErrorFormat("level variants: more than {0}, the rest is ignored", kMaxVariants);
      return;
    }
    LevelVariant variant;
    variant.Load(child);
    target.push_back(std::move(variant));
  }
}

// A variant that lists the level wins over a default one placed before it. The pointer leads into
// the caller's vector, and is null when neither kind is found.
const LevelVariant* LevelVariantList::Select(const std::vector<LevelVariant>& variants, int32_t level) {
  for (const LevelVariant& variant : variants) {
    if (variant.Lists(level)) return &variant;
  }
  return FindDefault(variants);
}

const LevelVariant* LevelVariantList::FindDefault(const std::vector<LevelVariant>& variants) {
  for (const LevelVariant& variant : variants) {
    if (variant.AppliesToAll()) return &variant;
  }
  return nullptr;
}

}  // namespace riposte
