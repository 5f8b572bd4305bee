// The start-up steps of the definitions: the two definitions documents, the links of the
// set-ups to the saved progress, the quest-stage files and the timed entries.
#include <string_view>

#include "data/xml_utils.h"
#include "platform/engine/number_format.h"
#include "foundation/log.h"
#include "profile/definition_names.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "profile/progress_record.h"
#include "profile/setup_links.h"
#include "storage/file_util.h"
#include "profile/timed_entry.h"

namespace riposte {
namespace {

namespace n = definition_names;

// A definitions document of more than this is refused before it is parsed.
constexpr std::size_t kMaxDocumentBytes = 16u * 1024u * 1024u;
// Checked on the parsed tree and counts nodes of every type: 500000 still pass, one more is
// refused.
constexpr std::size_t kMaxDocumentNodes = 500000;

// Depth and node count of the parsed tree, walked without recursion.
bool WithinLimits(const pugi::xml_node root, std::string_view name) {
  // Recursion is avoided so that a deeply nested document cannot exhaust the call stack before the
  // depth check refuses it. Nodes at the top have depth 0, so kMaxDepth levels are allowed.
  std::size_t nodes = 0;
  int depth = 0;
  pugi::xml_node node = root.first_child();
  while (node) {
    if (++nodes > kMaxDocumentNodes || depth >= GameData::kMaxDepth) {
      Log::ErrorFormat("The document {0} is too large or too deep", name);
      return false;
    }
    if (node.first_child()) {
      node = node.first_child();
      ++depth;
      continue;
    }
    // Climbs until a node with a next sibling turns up, or the root, which ends the walk. With a
    // holding b, followed by c: after b it climbs to a, depth goes from 1 to 0, and the walk goes
    // on with c.
    while (node && !node.next_sibling()) {
      node = node.parent();
      --depth;
      if (node == root) return true;
    }
    if (node) node = node.next_sibling();
  }
  return true;
}

}  // namespace

bool GameData::ParseDefinitionsText(std::string_view text, std::string_view name,
                                    pugi::xml_document& document) {
  // Emptied first, so that after a failure the caller finds an empty document and not the contents
  // of an earlier load.
  document.reset();
  if (text.empty()) {
    Log::ErrorFormat("The document {0} is missing", name);
    return false;
  }
  if (text.size() > kMaxDocumentBytes) {
    Log::ErrorFormat("The document {0} is too large", name);
    return false;
  }
  auto parsed = XmlUtils::LoadText(text, true, false, false, name);
  // The text is parsed into a document of its own, and the caller's document receives a copy only
  // after the limits have been checked.
  if (!parsed || !WithinLimits(*parsed, name)) return false;
  document.reset(*parsed);
  return true;
}

// The definitions documents and the stage files come through here, so the same size, node and
// depth limits hold for them.
bool GameData::LoadDefinitionsDocument(std::string_view name, pugi::xml_document& document) {
  return ParseDefinitionsText(FileUtil::ReadTextWithCacheOverride(name), name, document);
}

// Works on a copy in item_group, because ResolveBases and ReadLoadoutPools add merged elements to
// it. The document passed in stays unchanged and can be reloaded without invalidating the elements
// the definitions point to.
void GameData::ReadItemGroup(pugi::xml_node itemGroup) {
  auto& d = definitions_;
  d.item_group.reset();
  pugi::xml_node imported = itemGroup ? d.item_group.append_copy(itemGroup) : pugi::xml_node();
  // Without an item group in the file, an empty one takes its place; the steps below then simply
  // find nothing to read.
  if (!imported) imported = d.item_group.append_child(n::kItemGroup);
  std::size_t count = 0;
  for (pugi::xml_node child : imported.child(n::kDefinitionList).children()) {
    if (child.type() != pugi::node_element) continue;
    if (++count > kMaxChildren) {
      Log::Error("Too many definitions; the rest is ignored");
      break;
    }
    AddDefinition(child);
  }
  // The order matters: bases can be resolved only when every definition is in the index, and pool
  // members need the resolved records.
  ResolveBases();
  ReadLoadoutPools(imported.child(n::kPoolList));
}

// Reads the groups with their fight set-ups, where ReadEntryGroups leaves the set-ups out.
std::vector<EntryGroupPtr> GameData::ReadRecordGroups(pugi::xml_node records) {
  std::vector<EntryGroupPtr> groups;
  for (pugi::xml_node child : records.children()) {
    if (child.type() != pugi::node_element) continue;
    if (groups.size() >= kMaxChildren) {
      Log::Error("Too many entry groups; the rest is ignored");
      break;
    }
    groups.push_back(ReadEntryGroup(child, true));
  }
  return groups;
}

// A document that is already loaded is used again. If loading fails the document is empty, and the
// lookups below yield null nodes, which pugixml lets callers query.
void GameData::LoadDefinitionsA() {
  auto& d = definitions_;
  if (!d.first_document.document_element()) LoadDefinitionsDocument(n::kDefinitionsA, d.first_document);
  ReadItemGroup(d.first_document.child(n::kRoot).child(n::kItemGroup));
  d.versus = VersusContent::Read(d.first_document.child(n::kRoot).child(versus_names::kElement));
}

void GameData::LoadLinkedRecords() {
  auto& d = definitions_;
  // Loaded afresh even if LoadDefinitionsA has already done so. The definitions survive this
  // because their elements live in the item_group copy.
  LoadDefinitionsDocument(n::kDefinitionsA, d.first_document);
  for (auto& group : ReadRecordGroups(d.first_document.child(n::kRoot).child(n::kRecords))) {
    d.first_groups.push_back(std::move(group));
  }
  // Set-ups registered while the records were not ready have been left unlinked by RegisterSetup;
  // this loop catches up on them.
  for (const auto& setup : Setups()) {
    LinkSetupRecord(*setup);
    EvaluateSetup(*setup);
  }
  // Set after the loop. From now on RegisterSetup links and evaluates each new set-up itself.
  SetRecordsReady(true);
  RefreshGroupStates();
}

void GameData::LoadDefinitionsB() {
  auto& d = definitions_;
  try {
    if (!LoadDefinitionsDocument(n::kDefinitionsB, d.second_document)) return;
    for (auto& group : ReadRecordGroups(d.second_document.child(n::kRoot).child(n::kRecords))) {
      // Overrides the state ReadEntryGroup worked out from the profile: entries of this document
      // are unlocked whether or not the profile knows them.
      for (const auto& entry : group->Entries) entry->SetUnlocked(true);
      d.third_groups.push_back(std::move(group));
    }
    RefreshGroupStates();
  } catch (const std::exception& e) {
    // An exception ends here and does not reach the caller. Groups that were already added to
    // third_groups stay.
    Log::Error(std::string("The second definitions document failed to load: ") + e.what());
  }
}

// True only the first time a name is seen; inserting it again changes nothing and gives false.
bool GameData::MarkStageFileLoaded(const std::string& name) {
  return loaded_stage_files_.insert(name).second;
}

void GameData::LoadStageFile(const std::string& name, const std::string& from) {
  if (name.empty()) {
    Log::Error("A stage file without name");
    return;
  }
  // Only bare file names of the data folder: a name from a file never leaves it.
  if (name == "." || name.find("..") != std::string::npos ||
      name.find_first_of("/\\:") != std::string::npos || name.find('\0') != std::string::npos) {
    Log::ErrorFormat("The stage file name {0} is not a plain file name; skipped", name);
    return;
  }
  // Marked before it is read, so files that include each other come to an end: if a includes b and
  // b includes a, the second visit to a returns here. A file that fails to load stays marked too
  // and is not tried again until ClearDefinitions.
  if (!MarkStageFileLoaded(name)) return;
  Log::DebugFormat("Loading stage file {0} from {1}", name, from);
  pugi::xml_document document;
  if (!LoadDefinitionsDocument(std::string(n::kDataFolder) + name, document)) {
    Log::ErrorFormat("The stage file {0} could not be loaded", name);
    return;
  }
  pugi::xml_node root = document.child(n::kStageRoot);
  if (!root) root = document.child(n::kStageRootAlt);
  // Only logged, since the loop below then has nothing to do.
  if (!root.first_child()) Log::ErrorFormat("The stage file {0} holds no stages", name);
  bool firstInclude = true;
  std::size_t count = 0;
  for (pugi::xml_node child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    if (++count > kMaxChildren) {
      Log::ErrorFormat("The stage file {0} holds too many elements; the rest is ignored", name);
      break;
    }
    std::string_view element = child.name();
    if (element == n::kStage) {
      definitions_.stages.emplace_back(child.attribute(n::kName).value(), name);
      // The element belongs to the local document, so its handle is valid only until this call
      // returns.
      GameServices::Current().RegisterStage(child, name);
    } else if (element == n::kInclude) {
      if (firstInclude) {
        Log::DebugFormat("Stage file {0} includes others", name);
        firstInclude = false;
      }
      // Included files are read at once, before the remaining elements of this one. A missing file
      // attribute arrives as an empty name and is logged there.
      LoadStageFile(child.attribute(n::kIncludeFile).value(), child.name());
    } else {
      Log::ErrorFormat("The stage file {0} holds an unknown element {1}", name, element);
    }
  }
}

void GameData::BindTimedEntries() {
  const auto& profile = Profile();
  if (!profile) return;
  TimedEntry::RestoreAll(profile->GetTimedStart());
}

// Searches the name-to-code table backwards. If several names share a code, the first in the
// table's order is returned.
std::string GameData::GetItemTypeName(std::int32_t code) const {
  for (const auto& [name, value] : item_type_names_) {
    if (value == code) return name;
  }
  return n::kUnknownType;
}

// Writes a single log message with the count and a list numbered from 1, for two files "1. " and
// "2. " each on its own line.
void GameData::LogLoadedStageFiles(const std::string& text) const {
  std::string line = "Stage files " + text + "\nLoaded stage files: " +
                     engine::FormatInt(static_cast<std::int64_t>(loaded_stage_files_.size()));
  std::size_t i = 0;
  for (const auto& name : loaded_stage_files_) {
    line += "\n" + engine::FormatInt(static_cast<std::int64_t>(++i)) + ". " + name;
  }
  Log::Info(line);
}

void GameData::UnlinkSetupRecords() {
  for (const auto& setup : Setups()) {
    // The back pointer is cleared only if it points at this very set-up; a record since linked to
    // another one keeps its link.
    if (auto record = GetSetupRecord(*setup); record && record->GetSetup() == setup.get()) {
      record->SetSetup(nullptr);
    }
  }
}

// Records are unlinked first, while the registry still lists the set-ups; otherwise they would
// keep raw pointers to objects that may be destroyed below.
void GameData::ClearDefinitions() {
  UnlinkSetupRecords();
  for (const auto& entry : definitions_.entries) entry->UnloadFights();
  definitions_.holders.clear();
  definitions_.holder_by_key.clear();
  definitions_.pools.clear();
  definitions_.item_group.reset();
  definitions_.first_document.reset();
  definitions_.second_document.reset();
  definitions_.first_groups.clear();
  definitions_.second_groups.clear();
  definitions_.served_groups.reset();
  definitions_.third_groups.clear();
  definitions_.entries.clear();
  definitions_.versus = VersusContent();
  // The set-up list, its positions and the count of holes describe one registry and must be
  // cleared together.
  definitions_.setups.clear();
  definitions_.setup_positions.clear();
  definitions_.setup_holes = 0;
  definitions_.stages.clear();
  // Without this a later load would skip every stage file as already read.
  loaded_stage_files_.clear();
}

}  // namespace riposte
