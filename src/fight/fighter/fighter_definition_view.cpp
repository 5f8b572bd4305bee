// The fighter's values as the definitions' value functions read them.
#include "fight/fighter/fighter_definition_view.h"

#include "content/items/item_names.h"
#include "fight/fighter/fighter.h"
#include "fight/loadout/fighter_loadout.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

// Yes/no properties share these two texts, so the definitions compare against one spelling.
std::string FlagText(bool value) {
  return value ? names::items::TrueText : names::items::FalseText;
}

}  // namespace

DefinitionFighter* FighterDefinitionView::GetOpponent() const {
  // The view holds its opponent as const while the interface hands out a mutable pointer, hence
  // the cast. A null opponent stays null.
  return const_cast<FighterDefinitionView*>(opponent_);
}

std::optional<int32_t> FighterDefinitionView::GetStat(const std::string& name) const {
  // Without a loadout the answer is "no value", which a caller can tell apart from a stat of 0.
  if (fighter_.GetLoadout() == nullptr) return std::nullopt;
  return fighter_.FindStat(name);
}

// Each property is returned as text, whatever its type in the fighter, and an index outside the
// listed cases gives no value.
std::optional<std::string> FighterDefinitionView::GetProperty(int index) const {
  const Fighter& f = fighter_;
  switch (index) {
    case kHealth:
      return engine::FormatFloat(f.GetHealth());
    case kStagger:
      return engine::FormatFloat(f.GetStagger());
    case kKnockedDown:
      return FlagText(f.IsKnockedDown());
    case kKnockdownCounting:
      // Zero already counts as running; only a negative timer reads as false.
      return FlagText(f.knockdownTimer >= 0);
    case kMeterLevelName:
      return f.meterLevelName;
    case kDamageBonus:
      return engine::FormatFloat(f.GetDamageBonus());
    case kMeterCharges:
      return engine::FormatInt(f.GetMeterCharges());
    case kMeter:
      return engine::FormatFloat(f.GetMeter());
    case kDamageFactor:
      return engine::FormatFloat(f.GetDamageFactor());
    case kDamageOffset:
      return engine::FormatFloat(f.GetDamageOffset());
    case kPlayerSide:
      // A missing loadout gives the false text here, not an empty result.
      return FlagText(f.GetLoadout() != nullptr && f.GetLoadout()->isPlayer);
    default:
      return std::nullopt;
  }
}

std::optional<float> FighterDefinitionView::GetNamedValue(const std::string& name) const {
  const auto& values = fighter_.GetConditionState().namedValues;
  // Looking up with find leaves the fighter's map unchanged, and an unknown name gives no value
  // instead of 0.
  auto it = values.find(name);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

const AnchorSkeleton* FighterDefinitionView::GetSkeleton() const { return fighter_.GetSkeleton(); }

}  // namespace riposte
