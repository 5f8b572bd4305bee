#pragma once
// Names the meter code looks up in the game rules, and the hooks of its outside lookups.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace riposte {

class Fighter;

namespace meter_names {
// The two hit-meter rules of the game rules' table.
inline constexpr const char* kMeterTakenRule = "MeterTakenRule";
inline constexpr const char* kMeterGivenRule = "MeterGivenRule";
// The gauges by name, as indicator actions and rule statuses name them: the punch, kick, block
// and special buttons' gauges and the round banner's.
struct GaugeName {
  const char* name;
  int kind;
};
inline constexpr GaugeName kGaugeNames[] = {
    {"punch", 9}, {"kick", 10}, {"block", 11}, {"special", 13}, {"banner", 14}};
// The kind of a gauge name; 0 for any other name.
int GaugeKindOf(std::string_view name);
}  // namespace meter_names

struct MeterHooks {
  // The gauge kind of a name (0 for an unknown name); none installed reads the gauge names.
  std::function<int(const std::string& name)> gaugeKindFromName;
  // The gauge duration of the content record behind a spawned fighter's loadout source, or
  // none when the loadout, its source or the record is missing; none installed reads the
  // content index (the item's number) through the game's content service.
  std::function<std::optional<int>(const Fighter& fighter)> specialGaugeDuration;

  // The installed hooks (`FightGameHosts::meter`).
  static const MeterHooks& Current();
  // The hooks with each empty part at its default.
  static MeterHooks WithDefaults(MeterHooks hooks);
};

}  // namespace riposte
