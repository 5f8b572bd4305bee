/*
 * Keeps three views of the player's own definitions in step: the saved XML elements, the Entries
 * list and the loadout's effectsC list. Load reads the saved elements, while Apply and ApplySlot
 * change or create one; they all end in Resolve, which finds the definition and places it in
 * Entries and the loadout. Changes are written to the tree at once, and RequestSave then asks the
 * owner for a deferred save. Notes follow a shorter path: the note list calls AddNote back, which
 * writes the element.
 */
#include "profile/profile_definition_list.h"

#include <algorithm>

#include "content/items/definition_slot.h"
#include "content/items/item_definition.h"
#include "content/items/record_list.h"
#include "data/xml_utils.h"
#include "fight/loadout/fighter_loadout.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/profile_hosts.h"
#include "storage/stored_data.h"

namespace riposte {

namespace {
namespace dn = definition_list_names;

const ProfileHosts& H() { return ProfileHosts::Current(); }

pugi::xml_attribute Attribute(pugi::xml_node element, const char* name) {
  pugi::xml_attribute a = element.attribute(name);
  return a ? a : element.append_attribute(name);
}

// The last definition of the list with the id (and the level, when asked).
ItemDefinitionPtr LastMatch(const std::vector<ItemDefinitionPtr>& list, const std::string& id, const int32_t* level) {
  // The loop runs on after a hit, so of several matches the last one wins.
  ItemDefinitionPtr found;
  for (const ItemDefinitionPtr& d : list) {
    if (d && d->GetId() == id && (level == nullptr || d->amount == *level)) found = d;
  }
  return found;
}

}  // namespace

ProfileDefinitionEntry::ProfileDefinitionEntry(pugi::xml_node element) : Element(element) {
  // A missing attribute reads as an empty text in pugixml, so one test covers both the missing and
  // the empty case. The default goes in before Rank is read below, which makes such an entry rank
  // 1. A missing level is not written and reads as 0.
  if (*element.attribute(dn::kRank).value() == '\0') Attribute(element, dn::kRank).set_value(ProfileDefinitionList::kDefaultRank);
  if (*element.attribute(dn::kId).value() == '\0') Attribute(element, dn::kId).set_value("");
  Rank = XmlUtils::GetInt(element.attribute(dn::kRank), 0);
  Id = element.attribute(dn::kId).value();
  Level = XmlUtils::GetInt(element.attribute(dn::kLevel), 0);
}

void ProfileDefinitionEntry::SetRank(int32_t value) {
  Rank = value;
  Attribute(Element, dn::kRank).set_value(engine::FormatInt(value).c_str());
}

void ProfileDefinitionEntry::SetLevel(int32_t value) {
  Level = value;
  Attribute(Element, dn::kLevel).set_value(engine::FormatInt(value).c_str());
}

void ProfileDefinitionEntry::SetId(const std::string& value) {
  Id = value;
  Attribute(Element, dn::kId).set_value(value.c_str());
}

// All old parameter children go first, so repeated calls never pile up a second one. Null and an
// empty map both end there, leaving the entry without parameters.
void ProfileDefinitionEntry::SetParameters(const std::map<std::string, std::string>* parameters) {
  while (pugi::xml_node old = Element.child(dn::kParameters)) Element.remove_child(old);
  if (parameters == nullptr || parameters->empty()) return;
  pugi::xml_node child = Element.append_child(dn::kParameters);
  for (const auto& [name, value] : *parameters) {
    if (name.empty()) continue;
    child.append_attribute(name.c_str()).set_value(value.c_str());
  }
}

ProfileDefinitionList::ProfileDefinitionList(FighterLoadout* loadout, StoredData* owner)
    : Loadout(loadout), owner_(owner) {
  Notes.SetAddedCallback([this](const NamedId& note) { AddNote(note); });
}


int32_t ProfileDefinitionList::CountProfileItem() { return H().definitionItemCount ? H().definitionItemCount() : 0; }

void ProfileDefinitionList::RequestSave() {
  if (owner_ != nullptr) owner_->RequestSave(false);
}

void ProfileDefinitionList::Load(pugi::xml_node userNode) {
  if (!userNode) return;
  UserNode = userNode;
  NoteElement = userNode.child(dn::kNotes);
  Notes.Load(NoteElement);
  EntryElement = userNode.child(dn::kEntries);
  if (!EntryElement) return;
  // Must come before the entries are resolved, because Resolve searches the overrides first.
  RecordList::Instance().LoadOverrides(EntryElement, true, true);
  size_t read = 0;
  for (pugi::xml_node child : EntryElement.children()) {
    if (child.type() != pugi::node_element) continue;
    // Only elements count, not comments or text. Entry 1024 is still resolved; the next one logs
    // the error and ends the loop.
    if (++read > kMaxEntries) {
      Log::ErrorFormat("Profile definitions: more than {0} entries, the rest is ignored", kMaxEntries);
      break;
    }
    // Adding at the back keeps the order of the file. An entry that finds no definition stays in
    // the save tree but not in Entries.
    Resolve(std::make_shared<ProfileDefinitionEntry>(child), false);
  }
}

void ProfileDefinitionList::AddEntry(const ProfileDefinitionEntryPtr& entry) {
  if (entry) Resolve(entry, false);
}

ProfileDefinitionList* ProfileDefinitionList::Resolve(const ProfileDefinitionEntryPtr& entry, bool first) {
  if (!entry) return nullptr;
  const RecordList& records = RecordList::Instance();
  // The level must match exactly in the first two lists. For an entry at level 3, an override at
  // level 2 is passed over and an active definition at level 3 is taken; if neither list has level
  // 3, the base definition of the id serves at whatever level it has.
  ItemDefinitionPtr found = LastMatch(records.Overrides, entry->Id, &entry->Level);
  if (!found) found = LastMatch(records.Active, entry->Id, &entry->Level);
  if (!found) found = LastMatch(records.Definitions, entry->Id, nullptr);
  if (!found) return nullptr;
  entry->Definition = found;
  // The entry passed in may already be in the list, and is then moved. Callers must pass their own
  // pointer and not a reference to an element of Entries, since the erase would change what it
  // refers to.
  auto same = std::find_if(Entries.begin(), Entries.end(), [&](const auto& e) { return e->Id == entry->Id; });
  if (same != Entries.end()) Entries.erase(same);
  if (first) {
    Entries.insert(Entries.begin(), entry);
  } else {
    Entries.push_back(entry);
  }
  // Appended without a look for an earlier copy; callers that resolve an id again take the old
  // definition out first.
  if (Loadout != nullptr) Loadout->effectsC.push_back(found);
  return this;
}

pugi::xml_node ProfileDefinitionList::EnsureEntryElement() {
  // Created on first need, so a profile without definitions gets no empty element. With a null
  // user node the result is null too, and NewEntryElement passes that on as nullptr.
  if (!EntryElement) EntryElement = UserNode.append_child(dn::kEntries);
  return EntryElement;
}

ProfileDefinitionEntryPtr ProfileDefinitionList::NewEntryElement() {
  pugi::xml_node parent = EnsureEntryElement();
  if (!parent) return nullptr;
  // The new element starts with the default rank and an empty id; the id must be set before
  // Resolve can find anything.
  return std::make_shared<ProfileDefinitionEntry>(parent.append_child(dn::kEntry));
}

void ProfileDefinitionList::RemoveFromLoadout(const std::string& definitionId) {
  if (Loadout == nullptr) return;
  auto& list = Loadout->effectsC;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& d) { return d && d->GetId() == definitionId; });
  if (it != list.end()) list.erase(it);
}

ProfileDefinitionEntryPtr ProfileDefinitionList::Apply(const DefinitionChange& change) {
  // An empty id changes nothing and saves nothing; the answer is just the front entry, if there is
  // one.
  if (change.id.empty()) return Entries.empty() ? nullptr : Entries.front();
  ProfileDefinitionEntryPtr entry;
  for (const ProfileDefinitionEntryPtr& e : Entries) {
    if (e->Id != change.id) continue;
    // A level of 0 or below keeps the stored one, whereas the parameters are replaced in any case:
    // an empty map removes them.
    if (change.level > 0) e->SetLevel(change.level);
    e->SetParameters(&change.parameters);
    // Cleared so that an entry whose new level resolves to nothing doesn't keep its old
    // definition.
    e->Definition = nullptr;
    entry = e;
    break;
  }
  if (!entry) {
    entry = NewEntryElement();
    if (!entry) return nullptr;
    entry->SetRank(change.rank);
    entry->SetId(change.id);
    if (change.level > 0) entry->SetLevel(change.level);
    entry->SetParameters(&change.parameters);
  }
  // Done before Resolve: when the old and new definitions share an id, the removal would otherwise
  // be able to hit the one just added.
  if (change.oldDefinition) RemoveFromLoadout(change.oldDefinition->GetId());
  Resolve(entry, true);
  RequestSave();
  return entry;
}

ProfileDefinitionEntryPtr ProfileDefinitionList::ApplySlot(const DefinitionSlot& slot) {
  const ItemDefinitionPtr& definition = slot.GetDefinition();
  const std::string id = definition ? definition->GetId() : std::string();
  if (id.empty()) return Entries.empty() ? nullptr : Entries.front();
  ProfileDefinitionEntryPtr entry;
  for (const ProfileDefinitionEntryPtr& e : Entries) {
    if (e->Id != id) continue;
    // Other kinds leave an owned definition as it is: no new level, no save and no sound.
    if (slot.GetKind() != 2) return e;
    // Written through, so that the level survives a reload.
    if (definition->amount > 0) e->SetLevel(definition->amount);
    e->Definition = nullptr;
    entry = e;
    break;
  }
  if (!entry) {
    entry = NewEntryElement();
    if (!entry) return nullptr;
    entry->SetRank(slot.GetGroup());
    entry->SetId(id);
    if (definition->amount > 0) entry->SetLevel(definition->amount);
  }
  // Resolve appends to the loadout again, so without this a repeated slot would leave the
  // definition there twice.
  RemoveFromLoadout(id);
  // Goes to the back of the list, unlike Apply, which puts its entry in front.
  Resolve(entry, false);
  RequestSave();
  if (H().slotSound) H().slotSound();
  return entry;
}

// The entry exists in the save tree only. It joins Entries and the loadout once AddEntry or
// Resolve gets it, and no save is requested here.
ProfileDefinitionEntryPtr ProfileDefinitionList::CreateEntryFrom(const DefinitionEntryValues& values) {
  ProfileDefinitionEntryPtr entry = NewEntryElement();
  if (!entry) return nullptr;
  entry->SetId(values.id);
  entry->SetRank(values.rank);
  entry->SetLevel(values.level);
  return entry;
}

ProfileDefinitionEntryPtr ProfileDefinitionList::FindById(const std::string& id) const {
  for (const ProfileDefinitionEntryPtr& e : Entries) {
    if (e->Id == id) return e;
  }
  return nullptr;
}

int64_t ProfileDefinitionList::SumLevels() const {
  // Summed in 64 bits, as many 32-bit levels could exceed the range of a single one.
  int64_t sum = 0;
  for (const ProfileDefinitionEntryPtr& e : Entries) sum += e->Level;
  return sum;
}

// Writes the note to the tree only; the list that calls this back holds the note itself.
void ProfileDefinitionList::AddNote(const NamedId& note) {
  Log::Info(std::string("Profile note added for ") + UserNode.name());
  if (!UserNode) return;
  if (!NoteElement) NoteElement = UserNode.append_child(dn::kNotes);
  pugi::xml_node element = NoteElement.append_child(dn::kNote);
  element.append_attribute(dn::kNoteNumber).set_value(engine::FormatInt(note.id).c_str());
  element.append_attribute(dn::kNoteText).set_value(note.name.c_str());
  RequestSave();
}

void ProfileDefinitionList::Reset() {
  if (UserNode) {
    for (const char* name : {dn::kEntries, dn::kNotes, dn::kThird}) {
      while (pugi::xml_node child = UserNode.child(name)) UserNode.remove_child(child);
    }
  }
  // The handles point to nodes just removed and must not be used again. Cleared, they let the next
  // entry or note create a fresh parent. An entry pointer kept from before the reset has such a
  // dead element too, so its setters must not be called.
  EntryElement = pugi::xml_node();
  NoteElement = pugi::xml_node();
  RequestSave();
  Entries.clear();
  Notes.Load(pugi::xml_node());
  if (Loadout != nullptr) Loadout->effectsC.clear();
  RecordList::Instance().Overrides.clear();
  // The shop slot lists are rebuilt and the active list reloaded from the catalogue's copy.
  if (H().definitionListReset) H().definitionListReset();
}

}  // namespace riposte
