#pragma once
// A server-side currency as the currency cards show it: its name, the sprite and display alias
// of its definition, and the amount. The definitions (name, sprite, alias) are a small table
// the configuration or the tests fill; a name without one is not shown.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

struct CurrencyDefinition {
  std::string name;
  std::string sprite;
  std::string alias;

  static std::vector<CurrencyDefinition>& Table();
  // The first definition of the name, or none.
  static const CurrencyDefinition* Find(std::string_view name);
};

struct CurrencyEntry {
  CurrencyEntry() = default;
  // Logs an assertion line for a non-positive amount or an empty name or icon.
  CurrencyEntry(std::string currencyName, std::int32_t currencyAmount, const CurrencyDefinition* definition);

  std::string name;
  std::string icon;
  std::string alias;
  std::int32_t amount = 0;
};

}  // namespace riposte
