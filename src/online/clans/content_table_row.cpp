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
  // The figures read on every plate: dark on the light selected one, white on the others.
  const float light = 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b;
  const engine::Color text = light > 0.6f ? engine::Color(0.12f, 0.08f, 0.03f, 1.0f) : engine::Color::white();
  for (const auto& label : {firstLabel, secondLabel, thirdLabel}) {
    if (label) label->set_color(text);
  }
}

}  // namespace riposte
