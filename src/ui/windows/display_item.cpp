/*
 * Turns the ids on a display line into a remaining time, using the lookups of the current UiHosts,
 * and leaves the seconds in count.
 */
#include "ui/windows/display_item.h"

#include <algorithm>

#include "ui/ui_hosts.h"
#include "ui/ui_palette.h"

namespace riposte {
namespace {

const DisplayItem::Sources& InstalledSources() {
  return UiHosts::Current().displayItemTimes;
}

}  // namespace

DisplayItem::DisplayItem(std::string title_, std::string text_, std::string itemId_, std::string entryId_, int count_,
                         int kind_, std::any item_, std::any extra_, int number_, std::any entry_)
    : title(std::move(title_)),
      text(std::move(text_)),
      itemId(std::move(itemId_)),
      entryId(std::move(entryId_)),
      kind(kind_),
      count(count_),
      item(std::move(item_)),
      entry(std::move(entry_)),
      extra(std::move(extra_)),
      number(number_),
      colour(UiPalette::DefaultColor()) {}

// The item id is asked first; the entry id is tried when that gives no value, so an item with 0
// seconds left does not fall through to the entry.
bool DisplayItem::Resolve() {
  if (itemId.empty() && entryId.empty()) return true;
  const Sources& s = InstalledSources();
  std::optional<std::int64_t> left;
  if (!itemId.empty() && s.itemTimeLeft) left = s.itemTimeLeft(itemId);
  if (!left && !entryId.empty() && s.entryTimeLeft) left = s.entryTimeLeft(entryId);
  // Nothing found and negative times both become 0: -5 gives count 0 and the answer false.
  const std::int64_t seconds = left ? std::max<std::int64_t>(0, *left) : 0;
  count = static_cast<int>(std::min<std::int64_t>(seconds, 2147483647));
  resolved = true;
  return count != 0;
}

}  // namespace riposte
