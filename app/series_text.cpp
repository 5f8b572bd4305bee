/*
 * Turns a set-up key into one line of text about a series stage, going from the key to its set-up
 * and from there to the series entry.
 */
#include "app/series_text.h"

#include <memory>

#include "content/config/fight_modifier.h"
#include "fight/setup/fight_setup.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "platform/engine/number_format.h"

namespace riposte::app {

std::optional<std::string> DescribeSeriesStage(const std::string& key) {
  const FightSetupPtr setup = GameData::FindByKeyText(key);
  if (!setup || !setup->key) return std::nullopt;
  const auto series = std::dynamic_pointer_cast<FightSeriesEntry>(GameData::FindEntryForKey(*setup->key));
  if (!series || !series->HasDraw()) return std::nullopt;
  // The index counts from 0 and the text from 1: index 2 of 5 fights reads "stage 3 of 5".
  std::string text = "series " + series->GetKey() + ", attempt " + engine::FormatInt(series->GetAttempt()) +
                     ": stage " + engine::FormatInt(setup->index + 1) + " of " +
                     engine::FormatInt(series->GetFightCount()) + " against ";
  std::string names;
  for (const LoadoutPtr& opponent : setup->pendingOpponents) {
    if (!names.empty()) names += ", ";
    names += opponent->auxText.empty() ? opponent->textD : opponent->auxText + " (" + opponent->textD + ")";
  }
  text += names.empty() ? "nobody drawn" : names;
  std::string items;
  const size_t index = static_cast<size_t>(setup->index);
  // A negative index, or a stage with no item list, just leaves the items out of the text.
  if (setup->index >= 0 && index < series->GetStageItems().size()) {
    for (const FightModifierPtr& item : series->GetStageItems()[index]) {
      const char* id = item->GetSource().GetElement().attribute("id").value();
      // Items whose source has no id are skipped, so no gap shows between commas.
      if (*id == '\0') continue;
      if (!items.empty()) items += ", ";
      items += id;
    }
  }
  if (!items.empty()) text += "; items " + items;
  return text;
}

}  // namespace riposte::app
