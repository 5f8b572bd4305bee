#include "online/clans/content_table_row.h"

#include "platform/engine/number_format.h"

namespace riposte {

void ContentTableRow::Set(const ContentTableEntry& entry) {
  if (firstLabel) firstLabel->SetText(engine::FormatInt(entry.id));
  if (secondLabel) secondLabel->SetText(kSecondPrefix + engine::FormatInt(entry.second));
  if (thirdLabel) thirdLabel->SetText(kThirdPrefix + engine::FormatInt(entry.third));
}

void ContentTableRow::SetColour(const engine::Color& colour) {
  if (background) background->set_color(colour);
}

}  // namespace riposte
