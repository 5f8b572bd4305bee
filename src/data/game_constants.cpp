/*
 * Reads the two constants documents into one process-wide State and manages the binary AI data
 * that moves use in a fight. Load fills the lists by appending, from ReadConstants and then
 * ReadAiConstants, and the static getters hand out references into that State. Binary blocks come
 * in through the file store and AddBinaryEntry into three kind tables. PreloadForFight drops the
 * old blocks, loads files for the fighters' names and attaches the blocks to moves, in that order.
 * Moves named in the move sets are looked up while the constants document is read, so the move
 * definitions have to be there first.
 */
#include "data/game_constants.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/file_paths.h"
#include "base/switch_flags.h"
#include "data/config_error.h"
#include "data/config_names.h"
#include "data/master_settings.h"
#include "data/platform.h"
#include "data/xml_first_match.h"
#include "data/xml_templates.h"
#include "data/xml_utils.h"
#include "data/internal/xml_walk.h"
#include "device/build_config.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/application.h"
#include "platform/engine/number_format.h"
#include "platform/engine/resource_probes.h"
#include "platform/engine/system_info.h"

namespace riposte {
namespace {

namespace n = names::constants;

// Indexed by value + 2, so the order of the texts is part of the lookup in GetTableText; a text
// added or removed here needs the range check there changed with it.
constexpr std::string_view kTableTexts[13] = {
    "lost by time", "lost",   "draw",   "won",    "won by knockout", "perfect",   "flawless",
    "comeback",     "double", "triple", "streak", "champion",        "legendary",
};
constexpr std::string_view kTableFallback = "unknown";
constexpr char kDetachedTag[] = "detached";

// Appends the id of every child element named `child` of the list element.
void ReadNameList(pugi::xml_node list, std::string_view child, std::vector<std::string>& out) {
  xml_walk::ForEachChild(list, child, [&](pugi::xml_node item) {
    const pugi::xml_attribute id = xml_walk::Attribute(item, names::IdAttribute);
    // An item without an id still adds an empty name, so the list keeps one entry per element; the
    // move sets in ReadConstants skip such elements instead.
    out.emplace_back(id ? id.value() : "");
  });
}

// RequireChild found in one walk over the children; only a missing child goes the long way,
// which throws its error.
pugi::xml_node GameConstantsRequired(pugi::xml_node parent, const char* name) {
  const pugi::xml_node child = xml_walk::Child(parent, name);
  return child ? child : RequireChild(parent, name);
}

void LogNames(const std::vector<std::string>& list) {
  for (const auto& name : list) Log::Info(fmt::format("  {}", name));
}

}  // namespace

// Built on the first call, so code running during static initialisation can use it too. There is
// no lock around later reads and writes: callers on several threads have to arrange their own
// order.
GameConstants::State& GameConstants::state() {
  static State state;
  return state;
}

void GameConstants::ResetForTests() {
  // Also lets go of the file store and frees the kind tables, so a KindTable reference taken
  // earlier is dangling after this. The text list of Instance() lies outside State and stays as it
  // is.
  state() = State();
}

GameConstants& GameConstants::Instance() {
  static GameConstants instance;
  return instance;
}

std::string GameConstants::ResolveName(std::string_view name) {
  if (name.find('/') != std::string_view::npos) return std::string(name);
  // The folder is joined without adding a separator, so the folder constant has to carry its own.
  // A name that contains a slash anywhere is returned unchanged.
  std::string path(n::ConstantsFolder);
  path += name;
  return path;
}

void GameConstants::Load() {
  // Both documents are looked for under several names and as cached copies: the folders'
  // listings answer that, kept from the master entry's load while the folders are unchanged.
  engine::ResourceProbeScope probes;
  const bool decipher = Platform::IsMobile();
  // The master entry may have read this document just before: it is not parsed twice.
  auto constants = XmlUtils::LoadOrReuse(ResolveName(names::master::ConstantsFileName), {},
                                         XmlSourceKind::Auto, true, decipher, false);
  // An absent constants document skips only its own part; the AI constants below are still read. A
  // required element that is missing throws out of Load, and what was appended up to then stays in
  // the State.
  if (constants) ApplyConstantsDocument(*constants);

  auto ai = XmlUtils::LoadByName(ResolveName(n::AiConstantsFileName), XmlSourceKind::Auto, true,
                                 decipher, false);
  if (!ai) return;
  ApplyAiConstantsDocument(*ai);
}

void GameConstants::ApplyConstantsDocument(pugi::xml_document& document) {
  // Templates are expanded in the document itself, which is why it is taken non-const, and this
  // has to come before reading so that the reader sees the expanded elements.
  XmlTemplates::Resolve(document);
  ReadConstants(RequireChild(document, n::TemplateRootElement));
}

void GameConstants::ApplyAiConstantsDocument(const pugi::xml_document& document) {
  ReadAiConstants(RequireChild(document, n::RootElement));
}

namespace {

// The children of the constants root the reader asks for, each by its first element.
enum RootChild : std::size_t {
  // These values index both kRootChildNames and the result of the walk, so the two lists must stay
  // in the same order. kSetAChild to kSetFChild must also stay adjacent, because the move set loop
  // reaches them by adding to kSetAChild.
  kFlagChild, kEntriesChild, kAliasesChild, kListGroupChild, kListCChild, kListDChild,
  kListEChild, kListFChild, kListGChild, kSetAChild, kSetBChild, kSetCChild, kSetDChild,
  kSetEChild, kSetFChild, kSpecialMoveChild, kDistanceNodeChild, kStrictGroupChild,
  kRootChildCount
};
constexpr xml_first_match::Names<kRootChildCount> kRootChildNames(
    std::array<const char*, kRootChildCount>{
        n::FlagElement, n::TemplateListElement, n::AliasListElement, n::ListGroupElement,
        n::ListCElement, n::ListDElement, n::ListEElement, n::ListFElement, n::ListGElement,
        n::SetAElement, n::SetBElement, n::SetCElement, n::SetDElement, n::SetEElement,
        n::SetFElement, n::SpecialMoveElement, n::DistanceNodeElement, n::StrictGroupElement});

}  // namespace

void GameConstants::ReadConstants(pugi::xml_node root) {
  State& s = state();
  // The root is asked for many of its children by name: one walk finds them all.
  const auto child = xml_first_match::Children(root, kRootChildNames);
  // Of the root's children only this one is required: when the walk did not find it, RequireChild
  // is called for the error it throws. The others may be absent and leave their list or value at
  // its default.
  pugi::xml_node flag = child[kFlagChild];
  if (!flag) flag = RequireChild(root, n::FlagElement);
  s.boolSetting = XmlUtils::ParseBool(flag.attribute(n::FlagAttribute), false);

  const pugi::xml_node entries = child[kEntriesChild];
  // Read in place: a profile is large, and one built aside would be moved in whole.
  xml_walk::ReadCountedChildren<32>(
      entries, n::TemplateEntryElement, s.aiParameters,
      [&](pugi::xml_node entry) { s.aiParameters.emplace_back(entry); });

  // The name of an alias entry, "" when it has none.
  auto name_of = [](pugi::xml_node node) -> std::string_view {
    const pugi::xml_attribute name = xml_walk::Attribute(node, n::AliasNameAttribute);
    return name ? name.value() : "";
  };
  // A key other than the marker (also no key at all) is not supported.
  auto check_key = [&](pugi::xml_node node) {
    const pugi::xml_attribute key = xml_walk::Attribute(node, n::AliasKeyAttribute);
    // This only logs. The group or alias is still read and stored, so an unsupported key does not
    // remove a name from alias resolution.
    if (!key || std::string_view(key.value()) != n::NoAliasMarker) {
      Log::Error(fmt::format("Constants: alias key '{}' of '{}' is not supported",
                             key ? key.value() : "", name_of(node)));
    }
  };
  const pugi::xml_node aliases = child[kAliasesChild];
  // With no alias list the node is null, its first_child is null too, and the loop does not run.
  // Text and comment nodes are passed over silently, while an element of another name is logged
  // and skipped.
  for (pugi::xml_node group = aliases.first_child(); group; group = group.next_sibling()) {
    if (group.type() != pugi::node_element) continue;
    if (std::string_view(group.name()) != n::AliasGroupElement) {
      Log::Error(fmt::format("Constants: unexpected element '{}' in the alias list", group.name()));
      continue;
    }
    check_key(group);
    AliasGroup alias_group;
    alias_group.canonical = name_of(group);
    for (pugi::xml_node alias = group.first_child(); alias; alias = alias.next_sibling()) {
      if (alias.type() != pugi::node_element) continue;
      if (std::string_view(alias.name()) != n::AliasElement) {
        Log::Error(
            fmt::format("Constants: unexpected element '{}' in an alias group", alias.name()));
        continue;
      }
      check_key(alias);
      alias_group.aliases.emplace_back(name_of(alias));
    }
    // A group is kept even when it holds no alias; it then matches just its canonical name.
    s.aliasGroups.push_back(std::move(alias_group));
  }

  auto& lists = s.moveNameLists;
  pugi::xml_node group = child[kListGroupChild];
  // The lists are indexed from 0 here but numbered from 1 in AiListBinding: lists[9] is list 10,
  // which GetNoReactionDelayMoves returns. This document fills indices 0 to 2 and 9 to 12, and
  // ReadAiConstants fills the rest.
  ReadNameList(group.child(n::ListAElement), n::VariantElement, lists[0]);
  ReadNameList(group.child(n::ListBElement), n::NameElement, lists[1]);
  ReadNameList(child[kListCChild], n::NameElement, lists[2]);
  ReadNameList(child[kListDChild], n::MoveElement, lists[9]);
  ReadNameList(child[kListEChild], n::MoveElement, lists[10]);
  ReadNameList(child[kListFChild], n::MoveElement, lists[11]);
  ReadNameList(child[kListGChild], n::MoveElement, lists[12]);

  // Ties the run of enum values to the number of set lists, so adding a set on one side alone
  // fails to compile. In the loop i = 2 reads kSetCChild into moveSetLists[2], which is set list 3
  // for GetMoveSetList.
  static_assert(kSetFChild - kSetAChild + 1 == kMoveSetLists);
  for (int i = 0; i < kMoveSetLists; ++i) {
    xml_walk::ForEachChild(
        child[kSetAChild + static_cast<std::size_t>(i)], n::MoveElement, [&](pugi::xml_node move) {
          const pugi::xml_attribute id = xml_walk::Attribute(move, names::IdAttribute);
          if (!id) return;
          // Names are turned into moves here, once. A name the lookup does not find is left out
          // without a log, so a set may be shorter than its element, and moves defined later do
          // not join it until the document is read again.
          if (auto found = MoveLookup::FindMoveByName(id.value())) {
            s.moveSetLists[static_cast<size_t>(i)].push_back(std::move(found));
          }
        });
  }

  s.specialMoveName =
      XmlUtils::GetString(child[kSpecialMoveChild].attribute(names::IdAttribute), "");
  s.distanceNodeName =
      XmlUtils::GetString(child[kDistanceNodeChild].attribute(names::IdAttribute), "");
  // The calls chain through null nodes: if the group, the element or the attribute is missing, the
  // attribute is empty and the setting falls back to false.
  s.strictMoveNames = XmlUtils::ParseBool(
      child[kStrictGroupChild].child(n::StrictNamesElement).attribute(names::ValueAttribute),
      false);
}

void GameConstants::ReadAiConstants(pugi::xml_node root) {
  State& s = state();
  pugi::xml_node ai = GameConstantsRequired(root, n::AiElement);
  // The step element must exist, but its attribute may be missing, which gives 1. Before the first
  // load the step is 0.
  s.aiStep =
      XmlUtils::GetInt(GameConstantsRequired(ai, n::AiStepElement).attribute(n::StepAttribute), 1);
  const pugi::xml_attribute ints =
      xml_walk::Attribute(GameConstantsRequired(ai, n::IntListElement), n::IntListAttribute);
  // Parsed from views into the document's text: no list of copies is made.
  StringUtils::ForEachPart(ints ? ints.value() : "", '|', [&](std::string_view part) {
    int32_t value = 0;
    if (!engine::TryParseInt32(part, engine::NumberStyles::Integer, value)) {
      // A part that is not a number counts as 0 instead of being dropped, so later values keep
      // their positions: "3|x|12" gives 3, 0, 12.
      value = 0;
    }
    s.intList.push_back(value);
  });

  auto& lists = s.moveNameLists;
  // Each element on the way is looked up once, in the order the lists are read (a missing one
  // fails where it did when every list looked up its whole path).
  ReadNameList(GameConstantsRequired(ai, n::AiListAElement), n::MoveElement, lists[3]);
  ReadNameList(GameConstantsRequired(ai, n::AiListBElement), n::MoveElement, lists[4]);
  const pugi::xml_node second = GameConstantsRequired(root, n::AiSecondElement);
  ReadNameList(GameConstantsRequired(second, n::AiListAElement), n::MoveElement, lists[5]);
  ReadNameList(GameConstantsRequired(second, n::AiListBElement), n::MoveElement, lists[6]);
  const pugi::xml_node third = GameConstantsRequired(root, n::AiThirdElement);
  ReadNameList(GameConstantsRequired(third, n::AiListCElement), n::VariantElement, lists[7]);
  ReadNameList(GameConstantsRequired(third, n::AiListDElement), n::VariantElement, lists[8]);
  // Goes down two levels: fourth is the list element inside the fourth section, not the section
  // itself, and the last two lists are read from its children.
  const pugi::xml_node fourth =
      GameConstantsRequired(GameConstantsRequired(root, n::AiFourthElement), n::AiListEElement);
  ReadNameList(GameConstantsRequired(fourth, n::AiListFElement), n::VariantElement, lists[13]);
  // The element read here has the same name as its parent, so it is the inner one of two nested
  // elements.
  ReadNameList(GameConstantsRequired(fourth, n::AiListEElement), n::MoveElement, lists[14]);
}

void GameConstants::Reload() {
  // The switch decides only whether the reload is logged. Load appends, so without a ClearAll
  // before it the lists hold their old entries as well as the new ones, and FindAiParameters goes
  // on finding the old profile first.
  if (SwitchFlags::PreloadBinaryData()) Log::Info("Game constants: reloading");
  Load();
}

void GameConstants::ClearAll(bool alsoBinary) {
  // Empties what Load appends to. Single values such as the AI step, the special move name and the
  // memory thresholds stay, as does the file store; with alsoBinary false the kind tables and the
  // loaded names stay too.
  if (alsoBinary) DropBinaryData();
  State& s = state();
  s.intList.clear();
  s.aliasGroups.clear();
  s.aiParameters.clear();
  for (auto& list : s.moveNameLists) list.clear();
  for (auto& list : s.moveSetLists) list.clear();
}

void GameConstants::ResetLibraryMoves() {
  // Touches the moves only. The blocks remain in the kind tables, so AttachKind can attach them
  // again without reading files.
  for (const auto& move : MoveLookup::GetResetList()) {
    for (int kind = 0; kind < MoveAiTarget::kKindCount; ++kind) move->AiList(kind).clear();
    move->workingList.clear();
    move->ResetForFight();
  }
}

void GameConstants::LoadMemoryThresholds(pugi::xml_node element) {
  State& s = state();
  // An attribute that is missing sets its threshold to 0, replacing the built-in default, and
  // HasEnoughMemory then accepts any memory size against that threshold.
  s.androidMemoryMb = XmlUtils::GetInt(element.attribute(names::master::AndroidAttribute), 0);
  s.iosMemoryMb = XmlUtils::GetInt(element.attribute(names::master::IosAttribute), 0);
  s.otherPlatformMemoryMb =
      XmlUtils::GetInt(element.attribute(names::master::OtherPlatformAttribute), 0);
  s.defaultMemoryMb = XmlUtils::GetInt(element.attribute(names::master::DefaultAttribute), 0);
}

std::array<int, 4> GameConstants::memoryThresholds() {
  const State& s = state();
  return {s.androidMemoryMb, s.iosMemoryMb, s.otherPlatformMemoryMb, s.defaultMemoryMb};
}

bool GameConstants::HasEnoughMemory() {
  const State& s = state();
  if (s.forceEnoughMemory) return true;
  const int memory = engine::SystemInfo::systemMemorySize();
  if (BuildConfig::IsAndroid() && memory >= s.androidMemoryMb) return true;
  if (BuildConfig::IsIOS() && memory >= s.iosMemoryMb) return true;
  if (BuildConfig::IsSwitchPlatform() && memory >= s.otherPlatformMemoryMb) return true;
  // Reached on a named platform as well when its own threshold was not met, so the lower of the
  // two decides there. With the built-in values 2100 passes on iOS (at least 2000), while 2900 on
  // a platform not named above fails against 3000.
  return memory >= s.defaultMemoryMb;
}

std::string_view GameConstants::GetTableText(int value) {
  // Guards the index: -2 gives index 0 ("lost by time"), 0 gives index 2 ("draw") and 10 gives
  // index 12 ("legendary"), while 11 would run past the table and gets the fallback.
  if (value < -2 || value > 10) return kTableFallback;
  return kTableTexts[value + 2];
}

std::string GameConstants::ResolveAlias(std::string_view name) {
  // Groups are tried in document order and the first that knows the name decides. The result is
  // not resolved again, so a canonical name that is an alias in another group is returned as it
  // is. An unknown name comes back unchanged.
  for (const auto& group : state().aliasGroups) {
    if (group.canonical == name) return std::string(name);
    if (StringUtils::Contains(group.aliases, name)) return group.canonical;
  }
  return std::string(name);
}

const ControlProfile* GameConstants::FindAiParameters(std::string_view name) {
  for (const auto& profile : state().aiParameters) {
    // The pointer leads into the vector itself: it is good until the profiles are cleared or
    // another load appends to them. With two profiles of one name the first is returned.
    if (profile.name == name) return &profile;
  }
  return nullptr;
}

const std::vector<std::string>& GameConstants::GetMoveNameList(int n) {
  // n starts at 1. For 0 the subtraction gives -1, which the cast turns into a huge index, so at()
  // throws std::out_of_range just as it does for 16.
  return state().moveNameLists.at(static_cast<size_t>(n - 1));
}

const std::vector<std::shared_ptr<MoveAiTarget>>& GameConstants::GetMoveSetList(int n) {
  return state().moveSetLists.at(static_cast<size_t>(n - 1));
}

// Binary AI data tables.

std::array<GameConstants::KindTable, 3>& GameConstants::GetKindLists() {
  auto& tables = state().kindTables;
  // The tables are made on first use, so a State that has seen no binary data holds a null pointer
  // here; other code should come through this method and not read kindTables directly.
  if (!tables) tables = std::make_unique<std::array<KindTable, 3>>();
  return *tables;
}

GameConstants::KindTable& GameConstants::GetKindList(int kind) {
  auto& lists = GetKindLists();
  if (kind < 0 || kind >= static_cast<int>(lists.size())) {
    throw std::out_of_range(
        fmt::format("Binary AI data kind {} is outside the {} kind tables", kind, lists.size()));
  }
  return lists[static_cast<size_t>(kind)];
}

void GameConstants::AddBinaryEntry(std::shared_ptr<BinaryDataReader> block, std::string first,
                                   std::string second, int kind) {
  // No check for duplicates is made here: a caller that wants one entry per pair asks
  // HasBinaryEntry first. A kind outside 0 to 2 throws from GetKindList before anything is stored.
  GetKindList(kind).push_back(BinaryEntry{std::move(block), {std::move(first), std::move(second)}});
}

bool GameConstants::HasBinaryEntry(std::string_view first, std::string_view second, int kind) {
  for (const auto& entry : GetKindList(kind)) {
    // The pair is ordered: an entry for a / b does not answer a query for b / a.
    if (entry.names.first == first && entry.names.second == second) return true;
  }
  return false;
}

bool GameConstants::HasSelfEntry(std::string_view name, int kind) {
  return HasBinaryEntry(name, name, kind);
}

bool GameConstants::HasEntryWithin(const std::vector<std::string>& names, int kind) {
  for (const auto& entry : GetKindList(kind)) {
    // Both names of one entry must be in the list, in either order; an entry that pairs a name
    // with itself needs only that name.
    if (StringUtils::Contains(names, entry.names.first) &&
        StringUtils::Contains(names, entry.names.second))
      return true;
  }
  return false;
}

void GameConstants::LoadBinaryEntry(const std::string& first, const std::string& second) {
  if (auto& store = state().fileStore) store->LoadPairFile(first, second);
}

void GameConstants::LoadBinaryEntries(const std::string& first,
                                      const std::vector<std::string>& names) {
  for (const auto& name : names) LoadBinaryEntry(first, name);
}

void GameConstants::LoadSingleEntry(const std::string& name) {
  if (auto& store = state().fileStore) store->LoadSingleFile(name);
}

void GameConstants::RemoveDuplicateNames(std::vector<std::string>& names) {
  // Keeps the first of equal names and the order of the rest: a, b, a, c, b becomes a, b, c. The
  // size is read anew on each pass because the erase shortens the list.
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string name = names[i];
    names.erase(std::remove(names.begin() + static_cast<std::ptrdiff_t>(i) + 1, names.end(), name),
                names.end());
  }
}

void GameConstants::DropUnusedBinaryData(const std::vector<std::string>& keep) {
  // Moves of the reset list lose their links whatever keep holds; only the tables below are
  // filtered by name. Blocks that stay must therefore be attached again before moves can use them.
  for (const auto& move : MoveLookup::GetResetList()) {
    move->workingList.clear();
    move->ResetForFight();
    for (int kind = 0; kind < MoveAiTarget::kKindCount; ++kind) {
      for (auto& link : move->AiList(kind)) {
        if (link.First) {
          link.First.reset();
          link.Second = kDetachedTag;
        }
      }
      move->AiList(kind).clear();
    }
  }
  for (int kind = 0; kind < 3; ++kind) {
    auto& table = GetKindList(kind);
    // The index moves on only when an entry stays. After an erase the next entry has slid into
    // position i, and stepping forward would pass over it.
    for (size_t i = 0; i < table.size();) {
      const BinaryEntry& entry = table[i];
      // An entry whose block is empty stays whatever its names are, so even an empty keep list
      // does not leave the tables bare. Other entries stay only when both names are in keep.
      if (entry.block->IsEmpty()) {
        ++i;
      } else if (!StringUtils::Contains(keep, entry.names.first) ||
                 !StringUtils::Contains(keep, entry.names.second)) {
        table.erase(table.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        Log::Info(
            fmt::format("Binary AI data kept: {} / {}", entry.names.first, entry.names.second));
        ++i;
      }
    }
  }
}

void GameConstants::DropBinaryData() {
  DropUnusedBinaryData({});
  state().loadedNames.clear();
}

void GameConstants::AttachKind(int kind, std::string_view label) {
  // The label is used for the log alone; kind selects the table. Entries marked "(empty)" have at
  // least one of the four parts empty, and AttachToMoves is called for them all the same.
  Log::Info(fmt::format("Binary AI data: attaching {} blocks", label));
  for (const auto& entry : GetKindList(kind)) {
    entry.block->AttachToMoves();
    Log::Info(fmt::format("  {} / {}{}", entry.names.first, entry.names.second,
                          entry.block->groups.empty() || entry.block->sections.empty() ||
                                  entry.block->rows.empty() || entry.block->floats.empty()
                              ? " (empty)"
                              : ""));
  }
}

void GameConstants::PreloadForFight(std::vector<std::string> names,
                                    std::vector<std::string> excluded) {
  // With the switch off nothing is dropped either: data attached earlier stays as it was.
  if (!SwitchFlags::PreloadBinaryData()) return;
  State& s = state();
  Log::Info("Binary AI data loaded before:");
  LogNames(s.loadedNames);

  RemoveDuplicateNames(names);
  const std::string knockdown = MasterSettings::Current().knockdownRules.collapseItemId;
  // The collapse item is not loaded with the fighters; the drop below spares entries that pair it
  // with itself. Both parameters are taken by value because they are edited here.
  std::erase_if(names, [&](const std::string& name) { return name == knockdown || name.empty(); });
  if (auto it = std::find(excluded.begin(), excluded.end(), knockdown); it != excluded.end()) {
    excluded.erase(it);
  }

  // Has to come before the loads, since it would throw out the new fighters' blocks as well. The
  // old names are logged above, before they are cleared.
  DropUnusedBinaryData({std::string(), knockdown});
  s.loadedNames.clear();
  Log::Info("Binary AI data to load:");
  LogNames(names);

  // Each name loads its single file and one file per ordered pair, itself included unless
  // excluded. For names a and b with a excluded that is the single files a and b and the pairs a /
  // b, b / a and b / b.
  for (const auto& first : names) {
    LoadSingleEntry(first);
    for (const auto& second : names) {
      if (second == first && StringUtils::Contains(excluded, first)) {
        Log::Info(fmt::format("Binary AI data: pair {} / {} excluded", first, second));
        continue;
      }
      LoadBinaryEntry(first, second);
    }
  }

  Log::Info("Binary AI data loaded for:");
  LogNames(names);
  s.loadedNames = names;
  Log::Info("Binary AI data preload done");

  // Comes last because the drop emptied the AI lists of the moves: the spared blocks need
  // attaching again along with the newly loaded ones.
  AttachKind(0, "first");
  AttachKind(1, "second");
  AttachKind(2, "third");
}

// ---- fight AI: named lists

#define RIPOSTE_NAME_LIST(getter, binding) \
  const std::vector<std::string>& GameConstants::getter() { \
    return GetMoveNameList(AiListBinding::binding); \
  }
// Each use defines one getter through its number in AiListBinding, so rebinding a list means
// changing only the constant. kNoActMoves is 5, so GetNoActMoves returns moveNameLists[4], filled
// by ReadAiConstants.
RIPOSTE_NAME_LIST(GetNoActComponents, kNoActComponents)
RIPOSTE_NAME_LIST(GetNoActMoves, kNoActMoves)
RIPOSTE_NAME_LIST(GetQuickReactMoves, kQuickReactMoves)
RIPOSTE_NAME_LIST(GetDefenceLists, kDefenceLists)
RIPOSTE_NAME_LIST(GetDefenceTimedMoves, kDefenceTimedMoves)
RIPOSTE_NAME_LIST(GetProjectileDefenceLists, kProjectileDefenceLists)
RIPOSTE_NAME_LIST(GetProjectileTimedMoves, kProjectileTimedMoves)
RIPOSTE_NAME_LIST(GetBusyComponents, kBusyComponents)
RIPOSTE_NAME_LIST(GetWaitLimitComponents, kWaitLimitComponents)
RIPOSTE_NAME_LIST(GetNoReactionDelayMoves, kNoReactionDelayMoves)
RIPOSTE_NAME_LIST(GetSlowExemptMoves, kSlowExemptMoves)
RIPOSTE_NAME_LIST(GetPruneMoves, kPruneMoves)
RIPOSTE_NAME_LIST(GetList21, kList21)
RIPOSTE_NAME_LIST(GetList22, kList22)
#undef RIPOSTE_NAME_LIST

#define RIPOSTE_GROUP_LIST(getter, binding) \
  const GameConstants::MoveGroupList& GameConstants::getter() { \
    return GetMoveSetList(AiListBinding::binding); \
  }
RIPOSTE_GROUP_LIST(GetFallbackDefenceGroups, kFallbackDefenceGroups)
RIPOSTE_GROUP_LIST(GetOpenGroups, kOpenGroups)
RIPOSTE_GROUP_LIST(GetThreatGroups, kThreatGroups)
RIPOSTE_GROUP_LIST(GetResampleGroups, kResampleGroups)
RIPOSTE_GROUP_LIST(GetProjectileGroupsA, kProjectileGroupsA)
RIPOSTE_GROUP_LIST(GetProjectileGroupsB, kProjectileGroupsB)
#undef RIPOSTE_GROUP_LIST

void GameConstants::ForgetMoves() {
  // The sets hold shared pointers and would keep the moves alive after their store is emptied.
  // They stay empty until the constants document is read again; the name lists hold plain text and
  // are left alone.
  for (auto& list : state().moveSetLists) list.clear();
}

}  // namespace riposte
