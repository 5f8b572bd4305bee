// What the rule parts read of a fighter.
#include "fight/fighter/fighter.h"
#include "fight/loadout/fighter_loadout.h"
#include "content/moves/move_data.h"

namespace riposte {

// The strong reference ends with this call, so the result is valid just as long as something else
// keeps the opponent alive.
RuleSubject* FighterSubject::GetOpponent() const {
  Fighter::Ptr other = fighter_.GetOpponent();
  return other ? other->AsSubject() : nullptr;
}

bool FighterSubject::HasLoadout() const { return fighter_.GetLoadout() != nullptr; }

float FighterSubject::GetHealth() const {
  const FighterLoadout* loadout = fighter_.GetLoadout();
  return loadout ? loadout->GetHealth() : 0.0f;
}

// Reads this fighter's own meter, whereas AddHitMeter and UpdateMeter work on the root's.
float FighterSubject::GetMeter() const { return fighter_.meter; }
int FighterSubject::GetTierIndex() const {
  const FighterLoadout* loadout = fighter_.GetLoadout();
  return loadout ? loadout->level : 0;
}
int FighterSubject::GetCategory() const { return 0; }
int FighterSubject::GetRuleValue(int /*kind*/) const { return 0; }
int FighterSubject::GetMeterCharges() const { return fighter_.meterCharges; }
// The meter counter of the rules is the number of special charges, not of hit meter charges.
int FighterSubject::GetMeterCounter() const { return fighter_.specialCharges; }
float FighterSubject::GetStagger() const { return fighter_.stagger; }
bool FighterSubject::GetRuleFlag() const { return fighter_.GetRootFlag(); }

// Points at the string the move hands out by reference, so it must not be kept beyond the move.
// Null means that no move is current.
const std::string* FighterSubject::GetCurrentMove() const {
  const MoveData* move = fighter_.GetCurrentMove();
  return move ? &move->name() : nullptr;
}

int FighterSubject::GetCurrentFrame() const { return 0; }

const std::vector<const AttackInterval*>* FighterSubject::CurrentIntervals() const {
  return nullptr;
}

std::vector<EquippedEntry> FighterSubject::EquippedEntries() const { return {}; }

}  // namespace riposte
