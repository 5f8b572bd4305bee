/*
 * Turns a finished fight's reward set into totals at the player's level. Compute picks the set's
 * main and chosen variant tables and decides on the fallback factor; AddTable then books one
 * bundle into the first side's record and its pieces into the totals. Both passes share
 * pieceMoney_ and that side record, so their order and the reset before them matter.
 */
#include "fight/result/fight_reward_summary.h"

#include <cmath>

#include "content/rules/amount_math.h"
#include "content/rules/rule_hooks.h"
#include "content/rules/rule_state.h"

namespace riposte {

void FightRewardSummary::Compute(const RewardSet* set, std::shared_ptr<SideRewardBreakdown> first,
                                 std::shared_ptr<SideRewardBreakdown> second,
                                 float fightRewardFactor) {
  firstSide = std::move(first);
  secondSide = std::move(second);
  // Without a set the earlier totals stay as they were; only the side records change.
  if (!set) return;
  totals.Reset();
  pieceMoney_ = 0;
  const int level = RuleHooks::Current().GetLevel();
  const RewardTable* variant = set->ChosenVariant();
  const RewardTable* main = set->Main.get();
  const bool bundleFactor = (main && main->Get(level).Factor > 0.0f) ||
                            (variant && variant->Get(level).Factor > 0.0f);
  const bool fallback = !bundleFactor && fightRewardFactor <= 0.0f;
  AddTable(main, firstSide, secondSide, fallback, fightRewardFactor);
  AddTable(variant, firstSide, secondSide, fallback, fightRewardFactor);
}

void FightRewardSummary::AddTable(const RewardTable* table,
                                  const std::shared_ptr<SideRewardBreakdown>& first,
                                  const std::shared_ptr<SideRewardBreakdown>& second, bool fallback,
                                  float x) {
  if (!table) return;
  RewardBundle bundle = table->Get(RuleHooks::Current().GetLevel());
  intTotal += static_cast<float>(bundle.IntAmount);
  // Compute passes these very members, which makes this a plain self-assignment there.
  firstSide = first;
  secondSide = second;
  const FightRewardSettings& settings = RuleState::GetFightRewardSettings();
  float factor = 0.0f;
  // The bundle's own factor wins, then x, where 0 counts as given; the fallback is reached only
  // with x below 0. With a ratio of 0.25 and an Amount of 10 it gives ceil(2.5) = 3.
  if (bundle.Factor > 0.0f) {
    factor = bundle.Factor;
  } else if (x >= 0.0f) {
    factor = x;
  } else if (fallback) {
    factor = std::ceil(settings.fallbackRatio * static_cast<float>(bundle.Amount));
  }
  int64_t sideMoney = 0;
  if (first) {
    first->Add(static_cast<int64_t>(factor), bundle.Amount, bundle.SecondAmount, settings.perKind,
               settings.f1, settings.f2, settings.f3, settings.f4, settings.f5);
    sideMoney = first->Totals.Sum;
    totals.secondAmount = first->Totals.Count;
  } else {
    totals.secondAmount = 0;
  }
  totals.intTotal = amounts::ToInt(static_cast<int64_t>(totals.intTotal) + bundle.IntAmount,
                                   "reward count");
  // The side record accumulates over the tables; the money pieces of earlier tables are kept.
  totals.money = amounts::Add(sideMoney, pieceMoney_, "reward money");
  // Example: side money 100 and a piece of 20 make 120; if the next table lifts the side's sum to
  // 150, money restarts at 150 + 20 = 170.
  for (const auto& piece : bundle.moneyPieces) {
    totals.AddPiece(piece);
    // The amount is fixed by its first call: reading it again gives what was just added.
    if (piece) pieceMoney_ = amounts::Add(pieceMoney_, piece->GetAmount(), "reward money");
  }
  for (const auto& piece : bundle.currencyPieces) totals.AddPiece(piece);
  for (const auto& piece : bundle.counterPieces) totals.AddPiece(piece);
  if (bundle.randomGroup) totals.AddPiece(bundle.randomGroup);
  for (const auto& piece : bundle.itemPieces) totals.AddPiece(piece);
  for (const auto& list : bundle.choiceLists) {
    if (RewardPiecePtr piece = list->Pick()) totals.AddPiece(piece);
  }
}

}  // namespace riposte
