#include "fight/controller/headless_fight.h"

#include "fight/controller/headless_presenter.h"
#include "fight/fight_checksum.h"

namespace riposte {

HeadlessFightResult RunHeadlessFight(FightSetupPtr setup, LoadoutPtr player, std::vector<LoadoutPtr> opponents,
                                     const HeadlessFightOptions& options) {
  auto presenter = std::make_shared<HeadlessPresenter>();
  FightController controller(std::move(setup), std::move(player), std::move(opponents), presenter, options.seed);
  return RunHeadlessController(controller, options);
}

HeadlessFightResult RunHeadlessController(FightController& controller, const HeadlessFightOptions& options) {
  HeadlessFightResult result;
  controller.SetupRound();
  controller.Update();
  for (int32_t tick = 0; tick < options.maxTicks && !controller.LeftWithoutArena(); ++tick) {
    if (options.input) options.input(controller, tick);
    controller.Update();
    if (options.keepChecksums) result.checksums.push_back(FightStateChecksum(controller));
    ++result.ticks;
    if (controller.IsFightFinished() && controller.resultApplied) {
      result.finished = true;
      break;
    }
  }
  FinishHeadlessFight(controller, result);
  return result;
}

void FinishHeadlessFight(FightController& controller, HeadlessFightResult& result) {
  if (result.ticks > 0) result.lastChecksum = FightStateChecksum(controller);
  result.leftWithoutArena = controller.LeftWithoutArena();
  result.winner = controller.GetRoundResult().winner;
  result.rounds = controller.GetRoundNumber();
  result.tally = controller.tally;
  controller.ExitFight();
}

}  // namespace riposte
