/*
 * Finds, adds, copies and removes nodes and attributes of a pugixml tree. Lookups answer a missing
 * node or attribute with an empty handle, so callers can chain them and test only the last result.
 * Element searches share one name test that skips comments, text and declarations. Writers change
 * the tree in place, and several build on the lookups to reuse what exists. Removals copy the
 * subtree into a document of its own before deleting the original.
 */
#include "data/xml_ext.h"

#include <stdexcept>

#include "data/xml_names.h"
#include "storage/xml_text.h"

namespace riposte {
namespace {

// The caller owns the returned document, and handles into the copy stay valid only while it lives.
// Taking the copy has to come before remove_child, which destroys the node with its whole subtree.
DetachedNode CopyOut(const pugi::xml_node& node) {
  auto holder = std::make_unique<pugi::xml_document>();
  holder->append_copy(node);
  return holder;
}

// The type test matters because declarations and processing instructions carry names too: `<?xml
// ...?>` is named "xml" but is no element.
bool IsElementNamed(const pugi::xml_node& node, const char* name) {
  return node.type() == pugi::node_element && std::string_view(node.name()) == name;
}

}  // namespace

pugi::xml_attribute XmlExt::GetAttributeNode(const pugi::xml_node& node, const char* name) {
  if (!node) return {};
  return node.attribute(name);
}

// True for a missing attribute as well as for one with empty text; a single space counts as
// content.
bool XmlExt::IsEmpty(const pugi::xml_attribute& attribute) {
  return !attribute || *attribute.value() == '\0';
}

pugi::xml_attribute XmlExt::GetFirstAttribute(const pugi::xml_node& node) {
  return node ? node.first_attribute() : pugi::xml_attribute();
}

pugi::xml_attribute XmlExt::GetLastAttribute(const pugi::xml_node& node) {
  return node ? node.last_attribute() : pugi::xml_attribute();
}

pugi::xml_node XmlExt::SelectChild(const pugi::xml_node& node, const char* name) {
  if (!node) return {};
  for (const pugi::xml_node& child : node.children()) {
    if (IsElementNamed(child, name)) return child;
  }
  return {};
}

bool XmlExt::IsComment(const pugi::xml_node& node) {
  return node.type() == pugi::node_comment;
}

pugi::xml_node XmlExt::FindChildByAttribute(const pugi::xml_node& node, const char* element,
                                            const char* attribute, std::string_view value) {
  if (!node) return {};
  for (const pugi::xml_node& child : node.children()) {
    if (!IsElementNamed(child, element)) continue;
    // Tests the returned handle, not its text, so searching for an empty value does match an
    // attribute that is present but empty.
    if (FindAttributeValue(child, attribute, value)) return child;
  }
  return {};
}

// Walks the attributes instead of asking for one by name, so a repeated name is checked at each
// occurrence: with a="1" a="2", looking for "2" finds the second.
pugi::xml_attribute XmlExt::FindAttributeValue(const pugi::xml_node& node, const char* attribute,
                                               std::string_view value) {
  if (!node) return {};
  for (const pugi::xml_attribute& a : node.attributes()) {
    if (std::string_view(a.name()) == attribute && value == a.value()) return a;
  }
  return {};
}

pugi::xml_node XmlExt::FindChildWithAttribute(const pugi::xml_node& node, const char* element,
                                              const char* attribute) {
  if (!node) return {};
  for (const pugi::xml_node& child : node.children()) {
    if (IsElementNamed(child, element) && child.attribute(attribute)) return child;
  }
  return {};
}

pugi::xml_node XmlExt::AppendElement(pugi::xml_node node, const char* name) {
  return node.append_child(name);
}

pugi::xml_node XmlExt::AppendElementNode(pugi::xml_node node, const char* name) {
  if (node.type() == pugi::node_document) {
    throw std::invalid_argument("AppendElementNode needs an element, not the document");
  }
  return node.append_child(name);
}

pugi::xml_node XmlExt::AppendElementToDocument(pugi::xml_document& document, const char* name) {
  // Only elements count here; a declaration or comment already in the document does not block the
  // new root.
  if (document.document_element()) {
    throw std::logic_error("This document already has a document element.");
  }
  return document.append_child(name);
}

// An existing child is found under a document too, but creating one there throws, since
// AppendElementNode refuses the document.
pugi::xml_node XmlExt::GetOrAppendChild(pugi::xml_node node, const char* name) {
  pugi::xml_node child = SelectChild(node, name);
  return child ? child : AppendElementNode(node, name);
}

pugi::xml_node XmlExt::ImportChild(pugi::xml_node parent, const pugi::xml_node& node) {
  return parent.append_copy(node);
}

pugi::xml_attribute XmlExt::AddAttribute(pugi::xml_node node, const char* name) {
  // Removal destroys the old attribute, so handles to it must not be used afterwards.
  node.remove_attribute(name);
  return node.append_attribute(name);
}

pugi::xml_attribute XmlExt::PrependAttribute(pugi::xml_node node, const char* name) {
  node.remove_attribute(name);
  return node.prepend_attribute(name);
}

// Unlike AddAttribute, an attribute already there keeps its value and position.
pugi::xml_attribute XmlExt::GetOrAddAttribute(pugi::xml_node node, const char* name) {
  pugi::xml_attribute attribute = node.attribute(name);
  return attribute ? attribute : AddAttribute(node, name);
}

std::optional<std::string> XmlExt::RemoveAttribute(pugi::xml_node node, std::string_view name) {
  if (!node || name.empty()) return std::nullopt;
  // pugixml needs a null-terminated name, which a string_view does not promise.
  const std::string key(name);
  pugi::xml_attribute attribute = node.attribute(key.c_str());
  if (!attribute) return std::nullopt;
  // Copied first, because the attribute's text goes away with it.
  std::string value = attribute.value();
  node.remove_attribute(attribute);
  return value;
}

DetachedNode XmlExt::RemoveChildByName(pugi::xml_node node, const char* name) {
  pugi::xml_node child = SelectChild(node, name);
  if (!child) return nullptr;
  DetachedNode copy = CopyOut(child);
  node.remove_child(child);
  return copy;
}

DetachedNode XmlExt::RemoveFromParent(pugi::xml_node node) {
  pugi::xml_node parent = node.parent();
  if (!parent) return nullptr;
  DetachedNode copy = CopyOut(node);
  parent.remove_child(node);
  return copy;
}

// Differs from RemoveFromParent for a node without a parent: that returns null, this still returns
// a document.
DetachedNode XmlExt::DetachClone(pugi::xml_node node) {
  DetachedNode copy = CopyOut(node);
  if (pugi::xml_node parent = node.parent()) parent.remove_child(node);
  return copy;
}

pugi::xml_attribute XmlExt::CopyAttribute(pugi::xml_node element,
                                          const pugi::xml_attribute& attribute) {
  pugi::xml_attribute target = GetOrAddAttribute(element, attribute.name());
  target.set_value(attribute.value());
  return target;
}

std::string XmlExt::ToXmlString(const pugi::xml_document& document) {
  return XmlText::SerializeWithoutDeclaration(document);
}

std::optional<Pair<std::string, std::string>> XmlExt::GetStringPair(
    const pugi::xml_attribute& attribute) {
  if (!attribute) return std::nullopt;
  std::string_view rest = attribute.value();
  std::string parts[2];
  int count = 0;
  while (count < 2) {
    const size_t at = rest.find_first_of(XmlNames::kVectorSeparators);
    // Empty parts are skipped, so leading or doubled separators do no harm: " 3;;4|5" gives "3"
    // and "4", and "5" is never read. With no separator left, substr takes the whole rest.
    if (const std::string_view part = rest.substr(0, at); !part.empty()) parts[count++] = part;
    // Must precede remove_prefix: npos + 1 wraps to 0, which would leave the rest unchanged and
    // repeat the last part. "7" stops here with one part and yields nothing.
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
  if (count < 2) return std::nullopt;
  return Pair<std::string, std::string>{std::move(parts[0]), std::move(parts[1])};
}

}  // namespace riposte
