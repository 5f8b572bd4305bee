/*
 * Builds text templates from XML attributes and turns the parser's two error types into a log line
 * and a failed result. ReadRuleTemplate creates the template, lets the owner bind its resolvers,
 * then parses; a null owner skips the binding.
 */
#include "content/internal/fight/template_parse.h"

#include <string>

#include "content/fight/fight_subject.h"
#include "foundation/log.h"
#include "foundation/text/bracket_depth.h"

namespace riposte {
namespace {

void LogRefused(pugi::xml_node element, std::string_view attribute, const char* what) {
  Log::Error("Template not read in " + std::string(element.name()) + "." +
             std::string(attribute) + ": " + what);
}

}  // namespace

bool ParseRuleTemplate(TextTemplate& text, std::string_view source, pugi::xml_node element,
                       std::string_view attribute) {
  try {
    text.Parse(source);
    return true;
  } catch (const BracketError& e) {
    LogRefused(element, attribute, e.what());
  } catch (const TemplateError& e) {
    LogRefused(element, attribute, e.what());
  }
  return false;
}

std::shared_ptr<TextTemplate> ReadRuleTemplate(pugi::xml_node element, const char* attribute,
                                               const RuleOwner* owner) {
  const pugi::xml_attribute a = element.attribute(attribute);
  // A missing and an empty attribute both give null without a log line, while a refused text gives
  // null after one.
  if (!a || *a.value() == '\0') return nullptr;
  auto text = std::make_shared<TextTemplate>();
  if (owner != nullptr) owner->BindResolvers(*text);
  if (!ParseRuleTemplate(*text, std::string_view(a.value()), element, attribute)) return nullptr;
  return text;
}

}  // namespace riposte
