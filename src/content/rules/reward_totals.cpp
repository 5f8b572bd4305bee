/*
 * Collects reward pieces into running totals, sending each piece by its kind to a sum, a list or
 * the random group. Named amounts are filtered against the rule state's lists and joined by name,
 * while items are checked through the rule hooks at the moment they are added. Reset starts a new
 * collection.
 */
#include "content/rules/reward_totals.h"

#include <algorithm>

#include "content/rules/amount_math.h"
#include "content/rules/rule_hooks.h"
#include "content/rules/rule_state.h"
#include "foundation/log.h"

namespace riposte {
namespace {

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A name keeps one entry with the flag of its first piece. A piece that is not positive can change
// an existing entry but not open one: -3 turns 10 into 7, yet is dropped when it comes first.
void AddNamed(std::vector<RewardAmountEntry>& entries, const NamedAmountPiece& piece) {
  for (RewardAmountEntry& entry : entries) {
    if (entry.name == piece.name) {
      entry.amount = amounts::Add(entry.amount, piece.amount, "reward entry");
      return;
    }
  }
  if (piece.amount > 0) entries.push_back({piece.GetFlag(), piece.name, piece.amount});
}

}  // namespace

void RewardTotals::Reset() {
  money = 0;
  secondAmount = 0;
  intTotal = 0;
  items.clear();
  currencies.clear();
  counters.clear();
  randomGroup.reset();
}

// The kind code alone decides the unchecked casts, so it must match the piece's real class. Null
// is accepted because RewardChoiceList::Pick can return it.
void RewardTotals::AddPiece(const RewardPiecePtr& piece) {
  if (!piece) return;
  switch (piece->GetKind()) {
    case 1:
      AddItemPiece(std::static_pointer_cast<ItemRewardPiece>(piece));
      break;
    case 2:
      AddAmountPiece(static_cast<MoneyRewardPiece&>(*piece));
      break;
    case 3:
      AddCurrencyPiece(static_cast<const NamedAmountPiece&>(*piece));
      break;
    case 4:
      AddCounterPiece(static_cast<const NamedAmountPiece&>(*piece));
      break;
    case 5:
      AddRandomGroup(std::static_pointer_cast<RandomRewardGroup>(piece));
      break;
    default:
      Log::ErrorFormat("Unknown reward piece kind {}", piece->GetKind());
      break;
  }
}

void RewardTotals::AddAmountPiece(MoneyRewardPiece& piece) {
  money = amounts::Add(money, piece.GetAmount(), "reward money");
}

void RewardTotals::AddCurrencyPiece(const NamedAmountPiece& piece) {
  // Names the rule state does not list are dropped without a log entry.
  if (!Listed(RuleState::CurrencyNames(), piece.name)) return;
  AddNamed(currencies, piece);
}

void RewardTotals::AddCounterPiece(const NamedAmountPiece& piece) {
  if (!Listed(RuleState::CounterNames(), piece.name)) return;
  AddNamed(counters, piece);
}

void RewardTotals::AddRandomGroup(const std::shared_ptr<RandomRewardGroup>& group) {
  if (!group) return;
  if (!randomGroup) {
    // Shared, not copied, until a second group arrives; the first group's mode then carries over
    // to the copy.
    randomGroup = group;
    return;
  }
  // The kept group may be a table's own: grow a copy.
  auto merged = std::make_shared<RandomRewardGroup>(*randomGroup);
  merged->Entries.insert(merged->Entries.end(), group->Entries.begin(), group->Entries.end());
  randomGroup = std::move(merged);
}

void RewardTotals::AddItemPiece(const std::shared_ptr<ItemRewardPiece>& piece) {
  if (!piece) return;
  const RuleHooks& hooks = RuleHooks::Current();
  // Items already owned are left out.
  if (hooks.OwnsItem(piece->itemId)) return;
  // A piece without a level of its own takes the player's current one.
  const int level = piece->level > 0 ? piece->level : hooks.GetLevel();
  std::optional<std::string> variant = hooks.ProductVariant(piece->itemId, level, piece->levelIndex);
  // No variant means no entry at all.
  if (!variant) return;
  if (piece->levelIndex >= 0) {
    Log::InfoFormat("Reward item {} at level index {}", piece->itemId, piece->levelIndex);
  }
  items.push_back({std::move(*variant), level, piece, piece->GetFlag()});
}

}  // namespace riposte
