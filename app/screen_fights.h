#pragma once
// The fights entered from the screens: the rules' request for screen 5 goes to the screen
// manager with its set-up, the scene transition's fight sequence takes it from there, and the
// fight scene plays the rules' controller on the fight screen (presenter, HUD and arena), one
// tick a rendered frame. Its result panel leaves through GameRules::ReturnFromFight.
#include <cstdint>

#include "fight/loadout/fighter_loadout.h"

namespace riposte {
class FightRewardSummary;
class FightScreenPresenter;
}  // namespace riposte

namespace riposte::app {

struct ScreenFightOptions {
  // Both random generators start from it when a fight is prepared: the same presses give the
  // same fight.
  int32_t seed = 1;
  // A person plays the player's side (side 1) through the fight screen's controls; otherwise
  // both sides are under the fight AI.
  bool personPlaysPlayerSide = false;
};

// The fight entry host, the fight scene's controller factory (the rules' controller) and the
// scene transition that runs the fight sequence. Again with other options replaces them.
void InstallScreenFights(const ScreenFightOptions& options);

// The rules' result view on a fight screen: 0 the plain result, 1 the raid result, 2 the
// reported raid result.
void ShowFightResultOn(FightScreenPresenter& presenter, int view, const FightRewardSummary& summary);

// The fight scene's presenter while a fight is on the fight screen; null otherwise.
FightScreenPresenter* ScreenFightPresenter();

// The fight AI plays the side, or a person's input does (the fight screen's controls feed it,
// and its control step is the input pass, so nothing clears what the person pressed).
void PutUnderAi(const LoadoutPtr& loadout);
void PutUnderInput(const LoadoutPtr& loadout);

}  // namespace riposte::app
