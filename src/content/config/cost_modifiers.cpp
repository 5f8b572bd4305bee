/*
 * Reads and clones the two currency costs of a fight, where the pack cost extends the plain
 * currency cost with a pack name.
 */
#include "content/config/cost_modifiers.h"

#include <algorithm>

#include "data/xml_ext.h"

namespace riposte {

CurrencyCostModifier::CurrencyCostModifier(pugi::xml_node element) : CurrencyCostModifier(kKind, element) {}

CurrencyCostModifier::CurrencyCostModifier(int kind, pugi::xml_node element) : FightModifier(kind, element) {
  // The qualified call names this class's Load; during construction an override in a derived class
  // would not run anyway.
  CurrencyCostModifier::Load(element);
}

CurrencyCostModifier::CurrencyCostModifier(const CurrencyCostModifier& other) = default;

void CurrencyCostModifier::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  currency_ = XmlExt::GetString(element, cost_names::kCurrency);
  // A negative amount becomes 0, so a cost can never add currency: -5 is stored as 0.
  amount_ = std::max<int32_t>(0, XmlExt::GetInt(element, cost_names::kAmount, 0));
}

FightModifierPtr CurrencyCostModifier::Clone() const {
  return CopyMember(std::make_shared<CurrencyCostModifier>(*this));
}

PackCostModifier::PackCostModifier(pugi::xml_node element) : CurrencyCostModifier(kKind, element) {
  // Reads the base fields a second time, with the same result, and then the pack name.
  PackCostModifier::Load(element);
}

PackCostModifier::PackCostModifier(const PackCostModifier& other) = default;

void PackCostModifier::Load(pugi::xml_node element) {
  CurrencyCostModifier::Load(element);
  packName_ = XmlExt::GetString(element, cost_names::kPack);
}

FightModifierPtr PackCostModifier::Clone() const { return CopyMember(std::make_shared<PackCostModifier>(*this)); }

}  // namespace riposte
