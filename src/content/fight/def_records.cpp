/*
 * Loads the template pair and the kind-6 text pair, renders the templates and copies the extended
 * record; both loads read the common fields first.
 */
#include "content/fight/def_records.h"

#include <string_view>

#include "content/internal/fight/template_parse.h"
#include "data/xml_utils.h"

namespace riposte {

void TemplatePairDef::Load(pugi::xml_node element) {
  LoadCommon(element);
  first = TemplateOf(element, def_record_factory_names::kTemplateFirst);
  second = TemplateOf(element, def_record_factory_names::kTemplateSecond);
}

std::shared_ptr<TextTemplate> TemplatePairDef::TemplateOf(pugi::xml_node element,
                                                          const char* attribute) const {
  return ReadRuleTemplate(element, attribute, GetOwner());
}

std::string TemplatePairDef::RenderOf(const std::shared_ptr<TextTemplate>& text) {
  if (!text) return {};
  // A render that yields no text gives an empty string, just as a null template does.
  return text->Render(false).text.value_or(std::string());
}

void KindSixDef::Load(pugi::xml_node element) {
  LoadCommon(element);
  first = XmlUtils::GetString(element.attribute(def_record_names::kKindSixFirst), "");
  second = XmlUtils::GetString(element.attribute(def_record_names::kKindSixSecond), "");
}

void ExtendedDefRecord::CopyFrom(const ExtendedDefRecord& other) {
  // The qualified call assigns the base part alone, so a field added to ExtendedDefRecord needs
  // its own line here.
  DefRecord::operator=(other);
  name = other.name;
  enabled = other.enabled;
}

}  // namespace riposte
