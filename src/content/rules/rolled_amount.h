#pragma once
// An amount drawn around a base value each time it is needed, keeping the base as its mean over
// many draws, then rounded to a round number. A record without a base takes its value once from
// the named level table at the player's level, times its scale.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "content/config/kind_coded_record.h"

namespace riposte {

class RolledAmount : public KindCodedRecord {
 public:
  static constexpr std::int32_t kKind = 3;
  RolledAmount() : KindCodedRecord(kKind) {}
  explicit RolledAmount(pugi::xml_node element);

  // Resolves a deferred value; false (logged, still deferred) when the named table is there but
  // no player is, so the next use tries again.
  bool EnsureValue();
  // One amount through RoundNice. Spread shape 0 or less: no draw; 1 or more: even; between:
  // decaying. Always two draws of the shared random source otherwise, in order. 0 while the
  // value cannot be resolved.
  std::int64_t Roll();
  // The smallest amount the spread allows, not rounded; 0 while the value cannot be resolved.
  std::int64_t GetMinimum();
  // Below 2: 1; below 10: unchanged; else two leading digits, the second rounded to 0 or 5
  // (1 and 2 down, 3 and 4 up), capped at the top of the range.
  static std::int64_t RoundNice(std::int64_t x);

  std::string Name;
  bool Deferred = true;
  float Value = 0.0f;
  float Spread = 0.0f;
  float Shape = 0.0f;
  float Scale = 0.0f;
};

}  // namespace riposte
