// The fight AI's candidate builders: the table-driven counter, defence, punish and projectile
// answers, the geometric and timing tests they share and the usability filters. The AI
// tables are outside input: every look-up tolerates empty tables and rows.
#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "content/fight/definition_names.h"
#include "data/game_constants.h"
#include "fight/ai/fight_ai.h"
#include "fight/internal/ai/fight_ai_moves.h"
#include "fight/fight_names.h"
#include "fight/fighter/fighter.h"
#include "fight/internal/move_state/move_state.h"
#include "content/moves/move_data.h"
#include "foundation/log.h"

namespace riposte {

namespace {

// Stands for the x of a missing node, so that the distance becomes enormous instead of looking
// like a real position at 0.
constexpr float kFarAway = std::numeric_limits<float>::max();
constexpr float kProjectileNear = 100.0f;
constexpr std::string_view kWindowSegment = fight_names::kSpecialIntervalNames[1];
constexpr int kWindowKind = 2;

using fight_ai::AsMove;
using fight_ai::BusyEndTick;
using fight_ai::MatchesAny;

float FightAiBuildersRootX(const Fighter& f) {
  const Skeleton* s = f.GetSkeleton();
  return s != nullptr && s->GetRoot() != nullptr ? s->GetRoot()->GetPosition().x : 0.0f;
}

// The x offset of a node in a move's per-tick node offsets; 0 past the table's ticks and for a
// move without a table.
float NodeOffsetX(const MoveData* move, int tick, std::string_view node) {
  return move ? move->NodeOffsets.GetX(tick, node) : 0.0f;
}

// The set of a move's AI table list for a fighter name: first the entry of that name, then its
// first set of that name.
const AiTableSet* FindSet(const MoveAiTarget* move, int list, const std::string& name) {
  if (move == nullptr) return nullptr;
  for (const AiLink& link : move->AiList(list)) {
    if (link.Second != name) continue;
    if (!link.First) return nullptr;
    for (const auto& set : *link.First) {
      if (set && set->key == name) return set.get();
    }
    // The first entry with the name decides; a later entry of the same name is not tried.
    return nullptr;
  }
  return nullptr;
}

// The row at an index, or null for an index outside the rows or an empty slot.
const AiRow* RowAt(const TickTable& table, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= table.rows.size()) return nullptr;
  return table.rows[static_cast<std::size_t>(index)].get();
}

// The weak reference is locked only for this call, so the plain pointer owns nothing and the move
// must be kept alive elsewhere. Null when the target is gone.
const MoveAiTarget* OwnerOf(const RangeTable& table) { return table.target.lock().get(); }

// Removes the first occurrence: the last move takes its place.
void FightAiBuildersRemoveFirst(std::vector<const MoveAiTarget*>& moves, const MoveAiTarget* move) {
  auto it = std::find(moves.begin(), moves.end(), move);
  if (it == moves.end()) return;
  *it = moves.back();
  moves.pop_back();
}

// Appends without clearing, so the caller empties out first. The pointers put there carry no
// ownership.
void AppendNamedMoves(const std::vector<std::string>& lists, std::vector<const MoveAiTarget*>& out) {
  FightStatics::MoveList collected;
  for (const std::string& name : lists) FightStatics::AppendNamed(name, collected);
  for (const auto& move : collected) out.push_back(move.get());
}

}  // namespace

const AiTableSet* FightAi::FindOwnSet(const MoveAiTarget* move, int list) const {
  return FindSet(move, list, ownName);
}

// Looks the distance up in every range of the tick's row and appends a candidate for each positive
// value, with that value as its countdown. The list is not cleared, so CounterFromTable can gather
// the hits of several tables, and one move may appear more than once. A missing table is logged as
// an error, while a missing row is an ordinary miss.
int FightAi::AddTableHits(const AiTableSet& set, std::string_view key, int tick,
                          std::vector<FightAiCandidate>& list, float distance) const {
  const TickTable* table = set.FindTable(key);
  if (table == nullptr) {
    Log::Error(fmt::format("Fight AI: no table '{}' in the set of '{}'", key, set.key));
    return 0;
  }
  const AiRow* row = table->GetRow(tick);
  if (row == nullptr) return 0;
  int added = 0;
  for (const auto& range : row->tables) {
    if (!range) continue;
    const int v = range->Lookup(distance);
    if (v > 0) {
      list.emplace_back(OwnerOf(*range), v);
      ++added;
    }
  }
  return added;
}

int FightAi::BuildCounter(Fighter& opponent) {
  // Set before the early returns, so the flag matches the current tick even when nothing can be
  // built.
  offPeriod = !IsOnPeriod(opponentTick);
  if (ownMove == nullptr || watchedMove == nullptr || fighter == nullptr) return 0;
  const MoveState* own = fighter->GetMoveState();
  const MoveState* opp = opponent.GetMoveState();
  if (own == nullptr || opp == nullptr) return 0;
  const int r = CounterFromTable(opponent, AsMove(ownMove), AsMove(watchedMove), ownTick,
                                 opponentTick, own->GetStartX(), opp->GetStartX(), distanceOffset);
  if (r <= 0) return r;
  // Usability is tested first, then range. Both tests let waits (null moves) through; InRange
  // returns false for null, so without the null check below every wait would be dropped.
  FilterCandidates();
  // In place, in order: the list keeps its buffer from decision to decision.
  std::erase_if(candidates, [&](const FightAiCandidate& c) {
    return c.move != nullptr && !InRange(AsMove(c.move), opponent);
  });
  return static_cast<int>(candidates.size());
}

// Works in two stages. If the own move is one of the timed defence moves and the table lists it as
// an answer, the result may be a single wait. Otherwise all tables of the set are read for the
// next tick on the decision period, and their hits become the candidates, or a wait until that
// tick.
int FightAi::CounterFromTable(Fighter& opponent, const MoveData* own, const MoveData* watched,
                              int ownTickIn, int oppTick, float ownX, float oppX, float offset) {
  candidates.clear();
  const AiTableSet* set = FindSet(watched, 1, ownName);
  if (set == nullptr || fighter == nullptr) return 0;
  const MoveState* opp = opponent.GetMoveState();
  const MoveState* mine = fighter->GetMoveState();
  // Multiplying by the opponent's facing measures distances along the way it faces, so one table
  // serves both sides.
  const float oppFacing = opp ? static_cast<float>(opp->GetFacing()) : 1.0f;
  if (own != nullptr && MatchesAny(own, GameConstants::GetDefenceTimedMoves())) {
    // The tick difference between the two moves, rounded to the period: opponent tick 20 and own
    // tick 7 give 13, which becomes 15 with a period of 5.
    const int rt = RoundUpToPeriod(oppTick - ownTickIn);
    AddTableHits(*set, own->GetPoseName(), rt, candidates, (ownX - oppX) * oppFacing + offset);
    auto it = std::find_if(candidates.begin(), candidates.end(),
                           [own](const FightAiCandidate& c) { return c.move == own; });
    if (it != candidates.end()) {
      const int value = it->value;
      candidates.clear();
      // Continuing that example, a table value of 12 gives 15 + 12 - 20 = 7, a wait of 7 ticks. A
      // result of 0 or less means the moment has passed, and the general look-up below takes over.
      const int t = rt + value - oppTick;
      if (t > 0) {
        candidates.emplace_back(nullptr, t);
        return 1;
      }
    }
  }
  const int len = RoundUpToPeriod(oppTick);
  // Hits of the first look-up that led to no wait must not mix with those gathered here.
  candidates.clear();
  const float ownFacing = mine ? static_cast<float>(mine->GetFacing()) : 1.0f;
  int sum = 0;
  for (const auto& table : set->sections) {
    if (!table) continue;
    const std::string& k = table->key();
    const float nx = NodeX(k, *fighter, opponent);
    const float d0 = NodeOffsetX(own, oppTick, k);
    const float d1 = NodeOffsetX(own, len, k);
    // Moves the node on by the change in the own move's offset between the two ticks. With x 200,
    // offsets 10 and 16 and facing 1 it stands at 206; against an opponent at 300 facing -1 the
    // distance is (206 - 300) * -1 = 94, plus the offset.
    sum += AddTableHits(*set, k, len, candidates, ((nx + (d1 - d0) * ownFacing) - oppX) * oppFacing + offset);
  }
  // On the period the hits themselves are the answer. Between periods they only prove that an
  // answer is coming, so they give way to one wait: at tick 12 with a period of 5, len is 15 and
  // the wait is 3.
  if (len == oppTick || sum == 0) return sum;
  candidates.clear();
  candidates.emplace_back(nullptr, len - oppTick);
  return 1;
}

// Works by elimination: it starts from the named moves that are in range, strikes out those for
// which the target's table gives a positive value at this tick and distance, and then drops the
// slow and unusable ones. It overwrites candidates and uses candidateMoves as its working list,
// which CommitCandidates later refills.
int FightAi::BuildDefence(Fighter& target, int mode) {
  candidates.clear();
  if (fighter == nullptr) return 0;
  const MoveState* ts = target.GetMoveState();
  if (ts == nullptr) return 0;
  // A projectile's time runs from its first move, not its current one, so its move and start x are
  // taken from the first move too.
  const int t = mode == 0 ? opponentTick : ts->GetTicksSinceFirstMove();
  const bool off = !IsOnPeriod(t);
  offPeriod = mode == 0 && off;
  const MoveData* m = mode == 0 ? ts->GetCurrentMove() : ts->GetFirstMove();
  if (m == nullptr) return 0;
  const std::vector<AiLink>& list2 = m->AiList(2);
  // Only a list with exactly one link holding exactly one set is accepted; the code below reads
  // that set without further checks.
  if (list2.size() != 1 || !list2.front().First || list2.front().First->size() != 1 ||
      !list2.front().First->front()) {
    Log::Info(fmt::format("Fight AI: the move {} has no single defence table", m->name()));
    return 0;
  }
  const AiTableSet& g = *list2.front().First->front();
  const std::vector<std::string>& listNames =
      mode == 0 ? GameConstants::GetDefenceLists() : GameConstants::GetProjectileDefenceLists();
  const std::vector<std::string>& timed =
      mode == 0 ? GameConstants::GetDefenceTimedMoves() : GameConstants::GetProjectileTimedMoves();
  const float tx = mode == 0 ? ts->GetStartX() : ts->GetFirstStartX();
  const float tf = static_cast<float>(ts->GetFacing());
  const MoveState* own = fighter->GetMoveState();
  // Counts to the tick after the strike ends: a strike end of 30 at opponentTick 20 gives 11.
  const int strikeWait = m->GetStrikeEnd(true) + 1 - opponentTick;

  // This check comes before the off-period return, so an own move that already holds can still
  // yield a wait between periods.
  if (ownMove != nullptr && own != nullptr && own->IsPlaying()) {
    const MoveData* om = AsMove(ownMove);
    if (om != nullptr) {
      // The linked move replaces the own one in everything below: the timed-move test, the pose
      // name and the owner comparison.
      if (std::shared_ptr<MoveData> linked = om->GetLinkedMove()) om = linked.get();
    }
    if (om != nullptr && MatchesAny(om, timed)) {
      const TickTable* table = g.FindTable(om->GetPoseName());
      const int idx = table ? table->IndexOf(RoundUpToPeriod(t - ownTick)) : -1;
      // Without an index the table says nothing about the own move, and the normal selection goes
      // on.
      if (idx >= 0) {
        bool fits = false;
        if (const AiRow* row = RowAt(*table, idx)) {
          for (const auto& range : row->tables) {
            // This is the test that strikes moves from the list further down. If no range gives
            // the own move a positive value, it need not be replaced, and the only candidate is a
            // wait until the strike is over.
            if (range && OwnerOf(*range) == om &&
                range->Lookup(distanceOffset + (own->GetStartX() - tx) * tf) >= 1) {
              fits = true;
              break;
            }
          }
        }
        if (!fits) {
          candidates.emplace_back(nullptr, strikeWait);
          return 1;
        }
      }
    }
  }
  // Only the answer to the opponent is tied to the decision period; a projectile is answered on
  // any tick.
  if (off) {
    if (mode == 0) {
      candidates.clear();
      return 0;
    }
  }
  candidateMoves.clear();
  AppendNamedMoves(listNames, candidateMoves);
  {
    std::vector<const MoveAiTarget*> kept;
    for (const MoveAiTarget* move : candidateMoves) {
      // InRange is false for null, so null moves are dropped here as well.
      if (InRange(AsMove(move), target)) kept.push_back(move);
    }
    candidateMoves = std::move(kept);
  }
  Fighter* root = target.GetRoot();
  for (const auto& e : g.sections) {
    if (!e) continue;
    // The opponent's tick is rounded to the period and mapped through IndexOf, while a
    // projectile's tick is used directly as the row index.
    const int index = mode == 0 ? e->IndexOf(RoundUpToPeriod(t)) : t;
    if (index < 0 || e->rows.empty()) continue;
    const float nx = NodeX(e->key(), *fighter, *root);
    // An index past the rows reads row 0.
    const AiRow* row = RowAt(*e, static_cast<std::size_t>(index) < e->rows.size() ? index : 0);
    if (row == nullptr) continue;
    for (const auto& range : row->tables) {
      // A positive value rules the move out here, unlike in AddTableHits, where it makes the move
      // a candidate.
      if (range && !candidateMoves.empty() && range->Lookup((nx - tx) * tf + distanceOffset) > 0) {
        FightAiBuildersRemoveFirst(candidateMoves, OwnerOf(*range));
      }
    }
  }
  if (ts->GetComponent(kWindowKind) != nullptr && ts->IsPlaying()) {
    const int we = m->GetSegmentEnd(true);
    // A removed slot is filled with the last move, so the index stays put and that move is tested
    // in turn.
    for (std::size_t i = 0; i < candidateMoves.size();) {
      const MoveData* move = AsMove(candidateMoves[i]);
      // Drops a move whose segment ends no earlier than the target's: with an end of 40 at
      // opponentTick 25, 15 ticks are left, so a move ending at 15 goes and one ending at 14
      // stays. The exempt moves stay regardless.
      if (move != nullptr && move->GetSegmentEnd(true) >= we - opponentTick &&
          !MatchesAny(move, GameConstants::GetSlowExemptMoves())) {
        candidateMoves[i] = candidateMoves.back();
        candidateMoves.pop_back();
      } else {
        ++i;
      }
    }
  }
  if (!candidateMoves.empty()) FilterMoves(candidateMoves, nullptr, false);
  // The fallback groups are tried only against the opponent; a projectile with no usable answer
  // leaves the list empty.
  if (candidateMoves.empty() && mode == 0) {
    for (const auto& entry : GameConstants::GetFallbackDefenceGroups()) {
      candidateMoves.push_back(entry.get());
    }
    FilterMoves(candidateMoves, nullptr, true);
  }
  if (!candidateMoves.empty()) {
    // The fallback entries have passed only the condition-list test so far; here they must pass
    // the full CanUse test as well.
    FilterMoves(candidateMoves, nullptr, false);
    for (const MoveAiTarget* move : candidateMoves) candidates.emplace_back(move, strikeWait);
  }
  return static_cast<int>(candidates.size());
}

// Gathers the moves whose table value falls inside the profile's punish window, then keeps the
// usable ones in range. Each candidate's countdown is the move's busy end, not the table value.
int FightAi::BuildPunish(Fighter& opponent) {
  candidates.clear();
  if (!IsOnPeriod(opponentTick)) {
    offPeriod = true;
    return 0;
  }
  offPeriod = false;
  if (!profile || fighter == nullptr) return 0;
  const int w = profile->PunishWindow(Snapshot(opponent));
  const AiTableSet* set = FindSet(watchedMove, 0, ownName);
  if (set == nullptr) return 0;
  const MoveState* opp = opponent.GetMoveState();
  if (opp == nullptr) return 0;
  candidateMoves.clear();
  candidateValues.clear();
  for (const auto& e : set->sections) {
    if (!e) continue;
    // No rounding is needed, because the check at the top has let through only ticks on the
    // period.
    const int idx = e->IndexOf(opponentTick);
    if (idx < 0) continue;
    const float nx = NodeX(e->key(), *fighter, opponent);
    const AiRow* row = RowAt(*e, idx);
    if (row == nullptr) continue;
    for (const auto& range : row->tables) {
      if (!range) continue;
      const int v = range->Lookup(distanceOffset + (nx - opp->GetStartX()) * static_cast<float>(opp->GetFacing()));
      // In 64 bits: the window comes from data.
      if (v > 0 && static_cast<long long>(v) <= static_cast<long long>(opponentTick) + w) {
        const MoveAiTarget* owner = OwnerOf(*range);
        const MoveData* move = AsMove(owner);
        candidateMoves.push_back(owner);
        // Pushed together with the move, so that FilterMoves can shift both lists in step.
        candidateValues.push_back(move ? BusyEndTick(*move) : 0);
      }
    }
  }
  if (!candidateMoves.empty()) {
    FilterMoves(candidateMoves, &candidateValues, false);
    for (std::size_t i = 0; i < candidateMoves.size(); ++i) {
      if (InRange(AsMove(candidateMoves[i]), opponent)) {
        candidates.emplace_back(candidateMoves[i], candidateValues[i]);
      }
    }
  }
  return static_cast<int>(candidates.size());
}

// Keeps the order and the values of a; b only decides which moves stay. Null moves match each
// other, so a wait survives when both lists hold one. A move found once in a and twice in b comes
// out twice.
std::vector<FightAiCandidate> FightAi::IntersectCandidates(const std::vector<FightAiCandidate>& a,
                                                           const std::vector<FightAiCandidate>& b) {
  std::vector<FightAiCandidate> out;
  for (const FightAiCandidate& x : a) {
    for (const FightAiCandidate& y : b) {
      if (x.move == y.move) out.push_back(x);
    }
  }
  return out;
}

// Runs BuildDefence for each child whose current move is in the chosen group list and intersects
// the result with what was gathered so far. An empty accumulator takes the new result as it is.
int FightAi::BuildProjectileDefence(Fighter& opponent, int kind) {
  std::vector<FightAiCandidate> accumulator;
  // Saved first, because BuildDefence clears candidates on each call.
  const std::vector<FightAiCandidate> before = candidates;
  const auto& groups = kind == 0 ? GameConstants::GetProjectileGroupsA() : GameConstants::GetProjectileGroupsB();
  // A copy: the builders may not change the children, but a child list is outside our hands.
  const std::vector<Fighter::Ptr> children = opponent.GetChildren();
  for (const Fighter::Ptr& c : children) {
    if (!c) continue;
    const std::vector<FightAiCandidate> copy = accumulator;
    const MoveState* cs = c->GetMoveState();
    const MoveData* current = cs ? cs->GetCurrentMove() : nullptr;
    if (current == nullptr || !InGroupList(current, groups)) continue;
    BuildDefence(*c, 1);
    if (accumulator.empty()) {
      accumulator = candidates;
    } else {
      accumulator = IntersectCandidates(copy, candidates);
    }
  }
  // Counted before narrowing by the earlier candidates, so the result tells how many answers the
  // projectiles allow. If 3 are found and 1 of them was already a candidate, 3 is returned while
  // candidates holds 1.
  const int n = static_cast<int>(accumulator.size());
  // An empty earlier list means there is nothing to narrow by, so the projectile answers stand
  // alone.
  if (!before.empty()) accumulator = IntersectCandidates(before, accumulator);
  candidates = std::move(accumulator);
  return n;
}

// True as soon as one child of the chosen group list faces the own fighter or is closer than
// kProjectileNear. Only x counts; height plays no part.
bool FightAi::ProjectileThreat(Fighter& opponent, int kind) const {
  if (fighter == nullptr || opponent.GetChildren().empty()) return false;
  const auto& groups = kind == 0 ? GameConstants::GetProjectileGroupsA() : GameConstants::GetProjectileGroupsB();
  const Skeleton* own = fighter->GetSkeleton();
  if (own == nullptr || own->GetRoot() == nullptr) return false;
  const float ox = own->GetRoot()->GetPosition().x;
  for (const Fighter::Ptr& c : opponent.GetChildren()) {
    if (!c) continue;
    const MoveState* cs = c->GetMoveState();
    // BuildDefence reads the same first move and finds no answer without one.
    if (cs == nullptr || cs->GetFirstMove() == nullptr) continue;
    if (!InGroupList(cs->GetCurrentMove(), groups)) continue;
    const Skeleton* skeleton = c->GetSkeleton();
    if (skeleton == nullptr || skeleton->GetNodes().empty()) continue;
    const float cx = skeleton->GetNodes().front()->GetPosition().x;
    const int dir = ox - cx < 0.0f ? 1 : -1;
    // With the own root at 100 and the projectile at 300, dir is 1; facing -1 makes the product
    // negative, so it points at the fighter. Facing 1 it points away and counts only when near,
    // for example at 180, 80 units off.
    if (dir * cs->GetFacing() < 0 || std::fabs(cx - ox) < kProjectileNear) return true;
  }
  return false;
}

// Tests whether the own reference node, carried to the end of the move's segment, stays between
// the own bounds with the margin on both sides. The distance to the target is not tested; the
// target only gives the direction of travel.
bool FightAi::InRange(const MoveData* move, Fighter& target) const {
  if (move == nullptr || fighter == nullptr) return false;
  const MoveState* own = fighter->GetMoveState();
  const Skeleton* skeleton = fighter->GetSkeleton();
  if (own == nullptr || skeleton == nullptr) return false;
  const Fighter* other = target.GetRoot();
  // A negative segment end is read as tick 0.
  const int e = std::max(0, move->GetSegmentEnd(true));
  const BodyNode* node = skeleton->FindNode(AiNodeNames::kReferenceNode);
  const float a = node ? node->GetPosition().x : 0.0f;
  const float b = NodeOffsetX(move, e, AiNodeNames::kReferenceNode);
  const float c = static_cast<float>(DirectionTo(*fighter, *other));
  const float l = a + b * c;
  const float o = static_cast<float>(std::max(own->GetFrontMargin(), own->GetBackMargin()));
  // A node at 50 with offset 30 and direction -1 ends at 20. With a margin of 25 it spans -5 to
  // 45, which fails against a left bound of 0. Touching a bound exactly still passes.
  return !(l - o < own->GetBoundLeft() || own->GetBoundRight() < l + o);
}

int FightAi::DirectionTo(const Fighter& f, const Fighter& other) {
  const Skeleton* a = f.GetSkeleton();
  const Skeleton* b = other.GetSkeleton();
  if (a == nullptr || b == nullptr || a->GetRoot() == nullptr || b->GetRoot() == nullptr) return 0;
  // At equal x both fighters get -1, so swapping the arguments does not always flip the sign.
  return a->GetRoot()->GetPosition().x < b->GetRoot()->GetPosition().x ? 1 : -1;
}

float FightAi::NodeX(const std::string& name, const Fighter& f, const Fighter& other) {
  const MoveState* state = f.GetMoveState();
  if (state == nullptr) return kFarAway;
  const BodyNode* node = state->FindSideNode(name, DirectionTo(f, other));
  return node ? node->GetPosition().x : kFarAway;
}

float FightAi::SideSign(const MoveState* opponentState) const {
  // Falls back to the AI's own move state while no fighter is set.
  const MoveState* own = fighter ? fighter->GetMoveState() : moveState;
  if (own == nullptr || opponentState == nullptr) return 0.0f;
  const BodyNode* mine = own->GetPlayingAnchorNode();
  const BodyNode* theirs = opponentState->GetPlayingAnchorNode();
  if (mine == nullptr || theirs == nullptr) return 0.0f;
  // Equal positions count as 1 here, whereas DirectionTo gives -1 for them; 0 is kept for a
  // missing state or node.
  return theirs->GetPosition().x - mine->GetPosition().x >= 0.0f ? 1.0f : -1.0f;
}

// Measures between the same named node on both fighters, each looked up with the direction from
// its own side. A missing opponent, state or node also gives 0, so 0 does not prove that the
// fighters touch.
float FightAi::NodeDistance(const Fighter& f) {
  Fighter::Ptr opponent = f.GetOpponent();
  if (!opponent) return 0.0f;
  const Fighter* root = opponent->GetRoot();
  const std::string& name = GameConstants::GetDistanceNodeName();
  const MoveState* a = f.GetMoveState();
  const MoveState* b = root->GetMoveState();
  if (a == nullptr || b == nullptr) return 0.0f;
  const BodyNode* na = a->FindSideNode(name, DirectionTo(f, *root));
  const BodyNode* nb = b->FindSideNode(name, DirectionTo(*root, f));
  if (na == nullptr || nb == nullptr) return 0.0f;
  return std::fabs(na->GetPosition().x - nb->GetPosition().x);
}

int FightAi::MaxChildAge(const Fighter& f) {
  // Starting from 0 makes this the result when there are no children or none has a move state.
  int best = 0;
  for (const Fighter::Ptr& c : f.GetChildren()) {
    const MoveState* state = c ? c->GetMoveState() : nullptr;
    if (state != nullptr) best = std::max(best, state->GetTicksSinceFirstMove());
  }
  return best;
}

bool FightAi::PastWindow(const MoveState* state) {
  if (state == nullptr || !state->IsPlaying() || state->GetCurrentMove() == nullptr) return true;
  // The end frame itself still belongs to the window: with an end of 12, frame 12 is not past and
  // frame 13 is. A state that plays nothing counts as past.
  return state->GetCurrentMove()->GetSegmentEnd(false) < state->GetFrame();
}

bool FightAi::PastAttack(const MoveState* state) {
  if (state == nullptr || !state->IsPlaying() || state->GetCurrentMove() == nullptr) return true;
  // Same rule as PastWindow, measured against the strike end.
  return state->GetCurrentMove()->GetStrikeEnd(false) < state->GetFrame();
}

namespace {

// Prepares the fighter's condition state for testing the move.
FighterState& Prepare(Fighter& f, const MoveData& move) {
  // This is the fighter's own state, not a copy, so each call overwrites what the previous one
  // prepared. Test the conditions before preparing another move.
  FighterState& state = f.GetConditionState();
  state.flag = false;
  state.currentName = move.name();
  state.testedValue = move.Value;
  const MoveState* ms = f.GetMoveState();
  // Set last, because GetFacing is handed the state and must find the fields above already filled
  // in for this move.
  state.facing = move.GetFacing(state, ms ? ms->GetFacing() : 1);
  return state;
}

}  // namespace

// A move is usable when the fighter knows it, its conditions hold and no known superseding move
// could be used in its place. The fighter's condition state is left describing whichever move was
// tested last.
bool FightAi::CanUse(const MoveData* move) const {
  if (move == nullptr || fighter == nullptr || !fighter->KnowsMove(move)) return false;
  if (!move->ConditionsHold(Prepare(*fighter, *move))) return false;
  for (const auto& weak : move->Superseders.moves) {
    std::shared_ptr<MoveData> other = weak.lock();
    // A superseder that is gone or that the fighter does not know cannot block the move.
    if (!other || !fighter->KnowsMove(other.get())) continue;
    if (other->ConditionsHold(Prepare(*fighter, *other))) return false;
  }
  return true;
}

// The looser test for fallback moves: it checks the move's condition list alone and ignores
// superseding moves.
bool FightAi::CanUseByConditions(const MoveData* move) const {
  if (move == nullptr || fighter == nullptr || !fighter->KnowsMove(move)) return false;
  FighterState& state = Prepare(*fighter, *move);
  // No conditions means usable, but the fighter's state has already been prepared for this move.
  if (move->Components.ConditionList.empty()) return true;
  return move->ConditionsHold(state, &move->Components.ConditionList);
}

int FightAi::FilterMoves(std::vector<const MoveAiTarget*>& moves, std::vector<int>* values,
                         bool byConditions) const {
  // Both lists stay untouched here although 0 is returned, so the result alone does not mean that
  // they are empty.
  if (fighter == nullptr) {
    Log::Error("Fight AI: no condition context to filter moves");
    return 0;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const MoveData* move = AsMove(moves[i]);
    if (move == nullptr) continue;
    if (!(byConditions ? CanUseByConditions(move) : CanUse(move))) continue;
    // Kept moves slide forward in order. If the middle one of three is unusable, the third move
    // and its value go to slot 1, and both lists shrink to 2.
    moves[kept] = moves[i];
    if (values != nullptr && i < values->size()) (*values)[kept] = (*values)[i];
    ++kept;
  }
  moves.resize(kept);
  if (values != nullptr && values->size() > kept) values->resize(kept);
  return static_cast<int>(kept);
}

// Unlike FilterMoves, this keeps null moves, since a candidate without a move is a wait and needs
// no test. Without a fighter the candidates stay as they were.
int FightAi::FilterCandidates() {
  if (fighter == nullptr) {
    Log::Error("Fight AI: no condition context to filter the candidates");
    return 0;
  }
  std::erase_if(candidates, [&](const FightAiCandidate& c) { return c.move != nullptr && !CanUse(AsMove(c.move)); });
  return static_cast<int>(candidates.size());
}

bool FightAi::InGroupList(const MoveAiTarget* move,
                          const std::vector<std::shared_ptr<MoveAiTarget>>& groups) {
  if (move == nullptr) return false;
  for (const auto& group : groups) {
    // Compares identity, so another object with the same name does not match.
    if (group.get() == move) return true;
  }
  return false;
}

}  // namespace riposte
