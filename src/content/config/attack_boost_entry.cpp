/*
 * Reads target move names, a multiplier and a growth from XML, and writes the two numbers into one
 * fight's side factors for the attacks of those moves. Load gathers the names; Apply and Undo look
 * the moves up again at each call and share one walk over their segments, so both reach the same
 * attacks while the move table stays the same.
 */
#include "content/config/attack_boost_entry.h"

#include <algorithm>

#include "content/internal/config/entry_names.h"
#include "content/fight/attack_data.h"
#include "data/xml_utils.h"
#include "content/moves/move_data.h"

namespace riposte {
namespace nm = names::entries;

namespace {

template <class Step>
void ForEachBoost(const std::vector<std::string>& targets, Step step) {
  for (const std::string& name : targets) {
    // Names that match no move are skipped without a message.
    const std::shared_ptr<MoveData> move = FightStatics::FindMoveByName(name);
    if (!move) continue;
    for (const auto& segment : move->Components.Segments) {
      if (!segment || segment->GetCode() != 4) continue;
      if (const auto* attack = dynamic_cast<const AttackData*>(segment.get())) step(*attack);
    }
  }
}

}  // namespace

AttackBoostEntry::AttackBoostEntry(pugi::xml_node element, int side) : MoveFilterModifier(11, side, element) {
  // Inside a constructor the virtual call runs this class's Load, not an override of a further
  // derived class.
  Load(element);
}

void AttackBoostEntry::Load(pugi::xml_node element) {
  FightModifier::Load(element);
  targets_ = GetMoves();
  const std::string group = XmlUtils::GetString(element.attribute(nm::GroupAttribute), "");
  if (const auto found = group.empty() ? nullptr : FightStatics::FindGroup(group)) {
    for (const auto& move : found->Moves()) {
      // A move that is both listed and in the group is kept once: listed A, B and a group of B, C
      // give A, B, C.
      if (move && std::find(targets_.begin(), targets_.end(), move->name()) == targets_.end()) {
        targets_.push_back(move->name());
      }
    }
  }
  multiplier_ = XmlUtils::GetFloat(element.attribute(nm::MultiplierAttribute), 1.0f);
  growth_ = XmlUtils::GetFloat(element.attribute(nm::GrowthAttribute), 1.0f);
}

void AttackBoostEntry::Apply(AttackSideFactors& fight) const {
  // Any side value other than 1 counts as side 2.
  const int side = GetSide() == 1 ? 1 : 2;
  ForEachBoost(targets_, [&](const AttackData& attack) {
    // The first entry applied wins.
    if (const SideFactor& now = fight.Read(attack, side); now.enabled || now.decaying) return;
    SideFactor& boost = fight.Get(attack, side);
    boost.enabled = true;
    boost.decaying = true;
    boost.value = multiplier_;
    boost.decay = growth_;
  });
}

void AttackBoostEntry::Undo(AttackSideFactors& fight) const {
  const int side = GetSide() == 1 ? 1 : 2;
  ForEachBoost(targets_, [&](const AttackData& attack) {
    // With both flags already off the factor is left as it is, value and decay included.
    if (const SideFactor& now = fight.Read(attack, side); !now.enabled && !now.decaying) return;
    SideFactor& boost = fight.Get(attack, side);
    boost.enabled = false;
    boost.decaying = false;
    boost.value = 1.0f;
    boost.decay = 1.0f;
  });
}

FightModifierPtr AttackBoostEntry::Clone() const {
  // The copy reads the source element again instead of taking over the loaded fields.
  return CopyMember(std::make_shared<AttackBoostEntry>(GetSource().GetElement(), GetSide()));
}

}  // namespace riposte
