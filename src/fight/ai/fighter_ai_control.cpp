// The fighter's side of the fight AI: the AI made with the body, the condition state the AI
// and the move selector test moves on, and the fighter's command.
#include <string>

#include "data/game_constants.h"
#include "fight/ai/fight_ai.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/input_buffer.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/internal/move_state/move_state.h"
#include "content/moves/move_data.h"

namespace riposte {

void Fighter::MakeAi() {
  // A loadout read from data names its profile; the constants hold it.
  if (loadout && !loadout->controlProfile && !loadout->controlProfileName.empty()) {
    if (const ControlProfile* found = GameConstants::FindControlProfile(loadout->controlProfileName)) {
      loadout->controlProfile = std::make_shared<ControlProfile>(*found);
    }
  }
  const std::string name = loadout ? loadout->definitionId : std::string();
  ai = std::make_shared<FightAi>(moveState.get(), bodyPhysics.get(), name, loadout);
  ai->SetFighter(this);
}

int Fighter::GetProfileControlKind() const {
  if (!loadout) return 0;
  if (loadout->controlProfile && loadout->controlProfile->GetKind() != 0) {
    return loadout->controlProfile->GetKind();
  }
  return loadout->controlKind;
}

void Fighter::ClearCommand() {
  moveRequest.Clear();
  if (inputBuffer) inputBuffer->Clear();
}

bool Fighter::KnowsMove(const MoveData* move) const { return FindKnownMove(move) != nullptr; }

std::shared_ptr<MoveData> Fighter::FindKnownMove(const MoveData* move) const {
  if (move == nullptr) return nullptr;
  for (const std::shared_ptr<MoveData>& known : moves) {
    if (known.get() == move) return known;
  }
  return nullptr;
}

ConditionFighter* Fighter::Conditions::GetRelated(int role) {
  Fighter* related = fighter_.GetRelated(role);
  return related ? &related->AsConditionFighter() : nullptr;
}

}  // namespace riposte
