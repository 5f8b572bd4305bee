#pragma once
// The form of the XML framework the rest of the game calls: the typed readers of XmlUtils under
// the same names, node lookups and tests, and the small writing operations. Stateless; main
// thread. Nodes and attributes are pugixml handles; an empty handle is the missing node.
//
// Removing operations hand back what they removed as a detached copy: a document holding the
// removed node as its only child (null when nothing was removed).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "data/xml_utils.h"

namespace riposte {

using DetachedNode = std::unique_ptr<pugi::xml_document>;

class XmlExt {
 public:
  // Readers (see XmlUtils).
  static std::string GetString(const pugi::xml_attribute& a, std::string_view def = {}) {
    return XmlUtils::GetString(a, def);
  }
  static std::optional<std::string> GetNullableString(const pugi::xml_attribute& a) {
    return XmlUtils::GetNullableString(a);
  }
  static std::int32_t GetInt(const pugi::xml_attribute& a, std::int32_t def) {
    return XmlUtils::GetInt(a, def);
  }
  static std::int64_t GetLong(const pugi::xml_attribute& a, std::int64_t def) {
    return XmlUtils::GetLong(a, def);
  }
  static std::uint32_t GetUInt(const pugi::xml_attribute& a, std::uint32_t def) {
    return XmlUtils::GetUInt(a, def);
  }
  static float GetFloat(const pugi::xml_attribute& a, float def) {
    return XmlUtils::GetFloat(a, def);
  }
  static bool GetBool(const pugi::xml_attribute& a, bool def) {
    return XmlUtils::ParseBool(a, def);
  }
  static std::optional<engine::Vector2> GetOptionalVector2(const pugi::xml_attribute& a) {
    return XmlUtils::GetOptionalVector2(a);
  }
  static std::optional<DateTime> GetParsedValue(const pugi::xml_attribute& a) {
    return XmlUtils::GetParsedValue(a);
  }
  template <class T>
  static T GetEnum(const pugi::xml_attribute& a, T fallback) {
    return XmlUtils::GetEnum<T>(a, fallback);
  }
  template <class T>
  static T GetEnum(const pugi::xml_attribute& a) {
    return XmlUtils::GetEnum<T>(a);
  }
  static std::string GetString(const pugi::xml_node& n, const char* name,
                               std::string_view def = {}) {
    return XmlUtils::GetString(n, name, def);
  }
  static std::int32_t GetInt(const pugi::xml_node& n, const char* name, std::int32_t def) {
    return XmlUtils::GetInt(n, name, def);
  }
  static std::int64_t GetLong(const pugi::xml_node& n, const char* name, std::int64_t def) {
    return XmlUtils::GetLong(n, name, def);
  }
  static std::uint32_t GetUInt(const pugi::xml_node& n, const char* name, std::uint32_t def) {
    return XmlUtils::GetUInt(n, name, def);
  }
  static float GetFloat(const pugi::xml_node& n, const char* name, float def) {
    return XmlUtils::GetFloat(n, name, def);
  }
  static bool GetBool(const pugi::xml_node& n, const char* name, bool def) {
    return XmlUtils::ParseBool(n, name, def);
  }
  template <class T>
  static T GetEnum(const pugi::xml_node& n, const char* name, T fallback) {
    return XmlUtils::GetEnum<T>(n.attribute(name), fallback);
  }
  static Pair<std::int32_t, std::int32_t> GetIntPair(const pugi::xml_node& n, std::int32_t a,
                                                     std::int32_t b) {
    return XmlUtils::GetIntPair(n, a, b);
  }
  static Pair<std::uint32_t, std::uint32_t> GetIntPairUnsigned(const pugi::xml_node& n,
                                                               std::uint32_t a, std::uint32_t b) {
    return XmlUtils::GetIntPairUnsigned(n, a, b);
  }
  static Pair<float, float> GetFloatPair(const pugi::xml_node& n, float a, float b) {
    return XmlUtils::GetFloatPair(n, a, b);
  }
  static engine::Vector2 GetVector2(const pugi::xml_node& n, float x, float y) {
    return XmlUtils::GetVector2(n, x, y);
  }
  // The first two non-empty parts of the attribute's text, split at XmlNames::kVectorSeparators
  // (later parts are ignored); nothing for a missing attribute or fewer than two parts.
  static std::optional<Pair<std::string, std::string>> GetStringPair(
      const pugi::xml_attribute& attribute);

  // Lookups and tests.
  static pugi::xml_attribute GetAttributeNode(const pugi::xml_node& node, const char* name);
  static pugi::xml_attribute GetAttributeNode2(const pugi::xml_node& node, const char* name) {
    return GetAttributeNode(node, name);
  }
  static bool IsEmpty(const pugi::xml_attribute& attribute);
  static pugi::xml_attribute GetFirstAttribute(const pugi::xml_node& node);
  static pugi::xml_attribute GetLastAttribute(const pugi::xml_node& node);
  // The first child element of that name.
  static pugi::xml_node SelectChild(const pugi::xml_node& node, const char* name);
  static bool IsComment(const pugi::xml_node& node);
  // The first child element of that name with an attribute of that name and value (ordinal).
  static pugi::xml_node FindChildByAttribute(const pugi::xml_node& node, const char* element,
                                             const char* attribute, std::string_view value);
  static pugi::xml_attribute FindAttributeValue(const pugi::xml_node& node, const char* attribute,
                                                std::string_view value);
  static pugi::xml_node FindChildWithAttribute(const pugi::xml_node& node, const char* element,
                                               const char* attribute);

  // Writing.
  // A new last child element (the node may be the document).
  static pugi::xml_node AppendElement(pugi::xml_node node, const char* name);
  // The same; the node must not be the document (std::invalid_argument).
  static pugi::xml_node AppendElementNode(pugi::xml_node node, const char* name);
  // The document element; a document that has one already throws std::logic_error.
  static pugi::xml_node AppendElementToDocument(pugi::xml_document& document, const char* name);
  static pugi::xml_node GetOrAppendChild(pugi::xml_node node, const char* name);
  // A deep copy of node appended to parent (across documents).
  static pugi::xml_node ImportChild(pugi::xml_node parent, const pugi::xml_node& node);
  // A new empty attribute appended last; one of the same name is removed first.
  static pugi::xml_attribute AddAttribute(pugi::xml_node node, const char* name);
  // The same, inserted first.
  static pugi::xml_attribute PrependAttribute(pugi::xml_node node, const char* name);
  static pugi::xml_attribute GetOrAddAttribute(pugi::xml_node node, const char* name);
  // The removed attribute's value; nothing for a null node, an empty name or no attribute.
  static std::optional<std::string> RemoveAttribute(pugi::xml_node node, std::string_view name);
  static DetachedNode RemoveChildByName(pugi::xml_node node, const char* name);
  static DetachedNode RemoveFromParent(pugi::xml_node node);
  // A copy of the node; the node itself is removed from its parent.
  static DetachedNode DetachClone(pugi::xml_node node);
  // Sets a same-named attribute on element with the attribute's value.
  static pugi::xml_attribute CopyAttribute(pugi::xml_node element,
                                           const pugi::xml_attribute& attribute);
  // Sets the attribute (added when missing) to the value's text: "True" / "False" for bool,
  // decimal for integers, the object's own text otherwise.
  template <class T>
  static pugi::xml_attribute SetValue(pugi::xml_node element, const char* name, const T& value) {
    pugi::xml_attribute attribute = GetOrAddAttribute(element, name);
    attribute.set_value(ValueText(value).c_str());
    return attribute;
  }

  // The document as text without the declaration, indented.
  static std::string ToXmlString(const pugi::xml_document& document);
};

}  // namespace riposte
