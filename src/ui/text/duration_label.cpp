/*
 * Turns a stored count of seconds into label text. A new count, whether set or ticked down, passes
 * through Refresh, which formats it and hands the result to LabelAlias as its alias. Awake and
 * OnDestroy pair the subscriptions to the hub's tick and to language changes, with one flag that
 * keeps a repeated call from doubling them.
 */
#include "ui/text/duration_label.h"

#include "foundation/event_hub.h"
#include "platform/engine/number_format.h"
#include "ui/text/localization.h"

namespace riposte {

void DurationLabel::SetSeconds(int64_t seconds) {
  // The count starts at 0, so setting 0 on a new label returns here without a refresh.
  if (seconds == seconds_) return;
  seconds_ = seconds;
  Refresh();
}

std::string DurationLabel::FormatText() const {
  return TextFormatter::FormatDuration(seconds_, showSeconds, showMinutes, showHours, showDays,
                                       alwaysShowDays, alwaysShowHours, separatorText, daysText,
                                       separatorAfterDays, secondsPlain, minutesPlain, hoursPlain,
                                       daysPlain, hoursText, minutesText, secondsText, maxParts);
}

void DurationLabel::Refresh() {
  const std::string text = FormatText();
  // In mode 1 the alias is shown as it stands outside marked blocks. The mode is set first, since
  // in mode 0 SetAlias would look the formatted duration up as a key.
  SetMode(1);
  SetAlias(text);
  // The label keeps its last text for an empty alias; a duration with no part shows nothing.
  if (text.empty() && !GetText().empty()) TextEx::SetText("");
}

void DurationLabel::SetSeparatorAlias(const std::string& alias) {
  separator_alias_ = alias;
  separatorText = Localization::Get(alias);
}

void DurationLabel::SetDaysAlias(const std::string& alias) {
  days_alias_ = alias;
  daysText = Localization::Get(alias);
}

void DurationLabel::SetHoursAlias(const std::string& alias) {
  hours_alias_ = alias;
  hoursText = Localization::Get(alias);
}

void DurationLabel::SetMinutesAlias(const std::string& alias) {
  minutes_alias_ = alias;
  minutesText = Localization::Get(alias);
}

void DurationLabel::SetSecondsAlias(const std::string& alias) {
  seconds_alias_ = alias;
  secondsText = Localization::Get(alias);
}

void DurationLabel::Tick() {
  // A count of 1 drops to 0 and is shown; later ticks stop here, so the count never goes below
  // zero by ticking.
  if (seconds_ <= 0) return;
  --seconds_;
  Refresh();
}

void DurationLabel::Relocalize() {
  // Copies: each setter stores the alias again.
  if (!separator_alias_.empty()) SetSeparatorAlias(std::string(separator_alias_));
  // A unit without an alias keeps its present text, be it the default or one assigned directly.
  if (!days_alias_.empty()) SetDaysAlias(std::string(days_alias_));
  if (!hours_alias_.empty()) SetHoursAlias(std::string(hours_alias_));
  if (!minutes_alias_.empty()) SetMinutesAlias(std::string(minutes_alias_));
  if (!seconds_alias_.empty()) SetSecondsAlias(std::string(seconds_alias_));
}

void DurationLabel::Awake() {
  LabelAlias::Awake();
  if (listening_) return;
  // The hub is kept so that OnDestroy removes the listener from the same one. Without a hub the
  // label gets no ticks but still follows language changes.
  hub_ = EventHub::Instance();
  if (hub_) hub_->AddListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &DurationLabel::OnHubTick));
  Localization::LanguageChanged().Add(this, &DurationLabel::Relocalize);
  listening_ = true;
}

void DurationLabel::OnDestroy() {
  LabelAlias::OnDestroy();
  if (!listening_) return;
  if (hub_) hub_->RemoveListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &DurationLabel::OnHubTick));
  Localization::LanguageChanged().Remove(this, &DurationLabel::Relocalize);
  hub_ = nullptr;
  listening_ = false;
}

std::string DurationLabel::DumpState() const {
  return LabelAlias::DumpState() + " seconds=" + engine::FormatInt(seconds_);
}

}  // namespace riposte
