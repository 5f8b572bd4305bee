#include "online/raids/raid_battle_over_notice.h"

#include <algorithm>

#include "core/screens/screen_manager.h"
#include "foundation/random/random_utils.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_client.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

std::string RaidBattleOverNotice::PickText() {
  return RaidClient::BattleOverTextAlias(std::clamp(RandomUtils::Next(5) + 1, 1, 5));
}

bool RaidBattleOverNotice::CanShow() { return !ScreenManager::Instance().IsOnScreen2or5(); }

void RaidBattleOverNotice::Show() {
  const auto& battle = RaidClient::Instance().Battle();
  if (!battle || RaidBattleInfoUtil::HasWon(battle.get())) {
    Finish();
    return;
  }
  // The queue holds the notice until it finishes: the box's answer finds it.
  const auto box = WindowHelpers::ShowDialog41(kTitleAlias, PickText(), std::string(kConfirmAlias), std::string(),
                                               [this](const WindowResult&) { Finish(); });
  // A box that cannot open must not hold the queue.
  if (!box) Finish();
}

}  // namespace riposte
