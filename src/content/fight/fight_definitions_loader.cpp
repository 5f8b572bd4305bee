/*
 * Loads the fight definitions document into moves, move groups, orderings and handlers.
 * LoadDocument reads the templates into an index, then the moves, then the handlers. For each move
 * the template names are resolved into one list; attributes are inherited where the move has none,
 * and sections are joined, taken from the first element that has them, or read from the move
 * alone. Follow-up links and the moves' own groups are made after the last move is read. Groups
 * start empty on each load, while moves, orderings and handlers are appended to.
 */
#include "content/internal/fight/fight_definitions_loader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "content/fight/definition_names.h"
#include "content/fight/rule_name_tables.h"
#include "base/file_paths.h"
#include "data/config_error.h"
#include "data/platform.h"
#include "data/xml_ext.h"
#include "data/xml_first_match.h"
#include "data/xml_utils.h"
#include "content/moves/move_data.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "foundation/text/text_key_hash.h"

namespace riposte {
namespace n = fight_names;

namespace {

// Depth of template lists followed; a chain deeper than this is cut with an error.
constexpr int kMaxTemplateDepth = 64;

// The sections of a move or a template, found in one walk over its children: the first child of
// each name, as a look-up by name gives it.
constexpr xml_first_match::NameTable<13> kSections({
    n::kTriggerSection, n::kNodeSectionA, n::kNodeSectionB, n::kIntervalSection, n::kEventSection,
    n::kNodeWrapper, n::kSegmentSection, n::kMarker, n::kBinding, n::kExtra, n::kMotion, n::kTimed,
    n::kOrdering});

// The place is worked out at compile time, so sections are addressed by name at the cost of an
// array index. Places from here fit Sections only; P serves the attribute table.
consteval std::size_t S(std::string_view name) { return kSections.Place(name); }

using Sections = xml_first_match::Found<pugi::xml_node, 13>;

// A move's own attribute names, found in one walk over its attributes instead of a look-up by
// name per name; the template list is read from the same walk.
constexpr xml_first_match::NameTable<26> kMoveAttributes({
    n::kName, n::kMoveParameter, n::kMoveFrames, n::kMoveHold, n::kMoveFirstFrame, n::kMoveLastFrame,
    n::kMoveOrderKey, n::kMoveHitFlag, n::kMoveSwitchOn, n::kMoveSwitchOff, n::kMoveRate,
    n::kMoveNumbering, n::kMoveFlag2, n::kMoveStartFlag, n::kMoveFlag3, n::kMoveFlag4, n::kMoveFlag5,
    n::kMovePairedName, n::kMoveModeWord, n::kMoveTags, n::kMoveKindWord, n::kMoveListValue,
    n::kMoveFollowUp, n::kTemplateList, n::kMoveInterruptible, n::kMoveWhileHeld});

consteval std::size_t P(std::string_view name) { return kMoveAttributes.Place(name); }

constexpr std::size_t kAttributeCount = kMoveAttributes.names.size();

// The first attribute of each name of the table, with a bit per place found so that merging the
// templates' attributes tests bits instead of handles.
class Attributes {
 public:
  explicit Attributes(pugi::xml_node e) {
    for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
      Offer(kMoveAttributes.Find(a.name()), a);
    }
  }
  // The first attribute of the name at a place of the table, or an empty handle.
  pugi::xml_attribute operator[](std::size_t place) const { return slots_[place]; }
  void Offer(std::size_t place, pugi::xml_attribute a) {
    // The range test must come first: a place that is not in the table could be too large for the
    // shift.
    if (place >= kAttributeCount || (found_ >> place & 1u) != 0) return;
    slots_[place] = a;
    found_ |= std::uint32_t{1} << place;
  }
  // Templates give a move the attributes it lacks, in the order they are listed: the first of
  // each name wins, the move's own first.
  void Inherit(const Attributes& from) {
    // The loop visits the places set in from and missing here, clearing the lowest bit each round.
    // With found_ 0010 and from.found_ 1011, left is 1001, so places 0 and 3 are copied and place
    // 1 keeps its own value.
    for (std::uint32_t left = from.found_ & ~found_; left != 0; left &= left - 1) {
      const auto place = static_cast<std::size_t>(std::countr_zero(left));
      slots_[place] = from.slots_[place];
    }
    found_ |= from.found_;
  }

 private:
  std::array<pugi::xml_attribute, kAttributeCount> slots_{};
  // Bit i is set exactly when slots_[i] holds an attribute; Offer and Inherit must change both
  // together.
  std::uint32_t found_ = 0;
};
static_assert(kAttributeCount <= 32, "one bit per place");

// A template, read once: moves that list it look up nothing in it again.
struct Template {
  // A view of the attribute text in the document, which must outlive the template.
  std::string_view name;
  Attributes attributes;
  Sections sections;
  // The same group object stands in the caller's Groups, so moves added through the template show
  // up there.
  std::shared_ptr<MoveGroup> group;
};

using TemplateIndex = std::unordered_map<std::string_view, const Template*, TextKeyHash>;
using TemplateList = std::vector<const Template*>;

// Fills list depth first: a move listing A and B, where A lists C, gives A, C, B. The order
// matters, because it decides which template's attribute or section is found first and how joined
// sections are ordered.
void CollectTemplates(pugi::xml_attribute names, const TemplateIndex& index, TemplateList& list,
                      int depth) {
  if (!names) return;
  // The move's own list has depth 0, so lists down to depth 64 are read. Going deeper only cuts
  // this branch; what has been collected stays.
  if (depth > kMaxTemplateDepth) {
    Log::Error("Template chain too deep at " + std::string(names.value()));
    return;
  }
  StringUtils::ForEachPart(names.value(), n::kListSeparator, [&](std::string_view part) {
    for (const Template* t : list) {
      // Returns from the lambda only, so the next part is still read. Since a template is added
      // before its own list is followed, a cycle meets its name here and ends.
      if (t->name == part) return;
    }
    auto it = index.find(part);
    if (it == index.end()) {
      Log::Info("Template not found: '" + std::string(part) + "'");
      return;
    }
    list.push_back(it->second);
    CollectTemplates(it->second->attributes[P(n::kTemplateList)], index, list, depth + 1);
  });
}

// The move's entries come first, then those of each template in list order.
template <class F>
void FromMoveAndTemplates(const Sections& move, const TemplateList& templates, F&& read) {
  read(move);
  for (const Template* t : templates) read(t->sections);
}

void ReadTriggers(pugi::xml_node section, std::vector<std::shared_ptr<TriggerEntry>>& out) {
  if (section) TriggerEntry::ReadList(section, out);
}

void ReadNodes(pugi::xml_node section, MoveComponent::List& out) {
  if (!section) return;
  // ReadChildren is only handed an empty list here: the first section is read straight into out,
  // later ones into a temporary that is appended.
  if (out.empty()) {
    MoveComponent::ReadChildren(out, section);
    return;
  }
  MoveComponent::List list;
  MoveComponent::ReadChildren(list, section);
  out.insert(out.end(), list.begin(), list.end());
}

void ReadIntervals(pugi::xml_node section, std::vector<std::shared_ptr<AttackInterval>>& out) {
  if (!section) return;
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    const pugi::xml_attribute type = child.attribute(n::kType);
    // A missing type is looked up as an empty word. Each element gives an entry, and code 4 gets
    // the derived AttackData, so the type must be chosen before Load.
    const int code = AttackInterval::CodeOfType(type ? type.value() : "");
    std::shared_ptr<AttackInterval> entry =
        code == 4 ? std::make_shared<AttackData>() : std::make_shared<AttackInterval>(code);
    entry->Load(child);
    out.push_back(std::move(entry));
  }
}

void ReadEvents(pugi::xml_node section, std::vector<std::shared_ptr<MoveEvent>>& out) {
  if (!section) return;
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    if (auto event = MoveEvent::Create(child)) out.push_back(std::move(event));
  }
}

// The first of the move and its templates that has the section.
pugi::xml_node FirstWith(const Sections& move, const TemplateList& templates, std::size_t place) {
  if (pugi::xml_node own = move[place]) return own;
  for (const Template* t : templates) {
    if (pugi::xml_node child = t->sections[place]) return child;
  }
  return {};
}

// Straight into the new move's own components, which are still empty.
void ReadAiData(const Sections& move, const TemplateList& templates, MoveComponents& data) {
  FromMoveAndTemplates(move, templates, [&](const Sections& e) {
    ReadTriggers(e[S(n::kTriggerSection)], data.KeyedEntries);
  });
  FromMoveAndTemplates(move, templates, [&](const Sections& e) {
    ReadNodes(e[S(n::kNodeSectionA)], data.MainComponents);
  });
  FromMoveAndTemplates(move, templates, [&](const Sections& e) {
    ReadNodes(e[S(n::kNodeSectionB)], data.ConditionList);
  });
  FromMoveAndTemplates(move, templates, [&](const Sections& e) {
    ReadIntervals(e[S(n::kIntervalSection)], data.Segments);
  });
  FromMoveAndTemplates(move, templates,
                       [&](const Sections& e) { ReadEvents(e[S(n::kEventSection)], data.Effects); });
  FromMoveAndTemplates(move, templates, [&](const Sections& e) {
    if (const pugi::xml_node wrapper = e[S(n::kNodeWrapper)]) {
      ReadNodes(wrapper.child(n::kNodeSectionA), data.Requirements);
    }
  });
  // Segments and the marker come from the move alone; a listed template that has them passes
  // nothing on.
  for (pugi::xml_node s : move[S(n::kSegmentSection)].children()) {
    if (s.type() == pugi::node_element) data.Branches.push_back(MoveSegment::Read(s));
  }
  if (pugi::xml_node marker = move[S(n::kMarker)]) data.Label = MoveLabel::Read(marker);
  // One element is taken whole from the first holder; its contents are not mixed with those of
  // later templates.
  if (pugi::xml_node binding = FirstWith(move, templates, S(n::kBinding))) {
    data.Pose = MovePose::Read(binding);
  }
  if (pugi::xml_node extra = FirstWith(move, templates, S(n::kExtra))) {
    data.FacingRule = MoveFacingRule::Read(extra);
  }
}

// Expects attributes that already include the inherited ones. Absent ones get the defaults given
// here, except the two for Switch1, which leave it alone.
void ReadAttributes(const Attributes& a, MoveData& move) {
  move.set_name(a[P(n::kName)].value());
  move.Value = XmlExt::GetInt(a[P(n::kMoveParameter)], 0);
  move.FramesFile = a[P(n::kMoveFrames)].value();
  move.FrameDelay = XmlExt::GetInt(a[P(n::kMoveHold)], 0);
  if (move.FrameDelay < 0) {
    // Every frame lasts FrameDelay + 1 ticks; below 0 a move would never advance.
    Log::Error("Move '" + move.name() + "' has a negative frame delay; 0 is used");
    move.FrameDelay = 0;
  }
  move.FirstFrame = XmlExt::GetInt(a[P(n::kMoveFirstFrame)], 0);
  move.LastFrame = XmlExt::GetInt(a[P(n::kMoveLastFrame)], 0);
  move.Order = XmlExt::GetInt(a[P(n::kMoveOrderKey)], 0);
  move.HitSwitch = XmlExt::GetBool(a[P(n::kMoveHitFlag)], false);
  move.SideKind = 0;
  if (a[P(n::kMoveSwitchOn)]) move.Switch1 = XmlExt::GetBool(a[P(n::kMoveSwitchOn)], false);
  // Read second, so it wins when both are present: on true and off true first set Switch1 to true,
  // then to false.
  if (a[P(n::kMoveSwitchOff)]) move.Switch1 = !XmlExt::GetBool(a[P(n::kMoveSwitchOff)], false);
  move.FloatValue = XmlExt::GetFloat(a[P(n::kMoveRate)], 1.0f);
  move.RawFrameCount = XmlExt::GetBool(a[P(n::kMoveNumbering)], false);
  move.Switch3 = XmlExt::GetBool(a[P(n::kMoveFlag2)], false);
  move.NoTransition = XmlExt::GetBool(a[P(n::kMoveStartFlag)], false);
  move.Switch4 = XmlExt::GetBool(a[P(n::kMoveFlag3)], false);
  move.Switch5 = XmlExt::GetBool(a[P(n::kMoveFlag4)], false);
  move.Switch6 = XmlExt::GetBool(a[P(n::kMoveFlag5)], false);
  move.Interruptible = XmlExt::GetBool(a[P(n::kMoveInterruptible)], false);
  move.KeptWhileHeld = XmlExt::GetBool(a[P(n::kMoveWhileHeld)], false);
}

void ReadLaterAttributes(const Attributes& a, MoveData& move) {
  if (const pugi::xml_attribute pair = a[P(n::kMovePairedName)]) {
    move.KeyPair = MirroredNamePair(pair.value());
  }
  if (const pugi::xml_attribute mode = a[P(n::kMoveModeWord)]) {
    // Stores the word's place in the table counted from 1, so the second word gives 2 and 0 marks
    // an unknown word. Without the attribute AlignState is left as it was.
    move.AlignState = 0;
    for (size_t i = 0; i < n::kMoveModeWords.size(); ++i) {
      if (n::kMoveModeWords[i] == mode.value()) move.AlignState = static_cast<int>(i) + 1;
    }
    if (move.AlignState == 0) Log::Error("Move mode word not known: " + std::string(mode.value()));
  }
  move.Tags = StringUtils::SplitAt(a[P(n::kMoveTags)].value(), n::kListSeparator);
  if (const pugi::xml_attribute kind = a[P(n::kMoveKindWord)]) {
    const std::string_view word = kind.value();
    // Any other word leaves SideKind at the 0 that ReadAttributes set, without a log line.
    if (word == n::kMoveKindWords[0]) move.SideKind = 1;
    else if (word == n::kMoveKindWords[1]) move.SideKind = 2;
  }
  if (const pugi::xml_attribute slot = a[P(n::kMoveListValue)]) {
    move.listValues.push_back(XmlExt::GetInt(slot, 0));
  }
}

// The motion's attributes, found in one walk over them.
constexpr xml_first_match::Names<7> kMotionAttributes(
    {n::kX, n::kY, n::kZ, n::kMotionX2, n::kMotionY2, n::kMotionZ2, n::kMotionKeep});

void ReadMotion(const Sections& move_sections, const TemplateList& templates, MoveData& move) {
  // The motion comes whole from one element, so a coordinate missing there becomes 0 even if a
  // later template has it.
  const pugi::xml_node m = FirstWith(move_sections, templates, S(n::kMotion));
  if (!m) return;
  // The indexes below follow the order of kMotionAttributes: 0 to 2 make OffsetA, 3 to 5 OffsetB
  // and 6 the switch. A change to that list must be made here too.
  const auto a = xml_first_match::Attributes(m, kMotionAttributes);
  move.OffsetA = Point3(XmlExt::GetFloat(a[0], 0.0f), XmlExt::GetFloat(a[1], 0.0f),
                        XmlExt::GetFloat(a[2], 0.0f));
  move.OffsetB = Point3(XmlExt::GetFloat(a[3], 0.0f), XmlExt::GetFloat(a[4], 0.0f),
                        XmlExt::GetFloat(a[5], 0.0f));
  move.SkipOffsetA = XmlExt::GetBool(a[6], false);
}

void ReadTimedChild(pugi::xml_node timed, MoveData& move) {
  if (!timed) return;
  // The weight is read even without an anchor; HasExtraPoint tells whether ExtraPoint was loaded.
  move.ExtraPointWeight = XmlExt::GetFloat(timed, n::kValue, 0.0f);
  if (pugi::xml_node anchor = timed.child(n::kTimedAnchor)) {
    move.ExtraPoint.Load(anchor);
    move.HasExtraPoint = true;
  }
}

void ReadTemplates(pugi::xml_node section, FightDefinitionsLoader::Groups& groups,
                   std::vector<Template>& templates, TemplateIndex& index) {
  groups.clear();
  index.clear();
  templates.clear();
  for (pugi::xml_node t : section.children(n::kTemplate)) {
    // The reference holds only for this round, because the next emplace_back may move the
    // templates.
    Template& read = templates.emplace_back(Template{{}, Attributes(t), {}, nullptr});
    const pugi::xml_attribute name = read.attributes[P(n::kName)];
    if (!name) throw ConfigError("Template without a name");
    read.name = name.value();
    // The index holds the names read so far with null pointers, which is enough to find a twin;
    // the real pointers are filled in after the loop.
    if (index.count(read.name) != 0) {
      throw ConfigError("Template named twice: " + std::string(name.value()));
    }
    read.sections = xml_first_match::Children(t, kSections);
    read.group = std::make_shared<MoveGroup>(name.value(), true);
    groups[name.value()] = read.group;
    index.emplace(read.name, nullptr);
  }
  // The list is complete: its places no longer move.
  for (const Template& t : templates) index[t.name] = &t;
}

// Each move's own group, for the first move of each name that no template took: made after
// the moves in the order of the names, so that each insertion finds its place near the last.
void RegisterOwnGroups(const FightDefinitionsLoader::Moves& moves, std::size_t first,
                       FightDefinitionsLoader::Groups& groups) {
  const std::vector<std::size_t> order = FightStatics::OrderByName(moves, first);
  // A merge of the sorted names into the map: each name's place is found by walking on from the
  // last one's, over the templates' groups between them.
  const std::string* previous = nullptr;
  auto at = groups.begin();
  for (const std::size_t i : order) {
    const std::string& name = moves[i]->name();
    // Sorted order puts equal names side by side, so comparing with the last name is enough to
    // keep one move per name.
    if (previous != nullptr && *previous == name) continue;
    previous = &name;
    while (at != groups.end() && at->first < name) ++at;
    // With template groups B and D and moves A, B and C, A goes in before B, B is taken and gets
    // no group of its own, and C goes in before D.
    if (at == groups.end() || at->first != name) {
      at = groups.emplace_hint(at, name, std::make_shared<MoveGroup>(moves[i]));
    }
  }
}

// The first move of each name, by an open table over the list: one allocation for any number of
// moves.
class FirstByName {
 public:
  // The number of slots is a power of two, so that a mask can wrap the index, and at least twice
  // the number of moves: 3 moves give 16 slots, 100 moves give 256. There is therefore always an
  // empty slot to end a search.
  explicit FirstByName(const FightDefinitionsLoader::Moves& moves)
      : moves_(moves), slots_(std::bit_ceil(std::max<std::size_t>(16, 2 * moves.size())), kEmpty) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
      std::size_t s = Slot(moves[i]->name());
      while (slots_[s] != kEmpty && moves[slots_[s]]->name() != moves[i]->name()) s = (s + 1) & (slots_.size() - 1);
      // Only an empty slot is written, so of moves with the same name the earliest stays.
      if (slots_[s] == kEmpty) slots_[s] = static_cast<std::uint32_t>(i);
    }
  }
  std::shared_ptr<MoveData> Find(std::string_view name) const {
    for (std::size_t s = Slot(name);; s = (s + 1) & (slots_.size() - 1)) {
      if (slots_[s] == kEmpty) return nullptr;
      if (moves_[slots_[s]]->name() == name) return moves_[slots_[s]];
    }
  }

 private:
  static constexpr std::uint32_t kEmpty = UINT32_MAX;
  std::size_t Slot(std::string_view name) const { return TextKeyHash{}(name) & (slots_.size() - 1); }
  // Kept by reference, and slots_ holds indexes into it, so the list must outlive the table and
  // stay unchanged.
  const FightDefinitionsLoader::Moves& moves_;
  std::vector<std::uint32_t> slots_;
};

void ReadMoves(pugi::xml_node section, const TemplateIndex& index,
               FightDefinitionsLoader::Moves& moves, FightDefinitionsLoader::Groups& groups,
               FightDefinitionsLoader::Orderings& orderings) {
  const std::size_t first_new = moves.size();
  // Follow-ups wait here by name, since the move they name may be read later.
  std::vector<std::pair<std::shared_ptr<MoveData>, std::string>> links;
  links.reserve(100);
  TemplateList templates;
  for (pugi::xml_node e : section.children()) {
    if (e.type() != pugi::node_element) continue;
    templates.clear();
    Attributes attributes(e);
    // Must run before the inheriting below, so that the list followed is the move's own; the
    // templates' lists are followed inside CollectTemplates.
    CollectTemplates(attributes[P(n::kTemplateList)], index, templates, 0);
    for (const Template* t : templates) attributes.Inherit(t->attributes);
    const Sections sections = xml_first_match::Children(e, kSections);
    auto move = std::make_shared<MoveData>();
    ReadAttributes(attributes, *move);
    move->LoadFrames();
    // Its own name and one per template group it joins.
    move->Aliases.reserve(1 + templates.size());
    move->AddAlias(move->name());
    ReadLaterAttributes(attributes, *move);
    const std::string next = attributes[P(n::kMoveFollowUp)].value();
    if (!next.empty()) links.emplace_back(move, next);
    for (const Template* t : templates) t->group->AddMove(move);
    ReadAiData(sections, templates, move->Components);
    ReadMotion(sections, templates, *move);
    ReadTimedChild(sections[S(n::kTimed)], *move);
    // Runs when the components, motion and timed child are in place; the hint value and the linked
    // move are set only afterwards.
    move->FinishLoad();
    moves.push_back(move);
    const pugi::xml_node ordering = sections[S(n::kOrdering)];
    if (ordering && XmlExt::GetBool(ordering, n::kOrderingSwitch, false)) {
      move->HintValue = XmlExt::GetInt(ordering, n::kOrderingValue, 0);
      // The ordering gets a raw pointer, so it relies on the shared pointer in moves to keep the
      // move alive.
      orderings.emplace_back(ordering, move.get(), move->name());
    }
  }
  RegisterOwnGroups(moves, first_new, groups);
  // The first move of each name, as a walk over the moves would find it.
  const FirstByName byName(moves);
  // The table also covers moves that were in the list before this load, so a follow-up can point
  // to one of them. A missing target is logged and the move gets no link.
  for (auto& [move, name] : links) {
    const std::shared_ptr<MoveData> found = byName.Find(name);
    if (!found) {
      Log::Error("Move '" + move->name() + "' follows up with a missing move '" + name + "'");
      continue;
    }
    move->SetLinkedMove(found);
  }
}

// Handlers take no content from templates. The data is filled completely, then moved into the
// handler before AfterLoad runs.
void ReadHandlers(pugi::xml_node section, FightDefinitionsLoader::Handlers& handlers) {
  for (pugi::xml_node e : section.children()) {
    if (e.type() != pugi::node_element) continue;
    auto handler = std::make_shared<FightHandlerDef>();
    handler->name = e.attribute(n::kName).value();
    FightHandlerData data;
    ReadTriggers(e.child(n::kTriggerSection), data.triggers);
    ReadNodes(e.child(n::kNodeSectionA), data.nodesA);
    ReadNodes(e.child(n::kNodeSectionB), data.nodesB);
    ReadEvents(e.child(n::kEventSection), data.events);
    handler->SetData(std::move(data));
    handler->AfterLoad();
    handlers.push_back(std::move(handler));
  }
}

}  // namespace

void FightDefinitionsLoader::Load(Moves& moves, Groups& groups, Orderings& orderings,
                                  Handlers& handlers) {
  RuleNameTables::Build();
  XmlDocumentPtr document = XmlUtils::Load(FilePaths::GetDataFile1(), n::kFileName,
                                           XmlSourceKind::Auto, true, Platform::IsMobile(), false);
  if (!document) throw ConfigError("Fight definitions document not readable");
  LoadDocument(*document, moves, groups, orderings, handlers);
}

void FightDefinitionsLoader::LoadDocument(const pugi::xml_document& document, Moves& moves,
                                          Groups& groups, Orderings& orderings,
                                          Handlers& handlers) {
  // Built here as well as in Load, so that a caller with a document of its own can start from this
  // method.
  RuleNameTables::Build();
  const pugi::xml_node root = document.child(n::kRoot);
  if (!root) throw ConfigError(std::string("Fight definitions without ") + n::kRoot);
  // Both sections are looked up before any output is touched. The template section is optional;
  // without it the groups are still cleared and no template is indexed.
  const pugi::xml_node move_section = RequireChild(root, n::kMoveSection);
  const pugi::xml_node handler_section = RequireChild(root, n::kHandlerSection);
  std::vector<Template> templates;
  TemplateIndex index;
  ReadTemplates(root.child(n::kTemplateSection), groups, templates, index);
  ReadMoves(move_section, index, moves, groups, orderings);
  ReadHandlers(handler_section, handlers);
}

// Clears the tables that LoadDocument builds again at the start of each load.
void FightDefinitionsLoader::ReleaseNameMaps() { RuleNameTables::Clear(); }

}  // namespace riposte
