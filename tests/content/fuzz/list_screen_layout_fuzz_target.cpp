// The list-screen layout section (the master document a download may replace): any document
// builds or fails with a configuration error, and the grids never hold more slots than allowed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <pugixml.hpp>

#include "content/config/list_screen_layout.h"
#include "content/items/shop_catalog.h"
#include "data/config_error.h"

namespace riposte::testing {

// Parses the bytes as XML, builds a layout from the root element and aborts when the built object
// breaks a size or cell rule. Oversized or unparsable input returns before any layout exists. The
// shop catalogue is filled once beforehand and shared by later runs.
int FuzzListScreenLayout(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  // The static initialiser runs on the first input that parses, and its products document is
  // static too, so the nodes outlive the lambda.
  static const bool catalogue = [] {
    static pugi::xml_document products;
    products.load_string(R"(<products><product id="blade" category="weapon" coins="100"/>
        <product id="shield" category="armor" coins="80"/></products>)");
    return ShopCatalog::Instance().Load(products.document_element());
  }();
  (void)catalogue;
  try {
    ListScreenLayout layout(document.document_element());
    int columns = 0, rows = 0, option = 0;
    layout.GetMainGrid(columns, rows, option);
    auto& cells = layout.GetMainCells();
    // Both factors are widened before multiplying, so a large grid cannot overflow int here.
    if (cells.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) std::abort();
    if (cells.size() > ListScreenLayout::kMaxSlots) std::abort();
    for (const auto& cell : cells) {
      // A null cell is allowed; only a filled one has to pass its own check.
      if (cell && !cell->Check()) std::abort();
    }
    layout.GetSideGrid(columns, rows, option);
    if (layout.GetSideCells().size() > ListScreenLayout::kMaxSlots) std::abort();
    if (layout.GetShopEntries().size() > ListScreenLayout::kMaxShopEntries) std::abort();
    (void)layout.FindMainCell("blade");
  } catch (const ConfigError&) {
  }
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_LIST_SCREEN_LAYOUT
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzListScreenLayout(data, size);
}
#endif
