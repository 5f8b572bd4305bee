/*
 * Fills a grid cell from the attributes of an XML element, with defaults for absent ones.
 */
#include "quests/grid_cell_record.h"

#include "data/xml_utils.h"

namespace riposte {
namespace g = grid_cell_names;

GridCellRecord::GridCellRecord(pugi::xml_node element)
    : name(XmlUtils::GetString(element.attribute(g::kName), "")),
      mode(XmlUtils::GetInt(element.attribute(g::kMode), 0)) {
  for (size_t i = 0; i < values.size(); ++i) {
    values[i] = XmlUtils::GetFloat(element.attribute(g::kValues[i]), 0.0f);
  }
  // An absent mode reads as 0, so link attributes on such a cell are ignored and those fields keep
  // their empty defaults.
  if (mode != 1) return;
  secondName = XmlUtils::GetString(element.attribute(g::kSecondName), "");
  for (size_t i = 0; i < secondValues.size(); ++i) {
    secondValues[i] = XmlUtils::GetFloat(element.attribute(g::kSecondValues[i]), 0.0f);
  }
  text = XmlUtils::GetString(element.attribute(g::kText), "");
}

}  // namespace riposte
