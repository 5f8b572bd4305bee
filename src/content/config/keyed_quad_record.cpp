/*
 * Reads a key and four numbers from an element's attributes, noting whether the first number was
 * written.
 */
#include "content/config/keyed_quad_record.h"

#include "data/xml_utils.h"

namespace riposte {
namespace {

constexpr const char* kQuadAttributes[4] = {"a", "b", "c", "d"};
constexpr char kQuadKeyAttribute[] = "key";

}  // namespace

KeyedQuadRecord::KeyedQuadRecord(pugi::xml_node element) {
  key = XmlUtils::GetString(element.attribute(kQuadKeyAttribute), "");
  // Tells a written "0" from an absent or empty attribute, since both leave 0 in values[0].
  firstValueSet = *element.attribute(kQuadAttributes[0]).value() != '\0';
  for (int i = 0; i < 4; ++i) {
    values[i] = XmlUtils::GetFloat(element.attribute(kQuadAttributes[i]), 0.0f);
  }
}

}  // namespace riposte
