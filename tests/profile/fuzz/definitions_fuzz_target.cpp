// Fuzz entry of the definitions readers: any definitions document (fighter definitions with
// bases, pools, groups of typed entries and their set-ups) is read, its loadouts drawn, its
// states evaluated and its set-ups looked up, never crashing or hanging.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

#include "profile/definition_names.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/timed_entry.h"

namespace riposte::testing {

int FuzzDefinitions(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  namespace n = definition_names;
  pugi::xml_document document;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!GameData::ParseDefinitionsText(text, "fuzz", document)) return 0;
  GameData& game = GameData::Instance();
  if (game.ItemTypeNames().empty()) game.FillTypeNames();
  GameData::InstallNodeHost();
  pugi::xml_node root = document.document_element();
  game.ReadItemGroup(root.child(n::kItemGroup));
  auto groups = game.ReadRecordGroups(root.child(n::kRecords));
  for (auto& group : groups) GameData::GetFirstGroups().push_back(group);
  for (const auto& holder : game.Definitions()) (void)game.BuildLoadouts(*holder->Record, 3);
  for (const auto& setup : game.Setups()) game.LinkSetupRecord(*setup);
  GameData::RefreshSetupStates();
  for (const auto& group : groups) {
    for (const auto& entry : group->Entries) {
      (void)GameData::FindByKeyText(entry->GetKey());
      (void)entry->GetState();
    }
  }
  TimedEntry::RestoreAll(1000);
  for (TimedEntry* timed : TimedEntry::Instances()) timed->UpdateAt(2000);
  game.ClearDefinitions();
  TimedEntry::ResetAll();
  MapNodeHost::Install(nullptr);
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_DEFINITIONS
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzDefinitions(data, size);
}
#endif
