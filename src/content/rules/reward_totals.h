#pragma once
// Everything a finished fight awards at the player's level, collected from reward pieces.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/rules/reward_bundle.h"

namespace riposte {

struct RewardItemEntry {
  std::string itemId;  // the catalogue item (or its variant for the level)
  int level = 0;
  std::shared_ptr<ItemRewardPiece> piece;
  bool flag = false;
};

struct RewardAmountEntry {
  bool flag = false;
  std::string name;  // the currency or counter definition
  int64_t amount = 0;
};

class RewardTotals {
 public:
  // Zeroes the numbers, empties the lists, drops the random group.
  void Reset();
  // By the piece's kind; an unknown kind logs an error.
  void AddPiece(const RewardPiecePtr& piece);
  void AddAmountPiece(MoneyRewardPiece& piece);
  void AddCurrencyPiece(const NamedAmountPiece& piece);
  void AddCounterPiece(const NamedAmountPiece& piece);
  void AddRandomGroup(const std::shared_ptr<RandomRewardGroup>& group);
  void AddItemPiece(const std::shared_ptr<ItemRewardPiece>& piece);

  int64_t money = 0;
  int64_t secondAmount = 0;
  int intTotal = 0;
  std::vector<RewardItemEntry> items;
  std::vector<RewardAmountEntry> currencies;
  std::vector<RewardAmountEntry> counters;
  std::shared_ptr<RandomRewardGroup> randomGroup;
};
using RewardSummary = RewardTotals;

}  // namespace riposte
