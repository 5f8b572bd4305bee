#include "profile/saved_records.h"

#include <string_view>

#include "data/xml_utils.h"

namespace riposte {
namespace {

constexpr const char* kDetailAttributes[5] = {"title", "text", "icon", "value", "extra"};
constexpr char kDefaultDetailTitle[] = "detail";
constexpr const char* kPlacementTexts[2] = {"inside", "outside"};

}  // namespace

void ItemDefDetail::Load(pugi::xml_node element,
                         const std::map<std::string, std::string>* templateValues) {
  if (templateValues) {
    for (pugi::xml_attribute attribute : element.attributes()) {
      const std::string_view value = attribute.value();
      if (value.empty() || value.front() != '_') continue;
      const std::string name(value.substr(1));
      auto it = templateValues->find(name);
      attribute.set_value(it == templateValues->end() ? name.c_str() : it->second.c_str());
    }
  }
  first = XmlUtils::GetString(element.attribute(kDetailAttributes[0]), kDefaultDetailTitle);
  second = XmlUtils::GetString(element.attribute(kDetailAttributes[1]), "");
  third = XmlUtils::GetString(element.attribute(kDetailAttributes[2]), "");
  number = XmlUtils::GetFloat(element.attribute(kDetailAttributes[3]), 0.0f);
  fourth = XmlUtils::GetString(element.attribute(kDetailAttributes[4]), "");
}

const char* PlacementMode::ToText(int code) {
  return code == 1 ? kPlacementTexts[1] : kPlacementTexts[0];
}

int PlacementMode::Parse(const char* text) {
  return text && std::string_view(text) == kPlacementTexts[1] ? 1 : 0;
}

bool ModeVariantCondition::Test(bool enabled, bool modeSwitch, int number) const {
  bool result = false;
  if (enabled && (mode == 0 || ModeMatches(modeSwitch))) {
    result = variant == 0 || VariantMatches(number);
  }
  return result != negate;
}

}  // namespace riposte
