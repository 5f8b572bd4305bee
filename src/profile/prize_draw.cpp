#include "profile/prize_draw.h"

#include "content/rules/rule_state.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"

namespace riposte {

RewardSummary PrizeDrawWindow::BuildReward(const RewardTable& prize) {
  RewardSummary summary;
  const auto& profile = GameData::Profile();
  if (!profile) return summary;
  RewardBundle content = prize.Get(profile->GetLevel());
  for (const auto& piece : content.moneyPieces) {
    if (piece) summary.AddAmountPiece(*piece);
  }
  for (const auto& piece : content.counterPieces) {
    if (piece) summary.AddCounterPiece(*piece);
  }
  for (const auto& piece : content.currencyPieces) {
    if (piece) summary.AddCurrencyPiece(*piece);
  }
  if (content.randomGroup) summary.AddRandomGroup(content.randomGroup);
  for (const auto& piece : content.itemPieces) {
    if (piece) summary.AddItemPiece(piece);
  }
  for (const auto& choices : content.choiceLists) {
    if (!choices) continue;
    if (RewardPiecePtr piece = choices->Pick()) summary.AddPiece(piece);
  }
  return summary;
}

std::string PrizeDrawWindow::ClaimPrize(RewardSummary& summary) {
  if (!GameData::Profile()) return std::string();
  summary.money = RuleState::RoundToPrecision(summary.money, 0);
  GameData::ApplyReward(summary);
  if (summary.items.empty()) return std::string();
  const std::string id = summary.items.front().itemId;
  GameServices& scripts = GameServices::Current();
  scripts.SetScriptSlot(kPrizeItemSlot, id);
  if (scripts.FireTrigger(kTriggerPrizeItem)) scripts.RunPendingScripts();
  return id;
}

}  // namespace riposte
