#pragma once
// The item definitions the player owns apart from items: one saved entry element per definition
// (id, rank, level), resolved against the definition list and mirrored into the player's
// loadout's third definition list so that each takes part in every fight. Setters write through
// to the save tree; the profile file is written later by the save scheduler. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/keyed_sections.h"

namespace riposte {

class DefinitionSlot;
class FighterLoadout;
class ItemDefinition;
class StoredData;

class ProfileDefinitionEntry {
 public:
  // Creates a missing or empty rank attribute with the default rank and a missing id attribute.
  explicit ProfileDefinitionEntry(pugi::xml_node element);

  int32_t GetRank() const { return Rank; }
  int32_t GetLevel() const { return Level; }
  const std::string& GetId() const { return Id; }
  const std::shared_ptr<ItemDefinition>& GetDefinition() const { return Definition; }
  void SetRank(int32_t value);
  void SetLevel(int32_t value);
  void SetId(const std::string& value);
  // Replaces the parameter child; none or an empty map leaves none.
  void SetParameters(const std::map<std::string, std::string>* parameters);
  void SetDefinition(std::shared_ptr<ItemDefinition> definition) { Definition = std::move(definition); }
  pugi::xml_node GetElement() const { return Element; }

  int32_t Rank = 0;
  int32_t Level = 0;
  std::string Id;
  std::shared_ptr<ItemDefinition> Definition;
  pugi::xml_node Element;
};
using ProfileDefinitionEntryPtr = std::shared_ptr<ProfileDefinitionEntry>;

// A change a scripted step asks for: the entry of the id gets the level (when above 0) and the
// parameters; a new entry also the rank. The old definition leaves the loadout.
struct DefinitionChange {
  int32_t rank = 0;
  int32_t level = 0;
  std::string id;
  std::shared_ptr<ItemDefinition> oldDefinition;
  std::map<std::string, std::string> parameters;
};

struct DefinitionEntryValues {
  std::string id;
  int32_t rank = 0;
  int32_t level = 0;
};

class ProfileDefinitionList {
 public:
  // The loadout's third definition list receives the resolved definitions; the owner is asked
  // for deferred saves. Either may be null.
  explicit ProfileDefinitionList(FighterLoadout* loadout, StoredData* owner = nullptr);
  // The note list calls back into this object.
  ProfileDefinitionList(const ProfileDefinitionList&) = delete;
  ProfileDefinitionList& operator=(const ProfileDefinitionList&) = delete;

  // A saved list is outside input: at most this many entries are read.
  static constexpr size_t kMaxEntries = 1024;
  static constexpr const char* kDefaultRank = "1";

  void Load(pugi::xml_node userNode);
  void AddEntry(const ProfileDefinitionEntryPtr& entry);
  // Override, then active list (id and level), then base list (id alone), the last match of a
  // list winning. Unresolved: none, and the entry is not added. Otherwise the entry replaces the
  // one of its id, at the front when first is set, and its definition joins the loadout.
  ProfileDefinitionList* Resolve(const ProfileDefinitionEntryPtr& entry, bool first);
  ProfileDefinitionEntryPtr Apply(const DefinitionChange& change);
  ProfileDefinitionEntryPtr ApplySlot(const DefinitionSlot& slot);
  ProfileDefinitionEntryPtr CreateEntryFrom(const DefinitionEntryValues& values);
  ProfileDefinitionEntryPtr FindById(const std::string& id) const;
  int64_t SumLevels() const;
  void AddNote(const NamedId& note);
  // Removes the saved entries, notes and the third child, empties the lists, the loadout's third
  // list and the override definitions, then runs `ProfileHosts::definitionListReset` (shop
  // lists, active list). An applied slot plays `ProfileHosts::slotSound`.
  void Reset();
  // The count of the fixed profile item (`ProfileHosts::definitionItemCount`), 0 without one.
  static int32_t CountProfileItem();

  const std::vector<ProfileDefinitionEntryPtr>& GetEntries() const { return Entries; }
  ProfileNoteList& GetNotes() { return Notes; }

  pugi::xml_node UserNode;
  pugi::xml_node EntryElement;
  pugi::xml_node NoteElement;
  std::vector<ProfileDefinitionEntryPtr> Entries;
  ProfileNoteList Notes;
  FighterLoadout* Loadout = nullptr;

 private:
  pugi::xml_node EnsureEntryElement();
  ProfileDefinitionEntryPtr NewEntryElement();
  void RemoveFromLoadout(const std::string& definitionId);
  void RequestSave();
  StoredData* owner_ = nullptr;
};

namespace definition_list_names {
inline constexpr const char* kEntries = "ownDefinitions";
inline constexpr const char* kEntry = "definition";
inline constexpr const char* kNotes = "profileNotes";
inline constexpr const char* kNote = "note";
inline constexpr const char* kThird = "definitionSlots";
inline constexpr const char* kRank = "playerLevel";
inline constexpr const char* kLevel = "level";
// The definitions' own id attribute: an entry with a parameter child is an override definition.
inline constexpr const char* kId = "name";
inline constexpr const char* kParameters = "vars";
inline constexpr const char* kNoteNumber = "value";
inline constexpr const char* kNoteText = "name";
inline constexpr const char* kResetItemId = "definitionReset";
}  // namespace definition_list_names

}  // namespace riposte
