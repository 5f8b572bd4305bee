/*
 * Builds fight modifiers from configuration XML by looking each element name up in a table of
 * rows, where a row pairs a name with a kind number. LoadList walks a section and hands range
 * elements to LoadRange, which stamps level bounds on what it creates; other nodes go to Create.
 * Create picks a class by row or kind and passes the remaining kinds to CreateSided, which reads
 * the element's side first. A failed lookup comes back as null and is left out of the list.
 * InstallHooks must run before group modifiers can read nested lists through the hook.
 */
#include "content/config/fight_modifier_factory.h"

#include <cstring>
#include <iterator>

#include <fmt/format.h>

#include "content/config/attack_boost_entry.h"
#include "content/config/blinking_item.h"
#include "content/config/cost_modifiers.h"
#include "content/internal/config/entry_names.h"
#include "content/config/fight_event_entries.h"
#include "content/config/fight_conditions.h"
#include "content/config/modifier_kinds.h"
#include "content/internal/config/stat_bonus_entry.h"
#include "content/fight/tracked_entries.h"
#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace {

namespace nm = names::entries;

// The node type is tested as well as the name, because in pugixml processing instructions and
// declarations carry names too.
bool IsRange(pugi::xml_node node) {
  return node.type() == pugi::node_element && std::strcmp(node.name(), nm::RangeElement) == 0;
}

// The name of a node as the factory compares it: comments and text have none.
const char* NameOf(pugi::xml_node node) {
  // The empty string, never null, is what lets Create pass the result straight to strcmp.
  return node.type() == pugi::node_element ? node.name() : "";
}

}  // namespace

void FightModifierFactory::LoadList(pugi::xml_node section, std::vector<FightModifierPtr>& list) {
  if (!section) return;
  // Groups read their nested lists through here: a bound keeps a hostile file off the stack.
  static int depth = 0;
  // Tested before the increment, so a refused list has nothing to undo. With 32 lists open depth
  // is 32, and the next one is logged and adds nothing to its list.
  if (depth >= kMaxDepth) {
    Log::Error("Fight modifier: lists nested too deep");
    return;
  }
  ++depth;
  // The destructor lowers depth on every way out, an exception from a modifier's constructor
  // included. Without it a throw would leave depth raised, and later sections would reach the
  // limit too early.
  struct Leave {
    ~Leave() { --depth; }
  } leave;
  // Every child node counts, a comment included: it ends as an unknown element.
  for (pugi::xml_node child = section.first_child(); child; child = child.next_sibling()) {
    if (IsRange(child)) {
      LoadRange(child, list);
    } else if (FightModifierPtr modifier = Create(child)) {
      list.push_back(std::move(modifier));
    }
  }
}

// Reads the bounds once and sets them on each modifier made from the range's children. The
// children go straight to Create, so a range inside a range is not opened: its name is looked up
// like a modifier's.
void FightModifierFactory::LoadRange(pugi::xml_node range, std::vector<FightModifierPtr>& list) {
  const auto bounds = XmlUtils::GetIntPair(range, 0, FightModifier::kLevelMax);
  for (pugi::xml_node child = range.first_child(); child; child = child.next_sibling()) {
    FightModifierPtr modifier = Create(child);
    // Create has already logged the unknown name; the null must be skipped here because
    // SetLevelRange is called through the pointer.
    if (!modifier) continue;
    modifier->SetLevelRange(bounds.First, bounds.Second);
    list.push_back(std::move(modifier));
  }
}

FightModifierPtr FightModifierFactory::Create(pugi::xml_node element) {
  const char* name = NameOf(element);
  // The row is kept beside the kind because two names can share a kind, and some choices below
  // depend on which name was written.
  int row = -1;
  for (int i = 0; i < static_cast<int>(std::size(nm::ModifierNames)); ++i) {
    if (std::strcmp(name, nm::ModifierNames[i].name) == 0) {
      row = i;
      break;
    }
  }
  if (row < 0) {
    // The message text is a table constant, so fmt::runtime moves the check of its placeholders to
    // run time, where a mismatch throws. For a comment node the logged name is empty.
    Log::Error(fmt::format(fmt::runtime(nm::UnknownModifierError), name));
    return nullptr;
  }
  const int kind = nm::ModifierNames[row].kind;
  // Kind 18 belongs to both sides.
  if (row == nm::HitCountRow) return std::make_shared<HitCountCondition>(element, 3);
  switch (kind) {
    case 0: {
      auto grant = std::make_shared<ItemGrantModifier>(element, true);
      // Kind 0 has two element names building the same class; only this row switches the extra
      // permission on.
      if (row == nm::AllowUnownedRow) grant->SetAllowUnowned(true);
      return grant;
    }
    case 2:
      return std::make_shared<RandomOwnedItemModifier>(element);
    case 3:
      return std::make_shared<ChoiceModifier>(element);
    // These kinds share one class, so the kind is passed along to tell the objects apart.
    case 4:
    case 38:
    case 39:
      return std::make_shared<IdModifier>(kind, element);
    case 21:
      return std::make_shared<ChoiceEntry>(element);
    case 22:
      return std::make_shared<ListModifier>(element);
    case 23:
      return std::make_shared<NamedEntry>(element);
    case 29:
      return std::make_shared<SetupOverrideModifier>(element);
    case 33:
      return std::make_shared<FloatSetModifier>(element);
    case 35:
      return std::make_shared<CurrencyCostModifier>(element);
    case 37:
      return std::make_shared<PackCostModifier>(element);
    // A kind without a case above is taken as sided. CreateSided logs those it does not know
    // either and returns null, which callers treat like an unknown name.
    default:
      return CreateSided(kind, element);
  }
}

std::shared_ptr<SidedFightModifier> FightModifierFactory::CreateSided(int kind,
                                                                      pugi::xml_node element) {
  // Parsed before the switch, so the side is read even for kinds 6, 18, 30, 31, 32 and 36, whose
  // cases do not use it.
  const int side = SidedFightModifier::ParseSide(element);
  switch (kind) {
    case 12:
      return std::make_shared<MoveFlagCondition>(element, side);
    case 15:
    case 19:
    case 20:
    case 40:
      return std::make_shared<PlainSidedModifier>(kind, side, element);
    case 24:
      return std::make_shared<EffectGrantEntry>(side, element);
    case 34:
      return std::make_shared<Kind34EquipmentDef>(side, element);
    // The fight conditions: each listens to its own events.
    case 5:
      return std::make_shared<ZoneExitCondition>(element, side);
    case 14:
      return std::make_shared<ScaledEventValueDef>(element, side);
    case 26:
      return std::make_shared<ControlModeCondition>(element, side);
    case 27:
      return std::make_shared<CounterLevelCondition>(element, side);
    case 7:
      return std::make_shared<MoveCountEntry>(side, element);
    case 11:
      return std::make_shared<AttackBoostEntry>(element, side);
    // The side is fixed at 1 here whatever the element says; kind 31 likewise gets 1, kind 30 gets
    // 2 and kind 18 gets 3.
    case 6:
      return std::make_shared<BlinkingItemDef>(element, 1);
    case 31:
      return std::make_shared<PlainSidedModifier>(kind, 1, element);
    case 32:
      return std::make_shared<ZoneEntry>(element);
    case 30:
      return std::make_shared<PlainSidedModifier>(kind, 2, element);
    case 18:
      return std::make_shared<PanelEntry>(3, element);
    case 8:
      return std::make_shared<BodyBoundsModifier>(side, element);
    case 9:
      return std::make_shared<EventCountModifier>(element, side);
    case 10:
      return std::make_shared<StatBonusEntry>(element, side);
    case 13:
      return std::make_shared<ThresholdEntryB>(element, side);
    case 16:
      return std::make_shared<ThresholdEntryA>(element, side);
    case 17:
      return std::make_shared<EventResultModifier>(element, side);
    case 25:
      return std::make_shared<RemoveEffectModifier>(side, element);
    case 28:
      return std::make_shared<EventFlagModifier>(side, element);
    case 36:
      return std::make_shared<NamedValueRequirement>(element);
    default:
      Log::Error(fmt::format(fmt::runtime(nm::NoSidedKindError), kind));
      return nullptr;
  }
}

// The code is the word's position in TypeWords, so reordering that table changes the meaning of
// existing configuration. The 0 returned after an error is also the first word's code, so a caller
// cannot tell the two apart by the result.
int FightModifierFactory::ReadTypeCode(pugi::xml_node element) {
  const std::string word = XmlUtils::GetString(element.attribute(nm::TypeAttribute), "");
  for (int i = 0; i < 6; ++i) {
    if (word == nm::TypeWords[i]) return i;
  }
  Log::Error(fmt::format(fmt::runtime(nm::UnknownTypeError), word));
  return 0;
}

const char* FightModifierFactory::ElementNameOf(int kind) {
  for (const auto& entry : nm::ModifierNames) {
    if (entry.kind == kind) return entry.name;
  }
  return nullptr;
}

void FightModifierFactory::InstallHooks() {
  // A reader that is already set stays in place, so repeated calls change nothing.
  if (FightModifierHooks::ListReader()) return;
  FightModifierHooks::SetListReader([](pugi::xml_node element) {
    std::vector<FightModifierPtr> list;
    // Going through LoadList makes nested lists count toward the depth limit; a list refused there
    // comes back empty.
    LoadList(element, list);
    return list;
  });
}

}  // namespace riposte
