#pragma once
// Parsing a rule part's template from its attribute: a text the parser refuses (an unbalanced
// bracket, nesting too deep) is logged with the element and attribute and answers false, so one
// bad attribute does not end the load of the whole document.
#include <memory>
#include <string_view>

#include <pugixml.hpp>

#include "foundation/text/text_template.h"

namespace riposte {

class RuleOwner;

bool ParseRuleTemplate(TextTemplate& text, std::string_view source, pugi::xml_node element,
                       std::string_view attribute);

// The template of the element's attribute, bound to the owner's lookups; none when the attribute
// is absent, empty or refused.
std::shared_ptr<TextTemplate> ReadRuleTemplate(pugi::xml_node element, const char* attribute,
                                               const RuleOwner* owner);

}  // namespace riposte
