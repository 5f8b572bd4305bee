#pragma once
// Names the meter code looks up in the game rules, and the hooks of its outside lookups.
#include <functional>
#include <optional>
#include <string>

namespace riposte {

class Fighter;

namespace meter_names {
// The two hit-meter rules of the game rules' table.
inline constexpr const char* kMeterTakenRule = "MeterTakenRule";
inline constexpr const char* kMeterGivenRule = "MeterGivenRule";
}  // namespace meter_names

struct MeterHooks {
  // The gauge kind of a component kind name (0 for an unknown name); none installed gives 0.
  std::function<int(const std::string& name)> gaugeKindFromName;
  // The gauge duration of the content record behind a spawned fighter's loadout source, or
  // none when the loadout, its source or the record is missing.
  std::function<std::optional<int>(const Fighter& fighter)> specialGaugeDuration;

  static void Install(MeterHooks hooks);
  static const MeterHooks& Current();
};

}  // namespace riposte
