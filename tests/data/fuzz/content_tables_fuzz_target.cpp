// Fuzz entry of the content table readers: any document is bounded, then read by every table
// reader, the raid section's two readers, the settings set-up, the language reader and the language loader; each
// gives a table or none, never a crash.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

#include "data/content_tables.h"
#include "data/language_text_loader.h"

namespace riposte::testing {

int FuzzContentTables(const std::uint8_t* data, std::size_t size) {
  using P = ContentTableParsers;
  if (size > P::kMaxTextBytes) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size, pugi::parse_default & ~pugi::parse_comments)) return 0;
  if (!P::WithinBounds(document, "fuzz")) return 0;
  if (auto season = P::ParseSeasonTable(document)) {
    for (int place = -1; place < 4; ++place) (void)season->FindTier(place);
    (void)season->FindLeague(1);
  }
  if (auto clan = P::ParseClanTable(document)) {
    (void)ClanSettings::HasPermission(clan.get(), ClanRole::Officer, "kick");
    (void)ClanSettings::WeightedSum(clan.get(), {1, 2, 3});
  }
  if (auto quests = P::ParseDailyQuestTable(document)) {
    for (const auto& [id, quest] : quests->quests) (void)quest.GetDescription();
  }
  if (auto loot = P::ParseLootContainerTable(document)) {
    for (const auto& box : loot->containers) (void)box.GetImagePath(true);
  }
  (void)P::ParseItemIndex(document);
  (void)P::ParseValueMap(document);
  (void)P::ParseNameSet(document);
  for (pugi::xml_node raid : document.children()) {
    (void)P::ParseRaidPreset(raid.first_child());
    (void)P::ParseRaidRatio(raid);
    (void)P::ParseRaidHurry(raid);
  }
  (void)P::ParseLanguageTable(document, "fuzz");
  ContentService service;
  // The settings document's set-up: a missing required section is an error, never a crash.
  try {
    (void)ContentDocument::Setup(service, &document);
  } catch (const std::invalid_argument&) {
  }
  // The language loader's parse: a table is added whole or not at all.
  LanguageTextLoader loader;
  const bool added = loader.Parse(service, &document);
  if (added != (service.textTables().size() == 1)) __builtin_trap();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_CONTENT_TABLES
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzContentTables(data, size);
}
#endif
