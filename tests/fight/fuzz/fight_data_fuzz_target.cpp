// Fuzz entry of the fight data reader: whatever the document, the reader keeps only set-ups
// whose fighters it read, with bounded opponent lists, and body files that are plain names;
// items keep a bounded number of perks and fighters wear only items the document defines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <pugixml.hpp>

#include "content/items/shop_item.h"
#include "fight/setup/fight_data_reader.h"

namespace riposte::testing {

int FuzzFightData(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  FightData read = FightDataReader::Read(document.first_child());
  if (read.setups.size() + read.fighters.size() + read.arenas.size() > FightDataReader::kMaxEntries) std::abort();
  for (const auto& setup : read.setups) {
    if (setup->opponents.empty() || setup->opponents.size() > FightDataReader::kMaxOpponents) std::abort();
    if (!read.players.count(setup->id)) std::abort();
  }
  for (const auto& [id, loadout] : read.fighters) {
    const std::string& body = loadout->bodyFile;
    if (body.find('/') != std::string::npos || body.find('\\') != std::string::npos ||
        body.find("..") != std::string::npos) {
      std::abort();
    }
    if (!(loadout->maxHealth >= 1.0f)) std::abort();
    for (const auto& item : loadout->GetItems()) {
      if (!item || !read.items.count(item->Id)) std::abort();
    }
  }
  for (const auto& [id, item] : read.items) {
    if (!item || item->FightDefinitions.size() > FightDataReader::kMaxPerks) std::abort();
  }
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_FIGHT_DATA
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzFightData(data, size);
}
#endif
