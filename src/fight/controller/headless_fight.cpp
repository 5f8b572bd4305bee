/*
 * Plays a fight tick by tick without a screen and gathers its outcome, checksums and the player's
 * presses and moves in one result. RunHeadlessFight builds a controller and hands it to
 * RunHeadlessController, which sets up the round, loops over the updates and closes with
 * FinishHeadlessFight. PlayerMoveLog writes into the same result and must be called right before
 * each update.
 */
#include "fight/controller/headless_fight.h"

#include "fight/controller/headless_presenter.h"
#include "content/config/input_combo.h"
#include "content/moves/move_data.h"
#include "fight/fighter/control_hook.h"
#include "fight/fight_checksum.h"
#include "fight/fighter/fighter.h"
#include "platform/engine/time.h"

namespace riposte {

PlayerMoveLog::~PlayerMoveLog() { Stop(); }

void PlayerMoveLog::Stop() {
  // If the fighter is already gone, its event went with it and there is nothing to unsubscribe.
  if (const std::shared_ptr<Fighter> f = fighter_.lock()) f->MoveStarted.RemoveAll(this);
  fighter_.reset();
}

void PlayerMoveLog::Follow(FightController& controller) {
  for (const ControlPress& press : controller.GetWaitingPresses()) {
    if (press.kind != ControlPress::Kind::Press || press.player != 0) continue;
    into_.playerPresses.push_back(
        PlayedPress{controller.GetTickCount(), engine::Time::frameCount(), InputCombo::GetCodeName(press.code)});
    if (listener_.pressTaken) listener_.pressTaken(into_.playerPresses.back());
  }
  Fighter* player = controller.GetPlayerFighter();
  const std::shared_ptr<Fighter> followed = fighter_.lock();
  // Returning for the same fighter keeps the handler from being added twice, which would log each
  // move double.
  if (player == followed.get()) return;
  Stop();
  if (player == nullptr) return;
  controller_ = &controller;
  fighter_ = player->weak_from_this();
  player->MoveStarted.Add(this, [this](FighterEventArgs& args) {
    const auto* move = static_cast<const MoveData*>(args.data);
    if (move == nullptr || controller_ == nullptr) return;
    into_.playerMoves.push_back(PlayedMove{controller_->GetTickCount(), engine::Time::frameCount(), move->name()});
    if (listener_.movePlayed) listener_.movePlayed(into_.playerMoves.back());
  });
}

HeadlessFightResult RunHeadlessFight(FightSetupPtr setup, LoadoutPtr player, std::vector<LoadoutPtr> opponents,
                                     const HeadlessFightOptions& options) {
  // The controller reaches its presenter through a weak pointer, so this local owner has to
  // outlive the run.
  auto presenter = std::make_shared<HeadlessPresenter>();
  FightController controller(std::move(setup), std::move(player), std::move(opponents), presenter, options.seed);
  return RunHeadlessController(controller, options);
}

HeadlessFightResult RunHeadlessController(FightController& controller, const HeadlessFightOptions& options) {
  HeadlessFightResult result;
  PlayerMoveLog moves(result, options.log);
  controller.SetupRound();
  moves.Follow(controller);
  // This first update is not counted and gets no checksum: maxTicks of 3 allows four updates in
  // all.
  controller.Update();
  for (int32_t tick = 0; tick < options.maxTicks && !controller.LeftWithoutArena(); ++tick) {
    if (options.input) options.input(controller, tick);
    moves.Follow(controller);
    controller.Update();
    if (options.keepChecksums) result.checksums.push_back(FightStateChecksum(controller));
    ++result.ticks;
    if (controller.IsOverAndSettled()) {
      result.finished = true;
      break;
    }
  }
  FinishHeadlessFight(controller, result);
  return result;
}

void FinishHeadlessFight(FightController& controller, HeadlessFightResult& result) {
  // Without a counted tick lastChecksum stays 0.
  if (result.ticks > 0) result.lastChecksum = FightStateChecksum(controller);
  result.leftWithoutArena = controller.LeftWithoutArena();
  result.winner = controller.GetRoundResult().winner;
  result.rounds = controller.GetRoundNumber();
  result.tally = controller.tally;
  // Leaving comes last, after everything the result needs has been read from the controller.
  controller.ExitFight();
}

}  // namespace riposte
