/*
 * Builds the fight modifiers from their XML elements and gives those that listen to fight events
 * their tests. Constructors read the attributes and register the event numbers a modifier wants;
 * Check then answers whether an event decides the round. The bounds modifier also needs Prepare
 * before its checks, since that is where it finds its body node and stage offsets. Several Clone
 * methods build a new object from the same source element and hand it to CopyMember, so state that
 * the element does not hold has to be carried over separately.
 */
#include "content/config/modifier_kinds.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/internal/config/entry_names.h"
#include "content/fight/fight_subject.h"
#include "content/rules/rule_hooks.h"
#include "data/xml_utils.h"
#include "content/moves/move_data.h"
#include "foundation/log.h"

namespace riposte {
namespace {

namespace nm = names::entries;

std::string Text(pugi::xml_node element, const char* attribute) {
  return XmlUtils::GetString(element.attribute(attribute), "");
}

}  // namespace

// --- kind 3 ---

ChoiceModifier::ChoiceModifier(pugi::xml_node element)
    : FightModifier(3, element), choice_(ParseChoice(element)) {}

// The result is the word's index in the table, so the third word gives 2. A missing attribute
// reads as an empty text, which skips the search and is logged and answered with 5 like an unknown
// word.
int ChoiceModifier::ParseChoice(pugi::xml_node element) {
  const std::string word = Text(element, nm::IdAttribute);
  if (!word.empty()) {
    for (int i = 0; i < 5; ++i) {
      if (word == nm::ChoiceWords[i]) return i;
    }
  }
  Log::Error(fmt::format(fmt::runtime(nm::UnknownChoiceError), word));
  return 5;
}

// --- move filter and kind 8 ---

MoveFilterModifier::MoveFilterModifier(int kind, int side, pugi::xml_node element)
    : SidedFightModifier(kind, side, element) {
  for (pugi::xml_node move : element.children(nm::MoveElement)) {
    moves_.push_back(Text(move, nm::NameAttribute));
  }
  // Groups are resolved here, once, so the fight definitions must already hold them when the
  // modifier is made. The shared pointers keep the members alive for as long as this modifier
  // exists.
  for (pugi::xml_node group : element.children(nm::MoveGroupElement)) {
    const std::shared_ptr<MoveGroup> found = FightStatics::FindGroup(Text(group, nm::NameAttribute));
    if (!found) continue;
    members_.insert(members_.end(), found->Moves().begin(), found->Moves().end());
  }
}

// Looks only at the names listed directly in the element. A move that comes in through a group is
// not accepted here, but ContainsName finds it.
bool MoveFilterModifier::AcceptsMove(const std::string& move) const {
  return std::find(moves_.begin(), moves_.end(), move) != moves_.end();
}

bool MoveFilterModifier::ContainsName(std::string_view name) const {
  if (std::find(moves_.begin(), moves_.end(), name) != moves_.end()) return true;
  for (const auto& member : members_) {
    if (member && member->AnswersTo(name)) return true;
  }
  return false;
}

FightModifierPtr MoveFilterModifier::Clone() const {
  return CopyMember(std::make_shared<MoveFilterModifier>(GetKind(), GetSide(), GetSource().GetElement()));
}

BodyBoundsModifier::BodyBoundsModifier(int side, pugi::xml_node element)
    : MoveFilterModifier(8, side, element) {
  // Inside a constructor this runs this class's own Load, even for an object of a further derived
  // type.
  Load(element);
  AddEvent(4);
  AddEvent(1);
  // Event 7 arms the check without looking at a move name, so it is listened to only when the
  // throw move is listed.
  if (AcceptsMove(nm::ThrowMove)) AddEvent(7);
}

void BodyBoundsModifier::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  nodeName_ = Text(element, nm::NodeAttribute);
  const std::string axis = Text(element, nm::AxisAttribute);
  // The pair fills one axis only; the other keeps its open limits of -100000 and 100000, as both
  // do when the axis word is unknown.
  const auto pair = XmlUtils::GetFloatPair(element, kOpenHigh, kOpenLow);
  if (axis == nm::AxisX) {
    lowX = pair.First;
    highX = pair.Second;
  } else if (axis == nm::AxisY) {
    lowY = pair.First;
    highY = pair.Second;
  }
}

// Must run before the first check of a fight: until then the node is null and TestBounds answers
// false. A side other than 1 or 2 has no skeleton, so it ends in the logged error and the modifier
// stays silent.
void BodyBoundsModifier::Prepare(const ModifierFightContext& context) {
  Reset();
  xOffset_ = -context.MiddleX();
  yOffset_ = -context.stageVerticalOffset;
  const AnchorSkeleton* skeleton = GetSide() == 1   ? context.playerSkeleton
                                   : GetSide() == 2 ? context.opponentSkeleton
                                                    : nullptr;
  node_ = skeleton != nullptr ? skeleton->FindNodeByName(nodeName_) : nullptr;
  if (node_ == nullptr) Log::Error(fmt::format(fmt::runtime(nm::MissingNodeError), nodeName_));
}

bool BodyBoundsModifier::Check(const FightEvent& event) {
  switch (event.type) {
    case 7:
      armed_ = true;
      break;
    case 4:
      // Each event 4 decides the armed state anew, so a move that is not listed disarms a check
      // armed earlier.
      armed_ = AcceptsMove(event.move);
      break;
    // Event 1 leaves the armed state alone and only tests the position again.
    case 1:
      break;
    default:
      return false;
  }
  return TestBounds();
}

bool BodyBoundsModifier::TestBounds() {
  if (node_ == nullptr || !armed_) return false;
  const Point3 p = node_->Position(false);
  // The vertical axis is flipped as well as shifted. With a middle of 200 and a vertical offset of
  // 10, a node at (350, -60) is tested at x = 150 and y = -10 + 60 = 50.
  return OutsideAt(p.x + xOffset_, yOffset_ - p.y);
}

bool BodyBoundsModifier::OutsideAt(float x, float y) {
  if (!armed_) return false;
  // The comparisons are strict, so a node exactly on a limit still counts as inside.
  if (x > highX || x < lowX || y > highY || y < lowY) {
    // Fires once: the round it decides is over.
    SetEnabled(false);
    return true;
  }
  return false;
}

FightModifierPtr BodyBoundsModifier::Clone() const {
  return CopyMember(std::make_shared<BodyBoundsModifier>(GetSide(), GetSource().GetElement()));
}

// --- kinds 25 and 29 ---

RemoveEffectModifier::RemoveEffectModifier(int side, pugi::xml_node element)
    : SidedFightModifier(25, side, element), effectId_(Text(element, nm::IdAttribute)) {}

FightModifierPtr RemoveEffectModifier::Clone() const {
  return CopyMember(std::make_shared<RemoveEffectModifier>(GetSide(), GetSource().GetElement()));
}

SetupOverrideModifier::SetupOverrideModifier(pugi::xml_node element) : FightModifier(29, element) {
  Load(element);
}

void SetupOverrideModifier::Load(pugi::xml_node element) {
  winsNeeded_ = XmlUtils::GetInt(element.attribute(nm::WinsAttribute), -1);
  roundDuration_ = XmlUtils::GetInt(element.attribute(nm::DurationAttribute), -1);
}

// --- kinds 0 and 2 ---

ItemGrantModifier::ItemGrantModifier(pugi::xml_node element, bool loadItem)
    : FightModifier(0, element) {
  // A virtual call from this constructor cannot reach a derived override, so the flag, not the
  // override, is what keeps kind 2 from making a record out of its element.
  if (loadItem) LoadItem(element);
  exclusive_ = XmlUtils::ParseBool(element.attribute(nm::ExclusiveAttribute), false);
  const std::string side = Text(element, nm::SideAttribute);
  // The second side word gives 2 and the third 3; everything else, a missing attribute included,
  // gives 1.
  side_ = side == nm::SideWords[1] ? 2 : side == nm::SideWords[2] ? 3 : 1;
}

void ItemGrantModifier::LoadItem(pugi::xml_node element) {
  itemDefinition_ = std::make_shared<ShopItem>(element);
  itemLevel_ = XmlUtils::GetInt(element.attribute(nm::LevelAttribute), 0);
  // The record's save node stays out of the definition's element: reading, making or cloning
  // a modifier must not grow the data it came from.
  saveDocument_ = std::make_shared<pugi::xml_document>();
  // The node is a handle into the document, so the shared document has to live as long as the node
  // and the record are used.
  saveNode_ = saveDocument_->append_child(nm::SaveChildElement);
  item_ = RuleHooks::Current().CreateItemRecord(itemDefinition_, saveNode_, itemLevel_);
}

void ItemGrantModifier::SetPicked(std::shared_ptr<ItemRecord> record, ShopItemPtr definition,
                                  int32_t level) {
  item_ = std::move(record);
  itemDefinition_ = std::move(definition);
  itemLevel_ = level;
}

bool ItemGrantModifier::CheckItem(const ShopItem& theirs, const ShopItem& theirsDisplay) const {
  if (itemDefinition_ != nullptr) {
    const ShopItem& mine = *itemDefinition_;
    // Empty fields are skipped, so two items that both lack a category or sub-category do not
    // clash over it.
    if (!mine.Id.empty() && mine.Id == theirs.Id) return false;
    if (!mine.Category.empty() && mine.Category == theirs.Category) return false;
    if (!mine.SubCategory.empty() && mine.SubCategory == theirs.SubCategory) return false;
  }
  // For an item level of 5, a display item of player level 5 passes and one of 4 does not. Without
  // a definition this is the only test.
  return theirsDisplay.PlayerLevel >= itemLevel_;
}

RandomOwnedItemModifier::RandomOwnedItemModifier(pugi::xml_node element)
    : ItemGrantModifier(element, false) {
  // The base constructor has set kind 0, which is replaced here.
  SetKind(2);
  category_ = Text(element, nm::TypeAttribute);
  PickItem();
}

void RandomOwnedItemModifier::PickItem() {
  std::optional<OwnedItemPick> pick = RuleHooks::Current().PickRandomOfCategory(category_);
  if (pick) {
    SetPicked(pick->record, pick->definition, pick->level);
  } else {
    // An empty draw clears the former pick, so no item of an earlier draw stays behind.
    SetPicked(nullptr, nullptr, 0);
  }
}

// --- kinds 4, 38, 39, 33, 22, 28 ---

IdModifier::IdModifier(int kind, pugi::xml_node element)
    : FightModifier(kind, element), id_(Text(element, nm::IdAttribute)) {}

FloatSetModifier::FloatSetModifier(pugi::xml_node element) : FightModifier(33, element) {
  float* values[7] = {&Value1, &Value2, &Value3, &Value4, &Value5, &Value6, &Value7};
  for (int i = 0; i < 7; ++i) {
    *values[i] = XmlUtils::GetFloat(element.attribute(nm::ValueAttributes[i]), 0.0f);
  }
}

FightModifierList::FightModifierList(pugi::xml_node element) : FightModifier(22, element) {
  const auto& read = FightModifierHooks::ListReader();
  if (read) children_ = read(element);
  // Null children are dropped once here, which lets SetEnabled call each child without a test.
  std::erase(children_, nullptr);
}

void FightModifierList::SetEnabled(bool flag) {
  FightModifier::SetEnabled(flag);
  for (const FightModifierPtr& child : children_) child->SetEnabled(flag);
}

EventFlagModifier::EventFlagModifier(int side, pugi::xml_node element)
    : SidedFightModifier(28, side, element) {
  // The outcome goes to the modifier's own side when Check answers true, unlike the bounds
  // modifier, whose side loses.
  SetSideLoses(false);
  AddEvent(6);
}

bool EventFlagModifier::Check(const FightEvent& event) {
  return event.secondFlag;
}

FightModifierPtr EventFlagModifier::Clone() const {
  return CopyMember(std::make_shared<EventFlagModifier>(GetSide(), GetSource().GetElement()));
}

}  // namespace riposte

namespace riposte {

Kind34EquipmentDef::Kind34EquipmentDef(int side, pugi::xml_node element)
    : SidedFightModifier(kKind, side, element) {
  // The family's load, then its two set-up steps; none of them reads the flag.
  Load(element);
  Reset();
  OnTrackerReset();
  // The fight's invulnerability pass reads the entries that listen to event 10.
  AddEvent(10);
}

FightModifierPtr Kind34EquipmentDef::Clone() const {
  auto copy = std::make_shared<Kind34EquipmentDef>(GetSide(), GetSource().GetElement());
  // The flag is set at run time and is not in the element, so the rebuilt copy would otherwise
  // start with it off.
  copy->flag_ = flag_;
  return CopyMember(copy);
}

}  // namespace riposte
