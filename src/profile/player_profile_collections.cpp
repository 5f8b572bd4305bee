// The profile's collections: keys, named values, counters, progress records, entry states,
// stage states, script variables and seen names, each mirrored in a child of the user element.
#include <algorithm>
#include <climits>

#include "data/xml_utils.h"
#include "fight/loadout/fight_content_list.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/entry_group.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "profile/profile_names.h"
#include "profile/profile_value_names.h"

namespace riposte {
namespace {

namespace v = profile_value_names;

// Keeps the player's collections in memory and in the user element side by side: a change usually
// updates a container such as keys_, counters_ or entries_ and the matching child node. Lookups of
// keys, counters, entries and variables go to the containers, while named values have no container
// and are read straight from the element. Loading paths add to the containers without writing,
// since the node is already there. Changes reach storage through RequestSave, which some methods
// call themselves and others leave to the caller. The helper below returns the existing child or
// appends one, so writers can count on a node.
pugi::xml_node ChildOf(pugi::xml_node parent, const char* name) {
  pugi::xml_node child = parent.child(name);
  return child ? child : parent.append_child(name);
}

// Returns the first match in document order, or a null node. A null list has no children in
// pugixml, so callers may pass the result of child() unchecked. An element without the name
// attribute reads as an empty name.
pugi::xml_node FindNamed(pugi::xml_node list, const char* element, const std::string& name) {
  for (pugi::xml_node child : list.children(element)) {
    if (name == child.attribute(v::kName).value()) return child;
  }
  return {};
}

// Overwrites the attribute in place when it exists, so repeated writes never leave two attributes
// of one name on the element. pugixml copies the text, so a temporary string may be passed.
void PlayerProfileCollectionsPut(pugi::xml_node element, const char* name,
                                 const std::string& text) {
  pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) attribute = element.append_attribute(name);
  attribute.set_value(text.c_str());
}

}  // namespace

// --- small records ---

StageRecord::StageRecord(pugi::xml_node element)
    : element_(element), name_(element.attribute(v::kName).value()), file_(element.attribute(v::kFile).value()) {}

// Takes no element, so the variable lives in memory only and SetValue has nothing to write through
// to.
ScriptVariable::ScriptVariable(std::string name, std::string value, int scope)
    : name_(std::move(name)), value_(std::move(value)), scope_(scope) {}

// Binds the variable to its saved element and reads name and value from it at once, so both
// attributes must be set before this runs. Scope 0 is the saved scope.
ScriptVariable::ScriptVariable(pugi::xml_node element)
    : element_(element),
      name_(element.attribute(v::kName).value()),
      value_(element.attribute(v::kValue).value()),
      scope_(0) {}

void ScriptVariable::SetValue(const std::string& value) {
  value_ = value;
  // Only a variable bound to an element writes through; a session variable changes in memory
  // alone. No save is requested here.
  if (element_) PlayerProfileCollectionsPut(element_, v::kValue, value);
}

// --- keys ---

bool PlayerProfile::AddKey(const std::string& name, bool write) {
  if (name.empty() || keys_.count(name)) return false;
  // With write off the key only enters the set, which suits keys whose element already exists. The
  // duplicate test above runs first, so a known key never gets a second element.
  if (write)
    PlayerProfileCollectionsPut(ChildOrAppend(v::kKeys).append_child(v::kKey), v::kName, name);
  keys_.insert(name);
  return true;
}

bool PlayerProfile::RemoveKey(const std::string& name) {
  if (!keys_.count(name)) return false;
  // Uses child() rather than ChildOrAppend so that removing a key does not create an empty list. A
  // key added without writing has no element; it still leaves the set and the result is still
  // true.
  pugi::xml_node list = element_.child(v::kKeys);
  if (pugi::xml_node found = FindNamed(list, v::kKey, name)) list.remove_child(found);
  keys_.erase(name);
  return true;
}

bool PlayerProfile::ContainsKey(const std::string& name) const { return !name.empty() && keys_.count(name) > 0; }
// An empty name counts as a requirement that is met, so it is neither missing here nor unknown in
// IsUnknownKey. The two methods are exact opposites for every name.
bool PlayerProfile::IsEmptyOrKnown(const std::string& name) const { return name.empty() || ContainsKey(name); }
bool PlayerProfile::IsUnknownKey(const std::string& name) const { return !name.empty() && !ContainsKey(name); }

// --- named values ---

bool PlayerProfile::HasNamedValue(const std::string& name) const {
  if (name.empty()) return false;
  pugi::xml_node values = element_.child(v::kValues);
  // Each value is a child element named after the value itself, so the test is for the element,
  // not for its text: a value stored as empty text still exists.
  return values && values.child(name.c_str());
}

std::string PlayerProfile::GetNamedValue(const std::string& name) const {
  if (name.empty()) return {};
  // Missing nodes and attributes chain to null handles in pugixml, so an absent value comes back
  // as empty text. Use HasNamedValue to tell absent from empty.
  return element_.child(v::kValues).child(name.c_str()).attribute(v::kValue).value();
}

// All typed setters end here. The element is reused when it exists, so a name keeps one value, and
// an empty name is ignored. No save is requested; callers that need one ask for it themselves.
void PlayerProfile::SetNamedValue(const std::string& name, const std::string& text) {
  if (name.empty()) return;
  pugi::xml_node values = ChildOrAppend(v::kValues);
  PlayerProfileCollectionsPut(ChildOf(values, name.c_str()), v::kValue, text);
}

void PlayerProfile::SetNamedInt(const std::string& name, std::int32_t value) {
  SetNamedValue(name, engine::FormatInt(value));
}
void PlayerProfile::SetNamedLong(const std::string& name, std::int64_t value) {
  SetNamedValue(name, engine::FormatInt(value));
}

// The member and the named value are set together so that they cannot drift apart. With saveNow
// off the caller must request the save, as ResetPeriod does after changing two values.
void PlayerProfile::SetPeriodCount(std::int32_t value, bool saveNow) {
  period_count_ = value;
  SetNamedInt(v::kPeriodCount, value);
  if (saveNow) RequestSave(true);
}
void PlayerProfile::SetPeriodStart(std::int64_t value, bool saveNow) {
  period_start_ = value;
  SetNamedLong(v::kPeriodStart, value);
  if (saveNow) RequestSave(true);
}
void PlayerProfile::SetPeriodLimit(std::int32_t value, bool saveNow) {
  period_limit_ = value;
  SetNamedInt(v::kPeriodLimit, value);
  if (saveNow) RequestSave(true);
}
void PlayerProfile::CheckPeriod() {
  // The period ends as soon as the full length has passed. With a start of 1000 and a length of
  // 100, a clock of 1099 changes nothing, while 1100 gives a difference of 100 and resets.
  if (GameData::GetClock() - period_start_ < GetTuning().periodLength) return;
  ResetPeriod();
}
// Starts a new period now: the count returns to 0 and the limit stays as it was. Both setters skip
// their own save so that one request covers the pair.
void PlayerProfile::ResetPeriod() {
  SetPeriodCount(0, false);
  SetPeriodStart(GameData::GetClock(), false);
  RequestSave(true);
}

namespace {
bool FlagValue(PlayerProfile& profile, const char* name) {
  // Reading a missing flag stores 0 for it, which is why the flag getters are not const. Text that
  // does not parse, 0 and negative numbers all read as false.
  if (!profile.HasNamedValue(name)) profile.SetNamedInt(name, 0);
  std::int32_t value = 0;
  if (!engine::TryParseInt32(profile.GetNamedValue(name), engine::NumberStyles::Integer, value)) value = 0;
  return value > 0;
}
}  // namespace

bool PlayerProfile::GetHubTabFlag() { return FlagValue(*this, v::kHubTab); }
void PlayerProfile::SetHubTabFlag(std::int32_t value) { SetNamedInt(v::kHubTab, value); }
bool PlayerProfile::GetLoadoutFlag() { return FlagValue(*this, v::kLoadoutFlag); }
void PlayerProfile::SetLoadoutFlag(std::int32_t value) { SetNamedInt(v::kLoadoutFlag, value); }
std::string PlayerProfile::GetFightTag() const { return GetNamedValue(v::kFightTag); }
void PlayerProfile::SetFightTag(const std::string& text) { SetNamedValue(v::kFightTag, text); }
void PlayerProfile::SetLastSequentialFight(const std::string& keyText) {
  SetNamedValue(v::kLastSequentialFight, keyText);
}
std::string PlayerProfile::GetLastSequentialFight() const { return GetNamedValue(v::kLastSequentialFight); }

// --- counters ---

void PlayerProfile::LoadCounters() {
  pugi::xml_node element = ChildOrAppend(v::kCounters);
  counters_.clear();
  // Works on a copy of the fixed definitions so that the tuning's extra counters can be appended.
  // An extra whose name is already in the fixed list is dropped, so the fixed definition wins.
  std::vector<CounterDef> table = CounterDefList::Instance().GetDefs();
  for (const CounterDef& extra : GetTuning().counters) {
    if (!CounterDefList::Instance().FindByName(extra.name)) table.push_back(extra);
  }
  for (const CounterDef& definition : table) {
    // FindCounter searches counters_, which this loop is filling, so a name repeated in the table
    // is taken once, with its first definition.
    if (definition.name.empty() || FindCounter(definition.name)) continue;
    pugi::xml_attribute attribute = element.attribute(definition.name.c_str());
    if (!attribute || attribute.value()[0] == '\0') {
      // A missing attribute is added and an empty one is filled, so after loading each counter in
      // the list has non-empty text in the element.
      if (!attribute) attribute = element.append_attribute(definition.name.c_str());
      attribute.set_value(profile_names::kFalseText);
    }
    counters_.emplace_back(definition, XmlUtils::GetInt(attribute, 0));
  }
}

const CounterEntry* PlayerProfile::FindCounterEntry(const CounterDef& definition) const {
  return FindCounter(definition.name);
}

// The pointer leads into counters_ itself. LoadCounters clears that list and SetCounter may append
// to it, so do not keep the pointer across either call.
const CounterEntry* PlayerProfile::FindCounter(const std::string& name) const {
  for (const CounterEntry& entry : counters_) {
    if (entry.GetDefinition().name == name) return &entry;
  }
  return nullptr;
}

std::int32_t PlayerProfile::GetCounter(const std::string& name) const {
  const CounterEntry* entry = FindCounter(name);
  return entry ? entry->GetCount() : 0;
}

std::int32_t PlayerProfile::GetCounterOf(const CounterDef& definition) const { return GetCounter(definition.name); }

void PlayerProfile::SetCounter(const CounterDef& definition, std::int32_t value) {
  if (definition.name.empty()) {
    Log::Error("A counter without a name was not set");
    return;
  }
  // Counts are never stored below 0: a value of -2 is kept as 0, both in memory and in the
  // attribute.
  const std::int32_t count = std::max(0, value);
  auto it = std::find_if(counters_.begin(), counters_.end(),
                         [&](const CounterEntry& e) { return e.GetDefinition().name == definition.name; });
  // A definition that LoadCounters did not list is added on its first use. The iterator is taken
  // again because appending may invalidate the old one.
  if (it == counters_.end()) {
    counters_.emplace_back(definition, count);
    it = counters_.end() - 1;
  }
  it->SetCount(count);
  PlayerProfileCollectionsPut(ChildOrAppend(v::kCounters), definition.name.c_str(),
                              engine::FormatInt(count));
  RequestSave(false);
  // Listeners get a copy, because a listener that sets another counter could grow counters_ and
  // invalidate the iterator. The event comes last, when list and element already agree.
  const CounterEntry entry = *it;
  CounterChanged.Invoke(entry);
}

void PlayerProfile::AddCounter(const CounterDef& definition, std::int32_t delta) {
  // Counts are 32-bit; a sum past either end stops there (and below 0 stores 0).
  const std::int64_t sum = std::int64_t{GetCounterOf(definition)} + delta;
  // For example, 2147483000 plus 1000 gives 2147484000 in 64 bits and is cut to 2147483647. A
  // count of 3 with a delta of -5 passes -2 on, and SetCounter turns that into 0.
  SetCounter(definition, static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX)));
}

// Looks in the fixed list, then in the tuning's counters, and otherwise registers a new definition
// in the tuning, where later calls and LoadCounters find it. It returns a copy, so a later
// push_back into the list cannot leave the caller with a dangling reference.
CounterDef PlayerProfile::CounterDefinitionByName(const std::string& name) {
  if (const CounterDef* known = CounterDefList::Instance().FindByName(name)) return *known;
  auto& list = PlayerProfile::GetTuning().counters;
  for (const CounterDef& definition : list) {
    if (definition.name == name) return definition;
  }
  CounterDef created;
  created.name = name;
  created.displayName = name;
  list.push_back(created);
  return created;
}

namespace {

// A counter is saved under its name as an attribute: a name that cannot be one would leave a
// profile that no longer loads.
bool IsCounterName(const std::string& name) {
  if (XmlUtils::IsElementName(name)) return true;
  Log::Error("A counter needs a name that can be saved, not '" + name + "': nothing is counted");
  return false;
}

}  // namespace

void PlayerProfile::SetCounterByName(const std::string& name, std::int32_t value) {
  // The name is checked before the lookup, because CounterDefinitionByName would otherwise
  // register the unusable name in the tuning's list.
  if (IsCounterName(name)) SetCounter(CounterDefinitionByName(name), value);
}
void PlayerProfile::AddCounterByName(const std::string& name, std::int32_t delta) {
  if (IsCounterName(name)) AddCounter(CounterDefinitionByName(name), delta);
}

void PlayerProfile::PayCounters(const CostList* costs) {
  if (!costs) return;
  // Does not check that the price is covered; call HasCounters first. A price of 8 against a count
  // of 5 leaves 0, not -3. Each line goes through AddCounter, so listeners are told once per
  // counter.
  for (const auto& [definition, amount] : *costs) AddCounter(definition, -amount);
  RequestSave(false);
}

bool PlayerProfile::HasCounters(const CostList* costs) const {
  // No price list means nothing to pay, which matches PayCounters doing nothing for null.
  if (!costs) return true;
  for (const auto& [definition, amount] : *costs) {
    const CounterEntry* entry = FindCounterEntry(definition);
    if (entry && entry->GetCount() < amount) return false;
  }
  return true;
}

// --- progress records ---

void PlayerProfile::AddProgressRecordToList(const ProgressRecordPtr& record, bool unique) {
  if (!record) return;
  if (unique) {
    for (const auto& listed : progress_records_) {
      if (listed->GetKeyText() == record->GetKeyText()) return;
    }
  }
  progress_records_.push_back(record);
}

// Appends a new element and record without looking for an existing one. FindRecordByKey returns
// the first match, so check with it before adding a key that may already be there.
ProgressRecordPtr PlayerProfile::AddChildRecord(const TwoPartKey& key) {
  pugi::xml_node element = ChildOrAppend(v::kRecords).append_child(ProgressRecord::kElement);
  auto record = std::make_shared<ProgressRecord>(element);
  record->SetKey(key.ToString());
  progress_records_.push_back(record);
  return record;
}

ProgressRecordPtr PlayerProfile::FindRecordByKey(const TwoPartKey& key) const {
  for (const auto& record : progress_records_) {
    if (key.EqualsText(record->GetKeyText())) return record;
  }
  return nullptr;
}

void PlayerProfile::MarkRecordOpened(const TwoPartKey& key) {
  ProgressRecordPtr record = FindRecordByKey(key);
  if (!record) {
    Log::ErrorFormat("No progress record for {0}", key.ToString());
    return;
  }
  record->MarkOpened();
  // The ordinary mark is made in both modes; alternate mode adds its own on top.
  // MarkRecordCompleted follows the same pattern but reports a missing record by returning null
  // instead of logging.
  if (alternate_mode_) record->AddModeOpen();
}

ProgressRecordPtr PlayerProfile::MarkRecordCompleted(const TwoPartKey& key) {
  ProgressRecordPtr record = FindRecordByKey(key);
  if (!record) return nullptr;
  record->MarkCompleted();
  if (alternate_mode_) record->AddModeComplete();
  return record;
}

std::vector<ProgressRecordPtr> PlayerProfile::GetRecordsAtLevel(std::int32_t level) const {
  std::vector<ProgressRecordPtr> found;
  for (const auto& record : progress_records_) {
    if (record->GetLevel() == level) found.push_back(record);
  }
  return found;
}

// --- entry states ---

bool PlayerProfile::AddEntry(const EntryStatePtr& state) {
  if (!state) return false;
  const std::string& text = state->GetKey().ToString();
  if (entries_.count(text)) {
    Log::Error("Duplicate entry state " + text);
    return false;
  }
  entries_.emplace(text, state);
  return true;
}

bool PlayerProfile::HasEntry(const TwoPartKey& key) const { return entries_.count(key.ToString()) > 0; }

EntryStatePtr PlayerProfile::FindEntry(const TwoPartKey& key) const {
  auto it = entries_.find(key.ToString());
  return it == entries_.end() ? nullptr : it->second;
}

pugi::xml_node PlayerProfile::EntriesElement() { return ChildOrAppend(v::kEntries); }

namespace {
// The name an entry element carries: the key's text (first|second| with an empty third part).
std::string EntryName(const TwoPartKey& key) { return key.ToString(); }
}  // namespace

// Reuses the element that EnsureEntryElement may just have made, so an entry does not get two. The
// state is returned even if AddEntry refused it as a duplicate, so callers must check HasEntry
// first, as SetEntry does.
EntryStatePtr PlayerProfile::CreateEntryElement(const TwoPartKey& key) {
  pugi::xml_node list = EntriesElement();
  pugi::xml_node element = FindNamed(list, EntryState::kElement, EntryName(key));
  if (!element) element = list.append_child(EntryState::kElement);
  auto state = std::make_shared<EntryState>(element);
  state->SetKey(key);
  AddEntry(state);
  return state;
}

pugi::xml_node PlayerProfile::EnsureEntryElement(const TwoPartKey& key) {
  pugi::xml_node list = EntriesElement();
  pugi::xml_node element = FindNamed(list, EntryState::kElement, EntryName(key));
  if (!element) {
    element = list.append_child(EntryState::kElement);
    // The key is written at once so that the next FindNamed finds this element. That depends on
    // kKeyAttribute naming the same attribute that FindNamed compares.
    PlayerProfileCollectionsPut(element, EntryState::kKeyAttribute, EntryName(key));
  }
  return element;
}

// One call covers removal, update and creation. With present off the entry is removed and the
// other flags are ignored. With reuse on an existing state is updated in place, and if there is
// none a new one is made. With reuse off an existing state is an error and keeps its values.
void PlayerProfile::SetEntry(const TwoPartKey* key, bool reuse, bool present, bool locked, bool marked,
                             std::int32_t runCount) {
  if (!key) {
    Log::Error("An entry state without a key was not set");
    return;
  }
  if (!present) {
    RemoveEntries(*key);
    return;
  }
  EnsureEntryElement(*key);
  RequestSave(false);
  if (reuse) {
    if (EntryStatePtr state = FindEntry(*key)) {
      state->SetKey(*key);
      state->SetLocked(locked);
      state->SetMarked(marked);
      state->SetRunCount(runCount);
      return;
    }
  }
  if (HasEntry(*key)) {
    Log::Error("Duplicate entry state " + key->ToString());
    return;
  }
  EntryStatePtr state = CreateEntryElement(*key);
  state->SetLocked(locked);
  state->SetMarked(marked);
  state->SetRunCount(runCount);
  // A new state and its map node are linked both ways. The state holds a plain pointer to the
  // node, while the node is handed the shared state. RemoveEntry undoes both links.
  if (std::shared_ptr<MapNode> entry = GameData::FindEntryForKey(*key)) {
    state->SetEntry(entry.get());
    entry->SetProgress(state);
  }
}

void PlayerProfile::RemoveEntries(const TwoPartKey& key) {
  for (const auto& [text, state] : entries_) {
    if (key.EqualsText(text)) {
      RemoveEntry(state);
      // Must return at once: RemoveEntry erases from entries_, which invalidates the iterator this
      // loop stands on.
      return;
    }
  }
}

void PlayerProfile::RemoveEntry(const EntryStatePtr& state) {
  if (!state) return;
  // RemoveEntries passes a reference to the pointer inside entries_. The erase below destroys that
  // pointer, so this copy keeps the state alive for the steps after it.
  const EntryStatePtr keep = state;
  pugi::xml_node list = element_.child(v::kEntries);
  if (pugi::xml_node found = FindNamed(list, EntryState::kElement, keep->GetKey().ToString())) {
    list.remove_child(found);
  }
  RequestSave(false);
  entries_.erase(keep->GetKey().ToString());
  if (MapNode* entry = keep->GetEntry()) {
    // The node may have been given another state since; its progress is cleared only if it is
    // still this one.
    if (entry->GetProgress() == keep) entry->ClearProgress();
  }
  keep->SetEntry(nullptr);
}

std::vector<EntryStatePtr> PlayerProfile::GetEntriesOfGroup(const std::string& first) const {
  std::vector<EntryStatePtr> found;
  for (const auto& [text, state] : entries_) {
    if (state->GetKey().GetFirst() == first) found.push_back(state);
  }
  return found;
}

// --- stage states ---

std::shared_ptr<StageRecord> PlayerProfile::AddStageRecord(pugi::xml_node element) {
  auto record = std::make_shared<StageRecord>(element);
  stage_records_.push_back(record);
  return record;
}

std::shared_ptr<StageRecord> PlayerProfile::SaveStageRecord(const std::string& name, const std::string& file) {
  pugi::xml_node stages = ChildOf(ChildOrAppend(v::kScript), v::kStages);
  pugi::xml_node element = stages.append_child(v::kStage);
  PlayerProfileCollectionsPut(element, v::kName, name);
  // Only the bare file name is kept.
  const std::size_t cut = file.find_last_of("/\\");
  // For "maps/day/one.xml" the last separator is at 8, so substr(9) keeps "one.xml". Text without
  // a separator is stored whole.
  PlayerProfileCollectionsPut(element, v::kFile,
                              cut == std::string::npos ? file : file.substr(cut + 1));
  // StageRecord reads name and file in its constructor, so both attributes have to be written
  // before this call.
  return AddStageRecord(element);
}

std::shared_ptr<StageRecord> PlayerProfile::FindStageRecord(const std::string& name) const {
  for (const auto& record : stage_records_) {
    if (record->GetName() == name) return record;
  }
  return nullptr;
}

// --- script variables ---

void PlayerProfile::LoadVariable(pugi::xml_node element) {
  // The element holds the bare name and the maps use the prefixed one. If two elements share a
  // name, the later value is set on the first variable and so on its element too.
  const std::string key = std::string(kVariablePrefix) + element.attribute(v::kName).value();
  if (ScriptVariablePtr found = GetVariable(key, 0)) {
    found->SetValue(element.attribute(v::kValue).value());
    return;
  }
  saved_variables_[key] = std::make_shared<ScriptVariable>(element);
}

ScriptVariablePtr PlayerProfile::GetVariable(const std::string& key, int scope) {
  switch (scope) {
    case 0: {
      auto saved = saved_variables_.find(key);
      if (saved != saved_variables_.end()) return saved->second;
      auto session = session_variables_.find(key);
      if (session != session_variables_.end()) {
        Log::Debug("A session variable becomes a saved one: " + key);
        ScriptVariablePtr variable = session->second;
        session_variables_.erase(session);
        variable->SetScope(0);
        saved_variables_[key] = variable;
        RequestSave(false);
      }
      return nullptr;
    }
    case 1: {
      auto session = session_variables_.find(key);
      if (session != session_variables_.end()) return session->second;
      // A session read falls back to the saved variable and leaves it where it is. The set of
      // warned names keeps the log to one line per variable.
      auto saved = saved_variables_.find(key);
      if (saved != saved_variables_.end()) {
        if (warned_variables_.insert(key).second) Log::Debug("A saved variable read as a session one: " + key);
        return saved->second;
      }
      return nullptr;
    }
    case 2:
      // The running stage's locals live with the script runtime.
      return nullptr;
    default:
      Log::Debug("Unknown variable scope " + engine::FormatInt(scope));
      return nullptr;
  }
}

// Takes the prefixed key and prefers the session variable over a saved one of the same name.
// Unlike GetVariable it neither logs nor changes anything.
ScriptVariablePtr PlayerProfile::GetVariableOrLocal(const std::string& key) {
  auto session = session_variables_.find(key);
  if (session != session_variables_.end()) return session->second;
  auto saved = saved_variables_.find(key);
  return saved == saved_variables_.end() ? nullptr : saved->second;
}

void PlayerProfile::SetVariable(const std::string& name, const std::string& value, int scope) {
  const std::string key = std::string(kVariablePrefix) + name;
  // An existing variable is changed in place. Since scope 1 falls back to saved variables, setting
  // a name that exists only as a saved one updates that variable and its element, and no session
  // variable is made.
  if (ScriptVariablePtr found = GetVariable(key, scope)) {
    found->SetValue(value);
    return;
  }
  if (scope == 1) {
    session_variables_[key] = std::make_shared<ScriptVariable>(name, value, 1);
    return;
  }
  if (scope != 0) {
    Log::Debug("A variable of scope " + engine::FormatInt(scope) + " is not kept by the profile");
    return;
  }
  pugi::xml_node variables = ChildOf(ChildOrAppend(v::kScript), v::kVariables);
  pugi::xml_node element = variables.append_child(v::kVar);
  // The bare name is written because LoadVariable adds the prefix again. Name and value go in
  // before the ScriptVariable is built, as its constructor reads them.
  PlayerProfileCollectionsPut(element, v::kName, name);
  PlayerProfileCollectionsPut(element, v::kValue, value);
  saved_variables_[key] = std::make_shared<ScriptVariable>(element);
}

// --- seen names ---

void PlayerProfile::AddSeenName(const std::string& name, bool write) {
  // A name already listed returns here, before write is looked at, so the mark and the element are
  // made only on the first add.
  if (std::find(seen_names_.begin(), seen_names_.end(), name) != seen_names_.end()) return;
  seen_names_.push_back(name);
  FightContentList::Mark(name);
  if (write) {
    PlayerProfileCollectionsPut(ChildOrAppend(v::kSeen).append_child(v::kSeenName), v::kName, name);
    RequestSave(false);
  }
}

bool PlayerProfile::RemoveSeenName(const std::string& name, bool save) {
  // A name added without writing is in the list only: it goes from there all the same.
  auto it = std::find(seen_names_.begin(), seen_names_.end(), name);
  // Remembered before the erase, which invalidates the iterator.
  const bool listed = it != seen_names_.end();
  if (listed) seen_names_.erase(it);
  pugi::xml_node seen = element_.child(v::kSeen);
  if (!seen) return listed;
  if (pugi::xml_node found = FindNamed(seen, v::kSeenName, name)) seen.remove_child(found);
  if (save) RequestSave(false);
  return true;
}

}  // namespace riposte
