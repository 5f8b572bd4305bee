// The loadouts' rating rules reader on any document: it never fails, and what it keeps is
// bounded by the document (no rule without its element, no pair without its text).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <pugixml.hpp>

#include "fight/loadout/fighter_loadout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  riposte::FighterLoadout::LoadRatingRules(document.first_child());
  std::size_t pairs = 0;
  for (const auto& rule : riposte::FighterLoadout::GetRatingRules()) {
    pairs += rule.basePairs.size();
    for (const auto& term : rule.terms) pairs += term.pairs.size();
  }
  // Every pair needs at least "k:0" in the text.
  if (pairs * 3 > size) std::abort();
  std::vector<std::string> keys;
  riposte::FighterLoadout::CollectRulePairKeys("rating", keys);
  riposte::FighterLoadout::CollectRuleTermKeys("rating", keys);
  riposte::FighterLoadout::ClearRatingRules();
  return 0;
}
