/*
 * Fills a bonus cell: the record's kind picks the icon, and its factor goes into the label as a
 * whole percentage.
 */
#include "online/clans/bonus_percent_item.h"

#include <cmath>

#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "ui/text/localization.h"

namespace riposte {

// Rounds to the nearest whole number, halves away from zero: 0.256 gives 26.
int64_t BonusPercentItem::Percent(float factor) { return std::lround(factor * 100.0f); }

void BonusPercentItem::Set(const std::any& data) {
  const auto* bonus = std::any_cast<BonusRecord>(&data);
  if (!bonus) {
    Log::Error("Bonus item: the data is no bonus record");
    return;
  }
  if (icon && bonus->kind >= 0 && bonus->kind < 4) icon->SetPath(kIcons[bonus->kind]);
  if (valueLabel) valueLabel->SetText(Localization::Get(kAlias, {engine::FormatInt(Percent(bonus->factor))}));
}

}  // namespace riposte
