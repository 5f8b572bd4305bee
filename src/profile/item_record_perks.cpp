// The owned item's perks and running process, as the perk schemes and item processes see them.
#include <memory>

#include "content/config/object_registry.h"
#include "content/items/item_definition.h"
#include "content/items/record_list.h"
#include "content/rules/perk_reference.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "profile/item_process.h"
#include "profile/item_record.h"

namespace riposte {

namespace {

// A carried perk is a copy of its base definition with the saved values over its variables,
// so that nothing the fight binds touches the definition list.
std::shared_ptr<ItemDefinition> BuildPerk(pugi::xml_node saved) {
  const std::string id = XmlUtils::GetString(saved.attribute(ItemRecord::kPerkIdAttribute), "");
  const ItemDefinitionPtr base = RecordList::Instance().FindById(id);
  if (!base) return nullptr;
  return base->ApplyTemplate(saved.child(ItemRecord::kPerkParameters), pugi::xml_node());
}

}  // namespace

std::vector<std::string> ItemRecord::GetChildren() const {
  std::vector<std::string> ids;
  ids.reserve(perks_.size());
  for (const auto& perk : perks_) ids.push_back(perk ? perk->GetId() : std::string());
  return ids;
}

void ItemRecord::ApplyResults(const std::vector<std::string>& results, int mode) {
  std::vector<PerkReference> references;
  pugi::xml_document scratch;
  for (const std::string& id : results) {
    pugi::xml_node element = scratch.append_child(kPerkElement);
    element.append_attribute(kPerkIdAttribute).set_value(id.c_str());
    references.emplace_back(element);
  }
  ReplacePerks(references, mode);
}

bool ItemRecord::HasPerk(const std::string& perkId) const { return CarriesPerk(perkId); }

bool ItemRecord::ReplacePerks(const std::vector<PerkReference>& references, int mode) {
  (void)mode;
  if (!element_) return false;
  pugi::xml_node list = element_.child(kPerkListElement);
  if (list) element_.remove_child(list);
  list = element_.append_child(kPerkListElement);
  perks_.clear();
  for (const PerkReference& reference : references) {
    if (perks_.size() >= kMaxSavedPerks) break;
    pugi::xml_node saved = reference.WriteTo(list);
    std::shared_ptr<ItemDefinition> perk = BuildPerk(saved);
    if (!perk) {
      Log::ErrorFormat("item {0}: perk {1} has no definition and was left out", id_, reference.GetId());
      list.remove_child(saved);
      continue;
    }
    perks_.push_back(std::move(perk));
  }
  return true;
}

void ItemRecord::LoadPerks() {
  perks_.clear();
  for (pugi::xml_node saved : element_.child(kPerkListElement).children(kPerkElement)) {
    if (perks_.size() >= kMaxSavedPerks) {
      Log::ErrorFormat("item {0}: more than {1} saved perks, the rest is ignored", id_, kMaxSavedPerks);
      break;
    }
    if (std::shared_ptr<ItemDefinition> perk = BuildPerk(saved)) {
      perks_.push_back(std::move(perk));
    } else {
      Log::ErrorFormat("item {0}: saved perk {1} has no definition", id_,
                       XmlUtils::GetString(saved.attribute(kPerkIdAttribute), ""));
    }
  }
}

const PendingApplication* ItemRecord::GetPending() const { return GetProcess().get(); }

std::shared_ptr<ItemProcess> ItemRecord::GetProcess() const {
  if (!process_read_) {
    process_read_ = true;
    pugi::xml_node saved = element_.child(ItemProcess::kElement);
    if (saved) {
      // The record is held by a shared pointer once it is in an inventory; a bare one has none.
      std::shared_ptr<const ItemRecord> self = weak_from_this().lock();
      if (self) process_ = std::make_shared<ItemProcess>(saved, std::const_pointer_cast<ItemRecord>(self));
    }
  }
  return process_;
}

void ItemRecord::SetProcess(std::shared_ptr<ItemProcess> process) {
  process_read_ = true;
  process_ = std::move(process);
  if (!element_) return;
  if (pugi::xml_node old = element_.child(ItemProcess::kElement)) element_.remove_child(old);
  if (process_) process_->WriteTo(element_);
}

}  // namespace riposte
