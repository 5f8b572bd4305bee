#pragma once
// Small steps of the walks that read the game constants. pugixml's handles are one pointer each,
// null when empty, and every operation on them (even the test for an empty handle) is a call
// into the library; the constants reader tests a handle at every step of every walk. Names
// looked for are never empty (an empty one would also match the nameless text nodes).
// The walks read the library's records in place (xml_records.h).
#include <cstddef>
#include <new>
#include <string_view>
#include <type_traits>

#include <pugixml.hpp>

#include "data/xml_first_match.h"
#include "data/xml_records.h"

namespace riposte::xml_walk {

// Whether the handle is not empty: what its operator bool answers, without the call.
using xml_first_match::Present;

// The first attribute of that name, or none: what element.attribute(name) answers.
inline pugi::xml_attribute Attribute(pugi::xml_node element, std::string_view name) {
  const record::Attribute* a = FirstAttribute(element);
  while (a != nullptr && !xml_first_match::NameIs(Name(a), name)) a = a->next;
  return HandleOf(a);
}

// The first child of that name, or none: what element.child(name) answers.
inline pugi::xml_node Child(pugi::xml_node element, std::string_view name) {
  const record::Node* c = FirstChild(element);
  while (c != nullptr && !xml_first_match::NameIs(Name(c), name)) c = c->next;
  return HandleOf(c);
}

// Calls f for each child of that name in order: what element.children(name) gives.
template <class F>
inline void ForEachChild(pugi::xml_node element, std::string_view name, F&& f) {
  for (const record::Node* c = FirstChild(element); c != nullptr; c = c->next) {
    if (xml_first_match::NameIs(Name(c), name)) f(HandleOf(c));
  }
}

// Up to N handles kept in place, for a walk that counts a list and then reads it. No handle is
// made until one is kept (even an empty handle is made by a call).
template <std::size_t N>
class KeptNodes {
 public:
  KeptNodes() {}
  // Keeps the node while there is room; counts it in any case.
  void Offer(pugi::xml_node node) {
    if (count_ < N) new (&nodes_[count_]) pugi::xml_node(node);
    ++count_;
  }
  std::size_t count() const { return count_; }
  // Whether every node offered was kept.
  bool complete() const { return count_ <= N; }
  const pugi::xml_node& operator[](std::size_t i) const { return nodes_[i]; }

 private:
  static_assert(std::is_trivially_copyable_v<pugi::xml_node>);
  std::size_t count_ = 0;
  union {
    pugi::xml_node nodes_[N];
  };
};

// Reads each child of that name, in order, into a list reserved for all of them first (its
// entries are large, and a growing list would move them all). The walk that counts them keeps
// the first N, so that only a long list is walked twice.
template <std::size_t N, class List, class Read>
void ReadCountedChildren(pugi::xml_node element, std::string_view name, List& list, Read&& read) {
  KeptNodes<N> kept;
  ForEachChild(element, name, [&](pugi::xml_node c) { kept.Offer(c); });
  if (kept.count() == 0) return;
  list.reserve(list.size() + kept.count());
  if (kept.complete()) {
    for (std::size_t i = 0; i < kept.count(); ++i) read(kept[i]);
    return;
  }
  ForEachChild(element, name, read);
}

// Whether two names (texts ending in a null) are equal; most differ in their first letter,
// which is tested without a call.
inline bool SameName(const char* a, const char* b) {
  return a[0] == b[0] && std::strcmp(a, b) == 0;
}

}  // namespace riposte::xml_walk
