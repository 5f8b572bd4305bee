/*
 * Turns an anchor description read from XML into a point in the fight, and a pair of such points
 * into the vector between them. Load or Init fixes the side, the kind and the offsets. Bind then
 * attaches nodes for a fight, which the position code looks up again by fighter for kinds 1 and 2,
 * while the other kinds read the fighter passed in. An anchor must be loaded before it is bound,
 * because Bind resolves the node name only when the kind is already 1.
 */
#include "content/fight/body_anchor.h"

#include "content/fight/definition_names.h"
#include "content/fight/rule_name_tables.h"
#include "content/internal/fight/side_word.h"
#include "data/xml_ext.h"
#include "foundation/log.h"

namespace riposte {
namespace n = fight_names;

void BodyAnchor::Load(pugi::xml_node element) {
  const pugi::xml_attribute s = element.attribute(n::kSide);
  side = SideWord::Parse(s ? std::string_view(s.value()) : n::kNoneWord);
  kind = RuleNameTables::Lookup(1, element.attribute(n::kAnchorKind).value());
  nodeName = element.attribute(n::kAnchorNode).value();
  // The node name has a second use here: for kind 3 it can hold the flip word, which swaps the two
  // entity points.
  flip = kind == 3 && nodeName == n::kFlipWord;
  pointMode = 1;
  const pugi::xml_attribute mode = element.attribute(n::kMode);
  if (mode && std::string_view(mode.value()) == n::kPreviousWord) pointMode = 2;
  offsetX = XmlExt::GetFloat(element, n::kAnchorOffsetX, 0.0f);
  offsetY = XmlExt::GetFloat(element, n::kAnchorOffsetY, 0.0f);
}

// Sets the same fields as Load but from plain words, with current positions and no offset;
// existing bindings stay as they are.
void BodyAnchor::Init(std::string_view side_word, std::string_view kind_word,
                      std::string node_name) {
  side = SideWord::Parse(side_word);
  kind = RuleNameTables::Lookup(1, kind_word);
  nodeName = std::move(node_name);
  flip = kind == 3 && nodeName == n::kFlipWord;
  pointMode = 1;
  offsetX = offsetY = 0.0f;
}

void BodyAnchor::Bind(const AnchorSkeleton* skeleton, bool slot_flag, const AnchorNode* value,
                      bool per_fighter, const void* fighter_key) {
  AnchorHolder* holder = nullptr;
  if (per_fighter) {
    std::vector<AnchorBinding>& list = slot_flag ? bindingsB : bindingsA;
    // Binding the same key again updates its entry, so a key occurs once per list. The holder
    // pointer is good only until the list grows, hence it stays local.
    for (AnchorBinding& entry : list) {
      if (entry.key == fighter_key) holder = &entry.holder;
    }
    if (holder == nullptr) {
      list.push_back(AnchorBinding{{}, fighter_key});
      holder = &list.back().holder;
    }
  } else {
    holder = slot_flag ? &slotB : &slotA;
  }
  if (kind == 1 && skeleton != nullptr) holder->node = skeleton->FindNodeByName(nodeName);
  holder->value = value;
}

// Empties only the per-fighter lists; the two shared slots keep their contents until the next
// Bind.
void BodyAnchor::ResetBindings() {
  bindingsA.clear();
  bindingsB.clear();
}

const AnchorHolder* BodyAnchor::GetBinding(const AnchorSubject& fighter) const {
  const bool flag = fighter.SideFlag();
  // Side 2 reads the slot opposite to the one Bind fills for this flag, so it finds what was bound
  // under the other flag, even with per-fighter bindings.
  if (side == 2) return flag ? &slotA : &slotB;
  if (!fighter.PerFighterBindings()) {
    if (side == 0 || side == 1) return flag ? &slotB : &slotA;
  } else {
    if (side == 3) return flag ? &slotB : &slotA;
    if (side == 0 || side == 1) {
      const void* key = fighter.Entity(0).subObject;
      for (const AnchorBinding& entry : flag ? bindingsB : bindingsA) {
        if (entry.key == key) return &entry.holder;
      }
      Log::Error("Anchor has no binding for the fighter");
      return nullptr;
    }
  }
  Log::Error("Anchor side not bindable: " + std::to_string(side));
  return nullptr;
}

// Offsets are added to the base point, with Y subtracted: a base y of 300 and an offset of 20 give
// 280. Without a node, kinds 1, 2 and 5 return the offset alone.
Point3 BodyAnchor::GetPosition(const AnchorSubject& fighter) const {
  const float facing = fighter.Facing();
  const bool previous = pointMode == 2;
  if (pointMode != 1 && pointMode != 2) Log::Error("Anchor point mode: " + std::to_string(pointMode));
  auto entity = [&]() -> const AnchorEntity& {
    if (side == 0 || side == 1) return fighter.Entity(0);
    if (side == 2) return fighter.Entity(1);
    if (side == 3) return fighter.Entity(2);
    Log::Error("Anchor entity side: " + std::to_string(side));
    return fighter.Entity(0);
  };
  switch (kind) {
    case 1: {
      const AnchorHolder* holder = GetBinding(fighter);
      if (holder == nullptr || holder->node == nullptr) return {offsetX * facing, -offsetY, 0.0f};
      const Point3 p = holder->node->Position(previous);
      return {p.x + offsetX * facing, p.y - offsetY, 0.0f};
    }
    case 2: {
      const AnchorHolder* holder = GetBinding(fighter);
      const AnchorNode* node = nullptr;
      if (holder != nullptr && holder->value != nullptr) {
        const AnchorNode* v = holder->value;
        const AnchorNode* w = v->Pair();
        node = v;
        if (w != nullptr) {
          const float vx = v->Position(previous).x * facing;
          const float wx = w->Position(previous).x * facing;
          // Multiplying by facing makes the larger value the node further ahead. Result 1 picks
          // that node and 2 the one behind: with facing -1, v at 100 and w at 140 compare as -100
          // and -140, so 1 keeps v. On a tie, 1 takes w.
          const bool take_pair = vx > wx ? fighter.FrontOrBack() == 2 : fighter.FrontOrBack() == 1;
          node = take_pair ? w : v;
        }
      } else if (holder != nullptr) {
        if (side == 0 || side == 1) node = fighter.FixedNode(0);
        else if (side == 2) node = fighter.FixedNode(1);
        else if (side == 3) node = fighter.FixedNode(2);
        else Log::Error("Anchor fixed node side: " + std::to_string(side));
      }
      if (node == nullptr) return {offsetX * facing, -offsetY, 0.0f};
      const Point3 p = node->Position(previous);
      return {p.x + offsetX * facing, p.y - offsetY, p.z};
    }
    case 3: {
      float sign = 0.0f;
      if (side == 0 || side == 1) sign = facing;
      else if (side == 2) sign = fighter.ThirdSign();
      else if (side == 3) sign = fighter.FourthSign();
      else Log::Error("Anchor sign side: " + std::to_string(side));
      // Unflipped, a positive sign gives point 1 and a zero or negative sign point 0; flip
      // reverses both.
      const int index = (!flip) != (sign <= 0.0f) ? 1 : 0;
      const Point2& p = entity().points[index];
      return {p.x + offsetX * fighter.SecondDirection(), p.y - offsetY, 0.0f};
    }
    case 4:
      return {offsetX, -offsetY, 0.0f};
    case 5: {
      const AnchorNode* node = entity().subObjectNode;
      if (node == nullptr) return {offsetX * fighter.SecondDirection(), -offsetY, 0.0f};
      const Point3 p = node->Position(previous);
      return {p.x + offsetX * fighter.SecondDirection(), p.y - offsetY, p.z};
    }
    default:
      Log::Error("Anchor kind not known: " + std::to_string(kind));
      return {0.0f, 0.0f, 0.0f};
  }
}

Point2 BodyAnchor::GetPoint2(const AnchorSubject& fighter) const {
  const Point3 p = GetPosition(fighter);
  return {p.x, p.y};
}

void AnchorPair::Load(pugi::xml_node element) {
  first.Load(element.child(n::kPairFirst));
  second.Load(element.child(n::kPairSecond));
  loaded = true;
}

void AnchorPair::Bind(const AnchorSkeleton* skeleton, bool slot_flag, const AnchorNode* value,
                      bool per_fighter, const void* fighter_key) {
  first.Bind(skeleton, slot_flag, value, per_fighter, fighter_key);
  second.Bind(skeleton, slot_flag, value, per_fighter, fighter_key);
}

void AnchorPair::Reset() {
  first.ResetBindings();
  second.ResetBindings();
}

Point2 AnchorPair::GetDifference(const AnchorSubject& fighter) {
  // Cleared first, so a pair that was never loaded yields zero rather than an earlier result.
  // Otherwise the vector runs from first to second: (100, 50) to (160, 30) gives (60, -20).
  lastDifference = Point2(0.0f, 0.0f);
  if (loaded) {
    const Point2 from = first.GetPoint2(fighter);
    const Point2 to = second.GetPoint2(fighter);
    lastDifference = Point2(to.x - from.x, to.y - from.y);
  }
  return lastDifference;
}

}  // namespace riposte
