#pragma once
// Rewards of the data files: typed reward pieces, bundles of amounts and pieces, tables of
// level-ranged bundles and the reward set of a fight. Bundles combine by merging; the pieces
// inside a merged bundle are shared with the tables, so callers treat them as read-only.
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// The kind codes of reward pieces.
enum class RewardPieceKind : int { Item = 1, Money = 2, Currency = 3, Counter = 4, RandomGroup = 5 };

class RewardPiece {
 public:
  explicit RewardPiece(int kind) : kind_(kind) {}
  virtual ~RewardPiece() = default;
  int GetKind() const { return kind_; }
  // The two flags of every piece.
  bool GetFlag() const { return flag_; }
  bool GetHidden() const { return hidden_; }
  // Reads the two flags.
  void LoadBase(pugi::xml_node element);

 private:
  int kind_;
  bool flag_ = false;
  bool hidden_ = false;
};
using RewardPiecePtr = std::shared_ptr<RewardPiece>;
using LootEntry = RewardPiece;

// Kind 1: a catalogue item, at a level (0: the player's) or at a level index (-1: none).
class ItemRewardPiece : public RewardPiece {
 public:
  explicit ItemRewardPiece(pugi::xml_node element);
  std::string itemId;
  int level = 0;
  int levelIndex = -1;
};

// Kind 2: a fixed money amount, or a factor of the level table's value at the player's level.
class MoneyRewardPiece : public RewardPiece {
 public:
  explicit MoneyRewardPiece(pugi::xml_node element);
  // The handed-out amount; the level-based amount is fixed by the first call.
  int64_t GetAmount();
  // RolledAmount::RoundNice.
  static int64_t NiceRound(int64_t a);

  bool amountPending = true;
  int64_t amount = 0;
  float factor = 0.0f;
};

// Kinds 3 and 4: an amount of a named currency or counter.
class NamedAmountPiece : public RewardPiece {
 public:
  NamedAmountPiece(int kind, pugi::xml_node element);
  std::string name;
  int64_t amount = 0;
};

class RewardTable;

// An entry of a random group: a nested table, three texts, a level range, a content flag
// (1: holds a money piece, 2: a currency piece, else 0).
struct RandomRewardEntry {
  std::shared_ptr<RewardTable> table;
  std::string textA;
  std::string textB;
  std::string textC;
  int minimum = INT_MIN;
  int maximum = INT_MAX;
  int contentFlag = 0;
};

// Kind 5.
class RandomRewardGroup : public RewardPiece {
 public:
  RandomRewardGroup() : RewardPiece(5) {}
  void Load(pugi::xml_node element, int amountExponent, int factorExponent);
  int Mode = 2;
  std::vector<RandomRewardEntry> Entries;
};

struct RewardChoice {
  float Weight = 1.0f;
  RewardPiecePtr Piece;
  void Load(pugi::xml_node element);
};

class RewardChoiceList {
 public:
  void Load(pugi::xml_node element);
  // One choice's piece, drawn by weight from the shared generator (a boundary draw goes to the
  // earlier choice); none for an empty list.
  RewardPiecePtr Pick() const;
  std::vector<RewardChoice> Choices;
};

class RewardBundle {
 public:
  RewardBundle() = default;
  void Load(pugi::xml_node element, int amountExponent, int factorExponent);
  // Adds the other bundle into this one; its pieces are shared, not copied.
  void Merge(const RewardBundle& other);

  int Code = 0;
  int64_t Amount = 0;
  int64_t SecondAmount = 0;
  int IntAmount = 0;
  float Factor = -1.0f;
  std::vector<std::shared_ptr<ItemRewardPiece>> itemPieces;
  std::vector<std::shared_ptr<MoneyRewardPiece>> moneyPieces;
  std::vector<std::shared_ptr<NamedAmountPiece>> currencyPieces;
  std::vector<std::shared_ptr<NamedAmountPiece>> counterPieces;
  std::vector<std::shared_ptr<RewardChoiceList>> choiceLists;
  std::shared_ptr<RandomRewardGroup> randomGroup;
  bool merged = false;
};

class RewardTable {
 public:
  struct Entry {
    int minimum = INT_MIN;
    int maximum = INT_MAX;
    RewardBundle bundle;
  };
  RewardTable() = default;
  // The base bundle from the element, one entry per level child.
  void Load(pugi::xml_node element, int amountExponent, int factorExponent);
  // A new bundle: the base merged with every entry whose range holds the level, in order.
  RewardBundle Get(int level) const;
  // Rounds the first amount of the base and of every entry to the digits kept.
  void RoundAmounts(int precision);

  RewardBundle base;
  std::vector<Entry> entries;
};
// The names the meta-game tables use for a level-ranged table and its entries.
using RangedRecordSet = RewardTable;
using RangedRecordEntry = RewardTable::Entry;

class RewardSet {
 public:
  RewardSet(pugi::xml_node element, int amountExponent, int factorExponent);
  // The main table's bundle, with the chosen variant's merged in.
  RewardBundle Get(int level) const;
  // VariantB when the profile's reward-variant switch is on, else VariantA (either may be null).
  const RewardTable* ChosenVariant() const;

  std::shared_ptr<RewardTable> Main;
  std::shared_ptr<RewardTable> VariantA;
  std::shared_ptr<RewardTable> VariantB;
};

}  // namespace riposte
