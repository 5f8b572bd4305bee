#pragma once
// The profile's counters seen by their definitions: a count never leaves 0..maximum where the
// definition has a maximum, and only configured definitions are counted. Main thread.
#include <cstdint>
#include <string>

namespace riposte {

class PlayerProfile;

class DefinitionCounters {
 public:
  explicit DefinitionCounters(PlayerProfile& profile) : profile_(profile) {}
  // 0 for an unknown id.
  int32_t Get(const std::string& id) const;
  // Clamped to the definition's range; false (nothing changed) for an id no definition has.
  bool Set(const std::string& id, int32_t value);
  bool AddById(const std::string& id, int32_t delta);

 private:
  PlayerProfile& profile_;
};

}  // namespace riposte
