#pragma once
// The entry costs of a fight in named server-held currencies: a currency and an amount (kind 35),
// and the same with a pack the player can buy to pay it (kind 37). Read from the fight's
// definition; the raid node hands a copy of its default pack cost to fights without costs.
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/config/fight_modifier.h"

namespace riposte {

class CurrencyCostModifier : public FightModifier {
 public:
  static constexpr int kKind = 35;
  explicit CurrencyCostModifier(pugi::xml_node element);
  CurrencyCostModifier(const CurrencyCostModifier& other);

  // The common part, then the currency name and the amount (a negative amount counts as 0).
  void Load(pugi::xml_node element) override;
  FightModifierPtr Clone() const override;

  const std::string& GetCurrency() const { return currency_; }
  int32_t GetAmount() const { return amount_; }

 protected:
  // For the pack cost: the base starts with its own kind.
  CurrencyCostModifier(int kind, pugi::xml_node element);

 private:
  std::string currency_;
  int32_t amount_ = 0;
};

class PackCostModifier : public CurrencyCostModifier {
 public:
  static constexpr int kKind = 37;
  explicit PackCostModifier(pugi::xml_node element);
  PackCostModifier(const PackCostModifier& other);

  void Load(pugi::xml_node element) override;
  FightModifierPtr Clone() const override;

  const std::string& GetPackName() const { return packName_; }
  // The name the item definitions use for the extra text.
  const std::string& Text() const { return packName_; }

 private:
  std::string packName_;
};

using CurrencyCostPtr = std::shared_ptr<CurrencyCostModifier>;
// The kind-37 item definition: built as the kind-35 class, then given its own kind.
using TextItemDef = PackCostModifier;

namespace cost_names {
inline constexpr const char* kCurrency = "currency";
inline constexpr const char* kAmount = "amount";
inline constexpr const char* kPack = "pack";
// The element name of a pack cost (the raid settings' cost child carries it).
inline constexpr const char* kPackCostElement = "packCost";
inline constexpr const char* kCurrencyCostElement = "currencyCost";
}  // namespace cost_names

}  // namespace riposte
