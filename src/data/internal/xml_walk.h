#pragma once
// Small steps of the walks that read the game constants: one walk over an element's children or
// attributes where a lookup per name would go over them again. Names looked for are never empty
// (an empty one would also match the nameless text nodes).
#include <cstddef>
#include <cstring>
#include <string_view>

#include <pugixml.hpp>

#include "data/xml_first_match.h"

namespace riposte::xml_walk {

// The first attribute of that name, or none: what element.attribute(name) answers.
inline pugi::xml_attribute Attribute(pugi::xml_node element, std::string_view name) {
  pugi::xml_attribute a = element.first_attribute();
  while (a && !xml_first_match::NameIs(a.name(), name)) a = a.next_attribute();
  return a;
}

// The first child of that name, or none: what element.child(name) answers.
inline pugi::xml_node Child(pugi::xml_node element, std::string_view name) {
  pugi::xml_node c = element.first_child();
  while (c && !xml_first_match::NameIs(c.name(), name)) c = c.next_sibling();
  return c;
}

// Calls f for each child of that name in order: what element.children(name) gives.
template <class F>
inline void ForEachChild(pugi::xml_node element, std::string_view name, F&& f) {
  for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
    if (xml_first_match::NameIs(c.name(), name)) f(c);
  }
}

// Up to N handles kept, for a walk that counts a list and then reads it.
template <std::size_t N>
class KeptNodes {
 public:
  // Keeps the node while there is room; counts it in any case.
  void Offer(pugi::xml_node node) {
    if (count_ < N) nodes_[count_] = node;
    ++count_;
  }
  std::size_t count() const { return count_; }
  // Whether every node offered was kept.
  bool complete() const { return count_ <= N; }
  const pugi::xml_node& operator[](std::size_t i) const { return nodes_[i]; }

 private:
  std::size_t count_ = 0;
  pugi::xml_node nodes_[N];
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
