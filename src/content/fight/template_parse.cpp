#include "content/fight/template_parse.h"

#include <string>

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

}  // namespace riposte
