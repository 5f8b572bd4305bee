/*
 * Fills and shows the two control-hint bars of the fight screen. Awake finds them by name, Bind
 * fills both for a controller and listens for a change of the opponent's kind, and Unbind ends the
 * listening. Showing is separate from binding: ShowHints asks FightScene for the running fight and
 * does not use controller_.
 */
#include "fight_view/internal/fight_control_hints.h"

#include "fight/controller/fight_controller.h"
#include "fight/fighter/controller_assignments.h"
#include "fight_view/fight_scene.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"

namespace riposte {
namespace {

engine::Ref<ControlHintGroup> FindGroup(const char* name) {
  return engine::RefCast<ControlHintGroup>(PopupBase::FindByName(name));
}

}  // namespace

void FightControlHints::Awake() {
  PopupBase::Awake();
  playerHints = FindGroup(kPlayerHintsName);
  opponentHints = FindGroup(kOpponentHintsName);
  // Both bars belong to the fight screen's prefab; without them the hints stay off.
  if (!playerHints || !opponentHints) {
    Log::Error("FightControlHints: a hint bar is missing");
    // Both are dropped even if one was found, so the later null checks treat the hints as wholly
    // off.
    playerHints = nullptr;
    opponentHints = nullptr;
    return;
  }
  playerHints->Hide();
  opponentHints->Hide();
}

void FightControlHints::OnDestroy() {
  Unbind();
  PopupBase::OnDestroy();
}

void FightControlHints::BindSide(const engine::Ref<ControlHintGroup>& group, int side, const FighterLoadout& loadout,
                                 bool versus) {
  group->PrepareEntries();
  // A side without a game controller keeps the device index its bar already has.
  if (const ControllerAssignment* entry = ControllerAssignments::FindBySide(side);
      entry && entry->deviceKind == ControllerAssignments::kGameControllerKind) {
    group->SetDeviceIndex(entry->deviceNumber);
  }
  group->SetEntryText(kNameLine, StringUtils::ReplaceAll(kNameLineFormat, "{0}", loadout.nameText), kNameLineMode);
  group->SetEntryActive(kNameLine, versus && !loadout.nameText.empty());
  // In a versus fight the hint is on without asking; otherwise the offers callback decides, and an
  // unset one means off.
  group->SetEntryActive(kShopHint, versus || (offers && offers(0)));
  group->SetEntryActive(kOfferHint, versus || (offers && offers(1)));
}

void FightControlHints::Bind(FightController* controller) {
  // Comes first so that a second Bind does not leave two subscriptions; Bind with null just
  // disconnects.
  Unbind();
  controller_ = controller;
  if (!controller_ || !playerHints || !opponentHints) return;
  const bool versus = controller_->GetSetup().GetKind() == kVersusKind;
  BindSide(playerHints, 0, controller_->GetPlayerLoadout(), versus);
  BindSide(opponentHints, 1, controller_->GetOpponentDefinition(), versus);
  // Kept in a member because Unbind has to remove this same delegate.
  opponentChanged_ = engine::Delegate<void(int)>(this, [this](int kind) { OnOpponentChanged(kind); });
  opponentHints->KindChanged().Add(opponentChanged_);
  subscribed_ = true;
  // Sets the first state at once, without waiting for a change event.
  RefreshOpponent();
}

void FightControlHints::Unbind() {
  if (subscribed_ && opponentHints) opponentHints->KindChanged().Remove(opponentChanged_);
  subscribed_ = false;
}

// The kind passed in is ignored; the refresh reads the controller's opponent definition again.
void FightControlHints::OnOpponentChanged(int) { RefreshOpponent(); }

void FightControlHints::RefreshOpponent() {
  if (!controller_ || !opponentHints) return;
  const bool second = controller_->GetOpponentDefinition().secondPlayer;
  opponentHints->SetEntryExtraActive(kNameLine, !second);
  opponentHints->SetEntryState(kNameLine, second);
  // Stops before kNameLine, which is handled above; these hints show only for a second player.
  for (int32_t id = kFirstHint; id < kNameLine; ++id) opponentHints->SetEntryActive(id, second);
}

void FightControlHints::ShowHints() {
  if (playerHints) playerHints->Show();
  const engine::Ref<FightScene> scene = FightScene::Instance();
  FightController* running = scene ? scene->GetController() : nullptr;
  // Outside a versus fight, or without a scene, only the player's bar appears.
  if (running && opponentHints && running->GetSetup().GetKind() == kVersusKind) opponentHints->Show();
}

void FightControlHints::HideHints() {
  if (playerHints) playerHints->Hide();
  if (opponentHints) opponentHints->Hide();
}

}  // namespace riposte
