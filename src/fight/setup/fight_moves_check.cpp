/*
 * Looks for the first reason a fight could not be fought and returns it as one line of text, or
 * nothing. It first goes through all loaded moves, then through the control profile of each
 * computer fighter, whose list names are resolved to move groups. It reads the loaded definitions
 * and constants and changes neither, so both have to be loaded before the call for the checks to
 * take effect.
 */
#include "fight/setup/fight_moves_check.h"

#include <string_view>

#include "data/config_loader.h"
#include "data/game_constants.h"
#include "fight/loadout/fighter_loadout.h"
#include "content/moves/move_data.h"

namespace riposte {
namespace {

constexpr const char* kConstantsFile = "constants.xml";
constexpr int kAttackKind = 1;

bool CanAttackWith(const MoveData& move) { return move.SideKind == kAttackKind && move.Frames && !move.Frames->empty(); }

}  // namespace

std::optional<std::string> UnplayableMoves(const std::vector<const FighterLoadout*>& loadouts) {
  const std::string definitions = ConfigLoader::kFightDefinitionsFile;
  if (FightStatics::GetMoveCount() == 0) return std::nullopt;  // no definitions loaded: nothing to hold against
  bool anyAttack = false;
  for (const auto& move : FightStatics::Moves()) {
    if (!move || move->SideKind != kAttackKind) continue;
    // One attack move without frames stops every fight, even if no fighter's lists name it.
    if (!CanAttackWith(*move)) {
      return definitions + ": move " + move->name() + ": frames \"" + move->FramesFile + "\" are missing or empty";
    }
    anyAttack = true;
  }
  if (!anyAttack) return definitions + ": moves: no move of kind \"attack\", no side can attack";
  for (const FighterLoadout* loadout : loadouts) {
    if (loadout == nullptr || !loadout->autoControl || loadout->controlProfileName.empty()) continue;
    const ControlProfile* profile = GameConstants::FindControlProfile(loadout->controlProfileName);
    // An unknown profile is passed over here, not reported.
    if (profile == nullptr) continue;
    bool attacks = false;
    for (const auto* lists : {&profile->GetListsA(), &profile->GetListsB()}) {
      for (const ControlProfile::NamedScore& list : *lists) {
        const std::shared_ptr<MoveGroup> group = FightStatics::FindGroup(list.First);
        // Each list name must resolve, even when an earlier list already gave an attack.
        if (!group) {
          return std::string(kConstantsFile) + ": entry " + loadout->controlProfileName + ": list \"" + list.First +
                 "\" names no move of " + definitions;
        }
        // One usable attack in either set of lists is enough.
        for (const auto& move : group->Moves()) attacks = attacks || (move && CanAttackWith(*move));
      }
    }
    if (!attacks) {
      return std::string(kConstantsFile) + ": entry " + loadout->controlProfileName +
             ": its lists name no attack move, the fighter " + loadout->definitionId + " could never attack";
    }
  }
  return std::nullopt;
}

}  // namespace riposte
