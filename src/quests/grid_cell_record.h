#pragma once
// A cell of a quest's grid layout: a name and four numbers; a cell of mode 1 also names a second
// cell, with two more numbers and a text.
#include <array>
#include <string>

#include <pugixml.hpp>

namespace riposte {

namespace grid_cell_names {
inline constexpr const char* kCell = "cell";
inline constexpr const char* kName = "name";
inline constexpr std::array<const char*, 4> kValues = {"x", "y", "w", "h"};
inline constexpr const char* kMode = "mode";
inline constexpr const char* kSecondName = "link";
inline constexpr std::array<const char*, 2> kSecondValues = {"lx", "ly"};
inline constexpr const char* kText = "text";
}  // namespace grid_cell_names

struct GridCellRecord {
  GridCellRecord() = default;
  explicit GridCellRecord(pugi::xml_node element);

  std::string name;
  std::array<float, 4> values{};
  int mode = 0;
  // Read only for mode 1; empty and 0 otherwise.
  std::string secondName;
  std::array<float, 2> secondValues{};
  std::string text;
};

}  // namespace riposte
