/*
 * Mirrors three lists of the save tree in memory. Load binds the list elements and must run before
 * anything is added: on an unbound handle pugixml's append yields an empty node, so a new record
 * would exist only in memory. Setters update the cached value and the XML attribute together, so
 * lookups read just the cache. Fight results arrive through MergePendingAmounts, while flags are
 * also passed on to the rules' collection entries by AttachFlag. The single-item adders and
 * removers leave the save request to their callers; the batch calls ask for at most one.
 */
#include "profile/profile_record_lists.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <climits>

#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "platform/engine/ascii.h"
#include "platform/engine/number_format.h"
#include "profile/game_services.h"
#include "profile/profile_hosts.h"
#include "storage/stored_data.h"

namespace riposte {
namespace {

void SetText(pugi::xml_node element, const char* name, const std::string& text) {
  XmlExt::GetOrAddAttribute(element, name).set_value(text.c_str());
}

// A list element missing from an older save is created here, so later appends have a real parent.
pugi::xml_node ChildOrAppend(pugi::xml_node parent, const char* name) {
  pugi::xml_node child = parent.child(name);
  return child ? child : parent.append_child(name);
}

}  // namespace

// Looked up again on every call, so newly installed hooks take effect at once. Don't keep the
// reference: an installed object may go away when the hosts are replaced.
CollectionHooks& CollectionHooks::Current() {
  static CollectionHooks fallback;
  const auto& installed = ProfileHosts::Current().collection;
  return installed ? *installed : fallback;
}


// --- records ---

AmountRecord::AmountRecord(pugi::xml_node element) : element_(element) {
  id_ = XmlUtils::GetString(element_.attribute(kIdAttribute));
  amount_ = XmlUtils::GetInt(element_.attribute(kAmountAttribute), 0);
}
void AmountRecord::SetId(const std::string& id) {
  id_ = id;
  SetText(element_, kIdAttribute, id);
}
void AmountRecord::SetAmount(std::int32_t amount) {
  amount_ = amount;
  SetText(element_, kAmountAttribute, engine::FormatInt(amount));
}

FlagRecord::FlagRecord(pugi::xml_node element) : element_(element) {
  id_ = XmlUtils::GetString(element_.attribute(kIdAttribute));
  const std::string text =
      engine::ToLowerAscii(XmlUtils::GetString(element_.attribute(kFlagAttribute)));
  // Any other text reads as false, for example "yes"; "TRUE" reads as true because the text is
  // lowered first.
  flag_ = text == "true" || text == "1";
}
void FlagRecord::SetId(const std::string& id) {
  id_ = id;
  SetText(element_, kIdAttribute, id);
}
void FlagRecord::SetFlag(bool flag) {
  flag_ = flag;
  SetText(element_, kFlagAttribute, flag ? "true" : "false");
}

IdRecord::IdRecord(pugi::xml_node element) : element_(element) {
  id_ = XmlUtils::GetString(element_.attribute(kIdAttribute));
}
void IdRecord::SetId(const std::string& id) {
  id_ = id;
  SetText(element_, kIdAttribute, id);
}

// --- lists ---

void ProfileRecordLists::RequestSave() {
  if (owner_) owner_->RequestSave(false);
}

// Clearing first lets a second load replace the records instead of doubling them. Flags go through
// AttachFlag, so the collection hooks must be installed by now for their entries to learn the
// stored state.
void ProfileRecordLists::Load(pugi::xml_node user) {
  amounts_.clear();
  flags_.clear();
  ids_.clear();
  amount_element_ = ChildOrAppend(user, kAmountList);
  for (pugi::xml_node child : amount_element_.children()) {
    if (child.type() != pugi::node_element) continue;
    amounts_.push_back(std::make_shared<AmountRecord>(child));
  }
  flag_element_ = ChildOrAppend(user, kFlagList);
  for (pugi::xml_node child : flag_element_.children()) {
    // Only the node type is checked, not the element's name. RemoveId counts children by the same
    // test, which keeps its index in step with the vector.
    if (child.type() != pugi::node_element) continue;
    AttachFlag(std::make_shared<FlagRecord>(child), nullptr);
  }
  id_element_ = ChildOrAppend(user, kIdList);
  for (pugi::xml_node child : id_element_.children()) {
    if (child.type() != pugi::node_element) continue;
    ids_.push_back(std::make_shared<IdRecord>(child));
  }
}

AmountRecordPtr ProfileRecordLists::FindAmount(const std::string& id) const {
  for (const auto& record : amounts_) {
    if (record->GetId() == id) return record;
  }
  return nullptr;
}

// Does not look for an existing record of the id, so call FindAmount first; a duplicate would be
// hidden behind the earlier one. No save is requested here.
AmountRecordPtr ProfileRecordLists::AddAmount(const std::string& id, std::int32_t amount) {
  auto record = std::make_shared<AmountRecord>(amount_element_.append_child(AmountRecord::kElement));
  record->SetId(id);
  record->SetAmount(amount);
  amounts_.push_back(record);
  return record;
}

// Records are brought up to date first, then the rules hear that the amounts were taken, and last
// the collection is updated from the merged ids. That update runs even with an empty list.
void ProfileRecordLists::MergePendingAmounts() {
  CollectionHooks& hooks = CollectionHooks::Current();
  std::vector<std::string> ids;
  bool changed = false;
  for (CollectionHooks::PendingAmount* pending : hooks.PendingAmounts()) {
    if (!pending) continue;
    if (pending->amount > 0) {
      ids.push_back(pending->id);
      if (AmountRecordPtr record = FindAmount(pending->id)) {
        // Wrapping ints: a sum past the top stays at the top.
        const std::int64_t sum = std::int64_t{pending->amount} + record->GetAmount();
        // The sum is made in 64 bits so it can't overflow before the clamp: 2147483600 held plus
        // 100 pending gives 2147483700, stored as 2147483647.
        const std::int32_t capped =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
        // For the single-unit kind a held 1 plus a pending 2 gives 3, which is stored as 1.
        record->SetAmount(pending->kind == kSingleUnitKind && capped > 0 ? 1 : capped);
      } else {
        AddAmount(pending->id, pending->amount);
      }
      changed = true;
    }
    // Also clears zero and negative amounts, which were not merged; without the reset the next
    // merge would add the same amounts again.
    pending->amount = 0;
  }
  hooks.PendingAmountsMerged();
  std::vector<CollectionHooks::Entry*> entries;
  for (const std::string& id : ids) {
    if (CollectionHooks::Entry* entry = hooks.FindEntry(id)) entries.push_back(entry);
  }
  hooks.UpdateCollection(entries);
  if (changed) RequestSave();
}

FlagRecordPtr ProfileRecordLists::FindFlag(const std::string& id) const {
  for (const auto& record : flags_) {
    if (record->GetId() == id) return record;
  }
  return nullptr;
}

// A null entry means look it up by the record's id. The record is kept even when the table has no
// such entry, so its stored flag is not lost.
void ProfileRecordLists::AttachFlag(const FlagRecordPtr& record, CollectionHooks::Entry* entry) {
  if (!entry) entry = CollectionHooks::Current().FindEntry(record->GetId());
  if (entry) {
    entry->known = true;
    entry->storedFlag = record->GetFlag();
    if (entry->flagHook) entry->flagHook(!record->GetFlag());
  }
  flags_.push_back(record);
}

void ProfileRecordLists::SetFlag(const FlagRecordPtr& record, bool value, bool save) {
  // An unchanged value neither touches the XML nor asks for a save.
  if (!record || record->GetFlag() == value) return;
  record->SetFlag(value);
  if (save) RequestSave();
}

void ProfileRecordLists::SetFlagFor(CollectionHooks::Entry& entry, bool value, bool save) {
  if (FlagRecordPtr record = FindFlag(entry.id)) {
    SetFlag(record, value, save);
    return;
  }
  auto record = std::make_shared<FlagRecord>(flag_element_.append_child(FlagRecord::kElement));
  record->SetId(entry.id);
  record->SetFlag(value);
  // Id and flag must be set before this call, because attaching copies the flag into the entry and
  // hands its inverse to the hook.
  AttachFlag(record, &entry);
  // Reached only when the record is first created; later changes of the flag return above without
  // a journal entry.
  GameServices::Current().AddJournalValues(3, {{journal_names::kName, entry.id}});
  if (save) RequestSave();
}

bool ProfileRecordLists::HasId(const std::string& id) const {
  return std::any_of(ids_.begin(), ids_.end(), [&](const IdRecordPtr& r) { return r->GetId() == id; });
}

bool ProfileRecordLists::AddId(const std::string& id) {
  if (HasId(id)) return false;
  auto record = std::make_shared<IdRecord>(id_element_.append_child(IdRecord::kElement));
  record->SetId(id);
  ids_.push_back(record);
  return true;
}

// Matches by id text, not by element, and removes only the first match from both the tree and the
// vector.
bool ProfileRecordLists::RemoveId(const IdRecord& record) {
  std::size_t index = 0;
  for (pugi::xml_node child = id_element_.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (XmlUtils::GetString(child.attribute(IdRecord::kIdAttribute)) == record.GetId()) {
      id_element_.remove_child(child);
      // Both only grow by appending and shrink together, so the positions agree.
      if (index < ids_.size()) ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(index));
      return true;
    }
    ++index;
  }
  return false;
}

void ProfileRecordLists::AddIds(const std::vector<std::string>& ids) {
  bool added = false;
  // AddId stands on the left of the "or" so it runs for every id; the other way round, the first
  // success would skip the rest.
  for (const std::string& id : ids) added = AddId(id) || added;
  if (added) RequestSave();
}

void ProfileRecordLists::RemoveIds(const std::vector<IdRecordPtr>& records) {
  bool removed = false;
  for (const IdRecordPtr& record : records) {
    if (record) removed = RemoveId(*record) || removed;
  }
  if (removed) RequestSave();
}

std::int32_t ProfileRecordLists::SumCollectionValues() {
  // Summed unsigned so that overflow wraps instead of being undefined: 2147483647 plus 1 comes
  // back as -2147483648.
  std::uint32_t sum = 0;
  for (CollectionHooks::Entry* entry : CollectionHooks::Current().AllEntries()) {
    if (entry) sum += static_cast<std::uint32_t>(entry->value);
  }
  return static_cast<std::int32_t>(sum);
}

}  // namespace riposte
