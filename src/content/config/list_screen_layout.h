#pragma once
// The list screens' layout: two grids of cells and the shop entries they offer, read from the
// configuration's layout section once the shop catalogue is loaded. The central game object
// holds it; the list screens' navigation reads the kept section again.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "content/config/grid_cell_record.h"

namespace riposte {

class ShopItem;

namespace list_screen_names {
inline constexpr const char* kSection = "listScreenLayout";  // the configuration's section
inline constexpr const char* kMainGrid = "mainGrid";
inline constexpr const char* kSideGrid = "sideGrid";
inline constexpr const char* kShop = "shop";
inline constexpr const char* kSize = "size";
inline constexpr const char* kList = "list";
inline constexpr const char* kColumns = "columns";
inline constexpr const char* kRows = "rows";
inline constexpr const char* kOption = "option";
inline constexpr const char* kShopEntry = "entry";
inline constexpr const char* kShopName = "name";
inline constexpr const char* kShopValues = "values";
// The side grid's cells: a name and two texts.
inline constexpr const char* kSideSecond = "icon";
inline constexpr const char* kSideThird = "title";
}  // namespace list_screen_names

// A cell of the side grid.
struct GridCellTexts {
  GridCellTexts() = default;
  explicit GridCellTexts(pugi::xml_node element);
  std::string Name, SecondText, ThirdText;
};

class ListScreenLayout {
 public:
  static constexpr int kDefaultColumns = 11;
  static constexpr int kDefaultRows = 3;
  // The section is outside input: a grid holds at most this many slots and the shop this many
  // entries; more is a configuration fault.
  static constexpr std::size_t kMaxSlots = 4096;
  static constexpr std::size_t kMaxShopEntries = 1024;

  // Builds the record from the configuration element that holds the layout section; throws
  // ConfigError when a required part is missing, a list overflows its grid or a shop entry names
  // no product.
  explicit ListScreenLayout(pugi::xml_node configuration);

  // The configuration reader hands the section here; a copy is kept under a configuration root
  // of its own for the build after the shop catalogue (none until a section was handed).
  static void KeepSection(pugi::xml_node section);
  static pugi::xml_node KeptConfiguration();
  static void ForgetKeptSection();

  pugi::xml_node GetElement() const { return element_; }
  void SetElement(pugi::xml_node element) { element_ = element; }
  // Flags the cells whose check fails, then gives the grid.
  std::vector<std::optional<GridCellRecord>>& GetMainCells();
  const std::vector<std::optional<GridCellTexts>>& GetSideCells() const { return sideCells_; }
  const std::vector<std::shared_ptr<ShopItem>>& GetShopEntries() const { return shopEntries_; }
  void GetMainGrid(int& columns, int& rows, int& option) const;
  void GetSideGrid(int& columns, int& rows, int& option) const;
  // The first cell whose item text equals the text; empty slots are skipped.
  const GridCellRecord* FindMainCell(std::string_view item) const;

 private:
  pugi::xml_node element_;
  std::vector<std::optional<GridCellRecord>> mainCells_;
  std::vector<std::optional<GridCellTexts>> sideCells_;
  std::vector<std::shared_ptr<ShopItem>> shopEntries_;
  int mainColumns_ = kDefaultColumns, mainRows_ = kDefaultRows, mainOption_ = 0;
  int sideColumns_ = kDefaultColumns, sideRows_ = kDefaultRows, sideOption_ = 0;
};

// The eight slot categories of the inventory screen.
struct InventorySlots {
  static constexpr int kCount = 8;
  static std::optional<std::string> GetCategoryName(int slot);
};

}  // namespace riposte
