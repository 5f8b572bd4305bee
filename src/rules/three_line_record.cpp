/*
 * Converts a record between its fields and a text of three lines, Parse cutting views out of the
 * text and ToText joining the fields with line feeds.
 */
#include "rules/three_line_record.h"

#include <string_view>
#include <vector>

#include "foundation/text/parse_utils.h"
#include "platform/engine/number_format.h"

namespace riposte {

std::optional<ThreeLineRecord> ThreeLineRecord::Parse(NullableText text) {
  if (!text || text->empty()) return std::nullopt;
  std::vector<std::string_view> lines;
  std::string_view rest = *text;
  // Three lines are all that is read: a longer text is not split further.
  while (lines.size() < 3) {
    const auto at = rest.find('\n');
    if (at == std::string_view::npos) {
      lines.push_back(rest);
      break;
    }
    lines.push_back(rest.substr(0, at));
    // Skips the line feed too, so a text ending in one leaves an empty last line that still
    // counts.
    rest.remove_prefix(at + 1);
  }
  if (lines.size() < 3) return std::nullopt;
  // The views point into the given text, so the record takes copies.
  return ThreeLineRecord(ParseUtils::IntOrDefault(lines[0], 0), std::string(lines[1]),
                         std::string(lines[2]));
}

std::string ThreeLineRecord::ToText() const { return engine::FormatInt(number_) + "\n" + first_ + "\n" + second_; }

}  // namespace riposte
