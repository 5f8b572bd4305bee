/*
 * Turns a raid entry into label texts for the facts view and the three stat rows. The Fill methods
 * return early when data is missing and leave the remaining labels alone, so Clear or Reset has to
 * run before another raid is shown. RaidStatRows hands each row the raid's scale, its own record,
 * the last record as the top and the raid's level, and Refresh then builds the row from them.
 */
#include "fight_view/raid_panels.h"

#include <cmath>

#include "core/services/game_content.h"
#include "data/content_service.h"
#include "fight/loadout/fighter_loadout.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/number_format.h"
#include "ui/text/number_text.h"
#include "ui/text/text_formatter.h"
#include "ui/ui_palette.h"

namespace riposte {
namespace {

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

void ClearLabel(const engine::Ref<LabelAlias>& label) {
  if (!label) return;
  label->set_color(UiPalette::TextColor());
  label->Clear();
}

// The picture of a stat's content record: its first non-empty picture name.
std::string IconOf(const std::string& contentName) {
  const auto content = GameContent::Service();
  const LootContainerDef* record = content ? content->FindRecord(contentName) : nullptr;
  if (!record) return {};
  return !record->iconName.empty() ? record->iconName : record->imageName;
}

// Cuts the fraction off towards zero: base 10, factor 1.5 and value 3 make 14.5, shown as 14.
int32_t Scaled(float base, float factor, float value) { return static_cast<int32_t>(std::trunc(base + factor * value)); }

}  // namespace

std::string RaidPanelTexts::FormatDuration(int64_t seconds) {
  DurationFormat format;
  format.showDays = false;
  format.alwaysShowHours = true;
  format.separator = kDurationSeparator;
  format.secondsPlain = false;
  format.minutesPlain = false;
  format.hoursPlain = false;
  format.daysPlain = false;
  format.maxParts = 3;
  // A raid of a day or more shows the hours within its last day.
  const int64_t withinDay = seconds < 0 ? seconds : seconds % kSecondsPerDay;
  // 90000 seconds arrive here as 3600, one hour. A negative duration is passed on unreduced.
  return std::string(kDurationPrefix) + TextFormatter::FormatDuration(withinDay, format);
}

// --- StatRow ---

void StatRow::Reset() {
  current_.reset();
  top_.reset();
  levelLimit_ = 0;
  if (titleLabel) {
    ClearLabel(titleLabel);
    // ComposeTitle relies on this mode for its markers, so a row needs a Reset before its first
    // Refresh.
    titleLabel->SetMode(1);
  }
  ClearLabel(valueLabel);
  if (icon) {
    icon->SetPath("");
    icon->gameObject()->SetActive(false);
  }
}

void StatRow::SetScale(float base, float factor) {
  base_ = base;
  factor_ = factor;
  // Reset empties the icon's path, so the kind's sprite is put back here; the icon's object stays
  // inactive until Refresh. A kind outside the table leaves the path alone.
  if (icon && kind >= 0 && kind < static_cast<int32_t>(RaidPanelTexts::kKindSprites.size())) {
    icon->SetPath(RaidPanelTexts::kKindSprites[static_cast<std::size_t>(kind)]);
  }
}

void StatRow::ComposeTitle() {
  if (!titleLabel || kind < 0 || kind >= static_cast<int32_t>(RaidPanelTexts::kKindTitles.size())) return;
  // Reset puts the title in block mode, which translates only what stands between markers.
  const std::string marker(1, LabelAlias::kBlockMarker);
  titleLabel->SetAlias(marker + RaidPanelTexts::kKindTitles[static_cast<std::size_t>(kind)] + marker);
}

void StatRow::Refresh() {
  // A row without a record stays as Reset left it, icon hidden: with two stats the third row shows
  // nothing.
  if (!current_) return;
  if (icon) icon->gameObject()->SetActive(true);
  ComposeTitle();
  const std::string iconName = IconOf(current_->contentName);
  const int32_t x = Scaled(base_, factor_, current_->value);
  // Without a top record next equals x, which rules out the arrow below.
  const int32_t next = top_ ? Scaled(base_, factor_, top_->value) : x;
  std::string text;
  if (!iconName.empty()) {
    text = std::string(RaidPanelTexts::kIconOpen) + iconName + RaidPanelTexts::kIconSize + "0.85" +
           RaidPanelTexts::kIconClose;
  }
  text += RaidPanelTexts::kValueSeparator + NumberText::Format(x);
  // The scaled whole numbers are compared, so a gain lost in truncation gets no arrow. With base 0
  // and factor 10, a value of 1.5 against a top of 2 shows 15, the arrow and 20, but only for kind
  // 2 and a record level below the limit.
  if (x != next && kind == 2 && current_->level < levelLimit_) text += RaidPanelTexts::kArrow + NumberText::Format(next);
  if (valueLabel) valueLabel->SetText(text);
}

// --- RaidInfoPanel ---

void RaidInfoPanel::Clear() {
  if (headerLabel) {
    headerLabel->SetAlias(RaidPanelTexts::kHeaderAlias);
    headerLabel->set_color(UiPalette::TextColor());
  }
  ClearLabel(bossHealthLabel);
  ClearLabel(levelLabel);
  ClearLabel(noteLabel);
  ClearLabel(durationLabel);
  if (bar) {
    bar->SetRange(0.0f, 1.0f);
    bar->SetValue(1.0f);
  }
}

void RaidInfoPanel::ShowDuration(const RaidEntry& entry) {
  if (durationLabel) durationLabel->SetText(RaidPanelTexts::FormatDuration(entry.duration));
}

void RaidInfoPanel::Fill(const RaidEntry* entry) {
  if (!entry) return;
  ShowDuration(*entry);
  if (levelLabel) {
    levelLabel->SetText(StringUtils::ReplaceAll(RaidPanelTexts::kLevelFormat, "{0}", engine::FormatInt(entry->level)));
  }
  const FightSetupPtr& setup = entry->setup;
  // Duration and level are already shown by now; only the boss's health and the note need an
  // opponent.
  if (!setup || setup->CountOpponents() <= 0 || setup->opponents.empty() || !setup->opponents.front()) return;
  if (bossHealthLabel) bossHealthLabel->SetText(NumberText::Format(setup->opponents.front()->GetBarHealth()));
  if (!setup->extraOpponents.empty() && noteLabel) noteLabel->SetAlias(RaidPanelTexts::kNoteAlias);
}

// --- RaidStatRows ---

void RaidStatRows::Reset() {
  for (StatRow& row : rows) row.Reset();
}

void RaidStatRows::Fill(const RaidEntry* entry) {
  if (!entry || !entry->setup) return;
  // Done before the check for stats, so the rows get their scale and sprite even when the raid has
  // none.
  for (StatRow& row : rows) row.SetScale(entry->statBase, entry->statFactor);
  if (entry->stats.empty()) return;
  // The last record counts as the top without any comparison, so stats must be listed in rising
  // order.
  const RaidStatRecord& top = entry->stats.back();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    StatRow& row = rows[i];
    // Rows past the end are given no record, or Refresh would draw the one left from an earlier
    // raid.
    row.SetCurrent(i < entry->stats.size() ? std::optional<RaidStatRecord>(entry->stats[i]) : std::nullopt);
    row.SetTop(top);
    row.SetLimit(entry->level);
    row.Refresh();
  }
}

}  // namespace riposte
