/*
 * Fills a grid cell from its element's attributes and answers its check, which two switches shared
 * by all cells can override.
 */
#include "content/config/grid_cell_record.h"

#include "data/xml_utils.h"

namespace riposte {
namespace g = grid_cell_names;

GridCellRecord::GridCellRecord(pugi::xml_node element)
    : name(XmlUtils::GetString(element.attribute(g::kName), "")) {
  for (size_t i = 0; i < texts.size(); ++i) {
    texts[i] = XmlUtils::GetString(element.attribute(g::kTexts[i]), "");
  }
  mode = XmlUtils::GetInt(element.attribute(g::kMode), 0);
  // The link texts stay empty in other modes, even when their attributes are written.
  if (mode != 1) return;
  for (size_t i = 0; i < linkTexts.size(); ++i) {
    linkTexts[i] = XmlUtils::GetString(element.attribute(g::kLinkTexts[i]), "");
  }
}

bool GridCellRecord::Check() const {
  return ShowAllSwitch() || UnlockAllSwitch() || Condition().empty() || flag_;
}

// Returned by reference so that callers can set it.
bool& GridCellRecord::ShowAllSwitch() {
  static bool on = false;
  return on;
}

bool& GridCellRecord::UnlockAllSwitch() {
  static bool on = false;
  return on;
}

}  // namespace riposte
