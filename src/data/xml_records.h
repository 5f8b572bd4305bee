#pragma once
// pugixml's node and attribute records, read in place (the layout of pugixml 1.x as built by
// default: not compact, narrow characters): every handle operation is a call into the library,
// and the walks over the configuration test handles and follow links at every step. The reads
// only follow links and names; every change to a document still goes through the library.
// xml_walk_test compares each field read here with the library's own answer for every kind of
// node.
#include <bit>
#include <cstdint>

#include <pugixml.hpp>

#if PUGIXML_VERSION < 1100 || PUGIXML_VERSION >= 2000 || defined(PUGIXML_COMPACT) || \
    defined(PUGIXML_WCHAR_MODE)
#error "xml_walk reads the records of pugixml 1.x in its default build"
#endif

namespace riposte::xml_walk {

namespace record {
struct Attribute {
  std::uintptr_t header;
  const char* name;  // null: no name ("")
  const char* value;  // null: no value ("")
  const Attribute* previous;  // cyclic: the first one's is the last
  const Attribute* next;
};
struct Node {
  std::uintptr_t header;  // the node type in the low four bits
  const char* name;
  const char* value;
  const Node* parent;
  const Node* first_child;
  const Node* previous;  // cyclic: the first one's is the last
  const Node* next;
  const Attribute* first_attribute;
};
}  // namespace record

inline const record::Node* Of(pugi::xml_node node) {
  return std::bit_cast<const record::Node*>(node);
}
inline const record::Attribute* Of(pugi::xml_attribute attribute) {
  return std::bit_cast<const record::Attribute*>(attribute);
}
// The handle of a record (null: the empty handle), made without a call.
inline pugi::xml_node HandleOf(const record::Node* node) {
  return std::bit_cast<pugi::xml_node>(node);
}
inline pugi::xml_attribute HandleOf(const record::Attribute* attribute) {
  return std::bit_cast<pugi::xml_attribute>(attribute);
}
// The first child or attribute of a node, none for the empty handle.
inline const record::Node* FirstChild(pugi::xml_node node) {
  const record::Node* r = Of(node);
  return r != nullptr ? r->first_child : nullptr;
}
inline const record::Attribute* FirstAttribute(pugi::xml_node node) {
  const record::Node* r = Of(node);
  return r != nullptr ? r->first_attribute : nullptr;
}
inline const char* Name(const record::Node* node) { return node->name ? node->name : ""; }
inline const char* Name(const record::Attribute* a) { return a->name ? a->name : ""; }
inline const char* Value(const record::Attribute* a) { return a->value ? a->value : ""; }
inline pugi::xml_node_type Type(const record::Node* node) {
  return static_cast<pugi::xml_node_type>(node->header & 15u);
}

}  // namespace riposte::xml_walk
