/*
 * Copies range definitions out of XML so that they no longer need the document.
 */
#include "content/internal/range_definition.h"

#include <string_view>

#include "data/xml_utils.h"

namespace riposte {

void DefinitionPart::Load(pugi::xml_node element) {
  // A missing child arrives as a null node and leaves the part untouched, with loaded_ not set, so
  // an absent part differs from one that is present but empty.
  if (!element) return;
  loaded_ = true;
  name_ = element.name();
  // Bounded like every reader of outside data: the rest of a huge element is left out.
  for (pugi::xml_attribute a : element.attributes()) {
    if (attributes_.size() >= kMaxEntries) break;
    attributes_.emplace_back(a.name(), a.value());
  }
  for (pugi::xml_node child : element.children()) {
    if (children_.size() >= kMaxEntries) break;
    if (child.type() == pugi::node_element) children_.emplace_back(child.name());
  }
}

RangeDefinition::RangeDefinition(pugi::xml_node element) : DefinitionRecord(kKind) {
  // Without the attribute, mode keeps its initial value; with it, any word other than kModeWord
  // gives 1.
  if (pugi::xml_attribute m = element.attribute(kModeAttribute)) {
    mode = std::string_view(m.value()) == kModeWord ? 0 : 1;
  }
  const auto range = XmlUtils::GetFloatPair(element, kDefaultMinimum, kDefaultMaximum);
  minimum = range.First;
  maximum = range.Second;
  first.Load(element.child(kFirstPart));
  second.Load(element.child(kSecondPart));
}

}  // namespace riposte
