#pragma once
// One content entry of a catalogue product or group: what it holds (an item, reward or value),
// read from one element, with the name of the content or group it came from. Main thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

struct CatalogEntry {
  CatalogEntry() = default;
  // The element's name is the entry's kind; its id and amount attributes (amount 1 by default).
  CatalogEntry(pugi::xml_node element, std::string context);

  std::string Kind;
  std::string Id;
  int64_t Amount = 1;
  std::string Context;
  // The place among its owner's entries, from 0.
  int32_t Number = 0;
};

// A named group of entries of the catalogue file.
struct ShopGroup {
  std::string Name;
  std::vector<CatalogEntry> Entries;
};

}  // namespace riposte
