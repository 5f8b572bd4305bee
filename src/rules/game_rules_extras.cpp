// Small members of the game rules other folders call: the start-up flags, the busy blocker,
// cost texts, the season-end reminder and the fight generator's values.
#include "core/screens/screen_manager.h"
#include "device/build_config.h"
#include "rules/game_rules.h"
#include "rules/reward_text.h"
#include "rules/rules_services.h"

namespace riposte {

void GameRules::ShowBusy() { BlockInput(false); }

void GameRules::HideBusy() { UnblockInput(); }

bool GameRules::AutoWinArmed() { return BuildConfig::IsDebugMode() && GetOfferPending(); }

void GameRules::ArmAutoWin(const std::string& keyText) {
  if (!BuildConfig::IsDebugMode()) return;
  SetOfferKey(keyText);
  SetOfferPending(true);
}

std::string GameRules::FormatCost(const std::string& currency, int64_t amount, float scale) {
  return RewardText::FormatCost(currency, amount, scale);
}

void GameRules::RescheduleSeasonEndReminder(int64_t seasonEndMs) {
  RulesServices& services = RulesServices::Current();
  services.CancelNotification(kNoticeSeasonEnd);
  const int64_t now = services.ServerNowMs();
  // A season end before the clock (or a wrapped difference) schedules nothing.
  if (seasonEndMs < now) return;
  const int64_t ahead = seasonEndMs - now;
  if (ahead >= 1000) services.ScheduleNotification(kNoticeSeasonEnd, ahead / 1000);
}

const float (&GameRules::GetFightGenerator())[3] { return GeneratorParameters(); }

}  // namespace riposte
