#pragma once
// The elements of a parsed document in document order, walked without recursion (a fuzzed
// document may nest as deep as its bytes allow), at most the given number.
#include <cstddef>
#include <vector>

#include <pugixml.hpp>

namespace riposte::testing {

inline std::vector<pugi::xml_node> DocumentElements(const pugi::xml_document& doc, std::size_t most) {
  std::vector<pugi::xml_node> elements;
  for (pugi::xml_node node = doc.first_child(); node && elements.size() < most;) {
    if (node.type() == pugi::node_element) elements.push_back(node);
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling()) node = node.parent();
    if (node) node = node.next_sibling();
  }
  return elements;
}

}  // namespace riposte::testing
