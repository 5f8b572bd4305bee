#pragma once
// Per move, how often it was tried, how much its hits dealt and how many landed: once for
// the moves a fighter received and once for those it gave. Values fade with a half-life
// counted in hits the owner received, and by a plain factor at every round start. Callers
// record on root fighters, so a spawned fighter's hits count for its spawner.
#include <array>
#include <cstdint>
#include <string_view>
#include <functional>
#include <unordered_map>
#include <vector>

#include "data/fight_ai_scoring.h"

namespace riposte {

class MoveData;

// What a history reads of its fighter: the clock (hits received so far) and the two decay
// settings of its AI parameters (0 for a fighter without AI).
class MoveHistoryOwner {
 public:
  virtual ~MoveHistoryOwner() = default;
  virtual int32_t GetHitsReceived() const = 0;
  virtual float GetHalfLife() const = 0;
  virtual float GetRoundFactor() const = 0;
};

class MoveStats {
 public:
  explicit MoveStats(const MoveData* move = nullptr) : move_(move) {}

  // Multiplies the five values by 2^(-(now - lastTime) / halfLife) when now is at least one
  // past lastTime; lastTime becomes now in every case.
  void Decay(int32_t now, float halfLife);
  // The five values times a plain factor; lastTime stays.
  void Scale(float factor);
  // Same values, lastTime 0.
  MoveStats Copy() const;

  const MoveData* GetMove() const { return move_; }
  float GetOpenDamage() const { return openDamage_; }
  float GetDamage() const { return damage_; }
  float GetAttempts() const { return attempts_; }
  float GetOpenHits() const { return openHits_; }
  float GetHits() const { return hits_; }
  int32_t GetLastTime() const { return lastTime_; }
  void SetOpenDamage(float v) { openDamage_ = v; }
  void SetDamage(float v) { damage_ = v; }
  void SetAttempts(float v) { attempts_ = v; }
  void SetOpenHits(float v) { openHits_ = v; }
  void SetHits(float v) { hits_ = v; }
  void SetLastTime(int32_t t) { lastTime_ = t; }

 private:
  const MoveData* move_;
  float openDamage_ = 0.0f;
  float damage_ = 0.0f;
  float attempts_ = 0.0f;
  float openHits_ = 0.0f;
  float hits_ = 0.0f;
  int32_t lastTime_ = 0;
};

// The critical budget of raid fights: base + ratio x unblocked hits.
struct CriticalBudget {
  float ratio = 0.0f;
  int32_t base = 0;
};

class MoveHistory : public AiMemorySums {
 public:
  static constexpr bool kReceived = true;
  static constexpr bool kGiven = false;

  explicit MoveHistory(const MoveHistoryOwner* owner) : owner_(owner) {}
  MoveHistory(const MoveHistory&) = delete;
  MoveHistory& operator=(const MoveHistory&) = delete;

  struct Read {
    float attempts = 0.0f;
    float damage = 0.0f;
    float hits = 0.0f;
  };

  // Creates an empty entry when the move is new.
  MoveStats& GetStats(bool received, const MoveData* move);
  // Decays, then adds to the open damage and hits (counted once the entry closes).
  void RecordHit(bool received, const MoveData* move, float damage);
  // Decays, then counts the attempt at once.
  void RecordAttempt(bool received, const MoveData* move);
  // Moves the open damage and hits into the totals; no decay.
  void CloseEntry(bool received, const MoveData* move);
  // Decays and gives attempts, damage and hits.
  Read ReadStats(bool received, const MoveData* move);
  // Sums ReadStats over the move's group (nothing when the move has no group). attempts and
  // damage start at 0; hits is added to.
  void Summarize(bool received, const MoveData* move, float& attempts, float& damage,
                 float& hits);
  // Every entry of both tables times the owner's round factor.
  void DecayAll();
  void Clear();
  // The AI's sums over the moves of a named fight-definitions group, from the received table:
  // attempts, damage, hits (decayed on reading, as ReadStats does).
  std::array<float, 3> ListSums(std::string_view groupName) const override;

  void CountHit(bool blocked, bool critical);
  // criticals + 1 <= base + trunc(ratio x unblocked hits). The one-argument form reads the
  // installed budget source.
  bool MayCritical(const CriticalBudget& budget) const;
  bool MayCritical() const;

  int32_t GetUnblockedHits() const { return unblockedHits_; }
  int32_t GetCriticals() const { return criticals_; }
  int32_t GetTime() const;
  float GetHalfLife() const;
  float GetRoundFactor() const;
  const MoveHistoryOwner* GetOwner() const { return owner_; }
  // Entries in the order they were made.
  const std::vector<MoveStats>& Entries(bool received) const {
    return received ? received_.entries : given_.entries;
  }

  // The group of a move, in group order; none: the fight definitions' move groups.
  using GroupSource = std::function<void(const MoveData* move, std::vector<const MoveData*>& list)>;
  // The content service's critical budget; none gives {0, 0}.
  using BudgetSource = std::function<CriticalBudget()>;
  GroupSource groupSource;
  BudgetSource budgetSource;
  // Appends the moves of the move's group that the list does not hold yet.
  void AddGroupMoves(const MoveData* move, std::vector<const MoveData*>& list) const;

 private:
  struct Table {
    std::vector<MoveStats> entries;
    std::unordered_map<const MoveData*, std::size_t> index;
  };
  Table& TableOf(bool received) { return received ? received_ : given_; }
  MoveStats& Decayed(bool received, const MoveData* move);

  const MoveHistoryOwner* owner_;
  Table received_;
  Table given_;
  std::vector<const MoveData*> scratch_;
  int32_t unblockedHits_ = 0;
  int32_t criticals_ = 0;
};

}  // namespace riposte
