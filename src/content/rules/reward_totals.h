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

  // The entries of one list in list order: all of them, or with onlyFlagged those whose flag
  // is set. First the items, second the currencies, third the counters.
  std::vector<RewardItemEntry> FirstPayloads(bool onlyFlagged) const { return Payloads(items, onlyFlagged); }
  std::vector<RewardAmountEntry> SecondPayloads(bool onlyFlagged) const { return Payloads(currencies, onlyFlagged); }
  std::vector<RewardAmountEntry> ThirdPayloads(bool onlyFlagged) const { return Payloads(counters, onlyFlagged); }
  // The field after the three lists.
  const std::shared_ptr<RandomRewardGroup>& GetExtra() const { return randomGroup; }

 private:
  template <class Entry>
  static std::vector<Entry> Payloads(const std::vector<Entry>& list, bool onlyFlagged) {
    std::vector<Entry> out;
    for (const Entry& entry : list) {
      if (!onlyFlagged || entry.flag) out.push_back(entry);
    }
    return out;
  }
};
using RewardSummary = RewardTotals;
using RewardRecord = RewardTotals;

}  // namespace riposte
