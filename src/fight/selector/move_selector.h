#pragma once
// The per-fight machine that turns fight events into reaction moves: it queues the events as
// they happen, refreshes every registered fighter's condition state each tick and, once per
// tick after the control pass, offers every queued event to every fighter. Per fighter the
// matching moves of the highest rank compete and one is picked with the engine's random
// integer; an event with value 1 makes the fighter's AI choose among the forced candidates.
// Main thread only, inside the fight tick.
#include <any>
#include <optional>
#include <memory>
#include <utility>
#include <vector>

#include "fight/ai/move_selector_types.h"

namespace riposte {

class Fighter;
class FighterState;
class MoveData;
class MoveAiTarget;
class TriggerEntry;
struct FighterEventArgs;
struct ReactionEntry;

// One queued fight event.
struct FightEventRecord {
  std::weak_ptr<Fighter> eventFighter;
  std::weak_ptr<Fighter> otherFighter;
  // The new fight state (int) for type 1, the attack for 6 and 7, the segment for 11 and 12,
  // the get-up text for 15.
  std::any payload;
  int value = 0;
  int type = 0;
};

// One possible reaction of one fighter.
struct MoveCandidate {
  const MoveData* move = nullptr;
  int facing = 1;
  bool wasHit = false;
  bool eventValue = false;
  int fighterIndex = 0;
  int eventType = 0;
  const TriggerEntry* entry = nullptr;
};

class MoveSelector {
 public:
  using CandidateList = std::vector<MoveCandidate>;
  // The answers a fighter's list holds room for from the start.
  static constexpr std::size_t kCandidateRoom = 16;

  MoveSelector();
  ~MoveSelector();
  MoveSelector(const MoveSelector&) = delete;
  MoveSelector& operator=(const MoveSelector&) = delete;

  void SetFighters(const std::vector<std::shared_ptr<Fighter>>& list);
  // Registers the fighter once and subscribes to its events.
  void AddFighter(Fighter& fighter);
  // Unregisters it and drops its queued events.
  void RemoveFighter(Fighter& fighter);
  // Fighters and both queues emptied (fight exit).
  void Clear();
  void ClearQueues();

  // Queues an event built from the fighter's event object (type 12 waits one pass longer).
  void OnFightEvent(int type, Fighter& fighter, int value, std::any payload = {});
  void OnFightEvent(SelectorEventType type, Fighter& fighter, int value, std::any payload = {}) {
    OnFightEvent(static_cast<int>(type), fighter, value, std::move(payload));
  }
  void OnCommandCleared(Fighter& fighter) { OnFightEvent(SelectorEventType::FreeToAct, fighter, 1); }

  // Refreshes the states (before the control pass, while the round is open).
  void PreTick();
  // Refresh, then the reaction pass (after the control pass, every tick).
  void PostTick();
  void ResetSecondInput();

  // ---- parts of the pass, open for tests
  void CollectCandidates(const std::vector<std::weak_ptr<Fighter>>& list,
                         std::vector<CandidateList>& into);
  void PickRandom(Fighter& fighter, const CandidateList& list, bool recursive);
  void FilterMoves(Fighter& fighter, CandidateList& list);
  // The entry's role against the event's fighter and the candidate's fighter.
  static bool RoleMatches(int role, const Fighter* eventFighter, Fighter& fighter);
  static bool EventMatches(const TriggerEntry& entry, const FighterState& state,
                           const FightEventRecord& event);
  // An AI fighter whose loadout asks for it holds its side-kind-2 moves back from value-1
  // events while its opponent's health fraction is at or below the rules' reaction threshold.
  static bool HoldsBackAtLowHealth(Fighter& fighter, const MoveData& move,
                                   const FightEventRecord& event);
  // Applies every effect of each queued reaction record to its fighter, in queue order.
  void ApplyReactionEffects();

  const std::vector<std::weak_ptr<Fighter>>& GetFighters() const { return fighters; }
  const std::vector<FightEventRecord>& GetQueue() const { return queue; }
  const std::vector<FightEventRecord>& GetDeferredQueue() const { return deferredQueue; }

  std::vector<std::weak_ptr<Fighter>> fighters;
  std::vector<std::weak_ptr<Fighter>> newFighters;
  std::vector<FighterState*> states;
  std::vector<FightEventRecord> queue;
  std::vector<FightEventRecord> deferredQueue;
  std::vector<std::pair<std::shared_ptr<ReactionEntry>, std::weak_ptr<Fighter>>> reactionEffects;
  std::vector<CandidateList> candidates;
  std::vector<CandidateList> newCandidates;

 private:
  struct Subscription;
  void Unsubscribe(Fighter* fighter);
  void RefreshStates();

  std::vector<std::unique_ptr<Subscription>> subscriptions_;
  // Events that arrive while the queue is walked; they join it for the next pass.
  std::vector<FightEventRecord> late_;
  bool walking_ = false;
  // The pick's working lists, kept between ticks so a pick allocates nothing: one set for the
  // first pick and one for the pick among the compatible answers it may make in turn.
  struct PickLists {
    CandidateList forced, primary, secondary;
  };
  PickLists pickLists_[2];
  CandidateList kept_, compatible_;
  std::vector<const MoveAiTarget*> pickMoves_;
};

}  // namespace riposte
