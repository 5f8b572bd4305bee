#pragma once
// One side of a fight (0 the player's, 1 the opponent's): what the fight produced for it and the
// six reward components a base amount turns into, with their running totals.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generic/damage_ledger.h"

namespace riposte {
namespace protocol {
class Hit;
class Perk;
}  // namespace protocol

struct FightSideTotals {
  int64_t Sum = 0;
  int64_t Count = 0;
  int64_t Component1 = 0;
  int64_t Component2 = 0;
  int64_t Component3 = 0;
  int64_t Spare = 0;
  int64_t Component5 = 0;
  int64_t Component4 = 0;
  int64_t BaseTotal = 0;
  int64_t Component0 = 0;
  int64_t CountTotal = 0;
};

class SideRewardBreakdown {
 public:
  SideRewardBreakdown();
  // The kind's display name; empty outside 0..5.
  static const std::string& GetKindName(int index);
  const std::string& GetName() const { return GetKindName(KindIndex); }

  // Adds one result (base amount a, b, count c) to the totals; factors f1..f5 and the per-kind
  // list come from the reward settings (f4 is unused).
  void Add(int64_t a, int64_t b, int64_t c, const std::vector<float>& perKind, float f1, float f2,
           float f3, float f4, float f5);
  // Replaces the totals by one result.
  void Set(int64_t a, int64_t b, int64_t c, const std::vector<float>& perKind, float f1, float f2,
           float f3, float f4, float f5);

  int32_t KindIndex = 0;
  std::string KindName;
  int32_t Factor1 = 0;
  int32_t Factor2 = 0;
  int32_t Factor3 = 0;
  int32_t Factor5 = 0;
  FightSideTotals Totals;
  // The fighter's named values (its damage by attack entry and kind) as the last round end left
  // them; the raid result reads the missile damage from them.
  DamageLedger NamedValues;
  // What a raid round reports of the side, in the order it happened: the side fighter's hits on
  // the boss and the side's perks that fired.
  std::vector<std::shared_ptr<protocol::Hit>> Hits;
  std::vector<std::shared_ptr<protocol::Perk>> TriggeredPerks;
};

}  // namespace riposte
