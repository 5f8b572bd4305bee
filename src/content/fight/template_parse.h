#pragma once
// Parsing a rule part's template from its attribute: a text the parser refuses (an unbalanced
// bracket, nesting too deep) is logged with the element and attribute and answers false, so one
// bad attribute does not end the load of the whole document.
#include <string_view>

#include <pugixml.hpp>

#include "foundation/text/text_template.h"

namespace riposte {

bool ParseRuleTemplate(TextTemplate& text, std::string_view source, pugi::xml_node element,
                       std::string_view attribute);

}  // namespace riposte
