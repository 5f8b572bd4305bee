/*
 * Keeps the shared currency table and builds card entries from its definitions. LoadSection
 * refills the table and the sample amounts together, and Find searches the table by name. A
 * pointer from Find goes stale when the table grows or is reloaded, so CurrencyEntry copies the
 * sprite and alias instead of keeping the pointer.
 */
#include "content/items/currency_entry.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "data/config_names.h"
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

CurrencyDefinition::Amounts& CurrencyDefinition::SampleAmounts() {
  static Amounts amounts;
  return amounts;
}

void CurrencyDefinition::LoadSection(pugi::xml_node section) {
  namespace sn = ::riposte::names::master::sections;
  Table().clear();
  SampleAmounts().clear();
  for (pugi::xml_node child : section.children(sn::OnlineCurrencyElement)) {
    // Only accepted currencies count toward the limit; skipped children do not.
    if (Table().size() >= kMaxCurrencies) {
      Log::ErrorFormat("Online currencies: more than {0}, the rest skipped", kMaxCurrencies);
      break;
    }
    CurrencyDefinition definition;
    definition.name = child.attribute(sn::OnlineCurrencyNameAttribute).as_string("");
    if (definition.name.empty() || Find(definition.name)) {
      Log::ErrorFormat("Online currencies: a currency without a name or named twice (\"{0}\") skipped",
                       definition.name);
      continue;
    }
    definition.sprite = child.attribute(sn::OnlineCurrencySpriteAttribute).as_string("");
    definition.alias = child.attribute(sn::OnlineCurrencyAliasAttribute).as_string("");
    const long long sample = child.attribute(sn::OnlineCurrencyAmountAttribute).as_llong(0);
    if (sample > 0) {
      // Stored before the move below takes the name away. Amounts past the int32 range are capped:
      // 5000000000 becomes 2147483647.
      SampleAmounts().emplace_back(definition.name, static_cast<std::int32_t>(std::min<long long>(sample, INT32_MAX)));
    }
    Table().push_back(std::move(definition));
  }
}

CurrencyEntry::CurrencyEntry(std::string currencyName, std::int32_t currencyAmount, const CurrencyDefinition* definition)
    : name(std::move(currencyName)), amount(currencyAmount) {
  if (definition) {
    icon = definition->sprite;
    alias = definition->alias;
  }
  // This only logs; the entry keeps its values. Without a definition the icon is empty, so the
  // line is logged whatever the amount.
  if (amount <= 0 || name.empty() || icon.empty()) {
    Log::ErrorFormat("A currency entry of {0} with amount {1} and icon \"{2}\"", name, amount, icon);
  }
}

}  // namespace riposte
