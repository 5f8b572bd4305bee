#pragma once
// A cell of the list screens' main grid: a name and four texts, a mode, and four more texts read
// only for mode 1. Its check holds when either list-screen switch is on, when it has no
// condition, or when the layout flagged it.
#include <array>
#include <string>

#include <pugixml.hpp>

namespace riposte {

namespace grid_cell_names {
inline constexpr const char* kCell = "cell";
inline constexpr const char* kName = "name";
// The four texts after the name; the third is the item the cell stands for, the fourth its
// condition.
inline constexpr std::array<const char*, 4> kTexts = {"icon", "title", "item", "condition"};
inline constexpr const char* kMode = "mode";
inline constexpr std::array<const char*, 4> kLinkTexts = {"link", "linkIcon", "linkTitle", "text"};
}  // namespace grid_cell_names

struct GridCellRecord {
  static constexpr std::size_t kItemText = 2;
  static constexpr std::size_t kConditionText = 3;

  GridCellRecord() = default;
  explicit GridCellRecord(pugi::xml_node element);

  std::string name;
  std::array<std::string, 4> texts;
  int mode = 0;
  // Read only for mode 1; empty otherwise.
  std::array<std::string, 4> linkTexts;

  const std::string& Item() const { return texts[kItemText]; }
  const std::string& Condition() const { return texts[kConditionText]; }
  bool Check() const;
  bool Flag() const { return flag_; }
  void SetFlag(bool on) { flag_ = on; }

  // The two list-screen switches, off by default.
  static bool& ShowAllSwitch();
  static bool& UnlockAllSwitch();

 private:
  bool flag_ = false;
};

}  // namespace riposte
