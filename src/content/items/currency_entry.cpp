#include "content/items/currency_entry.h"

#include <utility>

#include "foundation/log.h"

namespace riposte {

std::vector<CurrencyDefinition>& CurrencyDefinition::Table() {
  static std::vector<CurrencyDefinition> table;
  return table;
}

const CurrencyDefinition* CurrencyDefinition::Find(std::string_view name) {
  for (const auto& definition : Table()) {
    if (definition.name == name) return &definition;
  }
  return nullptr;
}

CurrencyEntry::CurrencyEntry(std::string currencyName, std::int32_t currencyAmount, const CurrencyDefinition* definition)
    : name(std::move(currencyName)), amount(currencyAmount) {
  if (definition) {
    icon = definition->sprite;
    alias = definition->alias;
  }
  if (amount <= 0 || name.empty() || icon.empty()) {
    Log::ErrorFormat("A currency entry of {0} with amount {1} and icon \"{2}\"", name, amount, icon);
  }
}

}  // namespace riposte
