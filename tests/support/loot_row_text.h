#pragma once
// What a loot row shows, as text: "picture count" per icon in order, joined by "; " (an icon
// without a count shows its picture alone).
#include <string>

#include "fight_view/reward_panels.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"

namespace riposte::testing {

inline std::string LootRowText(const ItemIconSpawner& row) {
  std::string out;
  for (const auto& entry : row.GetEntries()) {
    if (!entry) continue;
    if (!out.empty()) out += "; ";
    out += entry->icon ? entry->icon->GetPath() : std::string("<no icon>");
    if (entry->amountLabel && entry->amountLabel->gameObject()->activeSelf()) out += " " + entry->amountLabel->GetText();
  }
  return out;
}

}  // namespace riposte::testing
