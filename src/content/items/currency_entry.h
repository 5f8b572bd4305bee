#pragma once
// A server-side currency as the currency cards show it: its name, the sprite and display alias
// of its definition, and the amount. The definitions (name, sprite, alias) are a small table
// the configuration or the tests fill; a name without one is not shown.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

struct CurrencyDefinition {
  std::string name;
  std::string sprite;
  std::string alias;

  static std::vector<CurrencyDefinition>& Table();
  // The first definition of the name, or none.
  static const CurrencyDefinition* Find(std::string_view name);

  // The configuration's section: one child per currency (name, sprite, alias and the amount an
  // offline player state starts with). It replaces the table; children without a name or
  // past kMaxCurrencies are skipped (logged), a sample amount below 1 gives none.
  static constexpr std::size_t kMaxCurrencies = 64;
  static void LoadSection(pugi::xml_node section);
  using Amounts = std::vector<std::pair<std::string, std::int32_t>>;
  static Amounts& SampleAmounts();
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
