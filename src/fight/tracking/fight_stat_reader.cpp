/*
 * Turns a definitions document into shared FightStatDef records, each paired with its id. The text
 * overload of Read checks the size, parses and passes the root on to the node overload, which
 * checks the root name, the node bounds and the statistic count before Load builds the first
 * record. Load copies attributes into plain fields, and SetConditions turns the child elements
 * into a test tree and a condition list. The closures stored in the record share ownership of that
 * tree and list, so both live as long as a closure that uses them.
 */
#include "fight/tracking/fight_stat_reader.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace {

namespace fs = fight_stat_names;

std::string Text(pugi::xml_node element, const char* name) {
  return XmlUtils::GetString(element.attribute(name), "");
}

// Walks the subtree without recursion; false as soon as a bound is passed.
bool WithinBounds(pugi::xml_node root) {
  std::size_t nodes = 0;
  int depth = 0;
  pugi::xml_node node = root;
  while (node) {
    // The root counts as node 1 at depth 0, so a node at depth 32 still passes and one at depth 33
    // ends the walk.
    if (++nodes > FightStatReader::kMaxNodes || depth > FightStatReader::kMaxDepth) return false;
    if (node.first_child()) {
      node = node.first_child();
      ++depth;
      continue;
    }
    // Climbs from a finished branch to the nearest ancestor with a next sibling. Stopping at root
    // keeps the walk inside the subtree, since root may have siblings of its own.
    while (node && node != root && !node.next_sibling()) {
      node = node.parent();
      --depth;
    }
    if (!node || node == root) break;
    node = node.next_sibling();
  }
  return true;
}

SubjectConditionPtr MakeCondition(pugi::xml_node element) {
  // The presence of the attribute decides, not its value: an empty type text still makes an item
  // type condition.
  if (element.attribute(fs::kConditionTypeAttribute)) return std::make_shared<ItemTypeListCondition>(element);
  return std::make_shared<EntryTextCondition>(element);
}

}  // namespace

bool FightStatDef::Evaluate(const StatisticContext& context) const {
  return !tree || tree->Evaluate(ContentContext{context.fightKind});
}

bool FightStatDef::AllConditionsHold(const ConditionSubject& subject) const {
  return !conditionList || conditionList->AllHold(subject);
}

void FightStatReader::SetConditions(FightStatDef& def, pugi::xml_node element) {
  auto tree = std::make_shared<ContentConditionGroup>();
  tree->SetMode(2);
  auto list = std::make_shared<ConditionList>();
  ContentConditionReader::ReadInto(element, *tree, [&list](pugi::xml_node child) { list->Add(MakeCondition(child)); });
  tree->Prepare();
  def.tree = tree;
  def.conditionList = list;
  // The statistics ask these two before they count.
  if (!tree->GetChildren().empty()) {
    // The closure holds its own reference to this tree, so a copy of it keeps testing the same
    // tree after a later SetConditions call has put a new one into the record.
    def.conditions = [tree](const StatisticContext& context) {
      return tree->Evaluate(ContentContext{context.fightKind});
    };
  } else {
    def.conditions = nullptr;
  }
  // Emptied first, so that calling this again on the same record replaces the predicate instead of
  // adding a second one.
  def.setupPredicates.clear();
  if (list->Size() > 0) {
    def.setupPredicates.push_back(
        [list](const std::string& setupKey) { return list->AllHold(ConditionSubject{0, setupKey}); });
  }
}

FightStatDefPtr FightStatReader::Load(pugi::xml_node element) {
  auto def = std::make_shared<FightStatDef>();
  def->id = Text(element, fs::kId);
  def->threshold = XmlUtils::GetFloat(element.attribute(fs::kValue), 0.0f);
  def->fightKinds = Text(element, fs::kFightKinds);
  def->moveTag = Text(element, fs::kMoveTag);
  def->slotItemId = Text(element, fs::kSlotItem);
  def->keyTextA = Text(element, fs::kKeyA);
  def->keyTextB = Text(element, fs::kKeyB);
  def->maxBound = Text(element, fs::kMaxBound);
  def->minBound = Text(element, fs::kMinBound);
  def->typeText = Text(element, fs::kType);
  def->flag = XmlExt::GetBool(element.attribute(fs::kFlag), false);
  def->progress = 0;
  const std::string mode = Text(element, fs::kMode);
  // "round" gives 1 and "silent" gives 2; an absent or unknown text gives 0.
  def->mode = mode == fs::kModeTexts[0] ? 1 : mode == fs::kModeTexts[1] ? 2 : 0;
  // A true switch fixes the kind at 2 and the kind text is not read. Otherwise "fight" gives 0,
  // "round" gives 1 and other texts, the empty one included, give 3.
  if (XmlExt::GetBool(element.attribute(fs::kKindSwitch), false)) {
    def->kind = 2;
  } else {
    const std::string kind = Text(element, fs::kKind);
    def->kind = kind == fs::kKindTexts[0] ? 0 : kind == fs::kKindTexts[1] ? 1 : 3;
  }
  SetConditions(*def, element);
  return def;
}

std::optional<StatisticDefinitions> FightStatReader::Read(pugi::xml_node root) {
  if (!root || std::strcmp(root.name(), fs::kRoot) != 0) {
    Log::Error(std::string("fight statistics: the root is not ") + fs::kRoot);
    return std::nullopt;
  }
  if (!WithinBounds(root)) {
    Log::Error("fight statistics: the document nests too deep or holds too many nodes");
    return std::nullopt;
  }
  std::size_t count = 0;
  for (pugi::xml_node child : root.children(fs::kElement)) {
    (void)child;
    // The 1025th statistic rejects the whole document instead of cutting the list short.
    if (++count > kMaxStatistics) {
      Log::Error("fight statistics: too many statistics");
      return std::nullopt;
    }
  }
  StatisticDefinitions definitions;
  definitions.reserve(count);
  // Walks children of any name, unlike the counting loop above, so that an unknown element can be
  // logged before it is skipped.
  for (pugi::xml_node child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::strcmp(child.name(), fs::kElement) != 0) {
      Log::Error(std::string("fight statistics: unknown element ") + child.name());
      continue;
    }
    FightStatDefPtr def = Load(child);
    // Copied out first because def itself is moved away in the next call.
    std::string id = def->id;
    definitions.emplace_back(std::move(id), std::move(def));
  }
  return definitions;
}

std::optional<StatisticDefinitions> FightStatReader::Read(std::string_view text) {
  if (text.size() > kMaxBytes) {
    Log::Error("fight statistics: the document is too large");
    return std::nullopt;
  }
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) {
    Log::Error(std::string("fight statistics: ") + parsed.description());
    return std::nullopt;
  }
  return Read(document.document_element());
}

}  // namespace riposte
