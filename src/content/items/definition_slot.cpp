/*
 * Holds one list cell and tells its listeners about changes: each setter stores the new value and
 * then raises its own event key, so a listener that reads the cell back sees the new state. The
 * definition getters answer with 0 or empty text while the cell has no definition.
 */
#include "content/items/definition_slot.h"

#include "content/content_hosts.h"
#include "content/items/item_definition.h"

namespace riposte {

namespace {
const std::function<std::shared_ptr<void>(const std::string&)>& DefinitionSlotLookup() {
  return ContentHosts::Current().definitionTable;
}
}  // namespace

DefinitionSlot::DefinitionSlot(std::shared_ptr<ItemDefinition> definition, int32_t group, int32_t state, int32_t kind)
    : state_(state), group_(group), definition_(std::move(definition)), kind_(kind) {
  (void)reserved_;
  // The name is copied once; a later SetDefinition leaves it alone, and SetNameText changes it.
  if (definition_) name_ = definition_->text2;
}

void DefinitionSlot::SetState(int32_t value) {
  state_ = value;
  Raise(kStateChanged, value);
}

void DefinitionSlot::SetDefinition(std::shared_ptr<ItemDefinition> definition) {
  definition_ = std::move(definition);
  Raise(kDefinitionChanged, 0);
}

void DefinitionSlot::SetNameText(std::string text) {
  name_ = std::move(text);
  Raise(kNameChanged, 0);
}

void DefinitionSlot::RequestRefresh() { Raise(kRefreshRequested, 0); }

int32_t DefinitionSlot::GetDefinitionAmount() const { return definition_ ? definition_->amount : 0; }
std::string DefinitionSlot::GetDefinitionId() const { return definition_ ? definition_->GetId() : std::string(); }
std::string DefinitionSlot::GetDefinitionText1() const {
  return definition_ ? definition_->text1.value_or("") : std::string();
}
std::string DefinitionSlot::GetDefinitionKey() const {
  return definition_ ? definition_->text5.value_or("") : std::string();
}

std::shared_ptr<void> DefinitionSlot::FindTableRecord() const {
  // An unset lookup is ruled out first, because calling an empty std::function throws.
  if (!definition_ || !DefinitionSlotLookup()) return nullptr;
  return DefinitionSlotLookup()(GetDefinitionKey());
}

}  // namespace riposte
