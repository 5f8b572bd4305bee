// Fuzz entry of the owned-items and catalogue item readers: any item list of a user file, linked to a small catalogue,
// normalised and run through a few timer passes, never crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "content/items/record_list.h"
#include "content/rules/perk_reference.h"
#include "data/xml_utils.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/item_record.h"

namespace riposte::testing {

int FuzzInventory(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  // Two perk definitions, an ordinary one and a set perk, so that saved child lists build.
  pugi::xml_document definitions;
  definitions.load_string("<items><item name='p'/><item name='s' kind='setPerk'/></items>");
  RecordList::Instance().LoadDefinitions(definitions.first_child());
  Inventory inventory;
  // The root's level attribute stands for the player's level, so saved perk levels get capped.
  const pugi::xml_node root = document.document_element();
  inventory.LoadItems(root, XmlUtils::GetInt(root.attribute("level"), ItemRecord::kNoLoadLevel));
  // The same elements read as catalogue items.
  for (pugi::xml_node child : document.document_element().children()) (void)ShopItem(child);
  std::vector<ShopItemPtr> catalogue;
  for (const char* id : {"a", "b", "c"}) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = "weapon";
    item->ItemLevel = 1;
    item->Levels = {{0, 0}, {5, 2}, {10, 4}};
    catalogue.push_back(item);
  }
  catalogue.back()->Levels.clear();
  inventory.BindDefinitions(catalogue);
  inventory.NormalizeLevels();
  for (std::int64_t now : {INT64_MIN, std::int64_t{0}, std::int64_t{1000}, INT64_MAX}) {
    GameData::SetClock(now);
    inventory.CheckTimers();
  }
  inventory.Equip(catalogue[0], true);
  inventory.Unequip(catalogue[0], true);
  (void)inventory.FindByCategory("weapon", "", true);
  (void)inventory.PickRandomOfCategory("weapon");
  for (const ItemRecordPtr& record : inventory.GetItems()) {
    (void)record->GetShownDefinition();
    (void)record->GetEffectiveDefinition(true);
    (void)record->IsAtLastGrade();
    (void)record->GetJobTimeLeft();
    std::vector<PerkReference> own;
    for (pugi::xml_node saved : record->GetElement().child(ItemRecord::kPerkListElement).children()) {
      if (own.size() < 4) own.emplace_back(saved);
    }
    record->ReplaceChildRecords(own, 3);
    record->LoadChildRecordsPlain(record->GetElement().child(ItemRecord::kPerkListElement));
    record->RemoveChildRecords(false, true);
    record->ResetChildRecords();
  }
  RecordList::Instance().Clear();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_INVENTORY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzInventory(data, size);
}
#endif
