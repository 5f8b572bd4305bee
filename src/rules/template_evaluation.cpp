/*
 * Renders templates and hands the outcome on as an integer or a console line, and answers the one
 * call that asks for the player's level. Both Evaluate methods render into a local TextBuilder, so
 * no output carries over between calls.
 */
#include "rules/template_evaluation.h"

#include "core/util/template_text.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace riposte {

bool LevelArgumentProvider::Answer(TemplateResolveArgs& args) {
  // A missing call is ruled out before its name is read.
  if (!args.call || args.call->name != kFunction || args.call->GetFirstArg() != kArgument) return false;
  const auto& profile = GameData::Profile();
  args.value.text = engine::FormatInt(profile ? profile->GetProtectedInt() : 0);
  return true;
}

int32_t TemplateNumber::Evaluate(TemplateHost& host, NullableText source) {
  TextBuilder result;
  TextTemplate::Format(host, source, result);
  return ParseUtils::IntOrDefault(result.ToString(), 0);
}

std::string DeveloperEvaluation::Evaluate(NullableText source) {
  // Null is tested first, since the copy below dereferences source.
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
