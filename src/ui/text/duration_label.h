#pragma once
// A label that counts down: it keeps a number of seconds, lowers it by one on every tick of the
// event hub's once-per-second clock (also while inactive) and shows it through
// TextFormatter::FormatDuration with its own settings and translated unit texts.
#include <cstdint>
#include <string>

#include "foundation/event_behaviour.h"
#include "ui/text/label_alias.h"
#include "ui/text/text_formatter.h"

namespace riposte {

class EventHub;

class DurationLabel : public LabelAlias {
 public:
  static constexpr const char* kDefaultSeparator = " ";
  static constexpr const char* kDefaultDaysUnit = "d";

  bool showSeconds = true;
  bool showMinutes = true;
  bool showHours = true;
  bool showDays = false;
  bool secondsPlain = true;
  bool minutesPlain = true;
  bool hoursPlain = true;
  bool daysPlain = true;
  bool separatorAfterDays = true;
  // -1 shows nothing until set.
  int32_t maxParts = -1;
  bool alwaysShowDays = false;
  bool alwaysShowHours = false;
  std::string separatorText = kDefaultSeparator;
  std::string daysText = kDefaultDaysUnit;
  std::string hoursText;
  std::string minutesText;
  std::string secondsText;

  // Refreshes only when the value changes.
  void SetSeconds(int64_t seconds);
  int64_t GetSeconds() const { return seconds_; }
  void Refresh();
  // The formatted text of the stored seconds (what Refresh shows).
  std::string FormatText() const;

  // Store the alias and translate it now; the label changes at the next refresh.
  void SetSeparatorAlias(const std::string& alias);
  void SetDaysAlias(const std::string& alias);
  void SetHoursAlias(const std::string& alias);
  void SetMinutesAlias(const std::string& alias);
  void SetSecondsAlias(const std::string& alias);
  const std::string& GetSeparatorAlias() const { return separator_alias_; }
  const std::string& GetDaysAlias() const { return days_alias_; }
  const std::string& GetHoursAlias() const { return hours_alias_; }
  const std::string& GetMinutesAlias() const { return minutes_alias_; }
  const std::string& GetSecondsAlias() const { return seconds_alias_; }

  void Tick();
  void Relocalize();

  void Awake() override;
  void OnDestroy() override;
  std::string DumpState() const override;

 private:
  void OnHubTick(HubEvent&) { Tick(); }

  int64_t seconds_ = 0;
  std::string separator_alias_;
  std::string days_alias_;
  std::string hours_alias_;
  std::string minutes_alias_;
  std::string seconds_alias_;
  engine::Ref<EventHub> hub_;
  bool listening_ = false;
};

}  // namespace riposte
