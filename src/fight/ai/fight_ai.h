#pragma once
// The computer opponent's decision state and the parts of a decision that work on the fight
// situation alone: behaviour draws, stance, list activation, the weighted pick, the decision
// countdown and the decision period.
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/binary_data_reader.h"
#include "data/control_profile.h"
#include "data/fight_ai_scoring.h"
#include "data/game_constants.h"

namespace riposte {

class Fighter;
class FighterLoadout;
class MoveData;
class MoveState;

// A candidate answer: a move (none means wait) and the countdown to set when it is chosen.
struct FightAiCandidate {
  FightAiCandidate() = default;
  FightAiCandidate(const MoveAiTarget* m, int v) : move(m), value(v) {}
  const MoveAiTarget* move = nullptr;
  int value = 0;
};

// One named move list of the profile: active when its threshold lies below its score.
struct FightAiListState {
  float score = 0.0f;
  float threshold = 0.0f;
  bool active = false;
};

class FightAi {
 public:
  // The order of the six thresholds drawn by Resample; the first is never compared.
  enum Draw { kSpare = 0, kCounter, kPunish, kOpen, kProjectileA, kProjectileB };

  FightAi() = default;
  explicit FightAi(std::shared_ptr<const ControlProfile> p) : profile(std::move(p)) {}
  // A fighter's own AI. fighterPart is kept as handed over; ownName is the name with its alias
  // resolved; the profile is the loadout's control profile when it has one.
  FightAi(MoveState* moveState, const void* fighterPart, std::string_view name,
          std::shared_ptr<FighterLoadout> loadout);

  static void SetEnabled(bool on);
  static bool IsEnabled();
  static void ResetForTests();

  // A null profile keeps the current one.
  void SetProfile(std::shared_ptr<const ControlProfile> p);
  // The game constants' profile of that name, set when found; returns it (null when none).
  const ControlProfile* SetProfileByName(std::string_view name);
  const ControlProfile* GetProfile() const { return profile.get(); }
  int GetDecisionState() const { return decisionState; }
  // The profile becomes the loadout's control profile when it has one.
  void RefreshProfile();
  void SetOpponentName(std::string_view name);
  // The owner: the AI belongs to its fighter and never outlives it.
  void SetFighter(Fighter* f) { fighter = f; }
  Fighter* GetFighter() const { return fighter; }

  // ---- the decision
  // Enabled, and the loadout under automatic control or every fighter controlled.
  bool IsActive() const;
  bool IsActiveForHit() const { return IsActive(); }
  // Once per tick: the chosen move (its input is the fighter's plan), or null for none.
  const MoveData* Update(Fighter* opponent);
  // The situation against the opponent; partial leaves the distance and the two moves out.
  FightAiSituation Snapshot(Fighter& opponent, bool partial = false) const;
  // Resample on a partial situation against the opponent.
  void Resample(Fighter& opponent);
  bool CanAct() const;
  int ChooseStance(Fighter& opponent);
  // The decision tree: the number of candidates, 0 for none or a reset, or a negative builder
  // result.
  int Think(Fighter& opponent);
  // The decision while the opponent's watched move is inside its reaction window.
  int ReactInWindow(Fighter& opponent, MoveState& opponentState);
  // Adds the usable moves of the active named lists.
  void AddActiveListMoves();
  // Whether the opponent can use a move of an active threat list.
  bool OpponentCanThreaten(Fighter& opponent) const;
  // The candidates become the groups' moves; their number.
  int ReplaceByGroups(const GameConstants::MoveGroupList& groups);
  int ResetAndStop(int reason);
  int CandidateCount() const;
  // The weighted pick against the opponent's root fighter; -1 without an opponent.
  int PickIndex(const std::vector<const MoveAiTarget*>& moves);
  // A reset that also clears the own fighter's command.
  void ResetWith(int reason);

  // ---- move notifications
  // The own fighter started the move: true when it is a quick-react move.
  bool NoteOwnMove(const MoveData* move);
  // The opponent started a move and this AI is active.
  void WatchOpponentMove(Fighter& opponent);
  // The fighter started a move and this AI is not active.
  void NoteOpponentMove(Fighter& mover);

  // ---- candidate builders (kind: 0 projectile group list A, 1 list B)
  int BuildCounter(Fighter& opponent);
  int CounterFromTable(Fighter& opponent, const MoveData* own, const MoveData* watched,
                       int ownTickIn, int oppTick, float ownX, float oppX, float offset);
  int AddTableHits(const AiTableSet& set, std::string_view key, int tick,
                   std::vector<FightAiCandidate>& list, float distance) const;
  // Mode 0 against the opponent, 1 against one of its projectiles.
  int BuildDefence(Fighter& target, int mode);
  int BuildPunish(Fighter& opponent);
  int BuildProjectileDefence(Fighter& opponent, int kind);
  static std::vector<FightAiCandidate> IntersectCandidates(const std::vector<FightAiCandidate>& a,
                                                           const std::vector<FightAiCandidate>& b);
  bool ProjectileThreat(Fighter& opponent, int kind) const;
  bool InRange(const MoveData* move, Fighter& target) const;
  // +1 when the fighter's root node lies left of the other's, -1 otherwise, 0 without roots.
  static int DirectionTo(const Fighter& f, const Fighter& other);
  // The x of the named side node; float maximum when there is none.
  static float NodeX(const std::string& name, const Fighter& f, const Fighter& other);
  float SideSign(const MoveState* opponentState) const;
  static float NodeDistance(const Fighter& f);
  static int MaxChildAge(const Fighter& f);
  static bool PastWindow(const MoveState* state);
  static bool PastAttack(const MoveState* state);
  bool CanUse(const MoveData* move) const;
  bool CanUseByConditions(const MoveData* move) const;
  // Keeps the usable non-null moves (values in parallel when given); 0 and an error without a
  // condition context.
  int FilterMoves(std::vector<const MoveAiTarget*>& moves, std::vector<int>* values,
                  bool byConditions) const;
  int FilterCandidates();
  static int RoundUpToPeriod(int t) { return RoundUpToPeriod(t, DecisionPeriod()); }
  static bool IsOnPeriod(int t) { return IsOnPeriod(t, DecisionPeriod()); }
  // One of the groups of the list holds the move; a null move is in none.
  static bool InGroupList(const MoveAiTarget* move,
                          const std::vector<std::shared_ptr<MoveAiTarget>>& groups);
  // The set of the move's table list (0 punish, 1 counter) for this AI's name, or null.
  const AiTableSet* FindOwnSet(const MoveAiTarget* move, int list) const;

  // Six thresholds, then the distance offset and the tick-offset sample, in that order.
  void Resample(const FightAiSituation& partial);
  // One state per named list A (then B) of the profile, each with a fresh threshold.
  void RefreshListThresholds();
  void EvaluateLists(const FightAiSituation& situation);
  // One draw first, then the three stance probabilities: 2, 3, 4, or 1 above their sum.
  int ChooseStance(const FightAiSituation& situation);
  // The five behaviour flags and the list states, in the order the decision draws them:
  // counter, punish, lists A and B, open, projectile A, projectile B.
  void DrawBehaviour(const FightAiSituation& situation);
  // A weighted index into the moves (null entries weigh the own last move), -1 without an
  // opponent or anything to weigh.
  int PickIndex(const std::vector<const MoveAiTarget*>& moves, bool has_opponent,
                const FightAiSituation& situation) const;
  // Picks among the committed candidates: the chosen countdown is set, the chosen move returned
  // (null for a wait, or when nothing was picked and the countdown is kept).
  const MoveAiTarget* ChooseCandidate(bool has_opponent, const FightAiSituation& situation);
  void CommitCandidates();
  // Drops the decision: the next tick sets the countdown from the reason.
  void ResetDecision(int reason);
  // Decide on the next tick.
  void ReactNow();
  // While the countdown is 2 or more a tick only counts it down; true when this tick decides.
  bool CountDown();

  // The move timings a pending reset turns into a countdown (ticks within the moves).
  struct ResetTiming {
    bool bothPlaying = false;   // both move states play and have a current move
    int ownBusyEnd = 0;         // the own current move's busy end
    int ownWaitLimit = 0;       // the own current move's wait limit
    int opponentStrikeEnd = 0;  // end of the opponent move's attack segments
    int opponentWindowEnd = 0;  // end of the opponent move's reaction window
  };
  // The start of a tick's decision: a pending reset sets the countdown from its reason (a
  // reason without a pending reset is logged and changes nothing); the reason is consumed.
  void ApplyPendingReset(const ResetTiming& timing);

  // The decision period of the game constants (the AI step).
  static int DecisionPeriod();
  // t mod period = 0; with a period of 0 only tick 0.
  static bool IsOnPeriod(int t, int period);
  // The next multiple of the period at or after t (toward zero for t <= 0); 0 for period 0.
  static int RoundUpToPeriod(int t, int period);

  int resetReason = 0;
  int stance = 1;
  int opponentTick = 0;
  int ownTick = 0;
  Fighter* fighter = nullptr;
  std::vector<int> candidateValues;
  MoveState* moveState = nullptr;
  const void* fighterPart = nullptr;
  std::shared_ptr<FighterLoadout> loadout;
  std::string ownName;
  std::string opponentName;
  int countdown = 1;
  int reactionTicks = 0;
  bool aggressive = false;
  bool resetPending = false;
  const MoveAiTarget* watchedMove = nullptr;
  const MoveAiTarget* ownMove = nullptr;
  float distanceOffset = 0.0f;
  int tickOffsetSample = 0;
  int decisionState = -1;
  std::shared_ptr<const ControlProfile> profile;
  bool projectileAOn = false;
  float projectileAScore = 0.0f;
  bool projectileBOn = false;
  float projectileBScore = 0.0f;
  bool offPeriod = false;
  bool counterOn = false;
  bool punishOn = false;
  std::vector<FightAiListState> listStatesA;
  std::vector<FightAiListState> listStatesB;
  bool openOn = false;
  std::array<float, 6> draws{};
  bool opponentThreat = false;
  std::vector<FightAiCandidate> candidates;
  std::vector<const MoveAiTarget*> candidateMoves;
  // The moves a list names, gathered afresh for each list; kept so a decision allocates nothing.
  mutable std::vector<std::shared_ptr<MoveData>> scratchMoves;
  float stanceP2 = 0.0f, stanceP3 = 0.0f, stanceP4 = 0.0f;
  float counterScore = 0.0f, punishScore = 0.0f, openScore = 0.0f;
};

}  // namespace riposte
