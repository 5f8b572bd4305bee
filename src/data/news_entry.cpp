/*
 * Matches a target exactly, against the entry's own first, then its buttons', whose empty targets
 * never count.
 */
#include "data/news_entry.h"

namespace riposte {

bool NewsEntry::Targets(std::string_view target) const {
  if (shopTarget && *shopTarget == target) return true;
  for (const NewsButton& button : buttons) {
    if (!button.shopTarget.empty() && button.shopTarget == target) return true;
  }
  return false;
}

}  // namespace riposte
