/*
 * Records attempts, damage and hits per move in two tables, received and given, and answers how
 * many criticals are still allowed. Values fade lazily: an entry is scaled only when it is
 * recorded to or read, by the owner's hits received since its last time. Hits first gather in open
 * values, and CloseEntry adds them to the totals that ReadStats, Summarize and ListSums report.
 */
#include "fight/runtime/move_history.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/moves/move_data.h"
#include "platform/engine/mathf.h"

namespace riposte {

namespace {

// The group a move belongs to in the fight definitions: the first group (by name) that
// lists it.
void DefaultGroupSource(const MoveData* move, std::vector<const MoveData*>& list) {
  if (move == nullptr) return;
  for (const auto& [name, group] : FightStatics::Groups()) {
    if (!group) continue;
    const auto& moves = group->Moves();
    const bool member = std::any_of(moves.begin(), moves.end(),
                                    [move](const auto& m) { return m.get() == move; });
    if (!member) continue;
    // A list that starts empty takes the group as it stands, without the search; otherwise moves
    // already in the list are skipped.
    const bool wasEmpty = list.empty();
    for (const auto& m : moves) {
      if (!m) continue;
      if (wasEmpty || std::find(list.begin(), list.end(), m.get()) == list.end())
        list.push_back(m.get());
    }
    return;
  }
}

}  // namespace

// With a half-life of 10, 10 elapsed hits give 2^-1 = 0.5. Decaying in several calls multiplies to
// the same factor as one call, so reading often does not change the result beyond rounding.
void MoveStats::Decay(int32_t now, float halfLife) {
  const int32_t elapsed = now - lastTime_;
  if (elapsed >= 1) {
    // A half-life of 0 gives -inf and a factor of 0: only the current hit count's values stay.
    const float exponent = -static_cast<float>(elapsed) / halfLife;
    const float factor = engine::Mathf::Pow(2.0f, exponent);
    Scale(std::isnan(factor) ? 0.0f : factor);
  }
  lastTime_ = now;
}

void MoveStats::Scale(float factor) {
  openDamage_ *= factor;
  damage_ *= factor;
  attempts_ *= factor;
  openHits_ *= factor;
  hits_ *= factor;
}

MoveStats MoveStats::Copy() const {
  MoveStats copy = *this;
  copy.lastTime_ = 0;
  return copy;
}

// The reference points into a vector and is good only until another new move is added to the same
// table.
MoveStats& MoveHistory::GetStats(bool received, const MoveData* move) {
  Table& table = TableOf(received);
  auto it = table.index.find(move);
  if (it != table.index.end()) return table.entries[it->second];
  // The size is taken before the append, so it is the index of the new entry.
  table.index.emplace(move, table.entries.size());
  table.entries.emplace_back(move);
  return table.entries.back();
}

MoveStats& MoveHistory::Decayed(bool received, const MoveData* move) {
  MoveStats& stats = GetStats(received, move);
  stats.Decay(GetTime(), GetHalfLife());
  return stats;
}

void MoveHistory::RecordHit(bool received, const MoveData* move, float damage) {
  MoveStats& stats = Decayed(received, move);
  stats.SetOpenDamage(stats.GetOpenDamage() + damage);
  stats.SetOpenHits(stats.GetOpenHits() + 1.0f);
}

void MoveHistory::RecordAttempt(bool received, const MoveData* move) {
  MoveStats& stats = Decayed(received, move);
  stats.SetAttempts(stats.GetAttempts() + 1.0f);
}

// Open and closed values were scaled together up to the same last time, so they can be added
// without a decay.
void MoveHistory::CloseEntry(bool received, const MoveData* move) {
  MoveStats& stats = GetStats(received, move);
  stats.SetDamage(stats.GetDamage() + stats.GetOpenDamage());
  stats.SetOpenDamage(0.0f);
  stats.SetHits(stats.GetHits() + stats.GetOpenHits());
  stats.SetOpenHits(0.0f);
}

MoveHistory::Read MoveHistory::ReadStats(bool received, const MoveData* move) {
  const MoveStats& stats = Decayed(received, move);
  return {stats.GetAttempts(), stats.GetDamage(), stats.GetHits()};
}

void MoveHistory::Summarize(bool received, const MoveData* move, float& attempts,
                            float& damage, float& hits) {
  attempts = 0.0f;
  damage = 0.0f;
  // The member list is reused between calls, so a groupSource must not call Summarize on this same
  // history.
  scratch_.clear();
  AddGroupMoves(move, scratch_);
  for (const MoveData* member : scratch_) {
    const Read r = ReadStats(received, member);
    attempts += r.attempts;
    damage += r.damage;
    hits += r.hits;
  }
}

// Open values are scaled too. Without an owner the factor is 0, which empties the values but keeps
// the entries.
void MoveHistory::DecayAll() {
  const float factor = GetRoundFactor();
  for (MoveStats& s : received_.entries) s.Scale(factor);
  for (MoveStats& s : given_.entries) s.Scale(factor);
}

// The counters behind MayCritical are not part of the tables and keep their values.
void MoveHistory::Clear() {
  received_ = Table{};
  given_ = Table{};
}

std::array<float, 3> MoveHistory::ListSums(std::string_view groupName) const {
  std::array<float, 3> sums{0.0f, 0.0f, 0.0f};
  auto it = FightStatics::Groups().find(groupName);
  if (it == FightStatics::Groups().end() || !it->second) return sums;
  // Reading decays the entries to the current time; the history is the same history after it.
  auto& self = const_cast<MoveHistory&>(*this);
  // Moves of the group that have no entry yet get an empty one through ReadStats, so this call can
  // lengthen the received table.
  for (const auto& move : it->second->Moves()) {
    if (!move) continue;
    const Read r = self.ReadStats(kReceived, move.get());
    sums[0] += r.attempts;
    sums[1] += r.damage;
    sums[2] += r.hits;
  }
  return sums;
}

void MoveHistory::CountHit(bool blocked, bool critical) {
  if (!blocked) ++unblockedHits_;
  if (critical) ++criticals_;
}

// Ratio 0.25, base 1 and 10 unblocked hits earn trunc(2.5) = 2, so a critical is allowed while
// fewer than 3 were counted. A product that is not finite earns nothing, and the 64-bit sums
// cannot overflow.
bool MoveHistory::MayCritical(const CriticalBudget& budget) const {
  const float product = budget.ratio * static_cast<float>(unblockedHits_);
  // Truncation toward zero; out-of-range products saturate rather than wrap.
  int64_t earned = 0;
  if (std::isfinite(product)) {
    const double clamped = std::clamp(static_cast<double>(product), -2147483648.0, 2147483647.0);
    earned = static_cast<int64_t>(clamped);
  }
  return static_cast<int64_t>(criticals_) + 1 <= static_cast<int64_t>(budget.base) + earned;
}

bool MoveHistory::MayCritical() const {
  return MayCritical(budgetSource ? budgetSource() : CriticalBudget{});
}

int32_t MoveHistory::GetTime() const { return owner_ ? owner_->GetHitsReceived() : 0; }
float MoveHistory::GetHalfLife() const { return owner_ ? owner_->GetHalfLife() : 0.0f; }
float MoveHistory::GetRoundFactor() const { return owner_ ? owner_->GetRoundFactor() : 0.0f; }


void MoveHistory::AddGroupMoves(const MoveData* move, std::vector<const MoveData*>& list) const {
  if (groupSource) {
    groupSource(move, list);
  } else {
    DefaultGroupSource(move, list);
  }
}

}  // namespace riposte
