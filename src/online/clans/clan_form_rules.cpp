/*
 * Turns what a clan form holds into usable values: a validation code for a name, a normalised
 * name, and the entry each icon layer should select. The results depend on the arguments alone.
 * SelectedIndices falls back on the text DefaultIcon builds, so both must be given the same
 * per-layer counts, and the default text parses back to the middle entries.
 */
#include "online/clans/clan_form_rules.h"

#include <algorithm>
#include <vector>

#include "foundation/text/parse_utils.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/number_format.h"
#include "platform/engine/unicode.h"

namespace riposte {

int ClanFormRules::NameCode(std::string_view name) {
  std::string trimmed(name);
  StringUtils::TrimInPlace(trimmed);
  if (!StringUtils::ContainsOnly(trimmed)) return kDisallowedCharacter;
  if (trimmed.empty()) return kEmpty;
  if (engine::unicode::Length(trimmed) < static_cast<std::size_t>(kMinNameLength)) return kTooShort;
  return kValid;
}

std::string ClanFormRules::TidyName(std::string_view text) {
  std::string upper;
  upper.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const char32_t c = engine::unicode::DecodeAt(text, i, &length);
    engine::unicode::Append(upper, engine::unicode::ToUpper(c));
    // A decoded length of zero still advances one byte, so the loop ends whatever the bytes are.
    i += length == 0 ? 1 : length;
  }
  StringUtils::TrimInPlace(upper);
  StringUtils::CollapseRepeats(upper);
  return upper;
}

std::string ClanFormRules::DefaultIcon(const Counts& counts) {
  std::string text;
  for (std::int32_t count : counts) {
    if (!text.empty()) text += ',';
    text += engine::FormatInt(std::max(count, 0) / 2);
  }
  return text;
}

ClanFormRules::Counts ClanFormRules::SelectedIndices(std::string_view icon, const Counts& counts) {
  Counts selected{-1, -1, -1};
  const std::string text =
      icon.empty() || icon.find(',') == std::string_view::npos ? DefaultIcon(counts) : std::string(icon);
  const std::vector<std::string> parts = StringUtils::SplitAt(text, ',');
  const std::size_t n = std::min<std::size_t>(parts.size(), kLayerCount);
  for (std::size_t i = 0; i < n; ++i) {
    const std::int32_t count = std::max(counts[i], 0);
    // Unreadable, empty or beyond 32 bits reads as -1: out of range, so the middle entry.
    const std::int32_t index = ParseUtils::IntOrDefault(std::string_view(parts[i]), -1);
    // With a count of 10, "7" stays 7 while "12" is out of range and gives 5. A layer with a count
    // of 0 gives 0.
    selected[i] = index >= 0 && index < count ? index : count / 2;
  }
  return selected;
}

}  // namespace riposte
