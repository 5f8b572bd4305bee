#pragma once
// A fighter as the value functions of item definitions read it: a definition bound to this view
// answers its templates' fighter, stat and named-value calls from the fighter. Main thread.
#include <cstdint>
#include <optional>
#include <string>

#include "content/items/item_definition.h"

namespace riposte {

class Fighter;

class FighterDefinitionView : public DefinitionFighter {
 public:
  // The fighter properties by table index.
  enum Property : int {
    kHealth = 0,
    kStagger = 1,
    kKnockedDown = 2,
    kKnockdownCounting = 3,  // the knockdown countdown runs
    kMeterLevelName = 4,
    kDamageBonus = 5,
    kOwnerValue = 6,  // no such record on this fighter: no value
    kMeterCharges = 7,
    kMeter = 8,
    kNone = 9,
    kDamageFactor = 10,
    kDamageOffset = 11,
    kPlayerSide = 12,
  };

  explicit FighterDefinitionView(Fighter& fighter) : fighter_(fighter) {}
  // The view the opponent word switches to (none: the opponent has no value).
  void SetOpponent(const FighterDefinitionView* opponent) { opponent_ = opponent; }
  Fighter& GetFighterObject() const { return fighter_; }

  DefinitionFighter* GetOpponent() const override;
  std::optional<int32_t> GetStat(const std::string& name) const override;
  std::optional<std::string> GetProperty(int index) const override;
  std::optional<float> GetNamedValue(const std::string& name) const override;
  const AnchorSkeleton* GetSkeleton() const override;

 private:
  Fighter& fighter_;
  const FighterDefinitionView* opponent_ = nullptr;
};

}  // namespace riposte
