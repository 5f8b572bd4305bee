/*
 * Turns texts into values and back: a three-line record, the level answer for a template call, and
 * templates rendered to an integer or to a console line. The template evaluations share one path,
 * TextTemplate::Format writing into a TextBuilder through a host, and LevelArgumentProvider is one
 * such host.
 */
#include "rules/small_rule_pieces.h"

#include <vector>

#include "core/util/template_text.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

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
    rest.remove_prefix(at + 1);
  }
  if (lines.size() < 3) return std::nullopt;
  return ThreeLineRecord(ParseUtils::IntOrDefault(lines[0], 0), std::string(lines[1]),
                         std::string(lines[2]));
}

std::string ThreeLineRecord::ToText() const { return engine::FormatInt(number_) + "\n" + first_ + "\n" + second_; }

bool LevelArgumentProvider::Answer(TemplateResolveArgs& args) {
  // Function name and first argument must both match; otherwise args is left unchanged, so the
  // caller can ask another provider.
  if (!args.call || args.call->name != kFunction || args.call->GetFirstArg() != kArgument) return false;
  const auto& profile = GameData::Profile();
  args.value.text = engine::FormatInt(profile ? profile->GetProtectedInt() : 0);
  return true;
}

int32_t TemplateNumber::Evaluate(TemplateHost& host, NullableText source) {
  TextBuilder result;
  TextTemplate::Format(host, source, result);
  // A rendering of "12" gives 12, one of "abc" gives 0.
  return ParseUtils::IntOrDefault(result.ToString(), 0);
}

std::string DeveloperEvaluation::Evaluate(NullableText source) {
  if (!source || source->empty()) return kNothing;
  const std::string text(*source);
  auto context = TemplateText::NewContext();
  TextBuilder result;
  try {
    TextTemplate::Format(*context, text, result, true);
  } catch (const TemplateError& error) {
    return std::string(kErrorPrefix) + text + kErrorInfix + error.what();
  }
  return text + kSeparator + result.ToString();
}

}  // namespace riposte
